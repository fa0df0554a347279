// Built-in functions of the panel in the ordinary number mode: machine doubles. The plain
// arithmetic is done here; every other function is a member of the panel's engine, which the
// run has switched to doubles. Any failure throws platform::RuntimeError, and the driver shows
// the ordinary-mode message for it.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "numcore/engine/FlagScope.h"
#include "numcore/bound/Bound.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"
#include "panelkit/program/Global.h"
#include "panelkit/program/ShellHelpers.h"
#include "panelkit/EvaluatorSettings.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

using numcore::FlagScope;
using numcore::NumCore;
using numcore::OperationStatus;

// A double result outside the double range or undefined is the ordinary mode's failure.
double Checked(double v) {
    if (std::isnan(v)) throw platform::RuntimeError(platform::errInvalidArgument);
    if (std::isinf(v)) throw platform::RuntimeError(platform::errOverflow);
    return v;
}

// The ordinary mode's steps hand each other unrounded doubles; the result is rounded once.
constexpr numcore::bound::DoubleDigits kStep = numcore::bound::DoubleDigits::Unrounded;

std::string ResultText(double v, numcore::bound::DoubleDigits digits = kStep) {
    Checked(v);
    if (v == 0) v = 0;  // no "-0"
    return numcore::bound::DoubleText(v, digits);
}

// An engine member that reported a failure (or refused the call) leaves no result.
void CheckEngine(const NumCore& e) {
    const OperationStatus s = e.LastStatus();
    if (s == OperationStatus::Error || s == OperationStatus::Busy)
        throw platform::RuntimeError(e.LastErrorNumber() ? e.LastErrorNumber() : platform::errInvalidArgument);
}

// x to the power y in doubles; a negative base with a fractional exponent has no real power.
double Power(double x, double y) {
    if (x == 0 && y < 0) throw platform::RuntimeError(platform::errDivisionByZero);
    return Checked(std::pow(x, y));
}

// The y-th root of x. An odd whole root of a negative base is the negative root of its
// magnitude (-8 root 3 = -2); an even or fractional root of one is undefined.
double Root(double x, double y) {
    if (y == 0) throw platform::RuntimeError(platform::errDivisionByZero);
    if (x < 0) {
        const bool oddWhole = std::nearbyint(y) == y && std::fmod(std::fabs(y), 2.0) == 1.0;
        if (!oddWhole) throw platform::RuntimeError(platform::errInvalidArgument);
        return -Power(-x, 1.0 / y);
    }
    return Power(x, 1.0 / y);
}

// An operand's text read as a long double (a typed or kept text), else its double.
long double Wide(const std::string& text, double v) { return numcore::normaltext::ReadWide(text, v); }

// RULED: the operators and the power take their operands' texts in long double and hand the
// long double on behind the display: a sum of typed decimals that cancels kept the roundings of
// their doubles (340.8 + -334 = x^y 7 gave 672298.881843208, the value is 672298.8818432).
std::string WideText(long double w, double v) {
    const double d = static_cast<double>(w);
    if (!std::isfinite(d) || (d == 0 && v != 0)) return ResultText(v);
    std::string s = ResultText(d);
    if (static_cast<long double>(d) == w || std::strtold(s.c_str(), nullptr) == w) return s;
    char buf[64];
    const std::chars_format form = s.find('E') != std::string::npos ? std::chars_format::scientific : std::chars_format::fixed;
    std::string t(buf, std::to_chars(buf, buf + sizeof buf, w, form).ptr);
    if (const std::size_t e = t.find('e'); e != std::string::npos) t[e] = 'E';
    return t;
}

