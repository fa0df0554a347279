// NumCoreBin: functions over number lists, factorials, combinations and progressions.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "numcore/bin256/BinValue.h"
#include "numcore/bin256/NumCoreBin.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

using commonkit::ExtremNum;
using commonkit::ExtremNumList;

// A worker's failure gives no number; a zero divisor is the caller's to report.
template <class Work>
std::optional<ExtremNum> Trapped(Work&& work) {
    // The whole worker runs inside this try, so a throw from a nested step or from its Breathe
    // callback ends here as well, not just one from the worker's own lines.
    try {
        return work();
    } catch (const platform::RuntimeError& e) {
        // A bare throw passes the same exception on. The test is on the error number, so a zero
        // divisor leaves this way when it is raised as a RuntimeError, which DivideExtrem does.
        if (e.Number() == platform::errDivisionByZero) throw;
        return std::nullopt;
    } catch (...) {
        // A std::domain_error from the limb arithmetic lands here too, and so becomes "no number"
        // and not a division by zero.
        return std::nullopt;
    }
}

// A copy of item i (1-based); an empty slot reads as zero.
ExtremNum ItemOf(const ExtremNumList& list, std::size_t i) {
    // The copy matters: DivideExtrem assigns to its arguments, and working on the list's own item
    // would change the caller's list.
    const ExtremNumList::Ref item = list.Item(static_cast<long long>(i));
    return item ? *item : ExtremNum{};
}

// Text such as "-0" converts to a value with its sign set to minus and nothing but zero digits.
// The search for a nonzero digit makes that count as not negative.
bool IsNegative(const ExtremNum& v) {
    return !v.Sign() && v.StringExpression().find_first_not_of('\0') != std::string::npos;
}

// A whole number from 0 to the 32-bit limit of a factorial's count; nothing otherwise.
std::optional<std::uint64_t> CountOf(const ExtremNum& v) {
    // The sign and the fraction are tested first because IntegerOf is wanted just for whole,
    // non-negative values; -3 and 2.5 both stop here.
    if (IsNegative(v) || !bin256::IsWhole(v)) return std::nullopt;
    const bin256::Limbs n = bin256::IntegerOf(v);
    // The size test comes before n[0] is read. 2147483647 still passes, 2147483648 does not, and a
    // value with a second limb is refused whatever its low limb holds.
    if (n.size() > 1 || (n.size() == 1 && n[0] > std::uint32_t(std::numeric_limits<std::int32_t>::max()))) {
        return std::nullopt;
    }
    // Zero has no limbs at all, so n[0] may not be read for it.
    return n.empty() ? 0 : n[0];
}

// A positive whole number's magnitude; nothing otherwise.
std::optional<bin256::Limbs> PositiveWhole(const ExtremNum& v) {
    if (IsNegative(v) || !bin256::IsWhole(v)) return std::nullopt;
    bin256::Limbs n = bin256::IntegerOf(v);
    // No limbs means zero, which is refused: a zero item would bring a zero divisor or a zero
    // result into the multiple and divisor loops.
    if (n.empty()) return std::nullopt;
    return n;
}

// Scale 0 puts no digits after the point, and true is the sign of a value that is not negative.
ExtremNum Whole(const bin256::Limbs& n) { return bin256::ValueOf(n, 0, true); }

// Turns a decimal logarithm into a natural one, ln q = log10 q * ln 10, for the derivative of q^(n
// - 1) by n.
const double kLn10 = std::log(10.0);

// The progressions work out their bounds even when the list did not hold three items and the
// result is empty. An item past the end then reads as empty text and is never asked of the list.
// The index is 1-based, and its lower end is not checked.
std::string TextOf(const commonkit::StringList& list, long long i) { return i <= (long long)list.Count() ? list.Item(i) : std::string(); }

// log10 |x + add| of number text, by doubles: only the size matters.
double Log10Shifted(const std::string& text, double add) { return std::log10(std::fabs(platform::Val(text) + add)); }

