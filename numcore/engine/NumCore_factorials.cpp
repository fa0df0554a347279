// Factorials: FactorialIn, Factor, FactorialDBLIn, factorDBL, MultinomIn, Multinom.
//
// The exact forms multiply their factors in balanced products on limbs; n! goes by the prime
// swing, from (n/2)! up. Every 1024 factors (between the steps of the swing's levels) the message
// loop runs, "STOP" ends the work and a pause request writes the product of the factors done so
// far (m! of the last level done), which a resume continues factor by factor.
#include <cmath>
#include <limits>
#include <string>

#include "commonkit/strings/StringList.h"
#include "numcore/engine/DigitLimit.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/Drop.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace nk = kernel;
namespace pm = powermath;

namespace {

// A whole number from 0 that a factorial can be taken of.
std::uint64_t FactorialArgument(const std::string& text) {
    const pm::Decimal d = pm::ReadNumber(text);
    if (d.negative || !d.IsInteger())
        throw platform::RuntimeError(platform::errInvalidArgument, "A factorial needs a whole number from 0: " + text);
    return pm::ToCount(d.digits);
}

void CheckDigits(double digits) {
    if (digitlimit::FactorialPastLimit(digits))
        throw platform::RuntimeError(platform::errOverflow, "The factorial has too many digits");
}

// The record of a paused product: the product so far (a whole number) and the factors done.
std::uint64_t RecordFactors(const std::string& step, const std::string& mid, std::uint64_t limit,
                            nk::Natural& product) {
    pm::Decimal s, p;
    if (!pm::ParseDecimal(step, s) || s.negative || !s.IsInteger() || pm::ToCount(s.digits) > limit ||
        !pm::ParseDecimal(mid, p) || p.negative || !p.IsInteger() || p.IsZero())
        throw platform::RuntimeError(platform::errInvalidArgument, "The pause record does not fit: " + mid + " / " + step);
    product = p.digits;
    return pm::ToCount(s.digits);
}

std::uint64_t TrailingDecimalZeros(const nk::Natural& a) {
    std::uint64_t zeros = 0;
    std::size_t i = 0;
    while (i < a.size() && a[i] == 0) {
        zeros += nk::kLimbDigits;
        ++i;
    }
    if (i == a.size()) return 0;
    for (nk::Limb limb = a[i]; limb % 10 == 0; limb /= 10) ++zeros;
    return zeros;
}

// A paused factorial n! holds m! for a step 0 < m < n: m! has a known number of trailing zeros
// and a known logarithm, which the leading limbs of the state must give.
void CheckFactorialRecord(std::uint64_t m, std::uint64_t n, const nk::Natural& state) {
    bool fits = m > 0 && m < n;
    if (fits) {
        const double want = std::lgamma(static_cast<double>(m) + 1) / std::log(10.0);
        fits = std::fabs(pm::LeadingLog10(state) - want) <= 1e-7 + want * 1e-12;
    }
    if (fits) {
        std::uint64_t zeros = 0;
        for (std::uint64_t p = 5; p <= m; p *= 5) {
            zeros += m / p;
            if (p > m / 5) break;
        }
        fits = TrailingDecimalZeros(state) == zeros;
    }
    if (!fits)
        throw platform::RuntimeError(platform::errInvalidArgument,
                                     "The pause record does not fit the factorial (step " + std::to_string(m) + ")");
}

bool IsWhole(double x) { return std::isfinite(x) && x >= 0 && std::floor(x) == x; }

// RULED: the progress of a long product is its share of the work (weighed by the cost of its
// products), not the share of the factors multiplied in: the last products take most of the
// time, and a count of factors showed 99.9 % for most of a long run. On the 0 to 1000 scale,
// when the operation's flag asks for progress; none otherwise, which spares the estimate.
std::function<void(double)> WorkProgress(NumCore& engine, bool flag) {
    if (!flag) return {};
    return [&engine](double share) { engine.IndexCalculate(static_cast<float>(share * 1000.0)); };
}

}  // namespace

