// Argument reading and result forms shared by the built-in function families, and the table's
// installation into an evaluator.
#include "numcore/eval/Builtins.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numcore/bound/Bound.h"
#include "numcore/engine/NumberText.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace builtins {

std::vector<std::string> ReadArgs(EquationCalc& calc, std::int32_t OpenPos, std::int32_t ClosePos,
                                  std::int32_t count) {
    std::vector<std::string> args;
    args.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    std::int32_t pos = OpenPos;
    for (std::int32_t i = 0; i < count; ++i) args.push_back(calc.GetValue(pos, ClosePos));
    return args;
}

double Value(const std::string& text) { return platform::Val(text); }

// RULED: where the base is e to its own last digit, the ordinary mode's exp is the library's: the
// base rounded to a double and raised to x moves the result by x times its rounding, so exp(100)
// came out 2.68811714181612E+43 where the value is 2.68811714181614E+43. A base of the user's own
// (too few digits to be a rounding of e, or off by more than a unit) is raised as given.
double NormalExp(const std::string& base, double x) { return NormalExp(base, x, x); }

// RULED: e^x in long double from the exponent's text: the exponent's double moves e^x by x times
// its rounding (exp(18.24) was 83470179.9759609 where the value is 83470179.975961068).
double NormalExp(const std::string& base, const std::string& x) {
    const double v = Value(x);
    return NormalExp(base, v, normaltext::ReadWide(x, v));
}

double NormalExp(const std::string& base, double x, long double wide) {
    const std::size_t point = base.find_first_of(".,");
    const std::size_t places = point == std::string::npos ? 0 : base.size() - point - 1;
    const double b = Value(base);
    if (places >= 4 && std::fabs(b - std::numbers::e) <= 1.01 * std::pow(10.0, -static_cast<double>(std::min<std::size_t>(places, 300))))
        return static_cast<double>(std::exp(wide));
    return std::pow(b, x);
}

double Checked(double value) {
    if (std::isnan(value)) throw platform::RuntimeError(platform::errInvalidArgument);
    if (std::isinf(value)) throw platform::RuntimeError(platform::errOverflow);
    return value;
}

namespace {

void ThrowIfFailed(const NumCore& engine) {
    switch (engine.LastStatus()) {
        case OperationStatus::Error:
        case OperationStatus::Busy: {
            const int number = engine.LastErrorNumber();
            throw platform::RuntimeError(number != 0 ? number : platform::errInvalidArgument);
        }
        case OperationStatus::Ok:
        case OperationStatus::Cancelled:
        case OperationStatus::Paused:
            break;
    }
}

}  // namespace

std::string FromEngine(const NumCore& engine, std::string result) {
    ThrowIfFailed(engine);
    return result;
}

double FromEngine(const NumCore& engine, double result) {
    ThrowIfFailed(engine);
    return result;
}

std::string Power(NumCore& engine, std::string base, std::string exponent) {
    FlagScope scope(engine.iStep);
    engine.iStepFS.clear();
    std::string r = engine.StepIn(std::move(base), std::move(exponent), false);
    engine.iStepFS.clear();
    return r;
}

std::string TakeAsWholeNumbers(EquationCalc& calc, std::vector<std::string>& args, std::initializer_list<std::size_t> places) {
    const auto take = [&](std::string& x) -> bool {
        if (calc.TypeNum() == Normal) {
            if (!NumCore::IsNumber(x)) return true;
            const double v = Value(x), w = bound::AsShown(v);
            if (w != v) x = PositionalForm(w, bound::DoubleDigits::Unrounded);
            return true;
        }
        const bound::Bound u = calc.ValueBound(x);
        if (u.exact) return true;
        bound::Taken t = bound::AsShown(x, u);
        if (t.wholeUnknown) return false;
        x = std::move(t.text);
        return true;
    };
    if (places.size() == 0) {
        for (auto& x : args)
            if (!take(x)) return calc.ErrorText(evaltext::kWholeUnknown);
    }
    for (const std::size_t i : places)
        if (i < args.size() && !take(args[i])) return calc.ErrorText(evaltext::kWholeUnknown);
    return {};
}

commonkit::StringList AsList(const std::vector<std::string>& args) {
    commonkit::StringList list;
    for (const auto& a : args) list.Add(a);
    return list;
}

std::string ShortForm(double value, bound::DoubleDigits digits) {
    std::string s = bound::DoubleText(Checked(value), digits);
    return ToPoint(s);
}

std::string PositionalForm(double value, bound::DoubleDigits digits) { return ToExtNum(ShortForm(value, digits)); }

std::string NoLeadingZero(std::string text) {
    if (text.starts_with("0.")) return text.substr(1);
    if (text.starts_with("-0.")) return "-" + text.substr(2);
    return text;
}

}  // namespace builtins

// The families register their computations; "unit", "pi" and "e" stay without one and fail
// as unknown functions.
void EquationCalc::InstallBuiltinFunctions() {
    installing_ = true;
    builtins::InstallModeFunctions(*this);
    builtins::InstallEngineFunctions(*this);
    // The key names that are the same function under another name.
    for (const auto& [alias, name] : KeyNameAliases()) {
        const auto it = functions_.find(name);
        if (it != functions_.end()) functions_[alias] = it->second;
    }
    installing_ = false;
}

const std::vector<std::pair<std::string, std::string>>& KeyNameAliases() {
    static const std::vector<std::pair<std::string, std::string>> aliases = {
        {"tan", "tg"},    {"cot", "ctg"},    {"sinh", "sh"},   {"cosh", "ch"}, {"tanh", "th"},
        {"coth", "cth"},  {"atan", "atg"},   {"asinh", "ash"}, {"acosh", "ach"}, {"atanh", "ath"},
    };
    return aliases;
}

}  // namespace numcore
