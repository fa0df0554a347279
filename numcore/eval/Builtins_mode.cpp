// The built-in functions with two computations: machine doubles in the Normal mode, the engine's
// exact text members in the exact modes (the base-256 mode takes the exact path as well).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "numcore/bin256/Precision.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/MemberBound.h"
#include "numcore/eval/ShortExact.h"
#include "numcore/bound/Bound.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::builtins {

namespace {

using Args = std::vector<std::string>;

bool ExactMode(const EquationCalc& calc) { return calc.TypeNum() != Normal; }

// The ordinary mode's steps hand each other unrounded doubles; the result is rounded once.
constexpr bound::DoubleDigits kStep = bound::DoubleDigits::Unrounded;

// The base e of "exp" and "ln": the evaluator's own, else the engine's, else the evaluator's
// constant (without one the base was 0: exp(1) was 0).
std::string BaseE(EquationCalc& c) {
    if (!c.ExpValue().empty()) return c.ExpValue();
    return c.Engine().ExpValue().empty() ? std::string(kEvaluatorE) : c.Engine().ExpValue();
}

double Divided(double a, double b) {
    if (b == 0) throw platform::RuntimeError(platform::errDivisionByZero);
    return a / b;
}

// r, an exact member's result on a, with the bound of the member rule noted: again computes the
// member once more on the arguments it is given.
std::string WithMemberBound(EquationCalc& c, std::string r, const Args& a, const memberbound::Run& again) {
    if (!NumCore::IsNumber(r)) return r;
    std::vector<bound::Bound> bounds;
    for (const auto& x : a) bounds.push_back(c.ValueBound(x));
    const memberbound::Run run = [&again](const Args& given) { return ZeroAsText(again(given)); };
    c.ResultBound(r, memberbound::OfMember(c.Engine(), false, "", run, a, bounds, r));
    return r;
}

// ---- registration helpers ----

using Body = std::function<std::string(EquationCalc& calc, Args& a)>;

// A function of fixed arity: the count is checked before any argument is read.
void Fixed(EquationCalc& calc, const char* name, std::int32_t arity, Body body) {
    calc.SetFunction(name, [arity, body = std::move(body)](EquationCalc& c, const std::string&, std::int32_t open,
                                                           std::int32_t close) {
        if (c.ArgCount(open, close) != arity) return c.FailArgCount();
        Args a = ReadArgs(c, open, close, arity);
        return body(c, a);
    });
}

// A function over any number of arguments, read as a list.
void List(EquationCalc& calc, const char* name, Body body) {
    calc.SetFunction(name, [body = std::move(body)](EquationCalc& c, const std::string&, std::int32_t open,
                                                    std::int32_t close) {
        Args a = ReadArgs(c, open, close, c.ArgCount(open, close));
        return body(c, a);
    });
}

// "min" and "max": the argument's text as read; equal arguments give their common value.
std::string Extreme(EquationCalc& c, Args& a, bool wantMin) {
    int order;  // 0: a < b, 1: equal, 2: a > b
    if (ExactMode(c)) {
        order = static_cast<int>(c.Engine().CompareIt(a[0], a[1]));
    } else {
        const double x = Value(a[0]), y = Value(a[1]);
        order = x < y ? 0 : (x == y ? 1 : 2);
    }
    if (order == 1) return a[0];
    return (order == 0) == wantMin ? a[0] : a[1];
}

// The bound of a logarithm r = log_b x with the engine's own bound of it (its cut), from those
// of x and b: d r = dx / (x ln b) - r db / (b ln b).
void NoteLogBound(EquationCalc& c, const std::string& r, const std::string& x, const std::string& b,
                  const bound::Bound& own) {
    namespace s = bound;
    const s::Bound ux = c.ValueBound(x), ub = c.ValueBound(b);
    const double lx = bin256::Log10Of(x), lb = bin256::Log10Of(b);
    const double lnb = std::fabs(Value(b) > 0 ? std::log(Value(b)) : 0.0);
    if (!(lnb > 0)) return;
    const double llnb = std::log10(lnb);
    s::Bound u = own;
    if (!ux.exact) {
        // The smallest x within reach, where the slope is largest.
        if (ux.log10 >= lx - 0.3) return c.ResultBound(r, s::Bound::Below(bin256::Log10Sum(bin256::Log10Of(r), 0) + 3));
        const double lower = lx + std::log10(1.0 - std::pow(10.0, ux.log10 - lx));
        u = s::Sum(u, s::Bound::Below(ux.log10 - lower - llnb + 1e-9));
    }
    if (!ub.exact) u = s::Sum(u, s::Bound::Below(bin256::Log10Sum(bin256::Log10Of(r), 0) + ub.log10 - lb - llnb + 1e-6));
    c.ResultBound(r, u);
}

// Whole number text without an exponent ("" is the engine's zero).
bool Whole(const std::string& t) { return t.empty() || bound::IsWholeText(t); }
bool Negative(const std::string& t) { return !t.empty() && t[0] == '-' && t.find_first_not_of("-0.") != std::string::npos; }
bool Odd(const std::string& t) {
    const std::string w = t.substr(0, t.find('.'));
    return !w.empty() && ((w.back() - '0') % 2) == 1;
}
// Zero in any form ("", "0", "-0", "0.00", "+0").
bool IsZero(const std::string& t) {
    const std::size_t from = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    return t.find_first_not_of("0.", from) == std::string::npos;
}

}  // namespace

