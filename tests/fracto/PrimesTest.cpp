// The prime generator's sieve, its limit and its file.
#include "FractoHome.h"

#include "components/fracto/primes/SimpleNum.h"

using namespace fracto;

namespace {

// Takes the typed limit through all three steps: reading it, sieving and laying out the file's
// text.
std::string FileOf(const std::string& limit) { return PrimesFileText(FindPrimes(ReadPrimeLimit(limit))); }

}  // namespace

// A fractional limit is rounded, not cut: 10.7 lets 11 in. 12.5 stops short of 13 while 1.5 in the
// next test gives 2, so a half goes to the even neighbour.
TEST(Primes, TheFileListsOneThenThePrimesUpToTheLimit) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"10", "1\r\n2\r\n3\r\n5\r\n7\r\n"},
        {"11", "1\r\n2\r\n3\r\n5\r\n7\r\n11\r\n"},
        {"9", "1\r\n2\r\n3\r\n5\r\n7\r\n"},
        {"25", "1\r\n2\r\n3\r\n5\r\n7\r\n11\r\n13\r\n17\r\n19\r\n23\r\n"},
        {"10.7", "1\r\n2\r\n3\r\n5\r\n7\r\n11\r\n"},
        {"2", "1\r\n2\r\n"},
        {"4", "1\r\n2\r\n3\r\n"},
        {"12.5 and more", "1\r\n2\r\n3\r\n5\r\n7\r\n11\r\n"},
    };
    for (const auto& [limit, text] : cases) EXPECT_EQ(FileOf(limit), text) << limit;
}

TEST(Primes, LimitsBelowTwoTextAndHugeLimitsAreRefused) {
    // 2147483648 is one past the largest 32-bit signed value, which is itself still accepted
    // below.
    for (const char* bad : {"", "abc", "1", "1.4", "-5", "0", "2147483648", "1E300"})
        EXPECT_FALSE(ReadPrimeLimit(bad).ok) << bad;
    const PrimeLimit top = ReadPrimeLimit("2147483647");
    EXPECT_TRUE(top.ok);
    EXPECT_EQ(top.limit, 2147483647);
    EXPECT_EQ(ReadPrimeLimit("1.5").limit, 2);
}

TEST(Primes, TheSieveAgreesWithTrialDivisionAndCountsThePrimesBelowAMillion) {
    const auto found = FindPrimes(ReadPrimeLimit("1000000"));
    // The list starts with 1, which is not among the 78498 primes, so found[1000] is the
    // thousandth prime.
    EXPECT_EQ(found.size(), 78498u + 1);
    for (std::int32_t n : {found[1000], found[50000], found.back()})
        for (std::int32_t d = 2; d * d <= n; ++d) ASSERT_NE(n % d, 0) << n;
    EXPECT_EQ(found.back(), 999983);
}

TEST(Primes, ProgressStaysOnTheBarsScaleAndEndsEveryPassFull) {
    for (const char* limit : {"2", "3", "4", "6", "10.7", "5000"}) {
        // Passes are numbered 1 to 3 and index this directly. Starting at -1 lets a first value of
        // 0 through and makes a pass that never reports fail below.
        std::vector<int> last(4, -1);
        PrimeProgress p;
        p.show = [&](int pass, int v) {
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 1000) << limit;
            ASSERT_GE(v, last[pass]) << "pass " << pass;
            last[pass] = v;
        };
        PrimesFileText(FindPrimes(ReadPrimeLimit(limit), p), p);
        EXPECT_GE(last[1], 800) << limit;
        EXPECT_EQ(last[2], 1000) << limit;
        EXPECT_EQ(last[3], 1000) << limit;
    }
}
