#include "numcore/bin256/Radix.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <mutex>

#include "numcore/kernel/Natural.h"
#include "numcore/kernel/NaturalDetail.h"
#include "numcore/kernel/Pace.h"

namespace numcore::bin256 {

namespace {

namespace nk = numcore::kernel;

namespace nd = numcore::kernel::detail;

// Whether Multiply takes a product of these lengths by the transform.
bool ByTransform(std::size_t na, std::size_t nb) {
    return std::min(na, nb) >= nd::gNttThreshold && nd::NttFitsBinary(na, nb);
}

// One level of a conversion's powers: the power and its transform, kept at the length the
// level's products and its square take (t.n == 0: none made).
struct Level {
    std::vector<std::uint32_t> power;
    nd::KeptTransform t;
};
using LevelPtr = std::shared_ptr<const Level>;

// The levels of one direction's powers, shared by every conversion: each is made once and kept,
// up to kKeptPowerLimbs limbs (with its transform, 3 to 6 times that). One made meanwhile by
// another conversion (a pacing hook may run one), or needed with a transform it lacks after the
// thresholds have moved, is replaced by the newer; levels of another piece length (another
// table of crossovers put in force) replace all the kept ones.
class KeptLevels {
public:
    static constexpr std::size_t kKeptPowerLimbs = std::size_t(1) << 16;

    LevelPtr Find(std::size_t piece, std::size_t s, bool (*usable)(const Level&)) {
        std::lock_guard<std::mutex> lock(mutex_);
        return piece == piece_ && s < levels_.size() && levels_[s] && usable(*levels_[s]) ? levels_[s] : nullptr;
    }

    void Keep(std::size_t piece, std::size_t s, const LevelPtr& level) {
        if (level->power.size() > kKeptPowerLimbs) return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (piece != piece_) {
            levels_.clear();
            piece_ = piece;
        }
        if (levels_.size() <= s) levels_.resize(s + 1);
        levels_[s] = level;
    }

private:
    std::mutex mutex_;
    std::size_t piece_ = 0;
    std::vector<LevelPtr> levels_;
};

// One conversion's split points L(s) = piece 2^s and the levels of its powers, each made once
// (Get) or taken from those kept for every conversion of its direction. Derived gives the first
// power (First), the square of a level (Square), whether a power's products take its transform
// (Transformed) and that transform at level s (TransformOf). The piece and direct lengths are
// those in force when the conversion starts.
template <class Derived>
class PowerLevels {
public:
    // Points for a number of `count` limbs; top() is the highest below count.
    PowerLevels(std::size_t count, std::size_t piece, std::size_t direct) : piece_(piece), direct_(direct) {
        while (Point(top_ + 1) < count) ++top_;
        levels_.resize(top_ + 1);
    }

    std::size_t top() const { return top_; }
    std::size_t direct() const { return direct_; }
    std::size_t Point(std::size_t s) const { return piece_ << s; }

protected:
    static const nd::KeptTransform* Transform(const Level& level) {
        return Derived::Transformed(level.power) && level.t.n != 0 ? &level.t : nullptr;
    }

    const Level& Get(std::size_t s) {
        if (levels_[s]) return *levels_[s];
        if ((levels_[s] = Kept().Find(piece_, s, Usable))) return *levels_[s];
        auto level = std::make_shared<Level>();
        Derived& self = static_cast<Derived&>(*this);
        level->power = s == 0 ? self.First() : self.Square(Get(s - 1));
        if (Derived::Transformed(level->power)) self.TransformOf(s, *level);
        levels_[s] = level;
        Kept().Keep(piece_, s, levels_[s]);
        return *level;
    }

    const std::size_t piece_;

private:
    static bool Usable(const Level& level) { return Transform(level) != nullptr || !Derived::Transformed(level.power); }

    // One direction's kept levels.
    static KeptLevels& Kept() {
        static KeptLevels kept;
        return kept;
    }

    const std::size_t direct_;
    std::size_t top_ = 0;
    std::vector<LevelPtr> levels_;  // this conversion's levels, made or taken from the kept ones
};

// The split points of a conversion to binary, L(s) = kToBinaryPiece 2^s decimal limbs, with
// the powers 5^(9 L(s)) in binary: 10^(9 L) = 5^(9 L) 2^(9 L), so a piece's high part is joined by
// a product with the power of five, about 0.7 of the power of ten's length, and a shift. The
// points are the same for every length, so each power, kept transformed at the length its
// level's products and its square take, is made once and serves every later conversion (up to
// KeptLevels::kKeptPowerLimbs limbs). Every high part joined at level s is below 10^(9 L(s)),
// so all of that level's products, and the square, transform only their other factor.
class FivePowers : public PowerLevels<FivePowers> {
public:
    explicit FivePowers(std::size_t count) : PowerLevels(count, nd::gToBinaryPiece, nd::gDirectToBinary) {}

