// Combinations, arrangements, progressions, the power tower and their shared pieces (list
// trace, named error tail).
#include <algorithm>
#include <cmath>

#include "numcore/engine/FormulaDoubles.h"
#include "numcore/engine/NumCore.h"
#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

// Sets a per-call flag for one step and clears it after, also when the step throws.
class FlagFor {
public:
    explicit FlagFor(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagFor() { flag_ = false; }
    FlagFor(const FlagFor&) = delete;
    FlagFor& operator=(const FlagFor&) = delete;

private:
    bool& flag_;
};

// The platform's power: a negative base with a fractional exponent is an invalid call, where
// the C library would give NaN.
double PlatformPower(double base, double exponent) {
    if (base < 0 && std::isfinite(exponent) && exponent != std::floor(exponent))
        throw platform::RuntimeError(platform::errInvalidArgument, "Negative base with a fractional exponent");
    return std::pow(base, exponent);
}

// A double through its text in those digits and back (itself where they are unrounded).
double Reread(double v, bound::DoubleDigits digits) { return platform::Val(bound::DoubleText(v, digits)); }

// A number in the trace of the double members: a space before it unless it is negative.
std::string Spaced(double v, bound::DoubleDigits digits) {
    const std::string t = bound::DoubleText(v, digits);
    return v < 0 ? t : " " + t;
}

// The order of two number texts by value (-1, 0, 1), without trace or events; false when
// either is no plain number, which the factorials then report.
bool Order(const std::string& x, const std::string& y, int& order) {
    auto split = [](std::string t, bool& negative, kernel::Scaled& out) {
        ToPoint(t);
        negative = text::Negative(t);
        if (negative) t.erase(0, 1);
        if (t.empty()) t = "0";
        return kernel::ParseScaled(t, out);
    };
    bool nx = false, ny = false;
    kernel::Scaled a, b;
    if (!split(x, nx, a) || !split(y, ny, b)) return false;
    if (kernel::IsZero(a.digits)) nx = false;
    if (kernel::IsZero(b.digits)) ny = false;
    if (nx != ny) {
        order = nx ? -1 : 1;
        return true;
    }
    const std::size_t f = std::max(a.fraction, b.fraction);
    order = kernel::Compare(kernel::MulPow10(a.digits, f - a.fraction), kernel::MulPow10(b.digits, f - b.fraction));
    if (nx) order = -order;
    return true;
}

// Whether Count lies outside 0..Num, where no selection exists.
bool OutsideRange(const std::string& Num, const std::string& Count) {
    int low = 0, high = 0;
    return Order(Count, "0", low) && Order(Count, Num, high) && (low < 0 || high > 0);
}

}  // namespace

void NumCore::TraceList(const commonkit::StringList& Num) {
    Log().AddHistory([&] {
        std::string line = "Num= ";
        for (std::size_t i = 1; i <= Num.Count(); ++i) {
            line += ',';
            line += Num.Item(static_cast<long long>(i));
        }
        return line;
    });
}

// ---- combinations and arrangements ----

std::string NumCore::CountCombinationIn(std::string Num, std::string Count, bool) {
    Operation op(*this, "CountCombinationIn", {Num, Count});
    if (op.Refused()) return {};
    try {
        ToPoint(Num);
        ToPoint(Count);
        // No way to choose fewer than none or more than there are.
        if (OutsideRange(Num, Count)) return {};
        const std::string f = FactorialIn(Num);
        if (StepFailed()) return {};
        const std::string g = FactorialIn(MinusIn(Num, Count));
        if (StepFailed()) return {};
        const std::string h = FactorialIn(Count);
        if (StepFailed()) return {};
        const std::string gh = MuchIn(g, h);
        FlagFor flag(iDev);
        return DevideIn(f, gh, devExact_);
    } catch (...) {
        return op.Fail("Functions");
    }
}

double NumCore::CountCombin(double Num, double Count, bool) {
    Operation op(*this, "CountCombin", {Spaced(Num, resultDigits_), Spaced(Count, resultDigits_)});
    if (op.Refused()) return 0;
    try {
        if (Count < 0 || Count > Num) return 0;
        const double f = Factor(Num);
        if (StepFailed()) return 0;
        const double h = Reread(Factor(Count), resultDigits_);
        if (StepFailed()) return 0;
        const double g = Factor(Num - Count);
        if (StepFailed()) return 0;
        return f / Reread(h * g, resultDigits_);
    } catch (...) {
        op.FailQuietly("Functions");
        return 0;
    }
}