// RULED: combinations and permutations of whole n and k >= 0 have their values for every n:
// C(n, k) = (-1)^k C(k - n - 1, k) for a negative n (countcombin(-3,2) is 6), and the
// permutations n(n-1)...(n-k+1) = C(n, k) k! (perest(-21,2) is 462, perest(5,5) 120, perest(2,3)
// 0, countcombin(2,3) 0), where the members gave 0 or nothing. Other arguments go to the members
// as before; false.
bool WholeCombination(NumCore& e, bool exact, const std::string& n, const std::string& k, bool permutations,
                      std::string& r) {
    if (!Whole(n) || !Whole(k) || Negative(k)) return false;
    const bool negative = Negative(n);
    if (!exact) {
        const double dn = Value(n), dk = Value(k);
        if (!negative && (permutations ? dn > dk : dk <= dn)) return false;
        double comb = 0;
        if (negative) {
            comb = FromEngine(e, e.CountCombin(dk - dn - 1, dk, false));
            if (Odd(k)) comb = -comb;
        } else if (dk <= dn) {
            comb = FromEngine(e, e.CountCombin(dn, dk, false));
        }
        if (permutations) comb *= FromEngine(e, e.Factor(dk, false));
        r = NoLeadingZero(ShortForm(Checked(comb), kStep));
        return true;
    }
    if (!negative && (permutations ? e.CompareIt(n, k) == MaxToFirst : e.CompareIt(k, n) != MaxToFirst)) return false;
    std::string comb;
    if (negative) {
        const std::string m = Flagged(e, e.iMinus, [&] { return e.MinusIn(e.MinusIn(k, n), "1"); });
        comb = Flagged(e, e.iCountCombination, [&] { return e.CountCombinationIn(m, k, false); });
        if (Odd(k) && !IsZero(comb)) comb = NumCore::ASign(comb);
    } else if (e.CompareIt(k, n) != MaxToFirst) {
        comb = Flagged(e, e.iCountCombination, [&] { return e.CountCombinationIn(n, k, false); });
    }
    if (permutations && !IsZero(comb)) {
        const std::string f = Flagged(e, e.iFactorial, [&] { return e.FactorialIn(k); });
        comb = Flagged(e, e.iMuch, [&] { return e.MuchIn(comb, f); });
    }
    r = ZeroAsText(comb);
    return true;
}