    // high * 10^(9 L(s)), high below 10^(9 L(s)).
    Limbs Times(const Limbs& high, std::size_t s) {
        const Level& level = Get(s);
        const Limbs& power = level.power;
        const std::size_t bits = 9 * Point(s);
        if (high.empty()) return {};
        const nd::BinaryTransform* t = ByTransform(high.size(), power.size()) ? Transform(level) : nullptr;
        // A much shorter piece takes a shorter transform of its own.
        if (t == nullptr || nd::CyclicLength(high.size() + power.size() - 1) != t->n)
            return ShiftLeft(Multiply(high, power), bits);
        // The product straight into its shifted place, then moved up by the bits left over.
        const std::size_t limbs = bits / 32, rest = bits % 32, n = high.size() + power.size();
        Limbs r;
        nk::PacedResize(r, limbs + n + 1);  // its first touch with pace points
        nd::MulTransformedBinary(high.data(), high.size(), *t, r.data() + limbs);
        if (rest != 0) {
            for (std::size_t i = limbs + n + 1; i-- > limbs + 1;) r[i] = (r[i] << rest) | (r[i - 1] >> (32 - rest));
            r[limbs] <<= rest;
        }
        Trim(r);
        return r;
    }

private:
    // Limbs of 10^(9 L(s)) in binary, or one more.
    std::size_t TenPowerLimbs(std::size_t s) const {
        return std::size_t(double(9 * Point(s)) * std::log2(10.0) / 32) + 2;
    }

    // Whether the level's products take its transform with the thresholds as they stand now.
    static bool Transformed(const Limbs& power) { return ByTransform(power.size(), power.size()); }

    // 5^(9 L(0)) from 5^13, the largest power of five in a limb.
    Limbs First() const {
        Limbs p{1};
        std::size_t e = 9 * piece_;
        for (; e >= 13; e -= 13) MulAddSmall(p, 1220703125u, 0);
        Limb rest = 1;
        for (; e > 0; --e) rest *= 5;
        MulAddSmall(p, rest, 0);
        return p;
    }

    static Limbs Square(const Level& below) {
        const nd::BinaryTransform* t = Transform(below);
        if (t == nullptr) return Multiply(below.power, below.power);
        Limbs square(2 * t->limbs);
        nd::MulTransformedBinary(nullptr, 0, *t, square.data());
        Trim(square);
        return square;
    }

    void TransformOf(std::size_t s, Level& level) const {
        const Limbs& power = level.power;
        nd::TransformBinary(power.data(), power.size(), nd::CyclicLength(TenPowerLimbs(s) + power.size() - 1), level.t);
    }