std::string NumCore::PerestIn(std::string& Num, const std::string& Count, bool) {
    Operation op(*this, "PerestIn", {Num, Count});
    if (op.Refused()) return {};
    try {
        ToPoint(Num);
        std::string count = Count;
        ToPoint(count);
        // All Num items may be arranged (Count = Num); more than Num, or fewer than none, not.
        if (CompareIt(Num, count) == MinToFirst) return {};
        int sign = 0;
        if (Order(count, "0", sign) && sign < 0) return {};
        std::string f;
        {
            FlagFor flag(iFactorial);
            f = FactorialIn(Num);
        }
        if (StepFailed()) return {};
        std::string d;
        {
            FlagFor flag(iMinus);
            d = MinusIn(Num, count);
        }
        if (StepFailed()) return {};
        std::string g;
        {
            FlagFor flag(iFactorial);
            Active("");
            g = FactorialIn(d);
        }
        if (StepFailed()) return {};
        FlagFor flag(iDev);
        return DevideIn(f, g, 0);
    } catch (...) {
        return op.Fail("Functions");
    }
}

double NumCore::Perest(double Num, double Count, bool) {
    Operation op(*this, "Perest", {Spaced(Num, resultDigits_), Spaced(Count, resultDigits_)});
    if (op.Refused()) return 0;
    try {
        if (Count < 0 || Count > Num) return 0;
        const double f = Factor(Num);
        if (StepFailed()) return 0;
        const double g = Factor(Num - Count);
        if (StepFailed()) return 0;
        return f / g;
    } catch (...) {
        // The status tells the caller, which tells the user.
        FailToCaller(platform::CurrentErrorNumber());
        return 0;
    }
}

// ---- progressions ----

std::string NumCore::ProgressionIn(const commonkit::StringList& Num, const char* routine, const char* reportAs,
                                   const ProgressionText& body) {
    TraceList(Num);
    Operation op(*this, routine, {"Num "});
    if (op.Refused() || Num.Count() != 3) return {};
    try {
        return body(Num.Item(1), Num.Item(2), Num.Item(3));
    } catch (...) {
        ReportError(reportAs);
        return {};
    }
}

double NumCore::ProgressionValue(const commonkit::StringList& Num, const char* routine,
                                 long double (*body)(long double, long double, long double)) {
    TraceList(Num);
    Operation op(*this, routine, {"Num "});
    if (op.Refused() || Num.Count() != 3) return 0;
    try {
        // RULED: the items' texts in long double: the doubles of typed decimals left a sum that
        // cancels (geosum(30.24,5,6)) off in its 15th digit.
        const auto item = [&Num](long long i) { return formula::Wide(Num.Item(i)); };
        return static_cast<double>(body(item(1), item(2), item(3)));
    } catch (...) {
        op.FailQuietly("Functions");
        return 0;
    }
}

std::string NumCore::ArifmeticProgrecyNum(const commonkit::StringList& Num, bool) {
    return ProgressionIn(Num, "ArifmeticProgrecyNum", "ArifmeticProgrecyNum",
                         [this](const std::string& a, const std::string& d, const std::string& n) {
                             const std::string k = MinusIn(n, "1");
                             if (StepFailed()) return std::string();
                             std::string p;
                             {
                                 FlagFor flag(iMuch);
                                 p = MuchIn(d, k);
                             }
                             if (StepFailed()) return std::string();
                             return SummIn(a, p);
                         });
}

std::string NumCore::GeometricProgrecyNum(const commonkit::StringList& Num, bool) {
    // Reported under the routine name its callers know.
    return ProgressionIn(Num, "GeometricProgrecyNum", "GeometicProgrecyNum",
                         [this](const std::string& b, const std::string& q, const std::string& n) {
                             const std::string k = MinusIn(n, "1");
                             if (StepFailed()) return std::string();
                             std::string p;
                             {
                                 iStepFS.clear();
                                 FlagFor flag(iStep);
                                 p = StepIn(q, k);
                             }
                             iStepFS.clear();
                             if (StepFailed()) return std::string();
                             return MuchIn(b, p);
                         });
}

