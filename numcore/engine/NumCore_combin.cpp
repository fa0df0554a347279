// Progressions, the power tower and their shared pieces (list trace, named error tail).
#include <cmath>
#include <new>

#include "numcore/engine/NumCore.h"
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

// A double through its 15-digit text and back.
double Rounded15(double v) { return platform::Val(platform::FormatGeneral(v)); }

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

void NumCore::ReportError(const char* routine) {
    int number = platform::errInvalidArgument;
    try {
        throw;
    } catch (const platform::RuntimeError& e) {
        number = e.Number();
    } catch (const std::bad_alloc&) {
        number = 7;
    } catch (...) {
    }
    commonkit::TallixErrorsControl& log = Log();
    log.HandleForm(handleForm_);
    log.GetErrorsNumber(number);
    log.GetFunction(routine);
    log.TypeErrors("Public");
    log.GetModules("Functions");
    CallOut([&] { log.ShowError(); });
    lastErrorNumber_ = number;
    Escalate(OperationStatus::Error);
}

// ---- progressions, exact ----

std::string NumCore::ArifmeticProgrecyNum(const commonkit::StringList& Num, bool) {
    TraceList(Num);
    Operation op(*this, "ArifmeticProgrecyNum", {"Num "});
    if (op.Refused() || Num.Count() != 3) return {};
    try {
        const std::string a = Num.Item(1), d = Num.Item(2), n = Num.Item(3);
        const std::string k = MinusIn(n, "1");
        std::string p;
        {
            FlagFor flag(iMuch);
            p = MuchIn(d, k);
        }
        return SummIn(a, p);
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::ArifmeticProgrecySum(const commonkit::StringList& Num, bool) {
    TraceList(Num);
    Operation op(*this, "ArifmeticProgrecySum", {"Num "});
    if (op.Refused() || Num.Count() != 3) return {};
    try {
        const std::string a = Num.Item(1), z = Num.Item(2), n = Num.Item(3);
        const std::string s = SummIn(a, z);
        std::string p;
        {
            FlagFor flag(iMuch);
            p = MuchIn(s, n);
        }
        FlagFor flag(iDev);
        return DevideIn(p, "2", devExact_);
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::GeometricProgrecySum(const commonkit::StringList& Num, bool) {
    TraceList(Num);
    Operation op(*this, "GeometricProgrecySum", {"Num "});
    if (op.Refused() || Num.Count() != 3) return {};
    try {
        const std::string b = Num.Item(1), z = Num.Item(2), q = Num.Item(3);
        const std::string t = MinusIn(MuchIn(z, q), b);
        const std::string k = MinusIn(q, "1");
        // With the ratio 1 every term is b and the sum depends on the term count, which the
        // list does not hold: an error, not the zero a division by zero would leave.
        if (k.empty() && opStatus_ == OperationStatus::Ok)
            throw platform::RuntimeError(platform::errDivisionByZero, "The ratio of a geometric sum is 1");
        FlagFor flag(iDev);
        return DevideIn(t, k, devExact_);
    } catch (...) {
        return op.Fail("Functions");
    }
}

// ---- progressions, doubles ----

double NumCore::ArifmProgNum(const commonkit::StringList& Num, bool) {
    TraceList(Num);
    Operation op(*this, "ArifmProgNum", {"Num "});
    if (op.Refused() || Num.Count() != 3) return 0;
    try {
        const double a = platform::Val(Num.Item(1)), d = platform::Val(Num.Item(2)), n = platform::Val(Num.Item(3));
        return a + d * (n - 1);
    } catch (...) {
        op.FailQuietly("Functions");
        return 0;
    }
}

double NumCore::GeomProgNum(const commonkit::StringList& Num, bool) {
    TraceList(Num);
    Operation op(*this, "GeomProgNum", {"Num "});
    if (op.Refused() || Num.Count() != 3) return 0;
    try {
        const double b = platform::Val(Num.Item(1)), q = platform::Val(Num.Item(2)), n = platform::Val(Num.Item(3));
        return b * PlatformPower(q, n - 1);
    } catch (...) {
        op.FailQuietly("Functions");
        return 0;
    }
}

double NumCore::ArifmProgSum(const commonkit::StringList& Num, bool) {
    TraceList(Num);
    Operation op(*this, "ArifmProgSum", {"Num "});
    if (op.Refused() || Num.Count() != 3) return 0;
    try {
        const double a = platform::Val(Num.Item(1)), z = platform::Val(Num.Item(2)), n = platform::Val(Num.Item(3));
        return (a + z) * n / 2;
    } catch (...) {
        op.FailQuietly("Functions");
        return 0;
    }
}

double NumCore::GeomProgSum(const commonkit::StringList& Num, bool) {
    TraceList(Num);
    Operation op(*this, "GeomProgSum", {"Num "});
    if (op.Refused() || Num.Count() != 3) return 0;
    try {
        // Every step keeps the 15 digits its text shows. A step that leaves the doubles (the
        // ratio 1, an overflow) has no text to go on with: that is reported, not taken as 0.
        auto step = [](double v, const char* what) {
            if (!std::isfinite(v)) throw platform::RuntimeError(platform::errOverflow, what);
            return Rounded15(v);
        };
        const double b = Rounded15(platform::Val(Num.Item(1)));
        const double z = Rounded15(platform::Val(Num.Item(2)));
        const double q = Rounded15(platform::Val(Num.Item(3)));
        double t = step(z * q, "Overflow in z*q");
        t = step(t - b, "Overflow in z*q-b");
        const double k = step(q - 1, "Overflow in q-1");
        if (k == 0) throw platform::RuntimeError(platform::errDivisionByZero, "The ratio of a geometric sum is 1");
        return step(t / k, "Overflow in the sum");
    } catch (...) {
        op.FailQuietly("Functions");
        return 0;
    }
}

double NumCore::GpStep(double Num, std::int32_t GStep, bool) {
    Operation op(*this, "GpStep", {platform::FormatGeneral(Num), std::to_string(GStep)});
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
