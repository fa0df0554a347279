// Built-in functions of the panel in the ordinary number mode: machine doubles. The plain
// arithmetic is done here; every other function is a member of the panel's engine, which the
// run has switched to doubles. Any failure throws platform::RuntimeError, and the driver shows
// the ordinary-mode message for it.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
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

std::string DoubleText(double v) {
    Checked(v);
    if (v == 0) v = 0;  // no "-0"
    return platform::FormatGeneral(v);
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
    if (!std::isfinite(d) || (d == 0 && v != 0)) return DoubleText(v);
    std::string s = DoubleText(d);
    if (static_cast<long double>(d) == w || std::strtold(s.c_str(), nullptr) == w) return s;
    char buf[64];
    const std::chars_format form = s.find('E') != std::string::npos ? std::chars_format::scientific : std::chars_format::fixed;
    std::string t(buf, std::to_chars(buf, buf + sizeof buf, w, form).ptr);
    if (const std::size_t e = t.find('e'); e != std::string::npos) t[e] = 'E';
    return t;
}

}  // namespace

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
        if (std::string r; bt::WholeCombination(e, false, bt::PositionalForm(wx), bt::PositionalForm(wy), name == "Perest", r)) {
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
        result = DoubleText(v);
    } else if (name == "GeometricProgrecySum") {
        const double v = e.GeomProgSum(list);
        CheckEngine(e);
        result = DoubleText(v);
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
        result = DoubleText(v);
    } else if (name == "Perest") {
        const double v = e.Perest(wx, wy);
        CheckEngine(e);
        result = DoubleText(v);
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
        result = DoubleText(Checked(numcore::builtins::NormalExp(o.ExpValue, firstNum_)));
    } else if (name == "GeometricProgrecyNum") {
        const double v = e.GeomProgNum(list);
        CheckEngine(e);
        result = DoubleText(v);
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
        result = DoubleText(v);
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
        const std::string n = bt::PositionalForm(wx);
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
        result = DoubleText(v);
    } else if (name == "GiperStep") {
        const double v = e.GpStep(x, platform::ToInt32(wy));
        CheckEngine(e);
        result = DoubleText(v);
    } else if (name == "DblFactorial") {
        const double v = e.factorDBL(wx);
        CheckEngine(e);
        result = DoubleText(v);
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