std::string NumCore::ArifmeticProgrecySum(const commonkit::StringList& Num, bool) {
    return ProgressionIn(Num, "ArifmeticProgrecySum", "ArifmeticProgrecySum",
                         [this](const std::string& a, const std::string& z, const std::string& n) {
                             const std::string s = SummIn(a, z);
                             if (StepFailed()) return std::string();
                             std::string p;
                             {
                                 FlagFor flag(iMuch);
                                 p = MuchIn(s, n);
                             }
                             if (StepFailed()) return std::string();
                             FlagFor flag(iDev);
                             return DevideIn(p, "2", devExact_);
                         });
}

std::string NumCore::GeometricProgrecySum(const commonkit::StringList& Num, bool) {
    return ProgressionIn(Num, "GeometricProgrecySum", "GeometricProgrecySum",
                         [this](const std::string& b, const std::string& z, const std::string& q) {
                             const std::string t = MinusIn(MuchIn(z, q), b);
                             if (StepFailed()) return std::string();
                             const std::string k = MinusIn(q, "1");
                             if (StepFailed()) return std::string();
                             // With the ratio 1 every term is b and the sum depends on the term
                             // count, which the list does not hold: an error, not the zero a
                             // division by zero would leave.
                             if (k.empty())
                                 throw platform::RuntimeError(platform::errDivisionByZero,
                                                              "The ratio of a geometric sum is 1");
                             FlagFor flag(iDev);
                             return DevideIn(t, k, devExact_);
                         });
}

double NumCore::ArifmProgNum(const commonkit::StringList& Num, bool) {
    return ProgressionValue(Num, "ArifmProgNum",
                            [](long double a, long double d, long double n) { return a + d * (n - 1); });
}

double NumCore::GeomProgNum(const commonkit::StringList& Num, bool) {
    return ProgressionValue(Num, "GeomProgNum", [](long double b, long double q, long double n) {
        return b * PlatformPower(static_cast<double>(q), static_cast<double>(n - 1));
    });
}

double NumCore::ArifmProgSum(const commonkit::StringList& Num, bool) {
    return ProgressionValue(Num, "ArifmProgSum",
                            [](long double a, long double z, long double n) { return (a + z) * n / 2; });
}

double NumCore::GeomProgSum(const commonkit::StringList& Num, bool) {
    return ProgressionValue(Num, "GeomProgSum", [](long double b, long double z, long double q) {
        // A step that leaves the doubles (the ratio 1, an overflow) has no value to go on with:
        // that is reported, not taken as 0.
        auto step = [](long double v, const char* what) {
            if (!std::isfinite(static_cast<double>(v))) throw platform::RuntimeError(platform::errOverflow, what);
            return v;
        };
        long double t = step(z * q, "Overflow in z*q");
        t = step(t - b, "Overflow in z*q-b");
        const long double k = step(q - 1, "Overflow in q-1");
        if (k == 0) throw platform::RuntimeError(platform::errDivisionByZero, "The ratio of a geometric sum is 1");
        return step(t / k, "Overflow in the sum");
    });
}

double NumCore::GpStep(double Num, std::int32_t GStep, bool) {
    Operation op(*this, "GpStep", {bound::DoubleText(Num, resultDigits_), std::to_string(GStep)});
    if (op.Refused()) return 0;
    try {
        double r = 1, before = std::nan(""), twoBefore = std::nan("");
        for (std::int32_t i = 0; i < GStep; ++i) {
            // Near e^-e a tower settles only after very many steps: stay cancellable.
            if ((i & 0xFFFF) == 0xFFFF) {
                YieldNow();
                if (StopRequested()) {
                    op.Stop();
                    return 0;
                }
            }
            r = PlatformPower(Num, r);
            // Once the tower settles on a value (or swings between two) the remaining steps
            // change nothing but that swing: finish by the parity of what is left.
            if (r == before) break;
            if (r == twoBefore) {
                if ((GStep - 1 - i) % 2 != 0) r = before;
                break;
            }
            twoBefore = before;
            before = r;
        }
        return r;
    } catch (...) {
        op.FailQuietly("Functions");
        return 0;
    }
}

}  // namespace numcore
