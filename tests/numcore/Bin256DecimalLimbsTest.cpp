// Products and quotients, which run on the decimal limbs, against the base-256 route they replace:
// the same text, the same progress left behind, the same error.
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "Bin256Probe.h"
#include "numcore/bin256/Radix.h"
#include "platform/RuntimeError.h"

using bin256test::ExtremNum;
using bin256test::Probe;

namespace {

std::string RandomDigits(std::mt19937& rng, std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = char('0' + rng() % 10);
    s[0] = char('1' + rng() % 9);
    return s;
}

// 256^k + offset (offset -1, 0 or 1) in decimal: where the count of base-256 digits steps.
std::string NearPowerOf256(std::size_t k, int offset) {
    numcore::bin256::Limbs v = numcore::bin256::ShiftLeft(numcore::bin256::Limbs{1}, 8 * k);
    if (offset < 0) numcore::bin256::SubInPlace(v, numcore::bin256::Limbs{1});
    if (offset > 0) numcore::bin256::AddShifted(v, numcore::bin256::Limbs{1}, 0);
    return numcore::bin256::LimbsToDecimal(v);
}

std::vector<std::string> Operands() {
    std::vector<std::string> r = {"0", "-0", "1", "-1", "1.0", "5.0", "-5.000", "007", "255", "256", "65535", "65536",
                                  "4294967296", "-999999999999999999"};
    for (std::size_t k : {3u, 8u, 9u, 40u, 200u}) {
        for (int offset : {-1, 0, 1}) r.push_back(NearPowerOf256(k, offset));
    }
    std::mt19937 rng(7);
    // Either side of the kernel's transform threshold (80 limbs of nine digits) and beyond.
    for (std::size_t n : {19u, 700u, 725u, 3000u}) r.push_back((rng() % 2 ? "-" : "") + RandomDigits(rng, n));
    return r;
}

struct Outcome {
    std::string text;
    float progress;
    bool failed;
};

template <class Run>
Outcome Catching(Probe& p, Run&& run) {
    p.iMuch(true);
    p.iDev(true);
    p.StepCalculate(123);  // what an earlier operation left
    try {
        std::string text = run();
        return {text, p.StepCalculate(), p.LastFailed()};
    } catch (const platform::RuntimeError& e) {
        return {"error " + std::to_string(e.Number()), 0, true};
    }
}

Outcome ByBase256(const std::string& x, const std::string& y, bool product, int exact,
                  std::size_t maxDevConv = Probe::kDefaultMaxDevConv) {
    Probe p;
    p.MaxDevConv(maxDevConv);
    return Catching(p, [&] {
        ExtremNum a = p.ConvertFromText(x), b = p.ConvertFromText(y);
        return product ? p.FinishOperation(p.MultiplyExtrem(a, b, false))
                       : p.FinishOperation(p.DivideExtrem(a, b, exact));
    });
}

Outcome ByOperation(const std::string& x, const std::string& y, bool product, int exact,
                    std::size_t maxDevConv = Probe::kDefaultMaxDevConv) {
    Probe p;
    p.MaxDevConv(maxDevConv);
    p.FirstNum(x);
    p.SecondNum(y);
    return Catching(p, [&] { return product ? p.MuchIn() : p.DevideIn(exact); });
}

void ExpectSame(const Outcome& got, const Outcome& want) {
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.progress, want.progress);
    EXPECT_EQ(got.failed, want.failed);
}

// 256^-k in decimal: a fraction of exactly k base-256 digits.
std::string PowerOf256Fraction(std::size_t k) {
    const numcore::kernel::Natural f = numcore::bin256::DecimalPower(5, 8 * k);
    return "0." + numcore::kernel::ToString(f, 8 * k);
}

