// Products and whole quotients of whole operands, which run on the decimal limbs, against the
// base-256 route they replace: the same text, the same progress left behind.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Bin256Probe.h"
#include "numcore/bin256/Radix.h"

using bin256test::ExtremNum;
using bin256test::Probe;

namespace {

// The first digit is drawn again from 1 to 9, so the number has no leading zero and keeps exactly
// n digits. n must be at least 1.
std::string RandomDigits(std::mt19937& rng, std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = char('0' + rng() % 10);
    s[0] = char('1' + rng() % 9);
    return s;
}

// 256^k + offset (offset -1, 0 or 1) in decimal: where the count of base-256 digits steps.
std::string NearPowerOf256(std::size_t k, int offset) {
    // A shift by 8 * k bits multiplies by 256^k. For k = 3 the offsets give 16777215, the last
    // number of three base-256 digits, then 16777216 and 16777217 with four.
    numcore::bin256::Limbs v = numcore::bin256::ShiftLeft(numcore::bin256::Limbs{1}, 8 * k);
    if (offset < 0) numcore::bin256::SubInPlace(v, numcore::bin256::Limbs{1});
    if (offset > 0) numcore::bin256::AddShifted(v, numcore::bin256::Limbs{1}, 0);
    return numcore::bin256::LimbsToDecimal(v);
}

// Besides plain numbers the list holds whole values in odd spellings, such as "-0", "-5.000" and
// "007", which both routes must read alike.
std::vector<std::string> Operands() {
    std::vector<std::string> r = {"0", "-0", "1", "-1", "1.0", "5.0", "-5.000", "007", "255", "256", "65535", "65536",
                                  "4294967296", "-999999999999999999"};
    for (std::size_t k : {3u, 8u, 9u, 40u, 200u}) {
        for (int offset : {-1, 0, 1}) r.push_back(NearPowerOf256(k, offset));
    }
    // The fixed seed lets a failing pair come back on the next run. Lengths 700 and 725 fill 78
    // and 81 limbs, one on each side of the threshold.
    std::mt19937 rng(7);
    // Either side of the kernel's transform threshold (80 limbs of nine digits) and beyond.
    for (std::size_t n : {19u, 700u, 725u, 3000u}) r.push_back((rng() % 2 ? "-" : "") + RandomDigits(rng, n));
    return r;
}

struct Outcome {
    std::string text;
    float progress;
};

// The reference route: it converts the operands and calls the base-256 workers itself, so the
// choice made inside MuchIn and DevideIn is passed by. `exact` matters for quotients only.
Outcome ByBase256(const std::string& x, const std::string& y, bool product, int exact) {
    Probe p;
    p.iMuch(true);
    p.iDev(true);
    ExtremNum a = p.ConvertFromText(x), b = p.ConvertFromText(y);
    std::string text =
        product ? p.FinishOperation(p.MultiplyExtrem(a, b, false)) : p.FinishOperation(p.DivideExtrem(a, b, exact));
    return {text, p.StepCalculate()};
}

Outcome ByOperation(const std::string& x, const std::string& y, bool product, int exact) {
    Probe p;
    // The same switches as in ByBase256; the progress of the two routes is comparable only under
    // equal settings.
    p.iMuch(true);
    p.iDev(true);
    p.FirstNum(x);
    p.SecondNum(y);
    std::string text = product ? p.MuchIn() : p.DevideIn(exact);
    EXPECT_FALSE(p.LastFailed());
    return {text, p.StepCalculate()};
}

}  // namespace

TEST(Bin256Whole, ProductsAndQuotientsAsTheBase256RouteGivesThem) {
    const std::vector<std::string> operands = Operands();
    for (const std::string& x : operands) {
        // Ordered pairs, each operand with itself too, because a quotient changes when its
        // operands swap.
        for (const std::string& y : operands) {
            SCOPED_TRACE(x.substr(0, 24) + " and " + y.substr(0, 24));
            const Outcome want = ByBase256(x, y, true, 0), got = ByOperation(x, y, true, 0);
            EXPECT_EQ(got.text, want.text);
            EXPECT_EQ(got.progress, want.progress);
            // Matches zero in any spelling, "-0" included. The product with zero has been checked
            // by then; only the quotients are skipped.
            if (y.find_first_not_of("-0.") == std::string::npos) continue;  // a zero divisor
            // A negative digit count must give the same on both routes as well.
            for (int exact : {0, -2}) {
                const Outcome q = ByBase256(x, y, false, exact), r = ByOperation(x, y, false, exact);
                EXPECT_EQ(r.text, q.text) << exact;
                EXPECT_EQ(r.progress, q.progress) << exact;
            }
        }
    }
}

TEST(Bin256Whole, DigitCountOfDecimalLimbs) {
    namespace nk = numcore::kernel;
    EXPECT_EQ(numcore::bin256::Base256DigitCount(nk::Natural{}), 0u);
    for (std::size_t k : {1u, 2u, 7u, 8u, 100u, 1000u}) {
        // 65535 is 255, 255 and has two digits; 65536 is 1, 0, 0 and has three. A count estimated
        // from the decimal length would most easily slip at this step.
        EXPECT_EQ(numcore::bin256::Base256DigitCount(nk::Parse(NearPowerOf256(k, -1))), k) << k;
        EXPECT_EQ(numcore::bin256::Base256DigitCount(nk::Parse(NearPowerOf256(k, 0))), k + 1) << k;
    }
}
