#include "numcore/bin256/BinNatural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/Pace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace numcore::bin256 {

namespace {

// From the kernel's transform threshold on (the shorter factor's limbs) its transform takes the product.
bool UseTransform(std::size_t na, std::size_t nb) {
    return std::min(na, nb) >= kernel::detail::gNttThreshold && kernel::detail::NttFitsBinary(na, nb);
}

void MulSchool(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* r) {
    std::fill(r, r + na + nb, 0);
    for (std::size_t i = 0; i < nb; ++i) {
        const std::uint64_t bi = b[i];
        if (bi == 0) continue;
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < na; ++j) {
            const std::uint64_t t = a[j] * bi + r[i + j] + carry;
            r[i + j] = Limb(t);
            carry = t >> 32;
        }
        r[i + na] = Limb(carry);
    }
}

// a[0..na) += b[0..nb), nb <= na; returns the carry out of the top limb.
Limb AddTo(Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
    std::uint64_t carry = 0;
    std::size_t i = 0;
    for (; i < nb; ++i) {
        const std::uint64_t t = std::uint64_t(a[i]) + b[i] + carry;
        a[i] = Limb(t);
        carry = t >> 32;
    }
    for (; carry != 0 && i < na; ++i) {
        const std::uint64_t t = std::uint64_t(a[i]) + carry;
        a[i] = Limb(t);
        carry = t >> 32;
    }
    return Limb(carry);
}

// a[0..na) -= b[0..nb), nb <= na, a >= b.
void SubFrom(Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
    std::int64_t borrow = 0;
    std::size_t i = 0;
    for (; i < nb; ++i) {
        std::int64_t t = std::int64_t(a[i]) - b[i] - borrow;
        borrow = t < 0;
        a[i] = Limb(t + (borrow << 32));
    }
    for (; borrow != 0 && i < na; ++i) {
        std::int64_t t = std::int64_t(a[i]) - borrow;
        borrow = t < 0;
        a[i] = Limb(t + (borrow << 32));
    }
}

// r[0..2n) = a[0..n) * b[0..n).
void Karatsuba(const Limb* a, const Limb* b, std::size_t n, Limb* r) {
    if (n < kernel::detail::gBinaryKaratsuba) {
        MulSchool(a, n, b, n, r);
        return;
    }
    if (UseTransform(n, n)) {
        kernel::detail::MulNttBinary(a, n, b, n, r);
        return;
    }
    if (n >= 256) kernel::Pace();
    const std::size_t m = n / 2;
    const std::size_t h = n - m;
    std::vector<Limb> buf(4 * (h + 1));
    Limb* sa = buf.data();
    Limb* sb = sa + (h + 1);
    Limb* mid = sb + (h + 1);  // 2h + 2 limbs
    std::copy(a + m, a + n, sa);
    sa[h] = 0;
    AddTo(sa, h + 1, a, m);
    std::copy(b + m, b + n, sb);
    sb[h] = 0;
    AddTo(sb, h + 1, b, m);

    Karatsuba(a, b, m, r);              // low product in r[0..2m)
    Karatsuba(a + m, b + m, h, r + 2 * m);  // high product in r[2m..2n)
    Karatsuba(sa, sb, h + 1, mid);
    SubFrom(mid, 2 * h + 2, r, 2 * m);
    SubFrom(mid, 2 * h + 2, r + 2 * m, 2 * h);
    AddTo(r + m, 2 * n - m, mid, 2 * h + 2);
}

}  // namespace

void Trim(Limbs& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

Limbs FromDigits(std::string_view digits) {
    // Read from the least significant digit into room made with pace points, with a pace point
    // every 2^18 digits.
    Limbs r;
    kernel::PacedResize(r, (digits.size() + 3) / 4);
    std::size_t shift = 0;
    std::size_t limb = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        if ((i & 0x3FFFF) == 0x3FFFF) kernel::Pace();
        r[limb] |= Limb(static_cast<unsigned char>(digits[i])) << shift;
        shift += 8;
        if (shift == 32) {
            shift = 0;
            ++limb;
        }
    }
    Trim(r);
    return r;
}

