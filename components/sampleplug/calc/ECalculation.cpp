#include "components/sampleplug/calc/ECalculation.h"

#include <cmath>

#include "components/shared/NumberText.h"
#include "numcore/bound/Bound.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/engine/FlagScope.h"
#include "platform/Conversions.h"

namespace sampleplug {

namespace {

bool PowerWithoutValue(double n) { return !std::isfinite(n) || n == 0 || n == -1; }

// The places the ordinary road rounds its quotient and products to: past the 15 digits shown by
// more than its roundings, some hundred of them each carried up to n times, can cost.
constexpr std::int64_t kOrdinaryPlaces = 40;

Calculation Ended(numcore::NumCore& func) {
    switch (func.LastStatus()) {
        case numcore::OperationStatus::Ok: return {Outcome::Result, {}, {}};
        case numcore::OperationStatus::Cancelled:
        case numcore::OperationStatus::Paused: return {Outcome::Cancelled, {}, {}};
        default: return {Outcome::Failed, {}, {}};
    }
}

// The engine in exact decimal, its products uncut, for the length of a call; its own settings
// come back however the call ends.
class ExactProducts {
public:
    explicit ExactProducts(numcore::NumCore& func)
        : func_(func), type_(func.NumberType()), cut_(func.DelMoreExist()) {
        func.NumberType(numcore::Extrem10);
        func.DelMoreExist(false);
    }
    ~ExactProducts() {
        func_.NumberType(type_);
        func_.DelMoreExist(cut_);
    }
    ExactProducts(const ExactProducts&) = delete;
    ExactProducts& operator=(const ExactProducts&) = delete;

private:
    numcore::NumCore& func_;
    numcore::fnNumberType type_;
    bool cut_;
};

// a * b on the engine rounded at the ordinary road's places, its bound carried on.
numcore::bound::Bounded Times(numcore::NumCore& func, const numcore::bound::Bounded& a, const numcore::bound::Bounded& b) {
    std::string p = func.MuchIn(a.text, b.text);
    if (p.empty()) p.assign(1, '0');
    std::string r = numcore::bound::RoundedAt(p, kOrdinaryPlaces);
    numcore::bound::Bound u = numcore::bound::Product(a.text, a.bound, b.text, b.bound);
    if (r != p) u = numcore::bound::Sum(u, numcore::bound::Cut(kOrdinaryPlaces));
    return {std::move(r), u};
}

}  // namespace

// RULED: the ordinary road computes on the engine, not in doubles of its own: the double 1/n + 1
// raised to the n-th power carried its rounding n times (n = 10 000 showed 2.71814592682493 for
// 2.71814592682522). The quotient and the power by squarings are the engine's, rounded at guard
// places, with n rounded as the ordinary mode rounds it, and shown as the ordinary mode shows a
// number: 15 digits, or the fewer the bound leaves right.
Calculation OrdinaryE(numcore::NumCore& func, const std::string& power) {
    const double n = platform::RoundHalfEven(platform::Val(power));
    if (PowerWithoutValue(n) || !(std::fabs(n) < 1e15)) return {Outcome::BadPower, {}, {}};
    const auto whole = static_cast<long long>(n);
    ExactProducts exact(func);
    if (!func.Active().empty()) func.Active("");
    const std::string q = func.DevideIn("1", std::to_string(whole), static_cast<std::int32_t>(kOrdinaryPlaces), false);
    const numcore::bound::Bound uq = func.LastBound();
    if (Calculation c = Ended(func); c.outcome != Outcome::Result) return c;
    numcore::bound::Bounded base{func.SummIn("1", q), uq};
    numcore::bound::Bounded r{"1", {}};
    for (unsigned long long m = static_cast<unsigned long long>(whole < 0 ? -whole : whole); m != 0; m >>= 1) {
        if (m & 1) r = Times(func, r, base);
        if (m > 1) base = Times(func, base, base);
        if (Calculation c = Ended(func); c.outcome != Outcome::Result) return c;
    }
    if (whole < 0) {
        const std::string inverse = func.DevideIn("1", r.text, static_cast<std::int32_t>(kOrdinaryPlaces), false);
        if (Calculation c = Ended(func); c.outcome != Outcome::Result) return c;
        r = {inverse, numcore::bound::Quotient("1", {}, r.text, r.bound, inverse, func.LastBound())};
    }
    std::string text = numcore::bound::OrdinaryFromExact(r.text, r.bound);
    const numcore::bound::Bound u = numcore::bound::OfShown(r.text, r.bound, text);
    return {Outcome::Result, std::move(text), u};
}

Calculation ExactE(numcore::NumCore& func, const std::string& power) {
    std::string t = power;
    components::ToPoint(t);
    if (!numcore::NumCore::IsNumber(t) || PowerWithoutValue(platform::Val(t))) return {Outcome::BadPower, {}, {}};
    // A stop of the last calculation stays in the engine's run state until it is cleared.
    if (!func.Active().empty()) func.Active("");
    std::string q;
    {
        numcore::FlagScope flag(func.iDev);
        q = func.DevideIn("1", t, func.DevExact(), false);
    }
    // The engine's bound of its quotient: its cut, none where it ended.
    const numcore::bound::Bound uq = func.LastBound();
    if (Calculation c = Ended(func); c.outcome != Outcome::Result) return c;
    const std::string s = func.SummIn("1", q);
    if (Calculation c = Ended(func); c.outcome != Outcome::Result) return c;
    std::string r;
    {
        numcore::FlagScope flag(func.iStep);
        r = func.StepIn(s, t, false);
    }
    Calculation c = Ended(func);
    // An empty result of a finished operation is the number zero.
    if (c.outcome == Outcome::Result) {
        const std::string value = r.empty() ? std::string(1, '0') : std::move(r);
        // Only the digits the power's bound leaves right: its own cuts, and the quotient's
        // carried through it.
        const numcore::bound::Bound u = numcore::bound::Power(s, uq, t, {}, value, func.LastBound());
        c.text = numcore::bound::Shown(value, u);
        c.bound = numcore::bound::OfShown(value, u, c.text);
    }
    return c;
}

Calculation CalculateE(numcore::NumCore& func, const std::string& power) {
    return func.NumberType() == numcore::Normal ? OrdinaryE(func, power) : ExactE(func, power);
}

std::string ProgressText(float progress) {
    // The value is single precision: seven digits keep 453 as 45.3, not 45.2999992370605.
    return components::ToExtNum(platform::FormatSingle(progress / 10.0)) + "%";
}

}  // namespace sampleplug