// RULED: the greatest common divisor and the least common multiple of whole numbers are defined
// for 0 and negative numbers (nod(9,-27) is 9, nod(0,5) 5, noc(0,5) 0), where the members, which
// find divisors by trial, failed: the members see the numbers' sizes without their zeros. Nothing
// where an argument is not whole or the members are given every argument as it stands.
std::optional<std::string> WholeDivider(NumCore& e, bool exact, const std::vector<std::string>& a, bool multiple) {
    bool changed = false;
    for (const auto& x : a) {
        if (!Whole(x) || !NumCore::IsNumber(x.empty() ? "0" : x)) return std::nullopt;
        changed = changed || Negative(x) || IsZero(x);
    }
    if (!changed || a.empty()) return std::nullopt;
    Args sizes;
    for (const auto& x : a) {
        if (IsZero(x)) {
            if (multiple) return std::string("0");
            continue;
        }
        sizes.push_back(Negative(x) ? x.substr(1) : x);
    }
    if (sizes.empty()) return std::string("0");
    if (sizes.size() == 1) return sizes[0];
    const commonkit::StringList list = AsList(sizes);
    if (exact) return FromEngine(e, multiple ? e.CalcNOCIn(list, false) : e.CalcNODIn(list, false));
    return FromEngine(e, multiple ? e.CalcNOC(list, false) : e.CalcNOD(list, false));
}

