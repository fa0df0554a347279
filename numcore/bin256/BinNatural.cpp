#include "numcore/bin256/BinNatural.h"

#include <algorithm>
#include <stdexcept>

namespace numcore::bin256 {

namespace {

// Below this many limbs the schoolbook product beats the split.
constexpr std::size_t kKaratsubaLimbs = 40;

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
    if (n < kKaratsubaLimbs) {
        MulSchool(a, n, b, n, r);
        return;
    }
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
    Limbs r((digits.size() + 3) / 4, 0);
    std::size_t shift = 0;
    std::size_t limb = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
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
    if (a.empty()) return {};
    std::string r(a.size() * 4, '\0');
    std::size_t pos = r.size();
    for (Limb v : a) {
        for (int k = 0; k < 4; ++k) {
            r[--pos] = char(v & 0xFF);
            v >>= 8;
        }
    }
    const std::size_t first = r.find_first_not_of('\0');
    return r.substr(first);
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
    if (ny < kKaratsubaLimbs) {
        MulSchool(x.data(), nx, y.data(), ny, r.data());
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
    if (acc.size() < shift + b.size() + 1) acc.resize(shift + b.size() + 1, 0);
    AddTo(acc.data() + shift, acc.size() - shift, b.data(), b.size());
    Trim(acc);
}

void SubInPlace(Limbs& a, const Limbs& b) {
    if (Compare(a, b) < 0) throw std::domain_error("negative difference");
    SubFrom(a.data(), a.size(), b.data(), b.size());
    Trim(a);
}

}  // namespace numcore::bin256