std::vector<std::string> FractionOperands() {
    std::vector<std::string> r = {"0", "-0.0", "1", "-1", "1.0", "2", "-3", "0.5", "-2.25", "1.0001", "0.1",
                                  "-0.0000000001", "0.00390625", "-255.99609375", "65536.5", "", "-.25", "5."};
    // Digits below the last base-256 digit kept: the value vanishes, or only its fraction does.
    r.push_back("0." + std::string(400, '0') + "1");
    r.push_back("-5." + std::string(400, '0') + "1");
    r.push_back("1." + std::string(400, '0') + "1");  // one in base 256
    // Fractions of as many base-256 digits as are kept, one fewer, one more (then cut to zero).
    for (std::size_t k : {124u, 125u, 126u}) r.push_back(PowerOf256Fraction(k));
    r.push_back("7" + PowerOf256Fraction(125).substr(1));
    std::mt19937 rng(11);
    r.push_back(RandomDigits(rng, 30) + "." + RandomDigits(rng, 200));
    r.push_back("-" + RandomDigits(rng, 900) + "." + RandomDigits(rng, 40));
    // Divisors scaled by 256^125 either side of the kernel's transform threshold (80 limbs of nine digits).
    r.push_back(RandomDigits(rng, 410) + "." + RandomDigits(rng, 20));
    r.push_back("-" + RandomDigits(rng, 430) + "." + RandomDigits(rng, 20));
    r.push_back(RandomDigits(rng, 2000) + "." + RandomDigits(rng, 2000));
    // Quotients that end in decimal, and one just above a decimal digit's step: 7 10^-1001 + 10^-2002.
    for (const char* v : {"4", "5", "-0.2"}) r.push_back(v);
    r.push_back("7" + std::string(1000, '0') + "1");
    r.push_back("1" + std::string(2002, '0'));
    return r;
}

// Every product and quotient (with each Exact) of two of the operands.
void ExpectAsTheBase256Route(const std::vector<std::string>& operands, std::initializer_list<int> exacts,
                             std::size_t maxDevConv = Probe::kDefaultMaxDevConv) {
    for (const std::string& x : operands) {
        for (const std::string& y : operands) {
            SCOPED_TRACE(x.substr(0, 24) + " and " + y.substr(0, 24));
            ExpectSame(ByOperation(x, y, true, 0, maxDevConv), ByBase256(x, y, true, 0, maxDevConv));
            for (int exact : exacts) {
                SCOPED_TRACE(exact);
                ExpectSame(ByOperation(x, y, false, exact, maxDevConv), ByBase256(x, y, false, exact, maxDevConv));
            }
        }
    }
}

}  // namespace

TEST(Bin256DecimalLimbs, ProductsAndQuotientsAsTheBase256RouteGivesThem) { ExpectAsTheBase256Route(Operands(), {0, -2}); }

TEST(Bin256DecimalLimbs, FractionProductsAndQuotientsAsTheBase256RouteGivesThem) {
    ExpectAsTheBase256Route(FractionOperands(), {0, 3, -2, 130, 600});
}

TEST(Bin256DecimalLimbs, ShorterConvertedFractions) {
    for (std::size_t maxDevConv : {0u, 3u}) {
        SCOPED_TRACE(maxDevConv);
        ExpectAsTheBase256Route({"0.1", "-0.3", "2.5", "7.0000001", "1"}, {0, 5, 500}, maxDevConv);
    }
}

