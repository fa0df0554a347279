#include "numcore/bin256/BinFloat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace numcore::bin256 {

namespace {

// Rounding direction of a bound.
enum class Dir { Down, Up };

Limbs FromU64(std::uint64_t v) {
    Limbs r{Limb(v), Limb(v >> 32)};
    Trim(r);
    return r;
}

void AddOneTo(Limbs& a) { MulAddSmall(a, 1, 1); }

[[noreturn]] void Unsettled() { throw std::overflow_error("the result cannot be settled within the working sizes"); }

// log2 of a positive natural, to double precision.
double Log2Of(const Limbs& m) {
    const std::size_t bits = BitLength(m);
    const std::size_t drop = bits > 64 ? bits - 64 : 0;
    const Limbs head = ShiftRight(m, drop);
    std::uint64_t h = head[0];
    if (head.size() > 1) h |= std::uint64_t(head[1]) << 32;
    return std::log2(double(h)) + double(drop);
}

double Log2Of(const Float& x) { return Log2Of(x.m) + double(x.e); }

Float Round(Float x, std::size_t W, Dir dir) {
    const std::size_t bits = BitLength(x.m);
    if (bits <= W) return x;
    const std::size_t drop = bits - W;
    const bool lost = LowBitsSet(x.m, drop);
    x.m = ShiftRight(x.m, drop);
    x.e += std::int64_t(drop);
    if (dir == Dir::Up && lost) AddOneTo(x.m);
    return x;
}

Float Mul(const Float& a, const Float& b, std::size_t W, Dir dir) {
    return Round(Float{Multiply(a.m, b.m), a.e + b.e}, W, dir);
}

Float Div(const Float& a, const Float& b, std::size_t W, Dir dir) {
    if (a.m.empty()) return {};
    const std::int64_t shift =
        std::max<std::int64_t>(0, std::int64_t(W + BitLength(b.m)) - std::int64_t(BitLength(a.m)) + 1);
    Limbs q, r;
    DivMod(ShiftLeft(a.m, std::size_t(shift)), b.m, q, r);
    if (dir == Dir::Up && !r.empty()) AddOneTo(q);
    return Round(Float{std::move(q), a.e - shift - b.e}, W, dir);
}

Float Sqrt(const Float& a, std::size_t W, Dir dir) {
    if (a.m.empty()) return {};
    std::int64_t shift = std::max<std::int64_t>(0, std::int64_t(2 * W + 2) - std::int64_t(BitLength(a.m)));
    if (((a.e - shift) & 1) != 0) ++shift;
    const Limbs z = ShiftLeft(a.m, std::size_t(shift));
    Limbs r = RootFloor(z, 2);
    if (dir == Dir::Up && Compare(Multiply(r, r), z) != 0) AddOneTo(r);
    return Round(Float{std::move(r), (a.e - shift) / 2}, W, dir);
}

// Exact order of two non-negative floats.
int Cmp(const Float& a, const Float& b) {
    if (a.m.empty()) return b.m.empty() ? 0 : -1;
    if (b.m.empty()) return 1;
    const std::int64_t la = std::int64_t(BitLength(a.m)) + a.e;
    const std::int64_t lb = std::int64_t(BitLength(b.m)) + b.e;
    if (la != lb) return la < lb ? -1 : 1;
    if (a.e >= b.e) return Compare(ShiftLeft(a.m, std::size_t(a.e - b.e)), b.m);
    return Compare(a.m, ShiftLeft(b.m, std::size_t(b.e - a.e)));
}

// floor(x * 256^T).
Limbs FloorScaled(const Float& x, std::size_t T) {
    const std::int64_t s = x.e + std::int64_t(8 * T);
    return s >= 0 ? ShiftLeft(x.m, std::size_t(s)) : ShiftRight(x.m, std::size_t(-s));
}

Float FromFixed(const Fixed& f) { return Float{FromDigits(f.digits), -std::int64_t(8 * f.fraction)}; }

struct Interval {
    Float lo, hi;
};

Interval PowInterval(const Float& b, std::uint64_t n, std::size_t W) {
    Interval r{Float{Limbs{1}, 0}, Float{Limbs{1}, 0}};
    for (int bit = std::bit_width(n); bit-- > 0;) {
        r.lo = Mul(r.lo, r.lo, W, Dir::Down);
        r.hi = Mul(r.hi, r.hi, W, Dir::Up);
        if ((n >> bit) & 1u) {
            r.lo = Mul(r.lo, b, W, Dir::Down);
            r.hi = Mul(r.hi, b, W, Dir::Up);
        }
    }
    return r;
}

// a * 2^s compared with c, s of either sign.
int CmpShifted(const Limbs& a, std::int64_t s, const Limbs& c) {
    return s >= 0 ? Compare(ShiftLeft(a, std::size_t(s)), c) : Compare(a, ShiftLeft(c, std::size_t(-s)));
}

bool Affordable(const Limbs& base, const Limbs& exponent) {
    if (exponent.size() > 2) return false;
    const double e = exponent.empty() ? 0.0 : std::ldexp(double(exponent.back()), int(32 * (exponent.size() - 1)));
    return double(BitLength(base)) * e <= double(kMaxWorkBits);
}

}  // namespace