std::string NumCore::FactorialIn(std::string Num, bool ResumeCalc) {
    Operation op(*this, "FactorialIn", {Num});
    if (op.Refused()) return {};
    try {
        ToPoint(Num);
        const std::uint64_t n = FactorialArgument(Num);
        if (n == 0) return op.Finish("1");
        CheckDigits(pm::FactorialDigits(static_cast<double>(n)));
        nk::Natural prior{1};
        std::uint64_t done = 0;
        if (ResumeCalc) {
            done = RecordFactors(stepCalculate_, midResult_, n, prior);
            CheckFactorialRecord(done, n, prior);
        }
        if (StopRequested()) return op.Stop();
        const std::string args = "FactorialIn (" + Num + ")";
        const auto hook = [&](std::uint64_t i, const std::function<nk::Natural()>& partial) {
            if (PauseRequested(iFactorial)) {
                op.Pause(args, nk::ToString(partial()), std::to_string(i));
                throw Interrupted{Interrupted::Done};
            }
            YieldNow();
            if (StopRequested()) throw Interrupted{Interrupted::Stop};
        };
        // A resume continues the product of the factors after the record's; a new run takes the
        // prime swing, which leaves most of the trailing zeros to the text.
        std::size_t zeros = 0;
        nk::Natural product =
            ResumeCalc ? pm::SequenceProduct(1, 1, n, done, prior, hook, 1024, WorkProgress(*this, iFactorial))
                       : pm::Factorial(n, zeros, hook, 1024, WorkProgress(*this, iFactorial));
        if (StopRequested()) return op.Stop();
        // The text written once with its zeros; the limbs are freed on the dropping thread.
        std::string text = nk::ToStringWithZeros(product, zeros);
        nk::Drop(product);
        return op.Finish(std::move(text));
    } catch (const Interrupted& i) {
        return Interrupt(op, i, {}, {}, {});
    } catch (...) {
        return op.Fail("Functions");
    }
}