std::string ToDigits(const Limbs& a) {
    std::size_t top = a.size();
    while (top > 0 && a[top - 1] == 0) --top;
    if (top == 0) return {};
    // Written once from the most significant digit, with a pace point every 2^16 limbs.
    int k = 3;
    while ((a[top - 1] >> (8 * k)) == 0) --k;
    std::string r;
    kernel::PacedResize(r, (top - 1) * 4 + std::size_t(k + 1));
    std::size_t pos = 0;
    for (; k >= 0; --k) r[pos++] = char((a[top - 1] >> (8 * k)) & 0xFF);
    for (std::size_t i = top - 1; i-- > 0; pos += 4) {
        if ((i & 0xFFFF) == 0xFFFF) kernel::Pace();
        const Limb v = a[i];
        r[pos] = char(v >> 24);
        r[pos + 1] = char((v >> 16) & 0xFF);
        r[pos + 2] = char((v >> 8) & 0xFF);
        r[pos + 3] = char(v & 0xFF);
    }
    return r;
}

int Compare(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

Limbs Multiply(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) return {};
    const Limbs& x = a.size() >= b.size() ? a : b;
    const Limbs& y = a.size() >= b.size() ? b : a;
    const std::size_t nx = x.size();
    const std::size_t ny = y.size();
    Limbs r(nx + ny, 0);
    if (ny < kernel::detail::gBinaryKaratsuba) {
        MulSchool(x.data(), nx, y.data(), ny, r.data());
    } else if (UseTransform(nx, ny)) {
        kernel::detail::MulNttBinary(x.data(), nx, y.data(), ny, r.data());
    } else {
        // Cut the longer factor into pieces as long as the shorter one.
        Limbs piece(2 * ny);
        for (std::size_t off = 0; off < nx; off += ny) {
            const std::size_t len = std::min(ny, nx - off);
            if (len == ny) {
                Karatsuba(x.data() + off, y.data(), ny, piece.data());
                AddTo(r.data() + off, nx + ny - off, piece.data(), 2 * ny);
            } else {
                Limbs part(x.begin() + off, x.end());
                Trim(part);
                Limbs p = Multiply(part, y);
                AddTo(r.data() + off, nx + ny - off, p.data(), p.size());
            }
        }
    }
    Trim(r);
    return r;
}

void MulAddSmall(Limbs& a, Limb m, Limb add) {
    std::uint64_t carry = add;
    for (Limb& v : a) {
        const std::uint64_t t = std::uint64_t(v) * m + carry;
        v = Limb(t);
        carry = t >> 32;
    }
    if (carry != 0) a.push_back(Limb(carry));
    Trim(a);
}

Limb DivSmall(Limbs& a, Limb d) {
    std::uint64_t rem = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const std::uint64_t cur = (rem << 32) | a[i];
        a[i] = Limb(cur / d);
        rem = cur % d;
    }
    Trim(a);
    return Limb(rem);
}

void AddShifted(Limbs& acc, const Limbs& b, std::size_t shift) {
    if (b.empty()) return;
    // One limb above both for the carry out of the top.
    acc.resize(std::max(acc.size(), shift + b.size()) + 1, 0);
    AddTo(acc.data() + shift, acc.size() - shift, b.data(), b.size());
    Trim(acc);
}

void SubInPlace(Limbs& a, const Limbs& b) {
    if (Compare(a, b) < 0) throw std::domain_error("negative difference");
    SubFrom(a.data(), a.size(), b.data(), b.size());
    Trim(a);
}

std::size_t BitLength(const Limbs& a) {
    if (a.empty()) return 0;
    return (a.size() - 1) * 32 + std::size_t(std::bit_width(a.back()));
}

Limbs ShiftLeft(const Limbs& a, std::size_t bits) {
    if (a.empty()) return {};
    const std::size_t limbs = bits / 32;
    const unsigned rest = unsigned(bits % 32);
    Limbs r(a.size() + limbs + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t v = std::uint64_t(a[i]) << rest;
        r[i + limbs] |= Limb(v);
        r[i + limbs + 1] |= Limb(v >> 32);
    }
    Trim(r);
    return r;
}

