// The residues of the saved-record checks, and the primes they are drawn from (python3 for the
// values).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <set>
#include <thread>

#include "numcore/engine/ResidueModulus.h"
#include "numcore/kernel/Natural.h"
#include "support/TimeLimit.h"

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
    const test_support::TimeLimit limit;  // a source of one word that is no prime never ends a draw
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

// Each process draws primes of its own: a source seeded the same in every process would let a
// record be written to agree with the primes the next resume draws. The draws run in a child
// process with a deadline, so a source that gives one word for ever fails here, not hangs.
TEST(ResidueModulus, EveryProcessDrawsPrimesOfItsOwn) {
    constexpr int kDraws = 8;
    const auto draws = [] {
        std::set<std::uint64_t> primes;
        for (int i = 0; i < kDraws; ++i) primes.insert(ResidueModulus::Draw().Prime());
        return primes;
    };
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        for (const std::uint64_t p : draws()) (void)!::write(fds[1], &p, sizeof p);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::set<std::uint64_t> theirs;
    pollfd wait{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (std::uint64_t p; std::chrono::steady_clock::now() < deadline;) {
        if (::poll(&wait, 1, 100) <= 0) continue;
        if (::read(fds[0], &p, sizeof p) != sizeof p) break;
        theirs.insert(p);
    }
    ::close(fds[0]);
    // The pipe closes as the child exits, a little before it can be waited for.
    bool ended = false;
    while (!(ended = ::waitpid(child, nullptr, WNOHANG) == child) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(ended) << "drawing " << kDraws << " primes did not end within 20 s";
    ASSERT_GT(theirs.size(), 1u);
    std::set<std::uint64_t> shared;
    const std::set<std::uint64_t> mine = draws();
    std::set_intersection(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::inserter(shared, shared.end()));
    EXPECT_TRUE(shared.empty()) << shared.size() << " of the primes drawn here were drawn by another process too";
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
