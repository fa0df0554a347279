#include "components/mathtools/integral/DefiniteIntegral.h"

#include <algorithm>
#include <cmath>

#include "commonkit/strings/StringList.h"
#include "components/shared/NumberText.h"
#include "numcore/engine/NumCore.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"

namespace mathtools {

long long PointCount(double begin, double end, double step) {
    const double n = std::floor((end - begin) / step + 1e-9);
    if (!(n >= 1)) return 0;
    return n > 9e15 ? static_cast<long long>(9e15) : static_cast<long long>(n);
}

namespace {

namespace bound = numcore::bound;

// A worst case of how far a double the evaluator computed lies from its function's value: one
// unit of its last bit.
bound::Bound OfOrdinaryValue(const std::string& v) {
    const double lg = bound::Log10Of(v);
    return std::isfinite(lg) ? bound::Bound::Below(lg - 52 * std::log10(2.0)) : bound::Bound{};
}

// Terms of the sine and cosine series on the exact road: past 10^-70 for any angle within pi.
constexpr std::int32_t kSeriesTerms = 50;
// The least places of the exact road's quotients and roots: 15 digits and guard digits.
constexpr std::int32_t kExactPlaces = 30;

// The evaluator in exact decimal with the circular functions' series, for one pass; its own
// settings come back however the pass ends.
class ExactPass {
public:
    explicit ExactPass(numcore::EquationCalc& evaluator)
        : evaluator_(evaluator), mode_(evaluator.TypeNum()), series_(evaluator.Engine().UsingTrigonometryExact()),
          terms_(evaluator.Engine().TrigonometryExact()), dev_(evaluator.DevExact()), rad_(evaluator.RadExact()) {
        evaluator.TypeNum(numcore::Extrem10);
        evaluator.DevExact(std::max(dev_, kExactPlaces));
        evaluator.RadExact(std::max(rad_, kExactPlaces));
        evaluator.Engine().UsingTrigonometryExact(true);
        evaluator.Engine().TrigonometryExact(std::max(terms_, kSeriesTerms));
    }
    ~ExactPass() {
        evaluator_.TypeNum(mode_);
        evaluator_.DevExact(dev_);
        evaluator_.RadExact(rad_);
        evaluator_.Engine().UsingTrigonometryExact(series_);
        evaluator_.Engine().TrigonometryExact(terms_);
    }
    ExactPass(const ExactPass&) = delete;
    ExactPass& operator=(const ExactPass&) = delete;

private:
    numcore::EquationCalc& evaluator_;
    numcore::fnNumberType mode_;
    bool series_;
    std::int32_t terms_, dev_, rad_;
};

}  // namespace

bool DefiniteIntegral::Add(const std::string& value) {
    // A point where the formula has no value (a division by zero, a domain error) makes the
    // sum no integral: it is not counted as 0.
    if (numcore::IsErrorText(value)) return false;
    std::string v = value;
    bound::Bound u = evaluator_.LastResultBound();
    if (!exactRoad_) {
        // A value that is no number is no 0 of the sum.
        if (!components::IsNumberField(value)) return false;
        // RULED: the ordinary mode's values are summed by the engine as the evaluator computed
        // them, not as their 15-digit texts in doubles: each text's rounding went into the sum
        // (cos(x) for x = 1 … 90 was 17 units off in its 15th digit).
        if (const std::string& whole = evaluator_.LastResultUncut().text; !whole.empty()) v = whole;
        u = OfOrdinaryValue(v);
    }
    components::ToPoint(v);
    if (!numcore::NumCore::IsNumber(v)) return false;
    sumBound_ += u;
    textSum_ = sumEngine_.SummIn(textSum_, v);
    return sumEngine_.LastStatus() == numcore::OperationStatus::Ok;
}

std::string DefiniteIntegral::Point(const IntegralRange& r, long long i) {
    if (!exactRoad_ || r.stepText.empty()) return NumberTextOf(r.begin + static_cast<double>(i) * r.step);
    const std::string offset = sumEngine_.MuchIn(std::to_string(i), r.stepText);
    return r.beginText.empty() ? offset : sumEngine_.SummIn(r.beginText, offset);
}

std::string DefiniteIntegral::Result(const std::string& factor) {
    if (textSum_.empty()) return "0";
    std::string product = sumEngine_.MuchIn(textSum_, factor);
    if (product.empty()) return "0";
    // The factor (a step or a product of steps) is exact; only the values carry a bound.
    const bound::Bound u = bound::Product(textSum_, sumBound_, factor, {});
    if (exact_) return bound::Shown(product, u);
    // The ordinary mode shows 15 digits; where the doubles' bound cannot prove them the sum is
    // taken again on the exact road, which shows them or the fewer its own bound leaves right.
    if (!exactRoad_ && !bound::Leaves15(product, u)) return {};
    return bound::OrdinaryFromExact(std::move(product), u);
}

IntegralResult DefiniteIntegral::OnRoads(const std::function<IntegralResult()>& sum) {
    exactRoad_ = exact_;
    IntegralResult r = sum();
    if (exact_ || r.status != IntegralStatus::Ok || !r.text.empty()) return r;
    // RULED: the ordinary sum whose doubles leave fewer than 15 digits proven is the exact
    // road's, rounded to 15 digits, in place of digits the doubles do not hold.
    const ExactPass pass(evaluator_);
    exactRoad_ = true;
    r = sum();
    exactRoad_ = false;
    return r;
}

IntegralResult DefiniteIntegral::Refused(const std::string& value) const {
    // An empty value is a formula the evaluator refused to load or to evaluate.
    if (!value.empty() && !numcore::IsErrorText(value)) return {IntegralStatus::NoNumber, value};
    return {IntegralStatus::Refused, value.empty() ? evaluator_.ErrorsMessage() : value};
}

IntegralResult DefiniteIntegral::One(const std::string& formula, const IntegralRange& x, const IntegralHooks& hooks) {
    if (!(x.step > 0)) return {IntegralStatus::BadStep, {}};
    return OnRoads([&] { return SumOne(formula, x, hooks); });
}

IntegralResult DefiniteIntegral::SumOne(const std::string& formula, const IntegralRange& x, const IntegralHooks& hooks) {
    evaluator_.LoadEquation(formula, false);
    textSum_.clear();
    sumBound_ = {};
    const long long n = PointCount(x.begin, x.end, x.step);
    for (long long i = 1; i <= n; ++i) {
        std::string name = x.variable;
        std::string point = Point(x, i);
        const std::string value = evaluator_.CalcEquationEx(name, point);
        if (value.empty() || !Add(value)) return Refused(value);
        if (hooks.progress) hooks.progress(static_cast<float>(static_cast<double>(i) / static_cast<double>(n) * 100));
        if (hooks.yield) hooks.yield();
        if (hooks.stopped && hooks.stopped()) return {IntegralStatus::Stopped, {}};
    }
    return {IntegralStatus::Ok, Result(x.stepText.empty() ? NumberTextOf(x.step) : x.stepText)};
}

IntegralResult DefiniteIntegral::Two(const std::string& formula, const IntegralRange& x, const IntegralRange& y,
                                     const IntegralHooks& hooks) {
    if (!(x.step > 0) || !(y.step > 0)) return {IntegralStatus::BadStep, {}};
    return OnRoads([&] { return SumTwo(formula, x, y, hooks); });
}

IntegralResult DefiniteIntegral::SumTwo(const std::string& formula, const IntegralRange& x, const IntegralRange& y,
                                        const IntegralHooks& hooks) {
    evaluator_.LoadEquation(formula, false);
    textSum_.clear();
    sumBound_ = {};
    commonkit::StringList names, values;
    names.Add(x.variable);
    names.Add(y.variable);
    values.Add("0");
    values.Add("0");
    const long long n1 = PointCount(x.begin, x.end, x.step);
    const long long n2 = PointCount(y.begin, y.end, y.step);
    for (long long i = 1; i <= n1; ++i) {
        values.Item(1, Point(x, i));
        for (long long j = 1; j <= n2; ++j) {
            values.Item(2, Point(y, j));
            // RULED: each point starts with the engine's word cleared, as the one-variable sum's
            // points do: a point that stopped the engine (a factorial past the doubles) would
            // leave every later sum "interrupted". The window's cancel is its own flag.
            evaluator_.Engine().Active("");
            const std::string value = evaluator_.CalcMultiEquation(names, values);
            if (value.empty() || !Add(value)) return Refused(value);
        }
        if (hooks.progress) hooks.progress(static_cast<float>(static_cast<double>(i) / static_cast<double>(n1) * 100));
        if (hooks.yield) hooks.yield();
        if (hooks.stopped && hooks.stopped()) return {IntegralStatus::Stopped, {}};
    }
    return {IntegralStatus::Ok, Result(sumEngine_.MuchIn(x.stepText.empty() ? NumberTextOf(x.step) : x.stepText,
                                                         y.stepText.empty() ? NumberTextOf(y.step) : y.stepText))};
}

}  // namespace mathtools
