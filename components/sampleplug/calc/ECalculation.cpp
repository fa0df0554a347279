#include "components/sampleplug/calc/ECalculation.h"

#include <cmath>

#include "components/shared/NumberText.h"
#include "numcore/bound/Bound.h"
#include "numcore/engine/FlagScope.h"
#include "platform/Conversions.h"

namespace sampleplug {

namespace {

bool PowerWithoutValue(double n) { return !std::isfinite(n) || n == 0 || n == -1; }

Calculation Ended(numcore::NumCore& func) {
    switch (func.LastStatus()) {
        case numcore::OperationStatus::Ok: return {Outcome::Result, {}};
        case numcore::OperationStatus::Cancelled:
        case numcore::OperationStatus::Paused: return {Outcome::Cancelled, {}};
        default: return {Outcome::Failed, {}};
    }
}

}  // namespace

Calculation OrdinaryE(const std::string& power) {
    const double n = platform::RoundHalfEven(platform::Val(power));
    if (PowerWithoutValue(n)) return {Outcome::BadPower, {}};
    const double r = std::pow(1.0 / n + 1.0, n);
    if (!std::isfinite(r)) return {Outcome::BadPower, {}};
    std::string text = platform::FormatGeneral(r);
    return {Outcome::Result, components::ToExtNum(components::ToPoint(text))};
}

Calculation ExactE(numcore::NumCore& func, const std::string& power) {
    std::string t = power;
    components::ToPoint(t);
    if (!numcore::NumCore::IsNumber(t) || PowerWithoutValue(platform::Val(t))) return {Outcome::BadPower, {}};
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
        c.text = numcore::bound::Shown(value, numcore::bound::Power(s, uq, t, {}, value, func.LastBound()));
    }
    return c;
}

Calculation CalculateE(numcore::NumCore& func, const std::string& power) {
    return func.NumberType() == numcore::Normal ? OrdinaryE(power) : ExactE(func, power);
}

std::string ProgressText(float progress) {
    // The value is single precision: seven digits keep 453 as 45.3, not 45.2999992370605.
    return components::ToExtNum(platform::FormatSingle(progress / 10.0)) + "%";
}

}  // namespace sampleplug