Limbs ShiftRight(const Limbs& a, std::size_t bits) {
    const std::size_t limbs = bits / 32;
    if (limbs >= a.size()) return {};
    const unsigned rest = unsigned(bits % 32);
    Limbs r(a.size() - limbs, 0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        std::uint64_t v = a[i + limbs] >> rest;
        if (rest != 0 && i + limbs + 1 < a.size()) v |= std::uint64_t(a[i + limbs + 1]) << (32 - rest);
        r[i] = Limb(v);
    }
    Trim(r);
    return r;
}

bool LowBitsSet(const Limbs& a, std::size_t bits) {
    const std::size_t limbs = std::min(bits / 32, a.size());
    for (std::size_t i = 0; i < limbs; ++i) {
        if (a[i] != 0) return true;
    }
    const unsigned rest = unsigned(bits % 32);
    return rest != 0 && limbs < a.size() && (a[limbs] & ((Limb(1) << rest) - 1)) != 0;
}

void DivMod(const Limbs& a, const Limbs& b, Limbs& q, Limbs& r, const std::function<void()>& breathe) {
    if (b.empty()) throw std::domain_error("division by zero");
    if (Compare(a, b) < 0) {
        q.clear();
        r = a;
        return;
    }
    if (b.size() == 1) {
        q = a;
        const Limb rem = DivSmall(q, b[0]);
        r = rem ? Limbs{rem} : Limbs{};
        return;
    }
    // Normalise so the divisor's top bit is set; the quotient is unchanged.
    const unsigned s = unsigned(std::countl_zero(b.back()));
    const Limbs v = ShiftLeft(b, s);
    Limbs u = ShiftLeft(a, s);
    const std::size_t n = v.size();
    const std::size_t m = a.size() - n;
    u.resize(a.size() + 1, 0);
    q.assign(m + 1, 0);
    const std::uint64_t vTop = v[n - 1], vNext = v[n - 2];
    constexpr std::uint64_t kBase = std::uint64_t(1) << 32;
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t num = (std::uint64_t(u[j + n]) << 32) | u[j + n - 1];
        std::uint64_t qhat = num / vTop;
        std::uint64_t rhat = num % vTop;
        while (qhat >= kBase || qhat * vNext > ((rhat << 32) | u[j + n - 2])) {
            --qhat;
            rhat += vTop;
            if (rhat >= kBase) break;
        }
        std::int64_t borrow = 0;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t p = qhat * v[i] + carry;
            carry = p >> 32;
            const std::int64_t t = std::int64_t(u[i + j]) - std::int64_t(Limb(p)) - borrow;
            u[i + j] = Limb(t);
            borrow = t < 0 ? 1 : 0;
        }
        const std::int64_t t = std::int64_t(u[j + n]) - std::int64_t(carry) - borrow;
        u[j + n] = Limb(t);
        if (t < 0) {
            // The estimate was one too large (rare): add the divisor back.
            --qhat;
            std::uint64_t c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint64_t sum = std::uint64_t(u[i + j]) + v[i] + c;
                u[i + j] = Limb(sum);
                c = sum >> 32;
            }
            u[j + n] = Limb(std::uint64_t(u[j + n]) + c);
        }
        q[j] = Limb(qhat);
        if (breathe && j % 64 == 0) breathe();
    }
    Trim(q);
    u.resize(n);
    Trim(u);
    r = ShiftRight(u, s);
}

Limbs Pow(const Limbs& base, const Limbs& exponent, std::size_t maxBits, const std::function<void()>& breathe) {
    if (exponent.empty()) return Limbs{1};
    if (base.empty()) return {};
    const std::size_t baseBits = BitLength(base);
    if (baseBits == 1) return Limbs{1};
    // The result has more than (baseBits - 1) * exponent bits.
    if (exponent.size() > 2) throw std::overflow_error("power too large");
    const unsigned __int128 e = exponent.size() == 2 ? (std::uint64_t(exponent[1]) << 32) | exponent[0] : exponent[0];
    if ((unsigned __int128)(baseBits - 1) * e > maxBits) throw std::overflow_error("power too large");
    Limbs r{1};
    for (std::size_t bit = BitLength(exponent); bit-- > 0;) {
        r = Multiply(r, r);
        if ((exponent[bit / 32] >> (bit % 32)) & 1u) r = Multiply(r, base);
        if (breathe) breathe();
    }
    return r;
}

