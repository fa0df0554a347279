// The built-in functions with two computations: machine doubles in the Normal mode, the engine's
// exact text members in the exact modes (the base-256 mode takes the exact path as well).
#include <cmath>

#include "numcore/eval/Builtins.h"
#include "numcore/eval/EngineGaps.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::builtins {

namespace {

using Args = std::vector<std::string>;

bool ExactMode(const EquationCalc& calc) { return calc.TypeNum() != Normal; }

// Sets an operation flag for the duration of one engine call, also when the call throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

template <class F>
std::string Flagged(bool& flag, F&& f) {
    FlagScope scope(flag);
    return f();
}

// An engine member the engine does not provide yet; the evaluation fails naming it.
[[noreturn]] void Missing(const char* member) { throw EngineGap(member); }

// ---- double computations of the Normal mode ----

// x! over the whole numbers 2..x; 1 for x below 2.
double Factor(double x) {
    double r = 1;
    for (double i = 2; i <= x; ++i) {
        r *= i;
        if (std::isinf(r)) break;
    }
    return r;
}

// x!! = x (x-2) (x-4) ... down to 1 or 2.
double FactorDbl(double x) {
    double r = 1;
    for (double i = std::floor(x); i >= 2; i -= 2) {
        r *= i;
        if (std::isinf(r)) break;
    }
    return r;
}

// The power tower of s copies of x.
double GpStep(double x, std::int32_t s) {
    if (s < 1) return 1;
    double r = x;
    for (std::int32_t i = 2; i <= s; ++i) {
        r = std::pow(x, r);
        if (std::isinf(r) || std::isnan(r)) break;
    }
    return r;
}

// Combinations of k out of n.
double CountCombin(double n, double k) {
    n = std::floor(n);
    k = std::floor(k);
    if (k < 0 || k > n) return 0;
    if (k > n - k) k = n - k;
    double r = 1;
    for (double i = 1; i <= k; ++i) {
        r = r * (n - k + i) / i;
        if (std::isinf(r)) break;
    }
    return std::round(r);
}

// Arrangements of k out of n: n! / (n-k)!.
double Perest(double n, double k) {
    n = std::floor(n);
    k = std::floor(k);
    if (k < 0 || k > n) return 0;
    double r = 1;
    for (double i = n - k + 1; i <= n; ++i) {
        r *= i;
        if (std::isinf(r)) break;
    }
    return r;
}

double Divided(double a, double b) {
    if (b == 0) throw platform::RuntimeError(platform::errDivisionByZero);
    return a / b;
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

}  // namespace

void InstallModeFunctions(EquationCalc& calc) {
    Fixed(calc, "log", 2, [](EquationCalc& c, Args& a) {
        const double x = Value(a[0]), b = Value(a[1]);
        // The base 1 has no logarithm: every power of it is 1.
        if (x <= 0 || b <= 0 || b == 1) return c.ErrorText(kLogDomain);
        if (ExactMode(c)) return Flagged(c.Engine().iLog, []() -> std::string { Missing("LogarifmIn"); });
        return ShortForm(std::log(x) / std::log(b));
    });
    Fixed(calc, "ln", 1, [](EquationCalc& c, Args& a) {
        const double x = Value(a[0]);
        if (x <= 0) return c.ErrorText(kLogDomain);
        if (ExactMode(c)) return Flagged(c.Engine().iLog, []() -> std::string { Missing("LogarifmIn"); });
        return ShortForm(std::log(x));
    });
    Fixed(calc, "exp", 1, [](EquationCalc& c, Args& a) {
        const std::string base = c.ExpValue().empty() ? c.Engine().ExpValue() : c.ExpValue();
        if (ExactMode(c)) return Flagged(c.Engine().iStep, [&] { return StepIn(c.Engine(), base, a[0]); });
        return PositionalForm(std::pow(Value(base), Value(a[0])));
    });
    Fixed(calc, "min", 2, [](EquationCalc& c, Args& a) { return Extreme(c, a, true); });
    Fixed(calc, "max", 2, [](EquationCalc& c, Args& a) { return Extreme(c, a, false); });
    List(calc, "mid", [](EquationCalc& c, Args& a) {
        const std::string n = std::to_string(a.size());
        if (ExactMode(c)) {
            std::string sum;
            for (const auto& entry : a) sum = Flagged(c.Engine().iSumm, [&] { return c.Engine().SummIn(sum, entry); });
            return Flagged(c.Engine().iDev, [&] { return c.Engine().DevideIn(sum, n, c.DevExact()); });
        }
        std::string sum;
        for (const auto& entry : a) sum = PositionalForm(Value(sum) + Value(entry));
        return PositionalForm(Divided(Value(sum), static_cast<double>(a.size())));
    });
    Fixed(calc, "mod", 2, [](EquationCalc& c, Args& a) {
        if (ExactMode(c)) return Flagged(c.Engine().iMod, [&] { return c.Engine().ModIn(a[0], a[1]); });
        const std::int32_t x = platform::ToInt32(Value(a[0])), d = platform::ToInt32(Value(a[1]));
        if (d == 0) throw platform::RuntimeError(platform::errDivisionByZero);
        if (d == -1) return std::string("0");
        return std::to_string(x % d);
    });
    Fixed(calc, "factorial", 1, [](EquationCalc& c, Args& a) {
        // 0! is 1; only negative values lie outside the domain.
        if (Value(a[0]) < 0) return c.ErrorText(kFactorialDomain);
        if (ExactMode(c)) return Flagged(c.Engine().iFactorial, []() -> std::string { Missing("FactorialIn"); });
        return ShortForm(Factor(Value(a[0])));
    });
    Fixed(calc, "factorialdbl", 1, [](EquationCalc& c, Args& a) {
        if (ExactMode(c)) return Flagged(c.Engine().iFactorDBL, []() -> std::string { Missing("FactorialDBLIn"); });
        return ShortForm(FactorDbl(Value(a[0])));
    });
    Fixed(calc, "gstep", 2, [](EquationCalc& c, Args& a) {
        if (ExactMode(c)) return Flagged(c.Engine().iGiperStep, []() -> std::string { Missing("GiperStepIn"); });
        return ShortForm(GpStep(Value(a[0]), platform::ToInt32(Value(a[1]))));
    });
    List(calc, "multinom", [](EquationCalc& c, Args& a) {
        if (ExactMode(c)) {
            NumCore& e = c.Engine();
            std::string s;
            for (const auto& entry : a) s = Flagged(e.iSumm, [&] { return e.SummIn(s, entry); });
            Flagged(e.iFactorial, []() -> std::string { Missing("FactorialIn"); });
            return std::string();
        }
        std::string s;
        for (const auto& entry : a) s = NoLeadingZero(PositionalForm(Value(s) + Value(entry)));
        double p = 1;
        for (const auto& entry : a) p *= Checked(Factor(Value(entry)));
        return NoLeadingZero(PositionalForm(Divided(Checked(Factor(Value(s))), p)));
    });
    Fixed(calc, "countcombin", 2, [](EquationCalc& c, Args& a) {
        if (ExactMode(c))
            return Flagged(c.Engine().iCountCombination, []() -> std::string { Missing("CountCombinationIn"); });
        return NoLeadingZero(PositionalForm(CountCombin(Value(a[0]), Value(a[1]))));
    });
    struct Progression {
        const char* name;
        const char* exact;
        const char* normal;
    };
    static const Progression kProgressions[] = {
        {"arphn", "ArifmeticProgrecyNum", "ArifmProgNum"},
        {"geomn", "GeometricProgrecyNum", "GeomProgNum"},
        {"arphsum", "ArifmeticProgrecySum", "ArifmProgSum"},
        {"geosum", "GeometricProgrecySum", "GeomProgSum"},
    };
    for (const auto& p : kProgressions) {
        Fixed(calc, p.name, 3, [p](EquationCalc& c, Args&) -> std::string {
            Missing(ExactMode(c) ? p.exact : p.normal);
        });
    }
    Fixed(calc, "arphd", 2, [](EquationCalc& c, Args& a) {
        if (ExactMode(c)) return Flagged(c.Engine().iMinus, [&] { return c.Engine().MinusIn(a[0], a[1]); });
        return NoLeadingZero(PositionalForm(Value(a[0]) - Value(a[1])));
    });
    Fixed(calc, "geod", 2, [](EquationCalc& c, Args& a) {
        if (ExactMode(c))
            return Flagged(c.Engine().iDev, [&] { return c.Engine().DevideIn(a[0], a[1], c.DevExact()); });
        return NoLeadingZero(PositionalForm(Divided(Value(a[0]), Value(a[1]))));
    });
    Fixed(calc, "rad", 2, [](EquationCalc& c, Args& a) {
        const double x = Value(a[0]), n = Value(a[1]);
        if (x < 0 && std::fmod(platform::RoundHalfEven(n), 2.0) == 0) return c.ErrorText(evaltext::kNegativeRoot);
        if (ExactMode(c)) return Flagged(c.Engine().iRadical, []() -> std::string { Missing("RadicalIn"); });
        const double exponent = Divided(1, n);
        if (x >= 0) return PositionalForm(std::pow(x, exponent));
        return "-" + PositionalForm(std::pow(Value(a[0].substr(1)), exponent));
    });
    struct ListMember {
        const char* name;
        const char* exact;
        const char* normal;
    };
    static const ListMember kLists[] = {
        {"gmid", "GeoMIDIn", "GeoMid"},
        {"noc", "CalcNOCIn", "CalcNOC"},
        {"nod", "CalcNODIn", "CalcNOD"},
    };
    for (const auto& m : kLists) {
        List(calc, m.name, [m](EquationCalc& c, Args&) -> std::string { Missing(ExactMode(c) ? m.exact : m.normal); });
    }
    Fixed(calc, "perest", 2, [](EquationCalc& c, Args& a) {
        if (ExactMode(c)) Missing("PerestIn");
        return NoLeadingZero(ShortForm(Perest(Value(a[0]), Value(a[1]))));
    });
}

}  // namespace numcore::builtins
