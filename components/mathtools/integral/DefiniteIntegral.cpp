#include "components/mathtools/integral/DefiniteIntegral.h"

#include <cmath>

#include "commonkit/strings/StringList.h"
#include "components/shared/NumberText.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"

namespace mathtools {

long long PointCount(double begin, double end, double step) {
    const double n = std::floor((end - begin) / step + 1e-9);
    if (!(n >= 1)) return 0;
    return n > 9e15 ? static_cast<long long>(9e15) : static_cast<long long>(n);
}

bool DefiniteIntegral::Add(const std::string& value) {
    // A point where the formula has no value (a division by zero, a domain error) makes the
    // sum no integral: it is not counted as 0.
    if (numcore::IsErrorText(value)) return false;
    if (!exact_) {
        // A value that is no number is no 0 of the sum.
        if (!components::IsNumberField(value)) return false;
        doubleSum_ += platform::Val(value);
        return true;
    }
    std::string v = value;
    components::ToPoint(v);
    if (!numcore::NumCore::IsNumber(v)) return false;
    sumBound_ += evaluator_.LastResultBound();
    textSum_ = sumEngine_.SummIn(textSum_, v);
    return sumEngine_.LastStatus() == numcore::OperationStatus::Ok;
}

std::string DefiniteIntegral::Point(const IntegralRange& r, long long i) {
    if (!exact_ || r.stepText.empty()) return NumberTextOf(r.begin + static_cast<double>(i) * r.step);
    const std::string offset = sumEngine_.MuchIn(std::to_string(i), r.stepText);
    return r.beginText.empty() ? offset : sumEngine_.SummIn(r.beginText, offset);
}

std::string DefiniteIntegral::Result(const std::string& factor) {
    if (textSum_.empty()) return "0";
    std::string product = sumEngine_.MuchIn(textSum_, factor);
    if (product.empty()) return "0";
    // The factor (a step or a product of steps) is exact; only the values carry a bound.
    const numcore::bound::Bound u = numcore::bound::Product(textSum_, sumBound_, factor, {});
    return numcore::bound::Shown(product, u);
}

IntegralResult DefiniteIntegral::Refused(const std::string& value) const {
    // An empty value is a formula the evaluator refused to load or to evaluate.
    if (!value.empty() && !numcore::IsErrorText(value)) return {IntegralStatus::NoNumber, value};
    return {IntegralStatus::Refused, value.empty() ? evaluator_.ErrorsMessage() : value};
}

IntegralResult DefiniteIntegral::One(const std::string& formula, const IntegralRange& x, const IntegralHooks& hooks) {
    if (!(x.step > 0)) return {IntegralStatus::BadStep, {}};
    evaluator_.LoadEquation(formula, false);
    doubleSum_ = 0;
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
    if (!exact_) return {IntegralStatus::Ok, NumberTextOf(doubleSum_ * x.step)};
    return {IntegralStatus::Ok, Result(x.stepText.empty() ? NumberTextOf(x.step) : x.stepText)};
}

IntegralResult DefiniteIntegral::Two(const std::string& formula, const IntegralRange& x, const IntegralRange& y,
                                     const IntegralHooks& hooks) {
    if (!(x.step > 0) || !(y.step > 0)) return {IntegralStatus::BadStep, {}};
    evaluator_.LoadEquation(formula, false);
    doubleSum_ = 0;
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
    if (!exact_) return {IntegralStatus::Ok, NumberTextOf(doubleSum_ * x.step * y.step)};
    return {IntegralStatus::Ok, Result(sumEngine_.MuchIn(x.stepText.empty() ? NumberTextOf(x.step) : x.stepText,
                                                         y.stepText.empty() ? NumberTextOf(y.step) : y.stepText))};
}

}  // namespace mathtools
