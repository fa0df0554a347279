/*
 * Draws a random prime and reduces big numbers, digit strings, powers and factor runs modulo it.
 * Draw tests random candidates with IsPrime, which works on plain 128-bit remainders because no
 * modulus object exists yet. The constructor then derives two constants from the prime, and the
 * member functions multiply through Mul, which uses both in place of a division.
 */
#include "numcore/engine/ResidueModulus.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace numcore {

namespace {

std::uint64_t RandomWord() {
    std::uint64_t w = 0;
    auto* at = reinterpret_cast<unsigned char*>(&w);
    std::size_t got = 0;
    while (got < sizeof w) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from the bytes already held.
        const ssize_t n = ::getrandom(at + got, sizeof w - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            // A kernel without getrandom: the library's device reads the same source.
            std::random_device device;
            return (static_cast<std::uint64_t>(device()) << 32) ^ device();
        }
    }
    return w;
}

std::uint64_t MulModPlain(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % m);
}

std::uint64_t PowModPlain(std::uint64_t b, std::uint64_t e, std::uint64_t m) {
    std::uint64_t r = 1 % m;
    b %= m;
    for (; e; e >>= 1) {
        if (e & 1) r = MulModPlain(r, b, m);
        b = MulModPlain(b, b, m);
    }
    return r;
}

}  // namespace

bool ResidueModulus::IsPrime(std::uint64_t n) {
    if (n < 2) return false;
    static constexpr std::uint64_t kBases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    for (const std::uint64_t q : kBases)
        if (n % q == 0) return n == q;
    // Here n is odd and above 37, so no base is 0 mod n. Split n - 1 = d * 2^s: 41 gives d = 5, s
    // = 3.
    std::uint64_t d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    // These twelve bases decide every n below 3.3 * 10^24.
    for (const std::uint64_t a : kBases) {
        std::uint64_t x = PowModPlain(a, d, n);
        if (x == 1 || x == n - 1) continue;
        bool composite = true;
        // Square up to s - 1 times looking for n - 1. For n = 41 and a = 2, x starts at 32 and one
        // squaring gives 40, so this base passes.
        for (int i = 1; i < s && composite; ++i) {
            x = MulModPlain(x, x, n);
            composite = x != n - 1;
        }
        if (composite) return false;
    }
    return true;
}

ResidueModulus ResidueModulus::Draw() {
    constexpr std::uint64_t kLow = std::uint64_t{1} << 61;
    for (;;) {
        // Bit 61 and bit 0 are forced, so candidates are the odd numbers from 2^61 + 1 to 2^62 -
        // 1.
        const std::uint64_t candidate = kLow | (RandomWord() & (kLow - 1)) | 1;
        if (IsPrime(candidate)) return ResidueModulus(candidate);
    }
}

ResidueModulus::ResidueModulus(std::uint64_t prime) : p_(prime) {
    // Newton's iteration for p^-1 mod 2^64, five steps from the 3 bits p * p = 1 (mod 8) gives.
    std::uint64_t x = p_;
    // Each step doubles the correct low bits: 3, 6, 12, 24, 48, then past 64.
    for (int i = 0; i < 5; ++i) x *= 2 - p_ * x;
    inv_ = ~x + 1;
    const std::uint64_t r = static_cast<std::uint64_t>((static_cast<unsigned __int128>(1) << 64) % p_);
    // Mul itself needs r2_, so the square is taken the plain way.
    r2_ = MulModPlain(r, r, p_);
}

std::uint64_t ResidueModulus::Pow(std::uint64_t b, std::uint64_t e) const {
    std::uint64_t r = 1 % p_;
    b %= p_;
    for (; e; e >>= 1) {
        if (e & 1) r = Mul(r, b);
        b = Mul(b, b);
    }
    return r;
}

std::uint64_t ResidueModulus::Of(const kernel::Natural& a) const {
    const std::uint64_t base = kernel::kBase % p_;
    std::uint64_t r = 0;
    // Horner's rule from the highest limb down; an empty number gives 0.
    for (std::size_t i = a.size(); i-- > 0;) r = Add(Mul(r, base), a[i] % p_);
    return r;
}

std::uint64_t ResidueModulus::OfDigits(std::string_view digits) const {
    std::uint64_t r = 0;
    // Nine digits at a time: one multiplication by 10^9 per group.
    std::size_t head = digits.size() % 9;
    std::uint64_t group = 0;
    for (std::size_t i = 0; i < head; ++i) group = group * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    r = group % p_;
    for (std::size_t i = head; i < digits.size(); i += 9) {
        group = 0;
        for (std::size_t j = i; j < i + 9; ++j) group = group * 10 + static_cast<std::uint64_t>(digits[j] - '0');
        r = Add(Mul(r, 1000000000u), group);
    }
    return r;
}

std::uint64_t ResidueModulus::OfSequence(std::uint64_t first, std::int64_t delta, std::uint64_t count) const {
    std::uint64_t r = 1 % p_, f = first;
    for (std::uint64_t i = 0; i < count; ++i) {
        r = Mul(r, f % p_);
        // The step after the last factor is never multiplied in, so a falling run may end at 0.
        f = static_cast<std::uint64_t>(static_cast<std::int64_t>(f) + delta);
    }
    return r;
}

}  // namespace numcore
