// The limb routines under the base-256 division, roots and counting: checked by their defining
// identities on random and on edge operands.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numcore/bin256/BinNatural.h"
#include "numcore/bin256/Radix.h"

using namespace numcore::bin256;

namespace {

Limbs Random(std::mt19937& rng, std::size_t limbs) {
    Limbs r(limbs);
    for (Limb& v : r) v = rng();
    // Runs of all-ones and zero limbs are where the quotient estimates go wrong.
    if (limbs > 2 && rng() % 3 == 0) r[limbs / 2] = 0xFFFFFFFFu;
    if (limbs > 2 && rng() % 3 == 0) r[limbs - 2] = 0;
    Trim(r);
    return r;
}

void ExpectDivision(const Limbs& a, const Limbs& b) {
    Limbs q, r;
    DivMod(a, b, q, r);
    EXPECT_LT(Compare(r, b), 0);
    Limbs back = Multiply(q, b);
    AddShifted(back, r, 0);
    EXPECT_EQ(Compare(back, a), 0);
}

}  // namespace

TEST(Bin256Limbs, DivisionIdentity) {
    std::mt19937 rng(256);
    for (int i = 0; i < 400; ++i) {
        const Limbs a = Random(rng, 1 + rng() % 40);
        Limbs b = Random(rng, 1 + rng() % 20);
        if (b.empty()) b = {3};
        ExpectDivision(a, b);
    }
    // Knuth's add-back case: the first quotient estimate is one too large.
    ExpectDivision(Limbs{0, 0, 0x80000000u, 0x7FFFFFFFu}, Limbs{1, 0, 0x80000000u});
    ExpectDivision(Limbs{0, 0xFFFFFFFEu, 0, 0x80000000u}, Limbs{0xFFFFFFFFu, 0, 0x80000000u});
    ExpectDivision(Limbs{5}, Limbs{7, 1});
    Limbs q, r;
    EXPECT_THROW(DivMod(Limbs{1}, Limbs{}, q, r), std::domain_error);
}

TEST(Bin256Limbs, RootsBracketTheRadicand) {
    std::mt19937 rng(2);
    for (int i = 0; i < 200; ++i) {
        const Limbs z = Random(rng, 1 + rng() % 30);
        if (z.empty()) continue;
        const std::uint64_t n = 1 + rng() % 12;
        const Limbs y = RootFloor(z, n);
        Limbs next = y;
        MulAddSmall(next, 1, 1);
        const Limbs bigN{Limb(n)};
        EXPECT_LE(Compare(Pow(y, bigN, 1u << 30), z), 0) << n;
        EXPECT_GT(Compare(Pow(next, bigN, 1u << 30), z), 0) << n;
    }
    // Perfect powers come out exactly.
    const Limbs x = Random(rng, 9);
    EXPECT_EQ(Compare(RootFloor(Pow(x, Limbs{7}, 1u << 30), 7), x), 0);
}

TEST(Bin256Limbs, PowersProductsAndDivisors) {
    EXPECT_EQ(Compare(Pow(Limbs{3}, Limbs{}, 64), Limbs{1}), 0);
    EXPECT_EQ(Compare(Pow(Limbs{2}, Limbs{100}, 128), ShiftLeft(Limbs{1}, 100)), 0);
    EXPECT_THROW(Pow(Limbs{2}, Limbs{100}, 64), std::overflow_error);
    EXPECT_EQ(Compare(ProductRange(1, 20, 1), Limbs{0x82B40000u, 0x21C3677Cu}), 0);  // 20!
    EXPECT_EQ(Compare(ProductRange(1, 9, 2), Limbs{945}), 0);
    EXPECT_EQ(Compare(ProductRange(5, 4, 1), Limbs{1}), 0);
    EXPECT_EQ(Compare(Gcd(Limbs{84}, Limbs{126}), Limbs{42}), 0);
    EXPECT_EQ(Compare(Gcd(Limbs{}, Limbs{9}), Limbs{9}), 0);
    EXPECT_EQ(Compare(ShiftRight(ShiftLeft(Limbs{0xDEADBEEFu, 7}, 45), 45), Limbs{0xDEADBEEFu, 7}), 0);
    EXPECT_TRUE(LowBitsSet(Limbs{0, 4}, 35));
    EXPECT_FALSE(LowBitsSet(Limbs{0, 4}, 34));
}