// The value must fit one base-256 digit, 0 to 255; 256 would be cut to a zero digit by the char
// conversion.
ExtremNum SmallValue(unsigned v) {
    ExtremNum r;
    r.IntNum(std::string(1, char(v)));
    return r;
}

}  // namespace

// Takes no BusyScope of its own, since the text operations below call it while holding theirs. One
// item that is not a number throws out of the loop, and no partial list is returned.
commonkit::ExtremNumList NumCoreBin::ConvertListFromText(const commonkit::StringList& List) {
    ExtremNumList r;
    for (std::size_t i = 1; i <= List.Count(); ++i) {
        r.Add(std::make_shared<ExtremNum>(ConvertFromText(List.Item(static_cast<long long>(i)))));
    }
    return r;
}

commonkit::ExtremNumList NumCoreBin::ConvertExtremNumList(const commonkit::StringList& List) {
    BusyScope busy(*this);
    return ConvertListFromText(List);
}

// ---- sums and means ----

NumCoreBin::ExtremNum NumCoreBin::SumListItems(const ExtremNumList& List) {
    // Starts from the default value, which counts as zero, so an empty list sums to zero. The
    // refusal of an empty list is left to SumList.
    ExtremNum sum;
    for (std::size_t i = 1; i <= List.Count(); ++i) {
        ExtremNum item = ItemOf(List, i);
        sum = AddExtrem(sum, item, false, false);
        if (i % 10 == 0) YieldNow();
    }
    return sum;
}

NumCoreBin::ExtremNum NumCoreBin::SumList(const ExtremNumList& List) {
    // Not run under Trapped, so this error goes straight through MidIn to its caller. It also
    // keeps MidIn from reaching the logarithm of a zero count.
    if (List.Count() == 0) throw platform::RuntimeError(platform::errDivisionByZero, "The mean of no numbers");
    ExtremNum sum = SumListItems(List);
    // Made from decimal text because a count can need more than the single digit SmallValue holds:
    // 300 items become the two digits 1 and 44.
    ExtremNum count = ConvertFromText(std::to_string(List.Count()));
    return DivideExtrem(sum, count, devExact_);
}

std::string NumCoreBin::MidIn(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    std::string text = FinishOperation(SumList(list));
    bound::Bound items;
    // The mean moves by the sum of the items' moves divided by their count. Times takes a decimal
    // logarithm, so dividing by 100 items is Times(-2). The cut noted by the division is already
    // in units of the mean and is added unscaled.
    for (std::size_t i = 1; i <= List.Count(); ++i) items += OperandBound(List.Item(static_cast<long long>(i)));
    return Placed(Certain(std::move(text), CutSoFar() + items.Times(-std::log10(double(List.Count())))), "Mid", &List);
}

// ---- factorials and counting ----

