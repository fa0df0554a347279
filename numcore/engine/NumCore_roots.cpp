// Roots: RadicalIn with its two methods.
//
// For a whole degree n both methods give digits of the exact root, truncated: the digit search
// chooses each digit as the largest whose candidate raised to n stays within the radicand, so
// its Exact + 1 digits are floor(root * 10^(Exact+1)); the long-hand method gives Exact digits
// the same way. Both come here from one integer n-th root on limbs. A degree with a fraction
// has only approximate (fractional) powers to compare with, so its root is the digit search
// itself, digit by digit over StepIn.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "numcore/bound/Places.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/Natural.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace nk = kernel;
namespace pm = powermath;

namespace {

// A trial power p, within its bound u, raises error to its relative bound when that is larger.
void NoteTrial(double& error, const bound::Bound& u, const std::string& p) {
    if (!u.exact && !p.empty()) error = std::max(error, std::pow(10.0, std::min(u.log10 - bound::Log10Of(p), 0.0)));
}

// The digit with the largest power not above the radicand, by the fixed order of trials;
// cmp(d) is the order of the power for digit d against the radicand. An equal power ends the
// search at once.
int ChooseDigit(const std::function<int(int)>& cmp) {
    const int c5 = cmp(5);
    if (c5 == 0) return 5;
    if (c5 > 0) {
        const int c3 = cmp(3);
        if (c3 == 0) return 3;
        if (c3 < 0) return cmp(4) <= 0 ? 4 : 3;
        const int c1 = cmp(1);
        if (c1 == 0) return 1;
        if (c1 > 0) return 0;
        return cmp(2) <= 0 ? 2 : 1;
    }
    const int c7 = cmp(7);
    if (c7 == 0) return 7;
    if (c7 > 0) return cmp(6) <= 0 ? 6 : 5;
    const int c9 = cmp(9);
    if (c9 <= 0) return 9;
    return cmp(8) <= 0 ? 8 : 7;
}

// Digits with m of them after the point ("0.500" for 500 and m = 3), the point written in its
// place: no second pass over a long text.
std::string PointText(const nk::Natural& digits, std::size_t m) {
    return nk::PointedDigits(digits, m + 1, 0, m, m, false);
}

std::string Signed(bool negative, std::string root) {
    if (negative && root.find_first_of("123456789") != std::string::npos) root.insert(0, 1, '-');
    return root;
}

void CheckDegree(const pm::Decimal& T, const pm::Decimal& n) {
    if (n.negative || n.IsZero())
        throw platform::RuntimeError(platform::errInvalidArgument, "The degree of a root must be above 0");
    if (T.negative && (!n.IsInteger() || n.digits[0] % 2 == 0))
        throw platform::RuntimeError(platform::errInvalidArgument, "An even root of a negative number");
}

}  // namespace

void NumCore::RootProgress(double fraction, bool flag) {
    if (flag) {
        const auto v = static_cast<float>(fraction * 1000.0);
        iStepXLen = static_cast<std::int32_t>(std::lround(v));
        IndexCalculate(v);
    }
    if (iStepX) {
        const auto v = static_cast<float>(fraction * 700.0);
        iStepXLen = static_cast<std::int32_t>(std::lround(v));
        IndexCalculate(v);
    }
}

std::size_t NumCore::RootPlaces(std::int32_t Exact) const { return bound::RootPlaces(Exact, isQuickRadical_); }