#include "numcore/bin256/Radix.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"

namespace {

// 2^bits - 1 in limbs.
Limbs AllOnes(std::size_t bits) {
    Limbs r = ShiftLeft(Limbs{1}, bits);
    SubInPlace(r, Limbs{1});
    return r;
}

// Keeps the kernel's transform threshold as it was.
struct ThresholdScope {
    std::size_t saved = numcore::kernel::detail::gNttThreshold;
    ~ThresholdScope() { numcore::kernel::detail::gNttThreshold = saved; }
};

}  // namespace

TEST(Bin256Limbs, TransformProductsAgreeWithTheSplitAroundItsThreshold) {
    ThresholdScope keep;
    const std::size_t threshold = keep.saved;
    std::mt19937 rng(32);
    for (std::size_t n : {threshold - 1, threshold, threshold + 1, 2 * threshold + 3, std::size_t(1000)}) {
        for (std::size_t m : {n, n / 3 + 1, 5 * n}) {
            const Limbs a = Random(rng, n), b = Random(rng, m);
            numcore::kernel::detail::gNttThreshold = threshold;
            const Limbs fast = Multiply(a, b);
            numcore::kernel::detail::gNttThreshold = std::size_t(1) << 40;
            EXPECT_EQ(Compare(fast, Multiply(a, b)), 0) << n << " x " << m;
        }
    }
    numcore::kernel::detail::gNttThreshold = threshold;
    // All limbs at their largest give the largest transform coefficients:
    // (2^k - 1)^2 = 2^2k - 2^(k+1) + 1.
    for (std::size_t bits : {32 * threshold, std::size_t(32 * 4096)}) {
        Limbs square = ShiftLeft(Limbs{1}, 2 * bits);
        SubInPlace(square, ShiftLeft(Limbs{1}, bits + 1));
        AddShifted(square, Limbs{1}, 0);
        EXPECT_EQ(Compare(Multiply(AllOnes(bits), AllOnes(bits)), square), 0) << bits;
    }
}

TEST(Bin256Limbs, DecimalConversionsAroundTheirSplits) {
    namespace nk = numcore::kernel;
    // 2^bits - 1 both ways against the decimal kernel's own doubling, at the lengths where the
    // conversion stops splitting (32 limbs), splits at powers of two and reaches the transform.
    nk::Natural power{1};
    std::size_t bits = 0;
    for (std::size_t target : {1023u, 1024u, 1025u, 2048u, 2049u, 2560u, 4095u, 4097u, 40000u}) {
        for (; bits < target; ++bits) power = nk::MulSmall(power, 2);
        const std::string decimal = nk::ToString(nk::Sub(power, nk::Natural{1}));
        EXPECT_EQ(LimbsToDecimal(AllOnes(bits)), decimal) << bits;
        EXPECT_EQ(Compare(DecimalToLimbs(decimal), AllOnes(bits)), 0) << bits;
    }
    // Random digits round trip at limb counts either side of the same lengths.
    std::mt19937 rng(10);
    for (std::size_t digits : {288u, 289u, 297u, 576u, 585u, 720u, 729u, 9000u, 30001u}) {
        std::string text(digits, '0');
        for (char& c : text) c = char('0' + rng() % 10);
        text[0] = '9';
        EXPECT_EQ(LimbsToDecimal(DecimalToLimbs(text)), text) << digits;
    }
}