Limbs FractionalPower(const Fixed& base, const Fixed& exponent, std::size_t T, std::size_t maxBits,
                      const std::function<void()>& breathe) {
    const Float B = FromFixed(base);
    const std::string fraction = exponent.digits.substr(exponent.digits.size() - exponent.fraction);
    const Limbs w = FromDigits(std::string_view(exponent.digits).substr(0, exponent.digits.size() - exponent.fraction));

    // Bits of the fraction up to its last set one: f = p / 2^K with p odd.
    std::size_t K = 0;
    for (std::size_t i = fraction.size(); i-- > 0;) {
        const unsigned d = static_cast<unsigned char>(fraction[i]);
        if (d != 0) {
            K = 8 * i + 8 - std::size_t(std::countr_zero(d));
            break;
        }
    }
    auto bit = [&](std::size_t i) {  // i from 1
        return (static_cast<unsigned char>(fraction[(i - 1) / 8]) >> (7 - (i - 1) % 8)) & 1u;
    };

    double wValue = 0;
    for (std::size_t i = w.size(); i-- > 0;) wValue = wValue * 4294967296.0 + w[i];
    const double fValue = [&] {
        double v = 0;
        for (std::size_t i = std::min<std::size_t>(fraction.size(), 8); i-- > 0;)
            v = (v + static_cast<unsigned char>(fraction[i])) / 256.0;
        return v;
    }();
    const double log2B = Log2Of(B);
    const double log2Result = log2B * (wValue + fValue);
    if (log2Result > double(maxBits)) throw std::overflow_error("power too large");
    if (w.size() > 2 || double(std::abs(B.e)) * wValue > double(maxBits)) throw std::overflow_error("power too large");

    // B^w is exact; only B^f is bounded.
    const Float Bw{Pow(B.m, w, maxBits + std::size_t(std::abs(B.e)) * std::size_t(wValue) + 64, breathe),
                   B.e * std::int64_t(wValue)};
    std::size_t W = std::size_t(std::max(0.0, std::ceil(log2Result))) + 8 * T + 64 + std::size_t(std::bit_width(K));
    const std::size_t spread = std::size_t(std::bit_width(std::uint64_t(std::abs(log2B)) + 1));

    for (;;) {
        Float rLo = B, rHi = B;
        Float aLo{Limbs{1}, 0}, aHi{Limbs{1}, 0};
        const std::size_t stop = W + spread + 4;
        for (std::size_t i = 1; i <= K; ++i) {
            rLo = Sqrt(rLo, W, Dir::Down);
            rHi = Sqrt(rHi, W, Dir::Up);
            if (bit(i)) {
                aLo = Mul(aLo, rLo, W, Dir::Down);
                aHi = Mul(aHi, rHi, W, Dir::Up);
            }
            if (i == stop && i < K) {
                // The bits left add less than 2^-i to the exponent: B^tail lies between 1 and B^(2^-i).
                if (log2B >= 0) {
                    aHi = Mul(aHi, rHi, W, Dir::Up);
                } else {
                    aLo = Mul(aLo, rLo, W, Dir::Down);
                }
                break;
            }
            if (breathe && i % 64 == 0) breathe();
        }
        const Limbs yLo = FloorScaled(Mul(Bw, aLo, W, Dir::Down), T);
        const Limbs yHi = FloorScaled(Mul(Bw, aHi, W, Dir::Up), T);
        if (Compare(yLo, yHi) == 0) return yLo;

        // The power may be exactly yHi / 256^T: then (yHi / 256^T)^(2^K) = B^(w * 2^K + p).
        if (K <= 30) {
            const std::uint64_t q = std::uint64_t(1) << K;
            Limbs p;
            for (std::size_t i = 1; i <= K; ++i) MulAddSmall(p, 2, bit(i));
            Limbs M = ShiftLeft(w, K);
            AddShifted(M, p, 0);
            if (Affordable(yHi, FromU64(q)) && Affordable(B.m, M) && M.size() <= 2) {
                const std::uint64_t m64 = M.size() == 2 ? (std::uint64_t(M[1]) << 32) | M[0] : M[0];
                const std::int64_t s = B.e * std::int64_t(m64) + std::int64_t(8 * T * q);
                const Limbs left = Pow(yHi, FromU64(q), kMaxWorkBits * 2);
                const Limbs right = Pow(B.m, M, kMaxWorkBits * 2);
                // yHi^q == B.m^M * 2^s
                if (CmpShifted(right, s, left) == 0) return yHi;
            }
        }
        W *= 2;
        if (W > kMaxWorkBits) Unsettled();
    }
}

