/*
 * Collapses a chain of fractions one operator at a time: EvaluateFractions checks the chain, picks
 * the strongest operator, and CombineFractions merges its two neighbours into one fraction that
 * Reduce then shortens. Product and Sum follow the arithmetic mode, while IsZero, Divides,
 * Quotient and the size test follow the test mode. The flags stopped_ and overflow_ are shared by
 * these steps and are only ever set, so a calculator that has seen a stop stays stopped. Text
 * produced after a stop is not a result, which is why callers look at stopped_ before using it.
 */
#include "components/fracto/fractions/FractionEvaluation.h"

#include <cmath>
#include <cstdlib>

#include "components/fracto/app/TextRoutines.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace fracto {

namespace {

using numcore::NumCore;

// A value beyond the 32-bit range in the ordinary-mode divisibility test.
struct OutOfRange {};

// Turns the conversion's error into OutOfRange, the one exception Reduce catches, so an oversized
// value ends the reduction and not the calculation.
std::int32_t Whole32(const std::string& x) {
    try {
        return platform::ToInt32(platform::Val(x));
    } catch (const platform::RuntimeError&) {
        throw OutOfRange{};
    }
}

bool IsOperator(const std::string& s) { return s == "+" || s == "-" || s == "*" || s == "/"; }

}  // namespace

// "3/4/5" gives "3" and "4"; "7" gives "7" and an empty denominator.
std::pair<std::string, std::string> SplitFraction(const std::string& fraction) {
    const std::size_t slash = fraction.find('/');
    if (slash == std::string::npos) return {fraction, {}};
    const std::size_t next = fraction.find('/', slash + 1);
    return {fraction.substr(0, slash), fraction.substr(slash + 1, next == std::string::npos ? next : next - slash - 1)};
}

FractionCalculator::FractionCalculator(numcore::NumCore& engine, FractionModes modes,
                                       const commonkit::StringList* primes)
    : e_(engine), modes_(modes), primes_(primes) {}

// Latches the stop, so it is still known later even if the engine's status has moved on.
bool FractionCalculator::Stopping() {
    if (e_.Active() == "STOP" || e_.LastStatus() == numcore::OperationStatus::Cancelled) stopped_ = true;
    return stopped_;
}

std::string FractionCalculator::Product(const std::string& a, const std::string& b) {
    if (modes_.arithmetic == numcore::Normal) return platform::FormatGeneral(platform::Val(a) * platform::Val(b));
    if (Stopping()) return {};
    std::string r = e_.MuchIn(a, b);
    // Called only to latch a stop that came during the multiplication; the caller must check
    // stopped_ before trusting r.
    Stopping();
    return r;
}

std::string FractionCalculator::Sum(const std::string& a, const std::string& b, bool minus) {
    if (modes_.arithmetic == numcore::Normal) {
        const double x = platform::Val(a), y = platform::Val(b);
        return platform::FormatGeneral(minus ? x - y : x + y);
    }
    if (Stopping()) return {};
    std::string r = minus ? e_.MinusIn(a, b) : e_.SummIn(a, b);
    Stopping();
    return r;
}

// Any operator other than "*", "/" and "-" is added, so the operator must be checked beforehand.
// For 1/2 + 1/3 the numerator is 1*3 + 2*1 = 5 and the denominator 2*3 = 6.
std::string FractionCalculator::CombineFractions(const std::string& left, const std::string& op,
                                                 const std::string& right) {
    const auto [a, b] = SplitFraction(left);
    const auto [c, d] = SplitFraction(right);
    std::string num, den;
    if (op == "*") {
        num = Product(a, c);
        den = Product(b, d);
    } else if (op == "/") {
        num = Product(a, d);
        den = Product(b, c);
    } else {
        num = Sum(Product(a, d), Product(b, c), op == "-");
        den = Product(b, d);
    }
    // The engine writes zero as empty text.
    if (modes_.arithmetic != numcore::Normal) {
        if (num.empty()) num = "0";
        if (den.empty()) den = "0";
    }
    // RULED: a fraction's sign sits in its numerator (16517/-2700 is -16517/2700, -81/-98 is
    // 81/98), as fractions are written.
    if (!den.empty() && den.front() == '-') {
        den.erase(0, 1);
        // A zero numerator keeps its text, so no negative zero is written.
        if (!IsZero(num)) num = NumCore::ASign(num);
    }
    if (primes_ && !stopped_) Reduce(num, den);
    return num + "/" + den;
}

bool FractionCalculator::IsZero(const std::string& x) const {
    if (modes_.test == numcore::Normal) return platform::Val(x) == 0;
    return NumCore::DelNull(x).empty();
}

double FractionCalculator::AbsValue(const std::string& x) const { return std::fabs(platform::Val(x)); }

// Must run again whenever the pair changes, because PassesSmaller compares against the value
// stored here.
void FractionCalculator::TakeSmaller(const std::string& a, const std::string& b) {
    if (modes_.test == numcore::Normal) {
        smallAbs_ = std::min(AbsValue(a), AbsValue(b));
        return;
    }
    const std::string x = NumCore::AbsIn(a), y = NumCore::AbsIn(b);
    smaller_ = e_.CompareIt(x, y) == numcore::MinToFirst ? x : y;
}

bool FractionCalculator::PassesSmaller(const std::string& q) {
    if (modes_.test == numcore::Normal) return platform::Val(q) > smallAbs_;
    return e_.CompareIt(q, smaller_) == numcore::MaxToFirst;
}