// The keys whose step the formula line computes: its operators and the functions it names with
// one argument, or with the second the key gives (a root's degree, a logarithm's base).
constexpr std::string_view kStepKeys[] = {
    "Summ", "Minus", "Multi", "Devide", "Step", "Radical", "Logarifm", "Exp", "Ln",
    "Sinus", "Cosinus", "Tangens", "Cotangens", "Secant", "Cosecant",
    "ArcSinus", "ArcCosinus", "ArcTangens", "ArcCotangens", "ArcSecant", "ArcCosecant",
    "HSinus", "HCosinus", "HTangens", "HCotangens", "HSecant", "HCosecant",
    "HArcSinus", "HArcCosinus", "HArcTangens", "HArcCotangens", "HArcSecant", "HArcCosecant",
};
constexpr std::string_view kStepOperators[] = {"Summ", "Minus", "Multi", "Devide", "Step"};
constexpr std::string_view kStepOfTwo[] = {"Radical", "Logarifm"};

template <std::size_t N>
bool Among(const std::string_view (&names)[N], std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// The formula line's plain digits (or its exponent form past 15 whole digits) of at most 15
// significant digits in the keys' general form: the exponent form below 1E-4 too, as the
// display has always shown it ("3.33333333333333E-16"). The text need not be a double's.
std::string GeneralForm(std::string text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t from = negative ? 1 : 0;
    if (text.find('E') != std::string::npos || text.compare(from, 6, "0.0000") != 0) return text;
    const std::size_t first = text.find_first_not_of("0.", from);
    if (first == std::string::npos) return text;
    const std::size_t point = text.find('.', from);
    const long long exponent = static_cast<long long>(point) - static_cast<long long>(first);
    std::string digits = text.substr(first);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    const std::string e = std::to_string(-exponent);
    return out + "E-" + (e.size() < 2 ? "0" + e : e);
}

}  // namespace

std::optional<GroupPanel::OrdinaryStepResult> GroupPanel::OrdinaryStep() {
    const std::string& name = functionName_;
    if (!Among(kStepKeys, name)) return std::nullopt;
    const bool two = Among(kStepOperators, name) || Among(kStepOfTwo, name);
    const std::string token = FormulaSymbol(name);
    // An operand as the formula reads it: a constant by its name, a result that is not exact by
    // the formula it came from, a number in brackets.
    const auto operand = [this](const std::string& text, const std::string& formula) -> std::optional<std::string> {
        if (!formula.empty()) return "(" + formula + ")";
        if (const auto* note = globals_.UnroundedNoteOf(text); note && !note->name.empty()) return note->name;
        std::optional<std::string> number = ReadNumberText(text);
        if (!number) return std::nullopt;
        return "(" + *number + ")";
    };
    const std::optional<std::string> x = operand(firstNum_, firstFormula_);
    const std::optional<std::string> y = two ? operand(secondNum_, secondFormula_) : std::optional<std::string>("");
    if (token.empty() || !x || !y) return std::nullopt;
    std::string formula;
    if (Among(kStepOperators, name)) formula = *x + token + *y;
    else if (two) formula = token + "(" + *x + "," + *y + ")";
    else formula = token + "(" + *x + ")";

    if (!stepCalc_) stepCalc_ = std::make_unique<numcore::EquationCalc>(nullptr, errors_.get());
    numcore::EquationCalc& calc = *stepCalc_;
    GiveSettings(calc, globals_.Options());
    calc.TypeNum(numcore::Normal);
    calc.LoadEquation(formula, false);
    // A result kept behind the display without its formula carries how far it may lie from the
    // value meant.
    const std::pair<const std::string*, const std::string*> operands[] = {{&firstNum_, &firstFormula_},
                                                                           {&secondNum_, &secondFormula_}};
    for (const auto& [text, from] : operands)
        if (const auto* note = globals_.UnroundedNoteOf(*text); note && note->error != 0 && from->empty())
            calc.GivenOrdinary(*text, {numcore::normaltext::ReadWide(*text, platform::Val(*text)), note->error});
    std::string shown = calc.CalcMultiExpression(commonkit::StringList());
    const bool refused = !calc.ErrorsMessage().empty() || numcore::IsErrorText(shown) || !NumCore::IsNumber(shown);
    const numcore::bound::Ordinary value = calc.LastOrdinary();
    calc.ClearEquation();
    if (refused) return std::nullopt;
    OrdinaryStepResult r;
    if (std::isfinite(value.error)) {
        // Proven by the doubles: the long double goes on behind the 15 digits, with its bound.
        r.shown = ResultText(numcore::normaltext::ShownDouble(value.value), numcore::bound::DoubleDigits::Shown);
        r.unrounded = numcore::normaltext::FormatUnrounded(value.value);
        r.error = value.error;
    } else {
        // The exact engine's 15 digits: the text is the value, to half a unit of its last digit.
        r.unrounded = shown;
        r.shown = GeneralForm(std::move(shown));
        r.error = std::fabs(static_cast<double>(value.value)) * 5e-15;
    }
    // A chain of such steps computes from its typed numbers up to a formula of some length; past
    // it the value goes on with its bound alone.
    constexpr std::size_t kLongestChain = 4096;
    if (r.error != 0 && formula.size() <= kLongestChain) r.formula = std::move(formula);
    return r;
}