namespace {

Limbs FromU64(std::uint64_t v) {
    Limbs r{Limb(v), Limb(v >> 32)};
    Trim(r);
    return r;
}

Limbs PowSmall(const Limbs& base, std::uint64_t n) { return Pow(base, FromU64(n), ~std::size_t(0) >> 1); }

// Newton's iteration from y >= floor(z^(1/n)) down to floor(z^(1/n)).
Limbs NewtonRoot(const Limbs& z, std::uint64_t n, Limbs y) {
    const Limbs nm1 = FromU64(n - 1);
    const Limbs nl = FromU64(n);
    for (;;) {
        Limbs q, rem;
        DivMod(z, n == 2 ? y : PowSmall(y, n - 1), q, rem);
        Limbs t = Multiply(y, nm1);
        AddShifted(t, q, 0);
        Limbs next;
        DivMod(t, nl, next, rem);
        if (Compare(next, y) >= 0) return y;
        y = std::move(next);
    }
}

}  // namespace

Limbs RootFloor(const Limbs& z, std::uint64_t n) {
    if (n == 0) throw std::domain_error("root of degree zero");
    if (z.empty() || n == 1) return z;
    const std::size_t bits = BitLength(z);
    if (bits <= n) return Limbs{1};  // 1 <= z < 2^n
    const std::size_t rootBits = (bits + n - 1) / n;
    if (rootBits <= 32) {
        // A double gets close; Newton from just above finishes exactly.
        const std::size_t top = std::min<std::size_t>(bits, 64);
        const Limbs head = ShiftRight(z, bits - top);
        std::uint64_t h = head.empty() ? 0 : head[0];
        if (head.size() > 1) h |= std::uint64_t(head[1]) << 32;
        const double log2z = std::log2(double(h)) + double(bits - top);
        std::uint64_t y = std::uint64_t(std::exp2(log2z / double(n))) + 2;
        Limbs est = FromU64(y);
        while (Compare(PowSmall(est, n), z) <= 0) est = ShiftLeft(est, 1);
        return NewtonRoot(z, n, std::move(est));
    }
    // The root of z's top part gives the root's top half; one above it is an overestimate.
    const std::size_t k = rootBits / 2;
    Limbs high = RootFloor(ShiftRight(z, n * k), n);
    MulAddSmall(high, 1, 1);
    return NewtonRoot(z, n, ShiftLeft(high, k));
}

Limbs Gcd(Limbs a, Limbs b, const std::function<void()>& breathe) {
    while (!b.empty()) {
        Limbs q, r;
        DivMod(a, b, q, r);
        a = std::move(b);
        b = std::move(r);
        if (breathe) breathe();
    }
    return a;
}

Limbs ProductRange(std::uint64_t lo, std::uint64_t hi, std::uint64_t step, const std::function<void()>& breathe) {
    if (lo > hi) return Limbs{1};
    const std::uint64_t count = (hi - lo) / step + 1;
    if (count <= 8) {
        Limbs r{1};
        for (std::uint64_t k = 0; k < count; ++k) {
            const std::uint64_t f = lo + k * step;
            if (f >> 32) {
                r = Multiply(r, FromU64(f));
            } else {
                MulAddSmall(r, Limb(f), 0);
            }
        }
        return r;
    }
    const std::uint64_t half = count / 2;
    const std::uint64_t mid = lo + (half - 1) * step;
    Limbs left = ProductRange(lo, mid, step, breathe);
    Limbs right = ProductRange(mid + step, hi, step, breathe);
    if (breathe) breathe();
    return Multiply(left, right);
}

}  // namespace numcore::bin256