bool FractionCalculator::Divides(const std::string& x, const std::string& q, std::int32_t qInt) {
    // RULED: a number with a fraction has no whole divisor, as in the exact modes; rounded to a
    // whole number first, 6.5 passed for 6 and its "reduced" fraction lost its exact value.
    if (modes_.test == numcore::Normal) {
        const double v = platform::Val(x);
        return v == std::floor(v) && Whole32(x) % qInt == 0;
    }
    // A zero remainder may come back as empty text or as "0"; both mean that q divides x.
    const std::string r = e_.ModIn(x, q);
    return r.empty() || r == "0";
}

// Called only after Divides has accepted x, so the division leaves no remainder.
std::string FractionCalculator::Quotient(const std::string& x, const std::string& q, std::int32_t qInt) {
    if (modes_.test == numcore::Normal) return platform::FormatGeneral(platform::Val(x) / qInt);
    std::string r = e_.DevideIn(x, q, 0);
    return r.empty() ? "0" : r;
}

// With primes 2, 3, 5, 7 the pair 84/126 becomes 42/63 by 2, 14/21 by 3, is left alone by 5 and
// becomes 2/3 by 7; then 7 passes the smaller value 2 and the loop ends. The work is done on
// copies, so a stop leaves the caller's texts untouched.
void FractionCalculator::Reduce(std::string& numerator, std::string& denominator) {
    if (!primes_ || IsZero(denominator)) return;
    if (IsZero(numerator)) {
        numerator = "0";
        denominator = "1";
        return;
    }
    std::string num = numerator, den = denominator;
    try {
        TakeSmaller(num, den);
        for (long long i = 2; i <= static_cast<long long>(primes_->Count()); ++i) {
            if (Stopping()) return;
            const std::string q = primes_->Item(i);
            // Only whole divisors above 1 can reduce (1 would divide for ever).
            const double qValue = platform::Val(q);
            // The upper bound keeps the cast to 32 bits defined; larger listed primes are skipped
            // in the exact modes too. Written as a negated comparison, the first test also rejects
            // NaN.
            if (!(qValue >= 2) || qValue != std::floor(qValue) || qValue > 2147483647.0) continue;
            const auto qInt = static_cast<std::int32_t>(qValue);
            // Repeats the same prime to remove its higher powers: 8/12 needs 2 twice to reach 2/3.
            while (Divides(num, q, qInt) && Divides(den, q, qInt)) {
                num = Quotient(num, q, qInt);
                den = Quotient(den, q, qInt);
                TakeSmaller(num, den);
                if (Stopping()) return;
            }
            // A divisor larger than the smaller value cannot divide it, and the primes after it
            // are larger still, so this relies on an ascending list.
            if (PassesSmaller(q)) break;
        }
    } catch (const OutOfRange&) {
        // Only the first division can be preceded by this: once both values have fitted 32 bits
        // they only shrink. The copies therefore still equal the input, and writing them back
        // below changes nothing.
        overflow_ = true;
    }
    if (Stopping()) return;
    numerator = num;
    denominator = den;
}

Evaluation FractionCalculator::EvaluateFractions(FractionItem& list, const std::function<void(int)>& progress) {
    Evaluation result;
    const std::size_t s = list.Count();
    // Fractions sit at odd positions and operators at even ones, so a valid chain has an odd
    // count; an empty list is refused here as well. All checks come before the first change, so a
    // refused list keeps its items.
    if (s % 2 == 0) return {Evaluation::NotAChain, false};
    for (std::size_t i = 1; i <= s; ++i) {
        const std::string item = list.ItemFraction(i);
        if (i % 2 == 1) {
            if (item.empty() || OperatorPriority(item) != 0) return {Evaluation::NotAChain, false};
        } else if (item == "\\" || item == "^") {
            return {Evaluation::UnknownOperator, false};
        } else if (!IsOperator(item)) {
            return {Evaluation::NotAChain, false};
        }
    }
    // For 1/2 + 1/3 * 3/4 the first pass picks item 4 and, with primes, leaves 1/2 + 1/4; the
    // second gives 6/8, reduced to 3/4. With five items the progress values are 400 and 800.
    while (list.Count() > 1) {
        if (Stopping()) return {Evaluation::Stopped, overflow_};
        std::size_t p = 1;
        int best = OperatorPriority(list.ItemFraction(1));
        for (std::size_t i = 2; i <= list.Count(); ++i) {
            const int rank = OperatorPriority(list.ItemFraction(i));
            // The strict comparison keeps the leftmost of equal ranks, so 1/2 - 1/3 - 1/4 is
            // worked from the left.
            if (rank > best) {
                best = rank;
                p = i;
            }
        }
        const std::string fraction =
            CombineFractions(list.ItemFraction(p - 1), list.ItemFraction(p), list.ItemFraction(p + 1));
        // Checked before the list is touched, so a half-computed fraction is never stored.
        if (stopped_) return {Evaluation::Stopped, overflow_};
        // The result takes the operator's place and the emptied neighbours are dropped by Refresh.
        // The result contains a "/", so it is never empty and survives.
        list.ItemFraction(p, fraction);
        list.ItemFraction(p - 1, "");
        list.ItemFraction(p + 1, "");
        list.Refresh();
        if (progress)
            progress(static_cast<int>(static_cast<float>(s - list.Count()) / static_cast<float>(s) * 1000.0f));
    }
    result.overflow = overflow_;
    return result;
}

}  // namespace fracto