TEST(Bin256DecimalLimbs, FractionResults) {
    struct Case {
        const char *x, *y;
        bool product;
        int exact;
        const char* want;
    } cases[] = {
        {"0.5", "2", true, 0, "1.0"},           // the product keeps its fraction digit
        {"1", "0.5", true, 0, "0.5"},
        {"-2.25", "0.5", true, 0, "-1.125"},
        {"0.1", "0", true, 0, "0"},
        {"1.5", "0.5", false, 0, "3"},          // exact: no fraction digits left
        {"0.75", "-0.5", false, 0, "-1"},     // truncated toward zero
        {"0.75", "-0.5", false, 1, "-1.5"},
        {"1", "3", false, 1, "0.33203125"},     // 85/256
        {"-1", "3", false, 0, "0"},
        {"2.5", "1", false, 0, "2.5"},
        {"1", "0.0", false, 0, "error 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + (c.product ? " * " : " / ") + c.y);
        EXPECT_EQ(ByOperation(c.x, c.y, c.product, c.exact).text, c.want);
    }
}

TEST(Bin256DecimalLimbs, DigitCountOfDecimalLimbs) {
    namespace nk = numcore::kernel;
    EXPECT_EQ(numcore::bin256::Base256DigitCount(nk::Natural{}), 0u);
    for (std::size_t k : {1u, 2u, 7u, 8u, 100u, 1000u}) {
        EXPECT_EQ(numcore::bin256::Base256DigitCount(nk::Parse(NearPowerOf256(k, -1))), k) << k;
        EXPECT_EQ(numcore::bin256::Base256DigitCount(nk::Parse(NearPowerOf256(k, 0))), k + 1) << k;
    }
}

TEST(Bin256DecimalLimbs, DigitCountOfTheWholePart) {
    namespace nk = numcore::kernel;
    std::mt19937 rng(5);
    for (std::size_t k : {1u, 8u, 100u}) {
        for (int offset : {-1, 0, 1}) {
            const nk::Natural whole = nk::Parse(NearPowerOf256(k, offset));
            for (std::size_t places : {0u, 5u, 9u, 40u, 1001u}) {
                const nk::Natural below = nk::Parse(places == 0 ? "" : RandomDigits(rng, places));
                const nk::Natural value = nk::Add(nk::MulPow10(whole, places), below);
                EXPECT_EQ(numcore::bin256::Base256DigitCount(value, places), numcore::bin256::Base256DigitCount(whole))
                    << k << " " << offset << " " << places;
            }
        }
    }
    EXPECT_EQ(numcore::bin256::Base256DigitCount(nk::Parse(RandomDigits(rng, 60)), 61), 0u);
}

namespace {

// whole + n / 256^k for n = 256^k / 3 rounded up or down: a fraction of k base-256 digits exactly,
// its decimal digits 3s to about position 2.4 k.
std::string NearThird(const std::string& whole, std::size_t k, bool up) {
    namespace nk = numcore::kernel;
    nk::Limb rest = 0;
    nk::Natural n = nk::DivModSmall(numcore::bin256::DecimalPower(256, k), 3, rest);
    if (up) n = nk::Add(n, nk::Natural{1});
    return whole + "." + nk::ToString(nk::Mul(n, numcore::bin256::DecimalPower(5, 8 * k)), 8 * k);
}

}  // namespace

// Products whose digits for a long way past the last one written are all zeros or all nines
// while more follow: a third times a multiple of three, just above or below a whole number. The
// upper part of such a product alone cannot tell it from its neighbours: the lower one carries.
TEST(Bin256DecimalLimbs, ProductsWithZerosOrNinesPastTheLastDigitWritten) {
    std::vector<std::string> operands;
    for (bool up : {true, false}) {
        for (const char* whole : {"0", "-0", "12345", "-987654321987654321"})
            operands.push_back(NearThird(whole, 460, up));
    }
    for (const std::string& x : operands) {
        for (const char* y : {"3", "-3000000003000000003", "300000000000000000000000000000000000021", "-6.0"}) {
            SCOPED_TRACE(x.substr(0, 24) + " and " + y);
            ExpectSame(ByOperation(x, y, true, 0, 500), ByBase256(x, y, true, 0, 500));
            ExpectSame(ByOperation(y, x, true, 0, 500), ByBase256(y, x, true, 0, 500));
        }
    }
}

// Products and quotients of seeded random operands: lengths on either side of where the written
// fraction is cut and of the kernel's thresholds, either sign, with and without fractions.
TEST(Bin256DecimalLimbs, SeededRandomOperandsAsTheBase256RouteGivesThem) {
    std::mt19937 rng(20261216);
    const std::size_t wholes[] = {0, 1, 9, 40, 300, 1100}, fractions[] = {0, 1, 7, 60, 300, 1200};
    auto operand = [&] {
        std::string s = rng() % 3 == 0 ? "-" : "";
        const std::size_t w = wholes[rng() % 6], f = fractions[rng() % 6];
        s += w == 0 ? "0" : RandomDigits(rng, w);
        if (f > 0) s += "." + RandomDigits(rng, f);
        return s;
    };
    for (int i = 0; i < 48; ++i) {
        const std::string x = operand(), y = operand();
        SCOPED_TRACE(x.substr(0, 24) + " and " + y.substr(0, 24));
        ExpectSame(ByOperation(x, y, true, 0), ByBase256(x, y, true, 0));
        for (int exact : {0, 9, 200, 420}) {
            SCOPED_TRACE(exact);
            ExpectSame(ByOperation(x, y, false, exact), ByBase256(x, y, false, exact));
        }
    }
}