    friend class PowerLevels<FivePowers>;
};

// The values of decimal limbs x[0..nx) and y[0..ny) in binary, two limbs (below 10^18) at a
// time into 64-bit words: a quarter of the steps of taking one limb into 32-bit words. Each step
// of a piece is one chain of dependent carries: the two pieces go side by side, so that the
// processor overlaps their chains.
void DirectToBinary(const nk::Limb* x, std::size_t nx, const nk::Limb* y, std::size_t ny, Limbs& rx, Limbs& ry) {
    using U128 = unsigned __int128;
    constexpr std::uint64_t kPair = std::uint64_t(nk::kBase) * nk::kBase;
    constexpr std::size_t kWords = crossover::kMostDirectToBinary / 2 + 2;
    std::uint64_t a[kWords] = {}, b[kWords] = {};
    std::size_t na = 0, nb = 0;
    const auto take = [](std::uint64_t* w, std::size_t& n, std::uint64_t m, std::uint64_t add) {
        U128 carry = add;
        for (std::size_t i = 0; i < n; ++i) {
            carry += U128(w[i]) * m;
            w[i] = std::uint64_t(carry);
            carry >>= 64;
        }
        if (carry != 0) w[n++] = std::uint64_t(carry);
    };
    const auto pair = [](const nk::Limb* d, std::size_t i) { return std::uint64_t(d[i - 1]) * nk::kBase + d[i - 2]; };
    // An odd limb first, then pairs: the longer piece alone until both have as many left.
    if (nx % 2 != 0) take(a, na, nk::kBase, x[--nx]);
    if (ny % 2 != 0) take(b, nb, nk::kBase, y[--ny]);
    for (; nx > ny; nx -= 2) take(a, na, kPair, pair(x, nx));
    for (; ny > nx; ny -= 2) take(b, nb, kPair, pair(y, ny));
    // Words above a piece's length are zero: they take steps of nothing.
    std::size_t n = std::max(na, nb);
    for (; nx > 0; nx -= 2) {
        U128 ca = pair(x, nx), cb = pair(y, nx);
        for (std::size_t i = 0; i < n; ++i) {
            ca += U128(a[i]) * kPair;
            cb += U128(b[i]) * kPair;
            a[i] = std::uint64_t(ca);
            b[i] = std::uint64_t(cb);
            ca >>= 64;
            cb >>= 64;
        }
        if (ca != 0 || cb != 0) {
            a[n] = std::uint64_t(ca);
            b[n++] = std::uint64_t(cb);
        }
    }
    n = std::max(n, std::max(na, nb));
    const auto out = [n](const std::uint64_t* w, Limbs& r) {
        r.resize(2 * n);
        for (std::size_t k = 0; k < n; ++k) {
            r[2 * k] = Limb(w[k]);
            r[2 * k + 1] = Limb(w[k] >> 32);
        }
        Trim(r);
    };
    out(a, rx);
    out(b, ry);
}

// d[0..count) split at the highest point L(s') below count, s' <= s: both parts are at most
// L(s') long, below the next point's double.
Limbs ToBinary(const nk::Limb* d, std::size_t count, std::size_t s, FivePowers& powers, const Breather& breathe) {
    Limbs r, rest;
    const std::size_t direct = powers.direct();
    if (count <= direct) {
        DirectToBinary(d, count, nullptr, 0, r, rest);
        return r;
    }
    while (s > 0 && powers.Point(s) >= count) --s;
    const std::size_t low = powers.Point(s), below = s > 0 ? s - 1 : 0;
    if (count - low <= direct && low <= direct) {
        DirectToBinary(d + low, count - low, d, low, r, rest);
        r = powers.Times(r, s);
    } else {
        r = powers.Times(ToBinary(d + low, count - low, below, powers, breathe), s);
        rest = ToBinary(d, low, below, powers, breathe);
    }
    AddShifted(r, rest, 0);
    if (breathe) breathe();
    return r;
}

// The split points of a conversion to decimal, L(s) = kToDecimalPiece 2^s limbs, with the
// powers 2^(32 L(s)) in decimal limbs. As for FivePowers, the points are the same for every
// length, and each long power, kept transformed at the length its products and its square take,
// is made once and serves every later conversion: a high part joined at level s is below
// 2^(32 L(s)), so its product has at most twice the power's limbs and the cyclic product is the
// whole one.
class TwoPowers : public PowerLevels<TwoPowers> {
public:
    explicit TwoPowers(std::size_t count) : PowerLevels(count, nd::gToDecimalPiece, nd::gDirectToDecimal) {}

    // high * 2^(32 L(s)), high below it.
    nk::Natural Times(const nk::Natural& high, std::size_t s) {
        const Level& level = Get(s);
        const nk::Natural& power = level.power;
        if (high.empty()) return {};
        const nd::DecimalTransform* t = Transform(level);
        // A much shorter piece takes a shorter product of its own.
        if (t == nullptr || nd::CyclicLength(high.size() + power.size()) != t->n) return nk::Mul(high, power);
        return Cyclic(high.data(), high.size(), *t);
    }

private:
    // a * b (a null: b * b), b given by t, for a product below B^(t.n).
    static nk::Natural Cyclic(const nk::Limb* a, std::size_t na, const nd::DecimalTransform& t) {
        nk::Natural r;
        nk::PacedResize(r, t.n);
        nd::MulCyclicTransformed(a, na, t, r.data());
        r.resize(std::min(t.n, na + t.limbs));
        nk::Normalize(r);
        return r;
    }

    static bool Transformed(const nk::Natural& power) {
        return power.size() >= nd::gDecimalNttThreshold && nd::NttFits(power.size(), power.size());
    }

    nk::Natural First() const { return DecimalPower(2, 32 * piece_); }