std::string GroupPanel::CalculateNormal() {
    NumCore& e = *func_;
    const UserSettings& o = globals_.Options();
    const std::string& name = functionName_;
    const double x = platform::Val(firstNum_);
    const double y = platform::Val(secondNum_);
    const commonkit::StringList& list = *List();
    // A count takes a double whole to its 15 digits as that whole number, as the formula line does.
    const double wx = numcore::bound::AsShown(x), wy = numcore::bound::AsShown(y);
    namespace bt = numcore::builtins;
    if (name == "CountCombin" || name == "Perest") {
        if (std::string r; bt::WholeCombination(e, false, bt::PositionalForm(wx, kStep), bt::PositionalForm(wy, kStep), name == "Perest", r)) {
            NormalizeNumberText(r);
            return CheckExponent(r);
        }
    }
    if (name == "CalcNOC" || name == "CalcNOD") {
        std::vector<std::string> entries;
        for (std::size_t i = 1; i <= list.Count(); ++i) entries.push_back(list.Item(static_cast<long long>(i)));
        if (std::optional<std::string> r = bt::WholeDivider(e, false, entries, name == "CalcNOC")) {
            NormalizeNumberText(*r);
            return CheckExponent(*r);
        }
    }

    std::string result;
    bool found = true;
    if (name == "Mod") {
        const std::int32_t a = platform::ToInt32(x);
        const std::int32_t b = platform::ToInt32(y);
        if (b == 0) throw platform::RuntimeError(platform::errDivisionByZero);
        result = std::to_string(b == -1 ? 0 : a % b);
    } else if (name == "CountCombin") {
        double v;
        {
            FlagScope flag(e.iCountCombination);
            v = e.CountCombin(wx, wy);
        }
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "GeometricProgrecySum") {
        const double v = e.GeomProgSum(list);
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "GeometricProgrecyRZ" || name == "Devide") {
        if (y == 0) throw platform::RuntimeError(platform::errDivisionByZero);
        result = WideText(Wide(firstNum_, x) / Wide(secondNum_, y), x / y);
    } else if (name == "Step") {
        const double v = Power(x, y);
        result = WideText(std::pow(Wide(firstNum_, x), Wide(secondNum_, y)), v);
    } else if (name == "Mid") {
        result = e.MidIn(list);
        CheckEngine(e);
    } else if (name == "ArifmeticProgrecyNum") {
        const double v = e.ArifmProgNum(list);
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "Perest") {
        const double v = e.Perest(wx, wy);
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "Circle") {
        result = e.CircleIn(firstNum_, platform::ToInt32(y));
        CheckEngine(e);
    } else if (name == "Multi") {
        result = WideText(Wide(firstNum_, x) * Wide(secondNum_, y), Checked(x * y));
    } else if (name == "Radical") {
        // The root in long double: a double 1/y moves a large base's root by its log times
        // that rounding (52204938256^5 root 3 was 7.292100476391E+17, the value 7.29210047639102E+17).
        const double v = Root(x, wy);
        const long double b = Wide(firstNum_, x);
        const long double w = b < 0 ? -std::pow(-b, 1.0L / wy) : std::pow(b, 1.0L / wy);
        result = WideText(w, v);
    } else if (name == "Exp") {
        result = ResultText(Checked(numcore::builtins::NormalExp(o.ExpValue, firstNum_)));
    } else if (name == "GeometricProgrecyNum") {
        const double v = e.GeomProgNum(list);
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "GMid") {
        result = e.GeoMid(list);
        CheckEngine(e);
    } else if (name == "Minus" || name == "ArifmeticProgrecyRZ") {
        result = WideText(numcore::EquationCalc::SumOfWide(Wide(firstNum_, x), -Wide(secondNum_, y), x, -y), Checked(x - y));
    } else if (name == "Logarifm") {
        if (x <= 0 || y <= 0) throw platform::RuntimeError(platform::errInvalidArgument);
        const double base = std::log(y);
        if (base == 0) throw platform::RuntimeError(platform::errDivisionByZero);
        // In long double, near 1 from the decimal digits (1.000000001 log 10 is 4.34294481686105E-10).
        result = WideText(numcore::WideLn(Wide(firstNum_, x)) / numcore::WideLn(Wide(secondNum_, y)), std::log(x) / base);
    } else if (name == "ArifmeticProgrecySum") {
        const double v = e.ArifmProgSum(list);
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "CalcNOC") {
        result = e.CalcNOC(list);
        CheckEngine(e);
    } else if (name == "Summ") {
        result = WideText(numcore::EquationCalc::SumOfWide(Wide(firstNum_, x), Wide(secondNum_, y), x, y), Checked(x + y));
    } else if (name == "Ln") {
        if (x <= 0) throw platform::RuntimeError(platform::errInvalidArgument);
        result = WideText(numcore::WideLn(Wide(firstNum_, x)), std::log(x));
    } else if (name == "Multinom") {
        result = e.Multinom(list);
        CheckEngine(e);
    } else if (name == "CalcNOD") {
        result = e.CalcNODIn(list);
        CheckEngine(e);
    } else if (name == "Min" || name == "Max") {
        // Equal operands have no smaller one: the first operand is the answer then.
        const bool firstWins = name == "Min" ? !(y < x) : !(y > x);
        result = firstWins ? firstNum_ : secondNum_;
    } else if ((name == "Factorial" || name == "DblFactorial") && wx == std::trunc(wx) && wx > 22 && wx <= 400) {
        // A product of more factors than the double holds exactly carries a rounding for each:
        // its 15 digits come from the exact engine's product (the formula line's exact road).
        const numcore::fnNumberType mode = e.NumberType();
        e.NumberType(numcore::Extrem10);
        const std::string n = bt::PositionalForm(wx, kStep);
        std::string exact;
        try {
            exact = name == "Factorial" ? e.FactorialIn(n) : e.FactorialDBLIn(n);
        } catch (...) {
            e.NumberType(mode);
            throw;
        }
        e.NumberType(mode);
        CheckEngine(e);
        // Past the doubles the ordinary mode refuses, as the doubles' product does.
        Checked(platform::Val(exact));
        return numcore::bound::OrdinaryFromExact(std::move(exact), {});
    } else if (name == "Factorial") {
        const double v = e.Factor(wx);
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "GiperStep") {
        const double v = e.GpStep(x, platform::ToInt32(wy));
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "DblFactorial") {
        const double v = e.factorDBL(wx);
        CheckEngine(e);
        result = ResultText(v);
    } else if (name == "ToHex") {
        // The hexadecimal text goes to the clipboard as it is, without the normalisation.
        return "HEX:" + e.ToHex(x);
    } else {
        found = CalculateEngineFamily(name, result);
        if (found) CheckEngine(e);
    }
    if (!found) return {};
    NormalizeNumberText(result);
    return CheckExponent(result);
}

}  // namespace tallixp