double NumCore::Factor(double Num, bool) {
    Operation op(*this, "Factor", {bound::DoubleText(Num, resultDigits_)});
    if (op.Refused()) return 0;
    if (!IsWhole(Num)) {
        // An undefined operation of the double engine: not a number, and the status says why.
        FailToCaller(platform::errInvalidArgument);
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (Num > 170) {
        // Past the doubles: the status tells the caller, which points to the exact numbers.
        Active("STOP");
        FailToCaller(platform::errOverflow);
        return 0;
    }
    double p = 1;
    for (double i = 2; i <= Num; ++i) p *= i;
    return p;
}

std::string NumCore::FactorialDBLIn(std::string Num, bool ResumeCalc) {
    Operation op(*this, "FactorialDBLIn", {Num});
    if (op.Refused()) return {};
    try {
        ToPoint(Num);
        const bool window = MainFormCalls() && iFactorDBL;
        if (window) {
            YieldNow();
            ProgressType("LOAD");
        }
        const std::uint64_t n = FactorialArgument(Num);
        std::string result = "1";
        if (n > 1) {
            CheckDigits(pm::DoubleFactorialDigits(static_cast<double>(n)));
            const std::uint64_t count = (n + 1) / 2;  // n, n-2, ... down to 1 or 2
            nk::Natural prior{1};
            std::uint64_t done = 0;
            if (ResumeCalc) done = RecordFactors(stepCalculate_, midResult_, count, prior);
            if (StopRequested()) return op.Stop();
            const std::string args = "FactorialDBLIn (" + Num + ")";
            const auto hook = [&](std::uint64_t i, const std::function<nk::Natural()>& partial) {
                if (PauseRequested(iFactorDBL)) {
                    op.Pause(args, nk::ToString(partial()), std::to_string(i));
                    throw Interrupted{Interrupted::Done};
                }
                YieldNow();
                if (StopRequested()) throw Interrupted{Interrupted::Stop};
            };
            result = nk::ToString(pm::SequenceProduct(n, -2, count, done, prior, hook, 1024, WorkProgress(*this, iFactorDBL)));
            if (StopRequested()) return op.Stop();
        }
        if (window) ProgressType("HIDE");
        return result;  // Active is left as it is
    } catch (const Interrupted& i) {
        return Interrupt(op, i, {}, {}, {});
    } catch (...) {
        return op.Fail("Functions");
    }
}

double NumCore::factorDBL(double Num, bool) {
    Operation op(*this, "factorDBL", {bound::DoubleText(Num, resultDigits_)});
    if (op.Refused()) return 0;
    if (!IsWhole(Num)) {
        FailToCaller(platform::errInvalidArgument);
        return std::numeric_limits<double>::quiet_NaN();
    }
    double p = 1;
    // Past the range of a double the product stays infinite; stop there.
    for (double x = Num; x > 1 && std::isfinite(p); x -= 2) p *= x;
    return p;
}

std::string NumCore::MultinomIn(const commonkit::StringList& Num, bool) {
    Operation op(*this, "MultinomIn", {"Num "});
    if (op.Refused()) return {};
    try {
        const std::size_t count = Num.Count();
        std::vector<std::uint64_t> items;
        for (std::size_t i = 1; i <= count; ++i) {
            std::string t = Num.Item(static_cast<long long>(i));
            items.push_back(FactorialArgument(ToPoint(t)));
        }
        if (count == 1) return op.Finish("1");
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] > (std::uint64_t{1} << 62) - sum) CheckDigits(std::numeric_limits<double>::infinity());
            sum += items[i];
            Progress(iMultinom, static_cast<float>(static_cast<double>(i + 1) / static_cast<double>(count) * 500.0));
        }
        CheckDigits(pm::FactorialDigits(static_cast<double>(sum)));
        const auto hook = [&](std::uint64_t, const std::function<nk::Natural()>&) {
            YieldNow();
            if (StopRequested()) throw Interrupted{Interrupted::Stop};
        };
        const nk::Natural one{1};
        const nk::Natural numerator = pm::SequenceProduct(1, 1, sum, 0, one, hook);
        nk::Natural denominator{1};
        for (std::size_t i = 0; i < items.size(); ++i) {
            denominator = nk::Mul(denominator, pm::SequenceProduct(1, 1, items[i], 0, one, hook));
            Progress(iMultinom,
                     static_cast<float>(static_cast<double>(i + 1) / static_cast<double>(count) * 500.0 + 500.0));
        }
        nk::Natural q, r;
        nk::DivMod(numerator, denominator, q, r);
        return op.Finish(nk::ToString(q));  // whole: no fraction for the DelMore cut to shorten
    } catch (const Interrupted& i) {
        return Interrupt(op, i, {}, {}, {});
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::Multinom(const commonkit::StringList& Num, bool) {
    Log().AddHistory([&] {
        std::string line = "Num= ";
        for (std::size_t i = 1; i <= Num.Count(); ++i) line += "," + Num.Item(static_cast<long long>(i));
        return line;
    });
    Operation op(*this, "Multinom", {"Num "});
    if (op.Refused()) return {};
    try {
        const std::size_t count = Num.Count();
        if (count == 1) return "1";
        std::string sum = "0";
        for (std::size_t i = 1; i <= count; ++i) {
            sum = AsNumberText(platform::Val(sum) + platform::Val(Num.Item(static_cast<long long>(i))));
            Progress(iMultinom, static_cast<float>(static_cast<double>(i) / static_cast<double>(count) * 500.0));
        }
        const double numerator = Factor(platform::Val(sum));
        if (NestedFailed() || StopRequested()) return {};
        std::string denominator = "1";
        for (std::size_t i = 1; i <= count; ++i) {
            const double f = Factor(platform::Val(Num.Item(static_cast<long long>(i))));
            if (NestedFailed()) return {};
            denominator = AsNumberText(platform::Val(denominator) * f);
            if (iMultinom)
                indexCalculate_ = static_cast<float>(static_cast<double>(i) / static_cast<double>(count) * 500.0 + 500.0);
        }
        return AsNumberText(numerator / platform::Val(denominator));
    } catch (...) {
        // No trap of its own: the failure goes on to the caller, marked in the status.
        if (Abandoning()) return op.Stop();
        lastErrorNumber_ = platform::errInvalidArgument;
        try {
            throw;
        } catch (const platform::RuntimeError& e) {
            lastErrorNumber_ = e.Number();
        } catch (...) {
        }
        Escalate(OperationStatus::Error);
        throw;
    }
}

}  // namespace numcore