    static nk::Natural Square(const Level& below) {
        const nd::DecimalTransform* t = Transform(below);
        return t != nullptr ? Cyclic(nullptr, t->limbs, *t) : nk::Mul(below.power, below.power);
    }

    static void TransformOf(std::size_t, Level& level) {
        const nk::Natural& power = level.power;
        nd::TransformDecimal(power.data(), power.size(), nd::CyclicLength(2 * power.size()), level.t);
    }

    friend class PowerLevels<TwoPowers>;
};

// The pieces x[0..nx) and y[0..ny) in decimal limbs, nine digits at a time off the low end, by
// the constant base (a product, not a divide). Each pass of a piece is one chain of dependent
// steps: two pieces go side by side, so that the processor overlaps their chains.
void DirectToDecimal(const Limb* x, std::size_t nx, const Limb* y, std::size_t ny, nk::Natural& rx,
                     nk::Natural& ry) {
    Limb a[crossover::kMostDirectToDecimal] = {}, b[crossover::kMostDirectToDecimal] = {};
    std::copy(x, x + nx, a);
    std::copy(y, y + ny, b);
    while (nx > 0 && a[nx - 1] == 0) --nx;
    while (ny > 0 && b[ny - 1] == 0) --ny;
    rx.clear();
    ry.clear();
    // Limbs above a piece's length are zero: they take steps of nothing.
    while (nx > 0 || ny > 0) {
        std::uint64_t remA = 0, remB = 0;
        for (std::size_t i = std::max(nx, ny); i-- > 0;) {
            const std::uint64_t curA = (remA << 32) | a[i], curB = (remB << 32) | b[i];
            a[i] = Limb(curA / nk::kBase);
            b[i] = Limb(curB / nk::kBase);
            remA = curA % nk::kBase;
            remB = curB % nk::kBase;
        }
        if (nx > 0) rx.push_back(nk::Limb(remA));
        if (ny > 0) ry.push_back(nk::Limb(remB));
        while (nx > 0 && a[nx - 1] == 0) --nx;
        while (ny > 0 && b[ny - 1] == 0) --ny;
    }
}

// r += low in place, for r above low (or zero).
void AddLow(nk::Natural& r, const nk::Natural& low) {
    if (r.size() < low.size()) r.resize(low.size(), 0);
    nk::Limb carry = 0;
    std::size_t i = 0;
    for (; i < low.size(); ++i) {
        const nk::Limb sum = r[i] + low[i] + carry;
        carry = sum >= nk::kBase;
        r[i] = carry ? sum - nk::kBase : sum;
    }
    for (; carry != 0 && i < r.size(); ++i) {
        carry = r[i] == nk::kBase - 1;
        r[i] = carry ? 0 : r[i] + 1;
    }
    if (carry != 0) r.push_back(1);
}

// x[0..count) split at the highest point L(s') below count, s' <= s, as ToBinary.
nk::Natural ToDecimal(const Limb* x, std::size_t count, std::size_t s, TwoPowers& powers, const Breather& breathe) {
    nk::Natural r, rest;
    const std::size_t direct = powers.direct();
    if (count <= direct) {
        DirectToDecimal(x, count, nullptr, 0, r, rest);
        return r;
    }
    while (s > 0 && powers.Point(s) >= count) --s;
    const std::size_t low = powers.Point(s), below = s > 0 ? s - 1 : 0;
    if (count - low <= direct && low <= direct) {
        DirectToDecimal(x + low, count - low, x, low, r, rest);
        r = powers.Times(r, s);
    } else {
        r = powers.Times(ToDecimal(x + low, count - low, below, powers, breathe), s);
        rest = ToDecimal(x, low, below, powers, breathe);
    }
    AddLow(r, rest);
    if (breathe) breathe();
    return r;
}

}  // namespace

Limbs DecimalToLimbs(std::string_view digits, const Breather& breathe) {
    const nk::Natural dec = nk::Parse(digits);
    FivePowers powers(dec.size());
    return ToBinary(dec.data(), dec.size(), powers.top(), powers, breathe);
}

std::string LimbsToDecimal(const Limbs& value, const Breather& breathe) {
    TwoPowers powers(value.size());
    return nk::ToString(ToDecimal(value.data(), value.size(), powers.top(), powers, breathe));
}

nk::Natural DecimalPower(nk::Limb base, std::size_t exponent) {
    // One mode's fraction lengths bring the same few powers back at every operation: the last
    // ones made are kept, up to a size.
    struct Kept {
        nk::Limb base;
        std::size_t exponent;
        nk::Natural value;
    };
    constexpr std::size_t kKeptPowers = 8, kKeptLimbs = 4096;
    thread_local std::vector<Kept> kept;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].base == base && kept[i].exponent == exponent) {
            std::rotate(kept.begin(), kept.begin() + std::ptrdiff_t(i), kept.begin() + std::ptrdiff_t(i) + 1);
            return kept.front().value;
        }
    }
    nk::Natural r{1};
    for (std::size_t bit = std::size_t(std::bit_width(exponent)); bit-- > 0;) {
        r = nk::Mul(r, r);
        if ((exponent >> bit) & 1u) r = nk::MulSmall(r, base);
    }
    if (r.size() <= kKeptLimbs) {
        if (kept.size() == kKeptPowers) kept.pop_back();
        kept.insert(kept.begin(), Kept{base, exponent, r});
    }
    return r;
}