namespace {

// The whole part of number text, cut toward zero ("-0.5" gives "0").
std::string Truncated(std::string t) {
    if (const std::size_t dot = t.find('.'); dot != std::string::npos) t.resize(dot);
    if (t.empty() || t == "-" || t == "-0") return "0";
    return t;
}

// Number text times 10^n, its point moved; without trailing fraction zeros, zero written "0".
std::string ShiftPoint(const std::string& t, std::int64_t n) {
    const bool negative = !t.empty() && t[0] == '-';
    std::string digits = t.substr(negative ? 1 : 0);
    std::size_t dot = digits.find('.');
    if (dot == std::string::npos) dot = digits.size();
    else digits.erase(dot, 1);
    std::int64_t point = static_cast<std::int64_t>(dot) + n;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    if (point > static_cast<std::int64_t>(digits.size())) digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    std::string whole = digits.substr(0, static_cast<std::size_t>(point)), fraction = digits.substr(static_cast<std::size_t>(point));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (whole.empty()) whole = "0";
    std::string r = fraction.empty() ? whole : whole + "." + fraction;
    if (r == "0") return r;
    return negative ? "-" + r : r;
}

enum class Rounding { Floor, Ceil, Trunc, Frac };

// floor, ceil, trunc and frac of a value taken as shown (TakeAsWholeNumbers): exact in the exact modes.
std::string RoundTo(EquationCalc& c, Args& a, Rounding how) {
    if (std::string refused = TakeAsWholeNumbers(c, a); !refused.empty()) return refused;
    const std::string x = a[0].empty() ? std::string("0") : a[0];
    if (!ExactMode(c)) {
        const double v = bound::AsShown(Value(x));
        double r = 0;
        switch (how) {
            case Rounding::Floor: r = std::floor(v); break;
            case Rounding::Ceil: r = std::ceil(v); break;
            case Rounding::Trunc: r = std::trunc(v); break;
            case Rounding::Frac: r = v - std::trunc(v); break;
        }
        return PositionalForm(r == 0 ? 0.0 : r, kStep);
    }
    NumCore& e = c.Engine();
    const std::string w = Truncated(x);
    const bool fraction = bound::FractionDigits(x) > 0 && !bound::IsWholeText(x);
    const bool negative = !x.empty() && x[0] == '-';
    switch (how) {
        case Rounding::Floor:
            return fraction && negative ? ZeroAsText(Flagged(e, e.iMinus, [&] { return e.MinusIn(w, "1"); })) : w;
        case Rounding::Ceil:
            return fraction && !negative ? ZeroAsText(Flagged(e, e.iSumm, [&] { return e.SummIn(w, "1"); })) : w;
        case Rounding::Trunc:
            return w;
        case Rounding::Frac: {
            if (!fraction) return "0";
            std::string r = ShiftPoint(ZeroAsText(Flagged(e, e.iMinus, [&] { return e.MinusIn(x, w); })), 0);
            c.ResultBound(r, c.ValueBound(x));
            return r;
        }
    }
    return w;
}

// round(x) and round(x, n): x rounded to n fraction digits (n < 0: to whole tens, hundreds...),
// halves away from zero; x taken as shown at those digits, n as a whole number.
std::string RoundHalfAway(EquationCalc& c, Args& a) {
    if (a.size() == 1) a.push_back("0");
    if (std::string refused = TakeAsWholeNumbers(c, a, {1}); !refused.empty()) return refused;
    if (!bound::IsWholeText(a[1].empty() ? "0" : a[1])) throw platform::RuntimeError(platform::errInvalidArgument);
    const std::string x = a[0].empty() ? std::string("0") : a[0];
    const std::string nt = Truncated(a[1]);
    // Places beyond any number's length: nothing to round, or nothing left.
    const bool huge = nt.size() > (nt[0] == '-' ? 10u : 9u);
    const std::int64_t n = huge ? (nt[0] == '-' ? -1000000000LL : 1000000000LL) : std::stoll(nt);
    if (!ExactMode(c)) {
        const double v = Value(x);
        if (n > 300) return PositionalForm(v, kStep);
        if (n < -300) return "0";
        const double scale = std::pow(10.0, static_cast<double>(std::abs(n)));
        const double y = bound::AsShown(n >= 0 ? v * scale : v / scale);
        const double r = std::round(y);
        return PositionalForm(r == 0 ? 0.0 : (n >= 0 ? r / scale : r * scale), kStep);
    }
    const bound::Bound u = c.ValueBound(x);
    if (n >= bound::FractionDigits(x)) {
        c.ResultBound(x, u);
        return x;
    }
    const bool negative = x[0] == '-';
    const std::string size = negative ? x.substr(1) : x;
    const std::int64_t whole = static_cast<std::int64_t>(Truncated(size).size());
    if (n < 0 && -n > whole) return "0";
    NumCore& e = c.Engine();
    // |x| 10^n + 1/2, whose whole part is the rounded |x| 10^n, taken as shown.
    const std::string y = Flagged(e, e.iSumm, [&] { return e.SummIn(ShiftPoint(size, n), "0.5"); });
    bound::Taken t = bound::AsShown(ZeroAsText(y), u.Times(static_cast<double>(n)));
    if (t.wholeUnknown) return c.ErrorText(evaltext::kWholeUnknown);
    std::string r = ShiftPoint(Truncated(t.text), -n);
    if (negative && r != "0") r = "-" + r;
    return r;
}

// "rad": the n-th root of x.
std::string Root(EquationCalc& c, Args& a) {
    // The degree is a count; a radicand shown 0 is 0, at the edge of an even root's domain.
    if (std::string refused = TakeAsWholeNumbers(c, a, {1}); !refused.empty()) return refused;
    if (ExactMode(c) && !c.ValueBound(a[0]).exact) {
        bound::Taken t = bound::AsShown(a[0], c.ValueBound(a[0]));
        if (t.bound.exact && t.text == "0") a[0] = "0";
    }
    const double x = Value(a[0]), n = Value(a[1]);
    if (x < 0 && std::fmod(platform::RoundHalfEven(n), 2.0) == 0) return c.ErrorText(evaltext::kNegativeRoot);
    NumCore& e = c.Engine();
    if (ExactMode(c)) {
        std::string r = ZeroAsText(Flagged(e, e.iRadical, [&] { return e.RadicalIn(a[0], a[1], c.RadExact()); }));
        // The engine's cut of the root; d r = r dx / (n x).
        const bound::Bound ux = c.ValueBound(a[0]);
        bound::Bound u = e.LastBound();
        if (!ux.exact)
            u = bound::Through(ux, bin256::Log10Of(r) - bin256::Log10Of(a[0]) - std::log10(std::fabs(n)) + 0.31, u);
        c.ResultBound(r, u);
        return r;
    }
    const double exponent = Divided(1, n);
    const double v = x >= 0 ? std::pow(x, exponent) : std::pow(Value(a[0].substr(1)), exponent);
    // RULED: the root in long double from the radicand's text: a double 1/n moved a large
    // radicand's root by its log times that rounding.
    const long double w = std::pow(std::fabs(normaltext::ReadWide(a[0], x)), 1.0L / n);
    const double d = std::isfinite(static_cast<double>(w)) && w != 0 ? static_cast<double>(w) : v;
    return (x >= 0 ? "" : "-") + PositionalForm(d, kStep);
}

// ln of an argument's text in long double (WideLn).
// RULED: an argument that a step made within 2^-60 of 1 (the bound within which a sum is 0) is
// 1: ln(2.15-1.15) showed 1.0842021724855E-19 where the exact modes give 0.
long double WideLn(EquationCalc& c, const std::string& t, double x) {
    const long double w = normaltext::ReadWide(t, x);
    if (w != 1 && std::fabs(w - 1) <= 0x1p-60L && c.NormalStep(t)) return 0;
    return numcore::WideLn(w);
}

// "log": the logarithm of x to the base b.
std::string Logarithm(EquationCalc& c, Args& a) {
    const double x = Value(a[0]), b = Value(a[1]);
    // The base 1 has no logarithm: every power of it is 1, so the engine's search for one
    // would not end.
    if (x <= 0 || b <= 0 || b == 1) return c.ErrorText(kLogDomain);
    NumCore& e = c.Engine();
    if (ExactMode(c)) {
        std::string r = ZeroAsText(Flagged(e, e.iLog, [&] { return e.LogarifmIn(a[0], a[1], c.ExpExact()); }));
        NoteLogBound(c, r, a[0], a[1], e.LastBound());
        return r;
    }
    // RULED: the logarithms in long double from their arguments' texts: the double of an
    // argument near 1 moved ln(23/21.96) by a unit of its 15th digit.
    const long double w = WideLn(c, a[0], x) / WideLn(c, a[1], b);
    return std::isfinite(w) ? normaltext::FormatUnrounded(w) : ShortForm(std::log(x) / std::log(b), kStep);
}

// A function of the keys with the second argument of a formula-line function fixed: sqrt(x)
// is rad(x,2).
Body WithSecond(std::string (*f)(EquationCalc&, Args&), const char* second) {
    return [f, second](EquationCalc& c, Args& a) {
        Args both{a[0], second};
        return f(c, both);
    };
}

}  // namespace