std::optional<NumCoreBin::ExtremNum> NumCoreBin::MultinomExtrem(const ExtremNumList& List) {
    // (k1 + ... + km)! / (k1! ... km!): the counts 2, 1, 1 give 4! / 2 = 12. The factorials of the
    // items are gathered into one divisor, so a single division is enough.
    return Trapped([&]() -> std::optional<ExtremNum> {
        if (List.Count() == 1) return SmallValue(1);
        std::uint64_t total = 0;
        bin256::Limbs divisor{1};
        for (std::size_t i = 1; i <= List.Count(); ++i) {
            const auto k = CountOf(ItemOf(List, i));
            if (!k) return std::nullopt;
            // Each count is below 2^31, so the 64-bit total has ample room, and its own limit can
            // wait until after the loop.
            total += *k;
            divisor = bin256::Multiply(divisor, bin256::ProductRange(1, *k, 1, [this] { Breathe(); }));
            // The divisor takes the first half of the progress scale, up to 500; the division
            // below completes it to 1000.
            Progress(iMultinom_, float(500.0 * double(i) / double(List.Count())));
        }
        // Each count may be within the limit while their sum is not: two counts of 2000000000 pass
        // CountOf and are refused here.
        if (total > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        // The quotient is a whole number by nature, so the remainder r is zero and is not looked
        // at. For an empty list this is 0! / 1 = 1.
        bin256::Limbs q, r;
        bin256::DivMod(bin256::ProductRange(1, total, 1, [this] { Breathe(); }), divisor, q, r);
        Progress(iMultinom_, 1000);
        return Whole(q);
    });
}

std::string NumCoreBin::MultinomIn(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    return FinishOperation(MultinomExtrem(list));
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::DoubleFactorialExtrem(const ExtremNum& n) {
    return Trapped([&]() -> std::optional<ExtremNum> {
        // The product starts at 2 or 1 to match the parity of n, so that steps of two end exactly
        // on n: 7 gives 1 * 3 * 5 * 7 = 105, 6 gives 2 * 4 * 6 = 48.
        const auto count = CountOf(n);
        if (!count) return std::nullopt;
        // n (n - 2) (n - 4) ... 2 or 1; 0!! and 1!! are the empty product.
        return Whole(bin256::ProductRange(*count % 2 == 0 ? 2 : 1, *count, 2, [this] { Breathe(); }));
    });
}

std::string NumCoreBin::FactorialDBLIn(const std::string& Num) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNum n = ConvertFromText(Num);
    return FinishOperation(DoubleFactorialExtrem(n));
}

// Entry for callers that already hold a value: it returns the value itself, or nothing, with no
// text formed and no change to lastFailed_ here.
std::optional<NumCoreBin::ExtremNum> NumCoreBin::FactorialDBLInBin(ExtremNum& Num, bool /*ResumeCalc*/) {
    BusyScope busy(*this);
    return DoubleFactorialExtrem(Num);
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::CombinationExtrem(const ExtremNum& n, const ExtremNum& k) {
    return Trapped([&]() -> std::optional<ExtremNum> {
        const auto nn = CountOf(n), kk = CountOf(k);
        if (!nn || !kk) return std::nullopt;
        if (*kk > *nn) return ExtremNum{};  // no way to choose more than there are
        // n! / ((n - k)! k!) as (n - j + 1) ... n / j!, j the smaller of k and n - k: the same
        // whole number without forming n!.
        const std::uint64_t j = std::min(*kk, *nn - *kk);
        // For n = 5, k = 3, j is 2 and the division is 4 * 5 / (1 * 2) = 10. With j = 0 both
        // ranges are empty products, giving 1. The division leaves no remainder, so r is dropped.
        bin256::Limbs q, r;
        bin256::DivMod(bin256::ProductRange(*nn - j + 1, *nn, 1, [this] { Breathe(); }),
                       bin256::ProductRange(1, j, 1, [this] { Breathe(); }), q, r);
        Progress(iDev_, 1000);
        return Whole(q);
    });
}

// firstNum_ is the number of things and secondNum_ the number chosen; swapping them turns most
// results into zero through the *kk > *nn case.
std::string NumCoreBin::CountCombinationIn() {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNum n = ConvertFromText(firstNum_);
    const ExtremNum k = ConvertFromText(secondNum_);
    return FinishOperation(CombinationExtrem(n, k));
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::PerestExtrem(const ExtremNum& n, const ExtremNum& k) {
    return Trapped([&]() -> std::optional<ExtremNum> {
        const auto nn = CountOf(n), kk = CountOf(k);
        // Unlike CombinationExtrem, which answers zero, k above n gives no number here. The test
        // also keeps the unsigned *nn - *kk below from wrapping round. For n = 5, k = 2 the
        // product is 4 * 5 = 20.
        if (!nn || !kk || *kk > *nn) return std::nullopt;
        // n! / (n - k)! = (n - k + 1) ... n.
        return Whole(bin256::ProductRange(*nn - *kk + 1, *nn, 1, [this] { Breathe(); }));
    });
}

std::string NumCoreBin::PerestIn() {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNum n = ConvertFromText(firstNum_);
    const ExtremNum k = ConvertFromText(secondNum_);
    return FinishOperation(PerestExtrem(n, k));
}

// ---- progressions ----

std::optional<NumCoreBin::ExtremNum> NumCoreBin::ArifmProgNumExtrem(const ExtremNumList& List) {
    // The items are the first term, the difference and the position, in that order: 3, 4, 5 gives
    // 3 + 4 * 4 = 19. The position is not tested for being whole or positive.
    return Trapped([&]() -> std::optional<ExtremNum> {
        if (List.Count() != 3) return std::nullopt;
        ExtremNum a1 = ItemOf(List, 1), d = ItemOf(List, 2), n = ItemOf(List, 3);
        ExtremNum one = SmallValue(1);
        ExtremNum steps = SubtractExtrem(n, one);
        auto product = MultiplyExtrem(d, steps);
        // An empty product ends the calculation here, as dereferencing it below would be
        // undefined.
        if (!product) return std::nullopt;
        ExtremNum p = *product;
        return AddExtrem(a1, p, false, false);
    });
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::GeomProgNumExtrem(const ExtremNumList& List) {
    // The items are the first term, the ratio and the position: 2, 3, 4 gives 2 * 3^3 = 54. The
    // power is formed first, so the first term enters through one multiplication.
    return Trapped([&]() -> std::optional<ExtremNum> {
        if (List.Count() != 3) return std::nullopt;
        ExtremNum b1 = ItemOf(List, 1), q = ItemOf(List, 2), n = ItemOf(List, 3);
        ExtremNum one = SmallValue(1);
        ExtremNum steps = SubtractExtrem(n, one);
        ExtremNum power = PowerExtrem(q, steps);
        return MultiplyExtrem(b1, power);
    });
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::ArifmProgSumExtrem(const ExtremNumList& List) {
    // The items are the first term, the last term and the number of terms, so no difference is
    // needed: 1, 10, 10 gives 11 * 10 / 2 = 55.
    return Trapped([&]() -> std::optional<ExtremNum> {
        if (List.Count() != 3) return std::nullopt;
        ExtremNum a1 = ItemOf(List, 1), an = ItemOf(List, 2), n = ItemOf(List, 3);
        ExtremNum sum = AddExtrem(a1, an, false, false);
        auto product = MultiplyExtrem(sum, n);
        if (!product) return std::nullopt;
        ExtremNum p = *product;
        ExtremNum two = SmallValue(2);
        return DivideExtrem(p, two, devExact_);
    });
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::GeomProgSumExtrem(const ExtremNumList& List) {
    return Trapped([&]() -> std::optional<ExtremNum> {
        // The items are the first term, the last term and the ratio, not the number of terms: 2,
        // 54, 3 gives (162 - 2) / 2 = 80, which is 2 + 6 + 18 + 54.
        if (List.Count() != 3) return std::nullopt;
        ExtremNum b1 = ItemOf(List, 1), bn = ItemOf(List, 2), q = ItemOf(List, 3);
        // The ratio is needed again for the denominator, so the multiplication gets a copy and q
        // stays as it was read.
        ExtremNum qCopy = q;
        auto product = MultiplyExtrem(bn, qCopy);
        if (!product) return std::nullopt;
        ExtremNum p = *product;
        ExtremNum numerator = SubtractExtrem(p, b1);
        ExtremNum one = SmallValue(1);
        ExtremNum denominator = SubtractExtrem(q, one);  // zero for q = 1: a division by zero
        // For q = 1 DivideExtrem throws errDivisionByZero, which Trapped lets through, so the
        // caller sees an error and not an empty result.
        return DivideExtrem(numerator, denominator, devExact_);
    });
}

std::string NumCoreBin::ArifmeticProgrecyNum(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    std::string text = FinishOperation(ArifmProgNumExtrem(list));
    // a1 + d (n - 1)
    const std::string a1 = TextOf(List, 1), d = TextOf(List, 2), n = TextOf(List, 3);
    // The difference's uncertainty is multiplied by |n - 1| and the position's by |d|. The factors
    // are given as logarithms: n = 101 gives 2, a hundredfold.
    const bound::Bound u = OperandBound(a1) + OperandBound(d).Times(Log10Shifted(n, -1)) +
                                  OperandBound(n).Times(bin256::Log10Of(d));
    return Certain(std::move(text), u);
}

std::string NumCoreBin::GeometricProgrecyNum(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    std::string text = FinishOperation(GeomProgNumExtrem(list));
    // b1 q^(n - 1)
    const std::string b1 = TextOf(List, 1), q = TextOf(List, 2), n = TextOf(List, 3);
    // Both logarithms are taken before text is moved into Certain below. With r the result, the
    // moves are r db1 / b1, r (n - 1) dq / q and r ln q dn, each product written as a sum of
    // logarithms. For n = 1 the logarithm of zero is minus infinity, so the ratio's term gets a
    // factor of zero.
    const double lr = bin256::Log10Of(text), lq = bin256::Log10Of(q);
    const bound::Bound u = CutSoFar() + OperandBound(b1).Times(lr - bin256::Log10Of(b1)) +
                                  OperandBound(q).Times(lr - lq + Log10Shifted(n, -1)) +
                                  OperandBound(n).Times(lr + std::log10(std::fabs(lq) * kLn10));
    return Certain(std::move(text), u);
}

std::string NumCoreBin::ArifmeticProgrecySum(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    std::string text = FinishOperation(ArifmProgSumExtrem(list));
    // (a1 + an) n / 2
    const std::string a1 = TextOf(List, 1), an = TextOf(List, 2), n = TextOf(List, 3);
    // Halving, as a logarithm to add to the factors below.
    const double half = -std::log10(2.0);
    // Either end term moves the sum by n / 2 times its own move, and the count moves it by |a1 +
    // an| / 2. That last size is formed in doubles by Log10Shifted.
    const bound::Bound u =
        CutSoFar() + (OperandBound(a1) + OperandBound(an)).Times(bin256::Log10Of(n) + half) +
        OperandBound(n).Times(Log10Shifted(a1, platform::Val(an)) + half);
    return Certain(std::move(text), u);
}

std::string NumCoreBin::GeometricProgrecySum(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    std::string text = FinishOperation(GeomProgSumExtrem(list));
    // S = (bn q - b1) / (q - 1): dS = (q dbn + bn dq - db1 - S dq) / (q - 1).
    const std::string b1 = TextOf(List, 1), bn = TextOf(List, 2), q = TextOf(List, 3);
    // Read from the finished text, so it has to come before the std::move in the return.
    const double lr = bin256::Log10Of(text);
    // The numerator of dS, with the signs dropped so that moves in opposite directions cannot
    // cancel: the ratio's factor is |bn| + |S|, which is at least |bn - S|. The division by |q -
    // 1| follows in the return.
    const bound::Bound moves = OperandBound(bn).Times(bin256::Log10Of(q)) + OperandBound(b1) +
                                      OperandBound(q).Times(bin256::Log10Sum(bin256::Log10Of(bn), lr));
    return Placed(Certain(std::move(text), CutSoFar() + moves.Times(-Log10Shifted(q, -1))), "GeometricProgrecySum", &List);
}

// ---- geometric mean, common multiple and divisor ----

std::optional<NumCoreBin::ExtremNum> NumCoreBin::GeoMidExtrem(const ExtremNumList& List) {
    return Trapped([&]() -> std::optional<ExtremNum> {
        // The product starts at one, so the first item goes in unchanged. Items 2 and 8 give 16,
        // and the root of degree 2 is 4.
        ExtremNum product = SmallValue(1);
        for (std::size_t i = 1; i <= List.Count(); ++i) {
            ExtremNum item = ItemOf(List, i);
            if (auto p = MultiplyExtrem(product, item)) product = *p;  // a failed step keeps the product
            if (i % 10 == 0) YieldNow();
        }
        // No items: a root of degree zero, which RootExtrem refuses as a division by zero.
        ExtremNum degree = ConvertFromText(std::to_string(List.Count()));
        return RootExtrem(product, degree, radExact_);
    });
}

std::string NumCoreBin::GeoMIDIn(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    std::string text = FinishOperation(GeoMidExtrem(list));
    // The m-th root of a product moves by the root times the sum of the relative moves, over m.
    const double lr = bin256::Log10Of(text), lm = std::log10(double(std::max<std::size_t>(List.Count(), 1)));
    bound::Bound u = CutSoFar();
    for (std::size_t i = 1; i <= List.Count(); ++i) {
        const std::string& item = List.Item(static_cast<long long>(i));
        // This is the root over m times the item. For 2 and 8 the root is 4, so a move of the 8
        // counts 4 / (8 * 2) = 1/4.
        u += OperandBound(item).Times(lr - bin256::Log10Of(item) - lm);
    }
    return Placed(Certain(std::move(text), u), "GMid", &List);
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::CalcNOCExtrem(const ExtremNumList& List) {
    return Trapped([&]() -> std::optional<ExtremNum> {
        // Without this an empty list would answer with the starting value of one.
        if (List.Count() == 0) return std::nullopt;
        bin256::Limbs lcm{1};
        for (std::size_t i = 1; i <= List.Count(); ++i) {
            const auto x = PositiveWhole(ItemOf(List, i));
            if (!x) return std::nullopt;
            bin256::Limbs q, r;
            // Dividing by the common divisor before multiplying keeps the intermediate value small
            // and leaves no remainder. For 4 and 6: the divisor is 2, 4 / 2 = 2, and 2 * 6 = 12.
            // The items are positive, so the divisor is not zero.
            bin256::DivMod(lcm, bin256::Gcd(lcm, *x, [this] { Breathe(); }), q, r);
            lcm = bin256::Multiply(q, *x);
        }
        stepCalculate_ = 1000;
        return Whole(lcm);
    });
}

std::string NumCoreBin::CalcNOCIn(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    return FinishOperation(CalcNOCExtrem(list));
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::CalcNODExtrem(const ExtremNumList& List) {
    return Trapped([&]() -> std::optional<ExtremNum> {
        if (List.Count() == 0) return std::nullopt;
        // Starts without limbs, that is as zero, and the divisor of x and zero is x, so the first
        // item becomes the starting value: 12 and 18 go through 12 to 6.
        bin256::Limbs gcd;
        for (std::size_t i = 1; i <= List.Count(); ++i) {
            const auto x = PositiveWhole(ItemOf(List, i));
            // The loop does not stop early at a divisor of one, so a zero, negative or fractional
            // item later in the list still makes the whole result empty.
            if (!x) return std::nullopt;
            gcd = bin256::Gcd(*x, gcd, [this] { Breathe(); });
        }
        stepCalculate_ = 1000;
        return Whole(gcd);
    });
}

std::string NumCoreBin::CalcNODIn(const commonkit::StringList& List) {
    BusyScope busy(*this);
    lastFailed_ = true;
    const ExtremNumList list = ConvertListFromText(List);
    return FinishOperation(CalcNODExtrem(list));
}

// Entry for callers that already hold a list of values; it takes the BusyScope that CalcNODExtrem
// leaves to its callers.
std::optional<NumCoreBin::ExtremNum> NumCoreBin::CalcNODInBin(const commonkit::ExtremNumList& Num, bool /*ResumeCalc*/) {
    BusyScope busy(*this);
    return CalcNODExtrem(Num);
}

}  // namespace numcore