Limbs LogarithmFloor(const Limbs& num, const Limbs& den, const Fixed& b, std::size_t T,
                     const std::function<void()>& breathe) {
    if (Compare(num, den) == 0) return {};
    const Float B = FromFixed(b);
    const double log2x = Log2Of(num) - Log2Of(den);
    const double log2b = Log2Of(B);
    const double estimate = std::floor(log2x / log2b);
    if (!(estimate < 4.0e18)) throw std::overflow_error("logarithm too large");
    const std::size_t K = 8 * T;
    std::size_t W = K + 64 + 2 * std::size_t(std::bit_width(std::uint64_t(estimate) + 1));

    // Exact order of b^n and num / den, when affordable; 2 when not.
    auto exactPow = [&](std::uint64_t n) -> int {
        if (!Affordable(B.m, FromU64(n))) return 2;
        // b^n = B.m^n * 2^(B.e * n) against num / den.
        const Limbs left = Multiply(Pow(B.m, FromU64(n), kMaxWorkBits * 2), den);
        return -CmpShifted(num, -B.e * std::int64_t(n), left);
    };

    for (;;) {
        const Float X{num, 0}, D{den, 0};
        const Float xLo = Div(X, D, W, Dir::Down), xHi = Div(X, D, W, Dir::Up);
        // Order of b^n against x: -1, 0, 1, or 2 when this precision cannot tell.
        auto order = [&](std::uint64_t n, Interval& p) -> int {
            p = PowInterval(B, n, W);
            if (Cmp(p.hi, xLo) < 0) return -1;
            if (Cmp(p.lo, xHi) > 0) return 1;
            return exactPow(n);
        };

        bool settled = false;
        std::uint64_t n = std::uint64_t(std::max(0.0, estimate));
        Interval pn, pn1;
        int atN = 0;
        for (int guard = 0; guard < 4096; ++guard) {
            atN = order(n, pn);
            if (atN == 2) break;
            if (atN > 0) {
                --n;  // b^0 = 1 < x, so n stays >= 0
                continue;
            }
            const int above = order(n + 1, pn1);
            if (above == 2) break;
            if (above <= 0) {
                ++n;
                continue;
            }
            settled = true;
            break;
        }
        if (settled) {
            Limbs result = ShiftLeft(FromU64(n), K);
            if (atN == 0 || K == 0) return result;  // x = b^n exactly: no fraction

            // y = x / b^n in [1, b); each squaring gives one bit of the fraction.
            Float yLo = Div(xLo, pn.hi, W, Dir::Down), yHi = Div(xHi, pn.lo, W, Dir::Up);
            Limbs P = FromU64(n);  // y = x^(2^i) / b^P
            Limbs bits;
            bool restart = false;
            for (std::size_t i = 1; i <= K; ++i) {
                yLo = Mul(yLo, yLo, W, Dir::Down);
                yHi = Mul(yHi, yHi, W, Dir::Up);
                Limbs twiceP = ShiftLeft(P, 1);
                if (Cmp(yLo, B) >= 0) {
                    MulAddSmall(bits, 2, 1);
                    AddOneTo(twiceP);
                    P = std::move(twiceP);
                    yLo = Div(yLo, B, W, Dir::Down);
                    yHi = Div(yHi, B, W, Dir::Up);
                } else if (Cmp(yHi, B) < 0) {
                    MulAddSmall(bits, 2, 0);
                    P = std::move(twiceP);
                } else {
                    // y^2 may equal b exactly: x^(2^i) = b^(2P + 1).
                    Limbs M = twiceP;
                    AddOneTo(M);
                    const Limbs q = ShiftLeft(Limbs{1}, i);
                    if (i < 31 && Affordable(num, q) && Affordable(den, q) && Affordable(B.m, M) && M.size() <= 2) {
                        const std::uint64_t m64 = M.size() == 2 ? (std::uint64_t(M[1]) << 32) | M[0] : M[0];
                        const Limbs left = Pow(num, q, kMaxWorkBits * 2);
                        const Limbs right = Multiply(Pow(den, q, kMaxWorkBits * 2), Pow(B.m, M, kMaxWorkBits * 2));
                        if (CmpShifted(left, -B.e * std::int64_t(m64), right) == 0) {
                            // The bit is 1 and y becomes exactly 1: every later bit is 0.
                            MulAddSmall(bits, 2, 1);
                            AddShifted(result, ShiftLeft(bits, K - i), 0);
                            return result;
                        }
                    }
                    restart = true;
                    break;
                }
                if (breathe && i % 64 == 0) breathe();
            }
            if (!restart) {
                AddShifted(result, bits, 0);
                return result;
            }
        }
        W *= 2;
        if (W > kMaxWorkBits) Unsettled();
        if (breathe) breathe();
    }
}

}  // namespace numcore::bin256