void InstallModeFunctions(EquationCalc& calc) {
    // RULED: the rounding functions take their operand as it would be shown: floor(1/3*3) is 1.
    Fixed(calc, "floor", 1, [](EquationCalc& c, Args& a) { return RoundTo(c, a, Rounding::Floor); });
    Fixed(calc, "ceil", 1, [](EquationCalc& c, Args& a) { return RoundTo(c, a, Rounding::Ceil); });
    Fixed(calc, "trunc", 1, [](EquationCalc& c, Args& a) { return RoundTo(c, a, Rounding::Trunc); });
    Fixed(calc, "frac", 1, [](EquationCalc& c, Args& a) { return RoundTo(c, a, Rounding::Frac); });
    calc.SetFunction("round", [](EquationCalc& c, const std::string&, std::int32_t open, std::int32_t close) {
        const std::int32_t n = c.ArgCount(open, close);
        if (n != 1 && n != 2) return c.FailArgCount();
        Args a = ReadArgs(c, open, close, n);
        return RoundHalfAway(c, a);
    });
    Fixed(calc, "log", 2, Logarithm);
    Fixed(calc, "ln", 1, [](EquationCalc& c, Args& a) {
        const double x = Value(a[0]);
        if (x <= 0) return c.ErrorText(kLogDomain);
        NumCore& e = c.Engine();
        if (ExactMode(c)) {
            const std::string base = BaseE(c);
            std::string r = ZeroAsText(Flagged(e, e.iLog, [&] { return e.LogarifmIn(a[0], base, c.ExpExact()); }));
            NoteLogBound(c, r, a[0], base, e.LastBound());
            return r;
        }
        return normaltext::FormatUnrounded(WideLn(c, a[0], x));
    });
    Fixed(calc, "exp", 1, [](EquationCalc& c, Args& a) {
        const std::string base = BaseE(c);
        NumCore& e = c.Engine();
        if (ExactMode(c)) {
            std::string r = ZeroAsText(FromEngine(e, Power(e, base, a[0])));
            // e is known to its last digit: e^x moves by x e^(x-1) de, beside the power's own cuts.
            c.ResultBound(r, bound::Power(base, bound::OfConstant(base), a[0], c.ValueBound(a[0]), r, e.LastBound()));
            return r;
        }
        return PositionalForm(NormalExp(base, a[0]), kStep);
    });
    Fixed(calc, "min", 2, [](EquationCalc& c, Args& a) { return Extreme(c, a, true); });
    Fixed(calc, "max", 2, [](EquationCalc& c, Args& a) { return Extreme(c, a, false); });
    List(calc, "mid", [](EquationCalc& c, Args& a) {
        const std::string n = std::to_string(a.size());
        if (ExactMode(c)) {
            NumCore& e = c.Engine();
            std::string sum;
            bound::Bound us;
            for (const auto& entry : a) {
                sum = Flagged(e, e.iSumm, [&] { return e.SummIn(sum, entry); });
                us = bound::Sum(us, c.ValueBound(entry));
            }
            std::string r = ZeroAsText(Flagged(e, e.iDev, [&] { return e.DevideIn(sum, n, c.DevExact()); }));
            // The quotient's own cut, the entries' moves carried through it.
            c.ResultBound(r, bound::Quotient(sum, us, n, bound::Bound{}, r, e.LastBound()));
            return r;
        }
        // RULED: the entries summed in long double from their texts: a sum of typed decimals
        // that cancels kept the doubles' roundings (mid(-61.03,21,-41.16,4.7,41.38,33.03) was
        // -0.346666666666665 where the value is -0.346666666666667).
        long double sum = 0;
        for (const auto& entry : a) sum += normaltext::ReadWide(entry, Value(entry));
        return PositionalForm(Divided(Checked(static_cast<double>(sum)), static_cast<double>(a.size())), kStep);
    });
    Fixed(calc, "mod", 2, [](EquationCalc& c, Args& a) {
        NumCore& e = c.Engine();
        if (ExactMode(c)) {
            if (std::string refused = TakeAsWholeNumbers(c, a); !refused.empty()) return refused;
            return ZeroAsText(Flagged(e, e.iMod, [&] { return e.ModIn(a[0], a[1]); }));
        }
        const std::int32_t x = platform::ToInt32(Value(a[0])), d = platform::ToInt32(Value(a[1]));
        if (d == 0) throw platform::RuntimeError(platform::errDivisionByZero);
        if (d == -1) return std::string("0");
        return std::to_string(x % d);
    });
    Fixed(calc, "factorial", 1, [](EquationCalc& c, Args& a) {
        if (std::string refused = TakeAsWholeNumbers(c, a); !refused.empty()) return refused;
        // 0! is 1; only negative values lie outside the domain.
        if (Value(a[0]) < 0) return c.ErrorText(kFactorialDomain);
        NumCore& e = c.Engine();
        if (ExactMode(c)) return ZeroAsText(Flagged(e, e.iFactorial, [&] { return e.FactorialIn(a[0]); }));
        return ShortForm(FromEngine(e, e.Factor(Value(a[0]), false)), kStep);
    });
    Fixed(calc, "factorialdbl", 1, [](EquationCalc& c, Args& a) {
        if (std::string refused = TakeAsWholeNumbers(c, a); !refused.empty()) return refused;
        NumCore& e = c.Engine();
        if (ExactMode(c)) return ZeroAsText(Flagged(e, e.iFactorDBL, [&] { return e.FactorialDBLIn(a[0]); }));
        return ShortForm(FromEngine(e, e.factorDBL(Value(a[0]), false)), kStep);
    });
    Fixed(calc, "gstep", 2, [](EquationCalc& c, Args& a) {
        // The tower's height is a count.
        if (std::string refused = TakeAsWholeNumbers(c, a, {1}); !refused.empty()) return refused;
        NumCore& e = c.Engine();
        if (ExactMode(c)) {
            std::string r = ZeroAsText(Flagged(e, e.iGiperStep, [&] { return e.GiperStepIn(a[0], a[1], false); }));
            c.ResultBound(r, bound::Tower(a[0], c.ValueBound(a[0]), a[1], r, e.LastBound()));
            return r;
        }
        return ShortForm(FromEngine(e, e.GpStep(Value(a[0]), platform::ToInt32(Value(a[1])), false)), kStep);
    });
    List(calc, "multinom", [](EquationCalc& c, Args& a) {
        if (std::string refused = TakeAsWholeNumbers(c, a); !refused.empty()) return refused;
        NumCore& e = c.Engine();
        if (ExactMode(c)) {
            std::string s;
            for (const auto& entry : a) s = Flagged(e, e.iSumm, [&] { return e.SummIn(s, entry); });
            const std::string f = Flagged(e, e.iFactorial, [&] { return e.FactorialIn(s); });
            std::string p = "1";
            for (const auto& entry : a) {
                const std::string fe = Flagged(e, e.iFactorial, [&] { return e.FactorialIn(entry); });
                p = Flagged(e, e.iMuch, [&] { return e.MuchIn(p, fe); });
            }
            return ZeroAsText(Flagged(e, e.iDev, [&] { return e.DevideIn(f, p, 0); }));
        }
        std::string s;
        for (const auto& entry : a) s = NoLeadingZero(PositionalForm(Value(s) + Value(entry), kStep));
        double p = 1;
        for (const auto& entry : a) p *= Checked(FromEngine(e, e.Factor(Value(entry), false)));
        return NoLeadingZero(PositionalForm(Divided(Checked(FromEngine(e, e.Factor(Value(s), false))), p), kStep));
    });
    Fixed(calc, "countcombin", 2, [](EquationCalc& c, Args& a) {
        if (std::string refused = TakeAsWholeNumbers(c, a); !refused.empty()) return refused;
        NumCore& e = c.Engine();
        if (std::string r; WholeCombination(e, ExactMode(c), a[0], a[1], false, r)) return r;
        if (ExactMode(c))
            return ZeroAsText(
                Flagged(e, e.iCountCombination, [&] { return e.CountCombinationIn(a[0], a[1], false); }));
        return NoLeadingZero(PositionalForm(FromEngine(e, e.CountCombin(Value(a[0]), Value(a[1]), false)), kStep));
    });
    using ExactList = std::string (NumCore::*)(const commonkit::StringList&, bool);
    using DoubleList = double (NumCore::*)(const commonkit::StringList&, bool);
    struct Progression {
        const char* name;
        ExactList exact;
        DoubleList normal;
    };
    static const Progression kProgressions[] = {
        {"arphn", &NumCore::ArifmeticProgrecyNum, &NumCore::ArifmProgNum},
        {"geomn", &NumCore::GeometricProgrecyNum, &NumCore::GeomProgNum},
        {"arphsum", &NumCore::ArifmeticProgrecySum, &NumCore::ArifmProgSum},
        {"geosum", &NumCore::GeometricProgrecySum, &NumCore::GeomProgSum},
    };
    for (const auto& p : kProgressions) {
        Fixed(calc, p.name, 3, [p](EquationCalc& c, Args& a) {
            NumCore& e = c.Engine();
            const commonkit::StringList list = AsList(a);
            if (ExactMode(c))
                return WithMemberBound(c, ZeroAsText(FromEngine(e, (e.*p.exact)(list, false))), a,
                                       [&e, p](const Args& given) { return FromEngine(e, (e.*p.exact)(AsList(given), false)); });
            return PositionalForm(FromEngine(e, (e.*p.normal)(list, false)), kStep);
        });
    }
    Fixed(calc, "arphd", 2, [](EquationCalc& c, Args& a) {
        NumCore& e = c.Engine();
        if (ExactMode(c)) {
            std::string r = ZeroAsText(Flagged(e, e.iMinus, [&] { return e.MinusIn(a[0], a[1]); }));
            c.ResultBound(r, bound::Sum(c.ValueBound(a[0]), c.ValueBound(a[1])));
            return r;
        }
        // RULED: the difference of the texts in long double: the doubles of typed decimals left a
        // difference that cancels (arphd(-888.07,-884.9)) off in its 15th digit.
        const double x = Value(a[0]), y = Value(a[1]);
        Checked(x - y);
        return NoLeadingZero(normaltext::FormatUnrounded(normaltext::ReadWide(a[0], x) - normaltext::ReadWide(a[1], y)));
    });
    Fixed(calc, "geod", 2, [](EquationCalc& c, Args& a) {
        NumCore& e = c.Engine();
        // A zero divisor fails the evaluation in both modes (the engine reports error 11).
        if (ExactMode(c)) {
            std::string r = ZeroAsText(Flagged(e, e.iDev, [&] { return e.DevideIn(a[0], a[1], c.DevExact()); }));
            c.ResultBound(r, bound::Quotient(a[0], c.ValueBound(a[0]), a[1], c.ValueBound(a[1]), r, e.LastBound()));
            return r;
        }
        return NoLeadingZero(PositionalForm(Divided(Value(a[0]), Value(a[1])), kStep));
    });
    Fixed(calc, "rad", 2, Root);
    struct ListMember {
        const char* name;
        ExactList exact;
        ExactList normal;
    };
    static const ListMember kLists[] = {
        {"gmid", &NumCore::GeoMIDIn, &NumCore::GeoMid},
        {"noc", &NumCore::CalcNOCIn, &NumCore::CalcNOC},
        {"nod", &NumCore::CalcNODIn, &NumCore::CalcNOD},
    };
    for (const auto& m : kLists) {
        const bool counts = std::string_view(m.name) != "gmid";
        List(calc, m.name, [m, counts](EquationCalc& c, Args& a) {
            NumCore& e = c.Engine();
            if (counts) {
                if (std::string refused = TakeAsWholeNumbers(c, a); !refused.empty()) return refused;
                if (std::optional<std::string> r = WholeDivider(e, ExactMode(c), a, std::string_view(m.name) == "noc")) return *r;
            }
            const commonkit::StringList list = AsList(a);
            if (ExactMode(c))
                return WithMemberBound(c, FromEngine(e, (e.*m.exact)(list, false)), a,
                                       [&e, m](const Args& given) { return FromEngine(e, (e.*m.exact)(AsList(given), false)); });
            return FromEngine(e, (e.*m.normal)(list, false));
        });
    }
    Fixed(calc, "perest", 2, [](EquationCalc& c, Args& a) {
        if (std::string refused = TakeAsWholeNumbers(c, a); !refused.empty()) return refused;
        NumCore& e = c.Engine();
        if (std::string r; WholeCombination(e, ExactMode(c), a[0], a[1], true, r)) return r;
        if (ExactMode(c)) return ZeroAsText(FromEngine(e, e.PerestIn(a[0], a[1], false)));
        return NoLeadingZero(ShortForm(FromEngine(e, e.Perest(Value(a[0]), Value(a[1]), false)), kStep));
    });
    // The key names of roots and the common logarithm.
    Fixed(calc, "sqrt", 1, WithSecond(Root, "2"));
    Fixed(calc, "cbrt", 1, WithSecond(Root, "3"));
    Fixed(calc, "log10", 1, WithSecond(Logarithm, "10"));
    // |x| and the sign of x, exact in every mode: the number's own digits.
    Fixed(calc, "abs", 1, [](EquationCalc& c, Args& a) {
        std::string r = a[0].starts_with('-') || a[0].starts_with('+') ? a[0].substr(1) : a[0];
        if (ExactMode(c)) c.ResultBound(r, c.ValueBound(a[0]));
        return r;
    });
    // RULED: the sign of the value as shown, as floor and abs take it: sgn(1/3*3-1) is 0, where
    // the first character of the cut text gave -1.
    Fixed(calc, "sgn", 1, [](EquationCalc& c, Args& a) {
        const std::string shown = ExactMode(c) ? bound::Shown(a[0], c.ValueBound(a[0])) : a[0];
        if (IsZero(shown)) return std::string("0");
        return std::string(shown.starts_with('-') ? "-1" : "1");
    });
}

}  // namespace numcore::builtins