TEST(Bin256Limbs, LongDecimalConversionsAgainstTheDecimalKernel) {
    namespace nk = numcore::kernel;
    // 2^bits - 1 from the decimal kernel's powers, at lengths whose joins take transforms of
    // both kinds of length (2^k and 3 2^k) with kept powers of five, and digits at random.
    for (std::size_t bits : {100000u, 333333u}) {
        const std::string decimal = nk::ToString(nk::Sub(numcore::bin256::DecimalPower(2, bits), nk::Natural{1}));
        EXPECT_EQ(Compare(DecimalToLimbs(decimal), AllOnes(bits)), 0) << bits;
        EXPECT_EQ(LimbsToDecimal(AllOnes(bits)), decimal) << bits;
    }
    std::mt19937 rng(11);
    for (std::size_t digits : {65537u, 150001u}) {
        std::string text(digits, '0');
        for (char& c : text) c = char('0' + rng() % 10);
        text[0] = '8';
        EXPECT_EQ(LimbsToDecimal(DecimalToLimbs(text)), text) << digits;
    }
}

TEST(Bin256Limbs, SumsCarryPastTheTopLimb) {
    // (2^1600 - 2^960) + 2^960: the carry runs out of the longer operand.
    Limbs high = ShiftLeft(Limbs{1}, 1600);
    SubInPlace(high, ShiftLeft(Limbs{1}, 960));
    AddShifted(high, Limbs{1}, 30);
    EXPECT_EQ(Compare(high, ShiftLeft(Limbs{1}, 1600)), 0);
    // The decimal text of 256^200 to limbs meets that sum in its last join.
    const Limbs power = ShiftLeft(Limbs{1}, 1600);
    EXPECT_EQ(Compare(DecimalToLimbs(LimbsToDecimal(power)), power), 0);
}

TEST(Bin256Limbs, DecimalFractionsToBase256Digits) {
    namespace nk = numcore::kernel;
    std::vector<std::string> fractions = {"5", "25", "1", "0001", "5000", "00390625", "99609375", "3", "9999"};
    fractions.push_back(std::string(400, '0') + "1");
    fractions.push_back(std::string(600, '9'));  // just below one: its last digits carry
    for (std::size_t k : {1u, 124u, 125u, 126u}) fractions.push_back(nk::ToString(DecimalPower(5, 8 * k), 8 * k));
    std::mt19937 rng(12);
    for (std::size_t n : {50u, 500u, 3000u}) {
        std::string text(n, '0');
        for (char& c : text) c = char('0' + rng() % 10);
        fractions.push_back(text + "7");
    }
    for (const std::string& f : fractions) {
        for (std::size_t maxDigits : {1u, 2u, 125u}) {
            SCOPED_TRACE(f.substr(0, 20) + " to " + std::to_string(maxDigits));
            const std::string digits = DecimalFractionToBase256(f, maxDigits);
            const std::size_t k = digits.size();
            ASSERT_GE(k, 1u);
            ASSERT_LE(k, maxDigits);
            // d / 256^k <= f / 10^len < (d + 1) / 256^k, equal when the digits stop early; an
            // exact end has no zero digit last (it would have ended before).
            const std::string kept = f.substr(0, f.find_last_not_of('0') + 1);
            const nk::Natural d = nk::Parse(LimbsToDecimal(FromDigits(digits)));
            const nk::Natural lhs = nk::MulPow10(d, kept.size());
            const nk::Natural mid = nk::Mul(nk::Parse(kept), DecimalPower(256, k));
            const int c = nk::Compare(lhs, mid);
            EXPECT_LE(c, 0);
            EXPECT_LT(nk::Compare(mid, nk::MulPow10(nk::Add(d, nk::Natural{1}), kept.size())), 0);
            if (k < maxDigits || c == 0) {
                EXPECT_EQ(c, 0);
                EXPECT_NE(digits.back(), '\0');
            }
            // The same digits as one number, less the trailing zero digits.
            std::size_t count = 0;
            const nk::Natural scaled = DecimalFractionScaled(f, maxDigits, count);
            const std::size_t last = digits.find_last_not_of('\0');
            EXPECT_EQ(count, last == std::string::npos ? 0 : last + 1);
            EXPECT_EQ(scaled, nk::Parse(LimbsToDecimal(FromDigits(digits.substr(0, count)))));
        }
    }
    EXPECT_EQ(DecimalFractionToBase256("000", 125), std::string(1, '\0'));
    EXPECT_EQ(DecimalFractionToBase256("5", 0), "");
}