std::string NumCore::RadicalIn(std::string Num, std::string Rad, std::int32_t Exact, bool ResumeCalc) {
    ToPoint(Num);
    ToPoint(Rad);
    Operation op(*this, "RadicalIn", {Num, Rad});
    if (op.Refused()) return {};
    lastBound_ = {};
    std::string args, mid, step;
    try {
        pm::Decimal T = pm::ReadNumber(Num);
        const pm::Decimal n = pm::ReadNumber(Rad);
        CheckDegree(T, n);
        // The roots inside fractional powers (and their trial powers) see the flag too; only the
        // root the client called reports and pauses.
        const bool flag = iRadical && depth_ == 1;
        if (isQuickRadical_ && n.IsInteger()) return RadicalColumn(op, Num, Rad, Exact, flag);
        if (flag) ProgressType("LOAD");
        if (!n.IsInteger()) return RootDigitSearch(op, Num, Rad, Exact, ResumeCalc, flag);

        // A resumed call computes the root again: the closed form gives the same digits.
        const bool negative = T.negative;
        T.negative = false;
        const std::uint64_t degree = pm::ToCount(n.digits);
        args = "RadicalIn (" + Signed(negative, pm::Format(T)) + "," + pm::Format(n) + "," + std::to_string(Exact) + ")";
        const nk::Natural whole = pm::IntegerPart(T);
        const std::size_t wholeDigits = nk::DigitCount(whole);
        mid = wholeDigits ? "1" + std::string(static_cast<std::size_t>((wholeDigits - 1) / degree), '0') : "0";
        step = "1=0";
        if (StopRequested()) return op.Stop();
        const auto cp = StepCheck(flag);

        const nk::Natural R0 = pm::IRoot(whole, degree, cp);
        const bool exact = !whole.empty() && T.IsInteger() && nk::Compare(pm::Pow(R0, degree), whole) == 0;
        const std::size_t L = whole.empty() ? 0 : nk::DigitCount(R0);
        const std::size_t fractionDigits = Exact > 0 ? static_cast<std::size_t>(Exact) : 0;
        if (L + fractionDigits > 0)
            RootProgress(static_cast<double>(L) / static_cast<double>(L + fractionDigits), flag);
        std::string root;
        if (exact || Exact <= 0) {
            root = nk::ToString(R0);
            if (!exact) lastBound_ = bound::Cut(0);
        } else {
            mid = nk::ToString(R0) + ".";
            step = "2=1";
            const std::size_t m = RootPlaces(Exact);
            root = PointText(pm::RootDigits(T, degree, m, cp), m);
            // Truncated after its m digits (one that ended within them shows its zeros).
            lastBound_ = bound::Cut(static_cast<std::int64_t>(m));
            RootProgress(1.0, flag);
            if (flag && MainFormCalls()) ProgressType("HIDE");
        }
        return op.Finish(Signed(negative, std::move(root)));
    } catch (const Interrupted& i) {
        return Interrupt(op, i, args, mid, step);
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::RadicalColumn(Operation& op, const std::string& Num, const std::string& Rad, std::int32_t Exact,
                                   bool flag) {
    pm::Decimal T = pm::ReadNumber(Num);
    const pm::Decimal n = pm::ReadNumber(Rad);
    const bool negative = T.negative;
    T.negative = false;
    const std::uint64_t degree = pm::ToCount(n.digits);
    const std::size_t m = RootPlaces(Exact);
    if (StopRequested()) return op.Stop();
    const nk::Natural digits = pm::RootDigits(T, degree, m, StepCheck(false));
    // A root that ends within the Exact digits comes out whole, like a remainder of 0 in the
    // long-hand method; any other has exactly Exact fraction digits.
    bool exact = T.fraction <= m * degree;
    if (exact) exact = pm::IsRootExact(digits, degree, T, m * degree);
    std::string root;
    if (exact) {
        pm::Decimal r{false, digits, m};
        pm::Trim(r);
        root = pm::Format(r);
    } else {
        root = PointText(digits, m);
        lastBound_ = bound::Cut(static_cast<std::int64_t>(m));
    }
    RootProgress(1.0, flag);
    return Signed(negative, std::move(root));
}

std::string NumCore::FindRootDigit(const std::string& Num, const std::string& Rad, std::string candidate,
                                   std::size_t position, int mode, double& trialError) {
    const pm::Decimal T = pm::ReadNumber(Num);
    std::size_t at = position - 1;
    if (mode == -1) {
        candidate.push_back('0');
        at = candidate.size() - 1;
    }
    if (at >= candidate.size()) throw platform::RuntimeError(platform::errSubscript, "No digit at that position");
    const auto cmp = [&](int d) {
        candidate[at] = static_cast<char>('0' + d);
        const std::string p = StepIn(candidate, Rad);
        if (NestedFailed()) throw Interrupted{Interrupted::Done};
        NoteTrial(trialError, lastBound_, p);
        return pm::Compare(pm::ReadNumber(p), T);
    };
    candidate[at] = static_cast<char>('0' + ChooseDigit(cmp));
    return candidate;
}

std::string NumCore::RootDigitSearch(Operation& op, const std::string& Num, const std::string& Rad, std::int32_t Exact,
                                     bool resume, bool flag) {
    const pm::Decimal T = pm::ReadNumber(Num);
    const std::string args = "RadicalIn (" + Num + "," + Rad + "," + std::to_string(Exact) + ")";
    // The trial powers are fractional ones, each within its bound: the largest relative one.
    double trialError = 0;
    const auto power = [&](const std::string& cand) {
        const std::string p = StepIn(cand, Rad);
        if (NestedFailed()) throw Interrupted{Interrupted::Done};
        NoteTrial(trialError, lastBound_, p);
        return pm::Compare(pm::ReadNumber(p), T);
    };
    // The root r found lies within a unit of its last place and, through the trials' error e,
    // r e / degree (dr / r = dp / (p degree)) more of the root.
    const auto found = [&](std::string r, std::int64_t places, bool equal) {
        bound::Bound u = equal && trialError == 0 ? bound::Bound{} : bound::Cut(places);
        if (trialError > 0)
            u = bound::Sum(u, bound::Bound::Below(bound::Log10Of(r) + std::log10(2 * trialError / platform::Val(Rad))));
        lastBound_ = u;
        return r;
    };
    if (StopRequested()) return op.Stop();
    const bool below1 = pm::Compare(T, pm::Decimal{false, nk::Natural{1}, 0}) < 0;
    std::string root;
    std::size_t L = 0, firstFraction = 1;
    bool refine = false;
    if (resume && (stepCalculate_.rfind("2=", 0) == 0 || below1)) {
        root = midResult_;
        pm::ReadNumber(root);
        if (stepCalculate_.rfind("2=", 0) == 0) {
            const double at = platform::Val(stepCalculate_.substr(2));
            if (!(at >= 1 && at <= static_cast<double>(Exact) + 1))
                throw platform::RuntimeError(platform::errInvalidArgument, "The pause record does not fit: " + stepCalculate_);
            firstFraction = static_cast<std::size_t>(at);
        }
        L = below1 ? 0 : IntPart(root).size();
    } else if (resume) {
        root = midResult_;
        if (root.empty() || !text::AllDigits(root))
            throw platform::RuntimeError(platform::errInvalidArgument, "The pause record does not fit: " + root);
        L = root.size();
        refine = true;
    } else if (below1) {
        root = "0";
    } else {
        // The number of integer digits: the largest power of ten whose power stays within T.
        const double degree = platform::Val(Rad);
        const double limit = (static_cast<double>(nk::DigitCount(pm::IntegerPart(T))) + 2) / degree + 20;
        std::string cand = "1";
        for (double loops = 0;; ++loops) {
            const int c = power(cand);
            cand.push_back('0');
            if (c > 0) break;
            if (StopRequested()) return op.Stop();
            if (loops > limit)
                throw platform::RuntimeError(platform::errOverflow, "The root cannot be found at this precision");
        }
        cand.pop_back();
        for (int t = 0; t < 2; ++t)
            if (cand.size() > 1 && power(cand) > 0) cand.pop_back();
        if (power(cand) == 0) return found(cand, 0, true);
        // The leading digit.
        L = cand.size();
        const std::string zeros(L - 1, '0');
        int r = 1, f = 0;
        for (;; ++r) {
            if (StopRequested()) return op.Stop();
            cand = std::to_string(r) + zeros;
            f = power(cand);
            if ((f > 0) + (f == 0) + (r == 9) == 1 || r >= 10) break;
        }
        if (f == 0) return found(cand, 0, true);
        if (f > 0) cand = std::to_string(r - 1) + zeros;
        root = cand;
        refine = L > 1;
    }
    if (refine) {
        for (std::size_t pos = 1; pos <= L; ++pos) {
            if (StopRequested()) return op.Stop();
            std::string next = FindRootDigit(Num, Rad, root, pos, 0, trialError);
            if (StopRequested()) return op.Stop();
            if (PauseRequested(flag)) return op.Pause(args, root, "1=0");
            if (flag) {
                const auto v = static_cast<float>(static_cast<double>(pos - 1) / static_cast<double>(L) * 500.0);
                iStepXLen = static_cast<std::int32_t>(std::lround(v));
                IndexCalculate(v);
            }
            root = std::move(next);
        }
    }
    if (Exact > 0) {
        if (root.find('.') == std::string::npos) root.push_back('.');
        const double p = refine ? static_cast<double>(L) - 1 : 0;
        const double total = static_cast<double>(L) + Exact;
        for (std::size_t i = firstFraction; i <= static_cast<std::size_t>(Exact) + 1; ++i) {
            if (i % 10 == 0) YieldNow();
            if (StopRequested()) return op.Stop();
            std::string next = FindRootDigit(Num, Rad, root, i, -1, trialError);
            if (StopRequested()) return op.Stop();
            if (PauseRequested(flag)) return op.Pause(args, root, "2=" + std::to_string(i));
            root = std::move(next);
            if (flag) IndexCalculate(static_cast<float>((p + static_cast<double>(i)) / total * 1000.0));
            if (iStepX) {
                const auto v = static_cast<float>((p + static_cast<double>(i)) / total * 700.0);
                iStepXLen = static_cast<std::int32_t>(std::lround(v));
                IndexCalculate(v);
            }
        }
        if (flag && MainFormCalls()) ProgressType("HIDE");
    }
    found(root, Exact > 0 ? static_cast<std::int64_t>(Exact) + 1 : 0, false);
    return op.Finish(root);
}

}  // namespace numcore
