// Residues modulo a prime drawn at random, for the checks of saved records against their
// operands. A record is a file anyone can write: a fixed prime would let a changed state be made
// to agree with it. Each check draws its primes afresh from the system's random source among all
// primes between 2^61 and 2^62, so a changed state passes only by luck.
#pragma once

#include <cstdint>
#include <string_view>

#include "numcore/kernel/Natural.h"

namespace numcore {

class ResidueModulus {
public:
    // A prime p with 2^61 < p < 2^62, drawn uniformly among those the random source gives.
    static ResidueModulus Draw();
    explicit ResidueModulus(std::uint64_t prime);

    std::uint64_t Prime() const { return p_; }
    std::uint64_t Mul(std::uint64_t a, std::uint64_t b) const { return Redc(static_cast<unsigned __int128>(Redc(static_cast<unsigned __int128>(a) * b)) * r2_); }
    std::uint64_t Add(std::uint64_t a, std::uint64_t b) const {
        const std::uint64_t s = a + b;  // both below 2^62
        return s >= p_ ? s - p_ : s;
    }
    std::uint64_t Pow(std::uint64_t b, std::uint64_t e) const;
    std::uint64_t Of(std::uint64_t x) const { return x % p_; }
    std::uint64_t Of(const kernel::Natural& a) const;
    // Decimal digits only.
    std::uint64_t OfDigits(std::string_view digits) const;
    // The product of `count` factors first, first + delta, ... (each factor from 1 on).
    std::uint64_t OfSequence(std::uint64_t first, std::int64_t delta, std::uint64_t count) const;

    // Deterministic for every 64-bit n.
    static bool IsPrime(std::uint64_t n);

private:
    // a R^-1 mod p for a < p 2^64 (R = 2^64), reduced below p.
    std::uint64_t Redc(unsigned __int128 t) const {
        const std::uint64_t m = static_cast<std::uint64_t>(t) * inv_;
        const unsigned __int128 s = t + static_cast<unsigned __int128>(m) * p_;
        // t + m p stays below 2^128: t < p 2^64, m p < p 2^64, p < 2^62.
        std::uint64_t r = static_cast<std::uint64_t>(s >> 64);
        return r >= p_ ? r - p_ : r;
    }

    std::uint64_t p_;
    std::uint64_t inv_;  // -p^-1 mod 2^64
    std::uint64_t r2_;   // R^2 mod p
};

}  // namespace numcore
