// The residues of the saved-record checks, and the primes they are drawn from (python3 for the
// values).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "numcore/engine/ResidueModulus.h"
#include "numcore/kernel/Natural.h"

namespace {

using numcore::ResidueModulus;

TEST(ResidueModulus, PrimesAreToldFromCompositesFor64BitNumbers) {
    for (const std::uint64_t prime : {std::uint64_t{2}, std::uint64_t{37}, (std::uint64_t{1} << 61) - 1,
                                      (std::uint64_t{1} << 62) - 57, (std::uint64_t{1} << 63) - 25,
                                      ~std::uint64_t{0} - 58})
        EXPECT_TRUE(ResidueModulus::IsPrime(prime)) << prime;
    // A Carmichael number, a strong pseudoprime to every base up to 23, a square of a prime.
    for (const std::uint64_t composite : {std::uint64_t{1}, std::uint64_t{3215031751}, std::uint64_t{3825123056546413051},
                                          std::uint64_t{2147483647} * 2147483647, (std::uint64_t{1} << 62) - 55})
        EXPECT_FALSE(ResidueModulus::IsPrime(composite)) << composite;
}

TEST(ResidueModulus, DrawnPrimesLieBetween2To61And2To62AndDiffer) {
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 50; ++i) {
        const std::uint64_t p = ResidueModulus::Draw().Prime();
        EXPECT_GT(p, std::uint64_t{1} << 61);
        EXPECT_LT(p, std::uint64_t{1} << 62);
        EXPECT_TRUE(ResidueModulus::IsPrime(p));
        seen.insert(p);
    }
    EXPECT_GT(seen.size(), 45u);
}

TEST(ResidueModulus, ResiduesOfLongNumbers) {
    const char* digits = "98765432109876543210987654321098765432109876543210";
    const ResidueModulus a((std::uint64_t{1} << 61) - 1), b((std::uint64_t{1} << 62) - 57);
    EXPECT_EQ(a.OfDigits(digits), 1422497586195018293u);
    EXPECT_EQ(b.OfDigits(digits), 1349609792039897812u);
    EXPECT_EQ(b.Of(numcore::kernel::Parse(digits)), 1349609792039897812u);
    EXPECT_EQ(b.Pow(3, 20000), 549720479637916825u);
    // 10! and 9!! = 945.
    EXPECT_EQ(b.OfSequence(1, 1, 10), 3628800u);
    EXPECT_EQ(b.OfSequence(9, -2, 5), 945u);
    EXPECT_EQ(b.Mul(b.Prime() - 1, b.Prime() - 1), 1u);
}

}  // namespace