std::size_t Base256DigitCount(const nk::Natural& value) {
    const std::size_t n = value.size();
    if (n <= 2) {
        std::uint64_t v = n == 0 ? 0 : value[0];
        if (n == 2) v += std::uint64_t(value[1]) * nk::kBase;
        return (std::size_t(std::bit_width(v)) + 7) / 8;
    }
    // log256 of the value from its top three limbs; the lower ones move it by less than 1e-18
    // of itself, the double's rounding by far less than the margin below.
    const double top = (double(value[n - 1]) * nk::kBase + value[n - 2]) * nk::kBase + value[n - 3];
    const double digits = (std::log2(top) + double(nk::kLimbDigits * (n - 3)) * std::log2(10.0)) / 8;
    const double nearest = std::round(digits);
    if (std::fabs(digits - nearest) > 1e-5) return std::size_t(digits) + 1;
    // Next to a power of 256: compare with it exactly.
    const std::size_t k = std::size_t(nearest);
    const nk::Natural power = nk::Parse(LimbsToDecimal(ShiftLeft(Limbs{1}, 8 * k)));
    return nk::Compare(value, power) >= 0 ? k + 1 : k;
}

std::size_t Base256DigitCount(const nk::Natural& value, std::size_t places) {
    const std::size_t low = places / nk::kLimbDigits;
    if (value.size() < low + 4) return Base256DigitCount(nk::DivPow10(value, places));
    // As above, on log256(value) - places log256(10); a whole part below one gives a negative count.
    const std::size_t n = value.size();
    const double top = (double(value[n - 1]) * nk::kBase + value[n - 2]) * nk::kBase + value[n - 3];
    const double digits =
        (std::log2(top) + (double(nk::kLimbDigits * (n - 3)) - double(places)) * std::log2(10.0)) / 8;
    const double nearest = std::round(digits);
    if (std::fabs(digits - nearest) > 1e-5) return digits < 0 ? 0 : std::size_t(digits) + 1;
    return Base256DigitCount(nk::DivPow10(value, places));
}

namespace {

constexpr nk::Limb kTenPowers[nk::kLimbDigits] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

}  // namespace

bool LowDigitsZero(const nk::Natural& a, std::size_t k) {
    const std::size_t limbs = std::min(k / nk::kLimbDigits, a.size());
    for (std::size_t i = 0; i < limbs; ++i) {
        if (a[i] != 0) return false;
    }
    return limbs == a.size() || a[limbs] % kTenPowers[k % nk::kLimbDigits] == 0;
}

namespace {

// floor(0.digits * 256^count) for digits without trailing zeros, not empty. count is maxDigits, or
// the number of base-256 digits the fraction takes before it ends exactly when that is fewer
// and exactEnd asks for it, or when it saves the most of the product.
nk::Natural FractionTimesPower(std::string_view digits, std::size_t maxDigits, bool exactEnd, std::size_t& count) {
    nk::Natural n;  // the digits' value, read once it is needed
    const std::size_t len = digits.size();
    count = maxDigits;
    // n / 10^len ends in base 256 iff 5^len divides n (n is then odd), after ceil(len / 8) digits.
    const std::size_t ending = (len + 7) / 8;
    if (exactEnd ? ending < maxDigits : 2 * ending < maxDigits) {
        n = nk::Parse(digits);
        if (LowDigitsZero(nk::Mul(n, DecimalPower(2, len)), len)) count = ending;
    }
    const nk::Natural power = DecimalPower(256, count);
    // Digits far below 256^-count move the result only when the leading ones bring it within
    // 256^count / 10^keep of the next whole number: the leading keep digits give it otherwise.
    // Whole limbs of them, so the quotient by 10^keep drops limbs and divides none.
    const std::size_t least = std::size_t(double(count) * 2.41) + 24;
    const std::size_t keep = (least + nk::kLimbDigits - 1) / nk::kLimbDigits * nk::kLimbDigits;
    if (len > keep + nk::kLimbDigits) {
        const nk::Natural product = nk::Mul(nk::Parse(digits.substr(0, keep)), power);
        const std::size_t lowLimbs = std::min(product.size(), keep / nk::kLimbDigits + 1);
        nk::Natural low(product.begin(), product.begin() + std::ptrdiff_t(lowLimbs));
        if (low.size() > keep / nk::kLimbDigits) low.back() %= kTenPowers[keep % nk::kLimbDigits];
        nk::Normalize(low);
        if (nk::DigitCount(nk::Add(low, power)) <= keep) return nk::DivPow10(product, keep);
    }
    if (n.empty()) n = nk::Parse(digits);
    return nk::DivPow10(nk::Mul(n, power), len);
}

}  // namespace

std::string DecimalFractionToBase256(std::string_view digits, std::size_t maxDigits) {
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string_view::npos) {
        // A zero fraction still makes its one digit.
        return maxDigits > 0 ? std::string(1, '\0') : std::string();
    }
    if (maxDigits == 0) return {};
    std::size_t count = 0;
    const nk::Natural t = FractionTimesPower(digits.substr(0, last + 1), maxDigits, true, count);
    std::string out = ToDigits(DecimalToLimbs(nk::ToString(t)));
    out.insert(0, count - out.size(), '\0');
    return out;
}

nk::Natural DecimalFractionScaled(std::string_view digits, std::size_t maxDigits, std::size_t& count) {
    count = 0;
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string_view::npos || maxDigits == 0) return {};
    // Digits past an exact end are zero digits, dropped here with the others.
    nk::Natural t = FractionTimesPower(digits.substr(0, last + 1), maxDigits, false, count);
    // 10^9 is a multiple of 256: the lowest limb tells a trailing zero digit.
    while (!t.empty() && t[0] % 256 == 0) {
        nk::Limb rest = 0;
        t = nk::DivModSmall(t, 256, rest);
        --count;
    }
    if (t.empty()) count = 0;
    return t;
}

bool DecimalFractionFits(std::string_view digits, std::size_t maxDigits) {
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string_view::npos) return true;
    // n / 10^d in lowest terms has the denominator 2^d exactly when 5^d divides n, and then
    // takes ceil(d / 8) base-256 digits; such an n ends in 5.
    const std::size_t d = last + 1;
    if (digits[last] != '5' || d > 8 * maxDigits) return false;
    nk::Natural q, r;
    nk::DivMod(nk::Parse(digits.substr(0, d)), DecimalPower(5, d), q, r);
    return nk::IsZero(r);
}

std::string Base256FractionToDecimal(std::string_view digits, std::size_t maxDigits) {
    const std::size_t last = digits.find_last_not_of('\0');
    std::string out;
    if (last != std::string_view::npos) {
        std::string padded(digits.substr(0, last + 1));
        padded.append((4 - padded.size() % 4) % 4, '\0');
        Limbs r = FromDigits(padded);
        r.resize(padded.size() / 4, 0);
        std::size_t low = 0;
        // Nine decimal digits per pass: multiply by 10^9 and take what crosses the point.
        while (out.size() < maxDigits && low < r.size()) {
            std::uint64_t carry = 0;
            for (std::size_t i = low; i < r.size(); ++i) {
                const std::uint64_t t = std::uint64_t(r[i]) * nk::kBase + carry;
                r[i] = Limb(t);
                carry = t >> 32;
            }
            char group[nk::kLimbDigits];
            for (std::size_t j = nk::kLimbDigits; j-- > 0; carry /= 10) group[j] = char('0' + carry % 10);
            out.append(group, nk::kLimbDigits);
            while (low < r.size() && r[low] == 0) ++low;
        }
        // An exact end leaves zeros at the tail of the last group; they are no digits of it.
        if (low == r.size()) out.erase(out.find_last_not_of('0') + 1);
    }
    if (out.size() > maxDigits) out.resize(maxDigits);
    if (out.empty() && maxDigits > 0) out.push_back('0');
    return out;
}

}  // namespace numcore::bin256
