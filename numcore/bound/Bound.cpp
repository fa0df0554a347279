#include "numcore/bound/Bound.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <iterator>
#include <limits>

#include "numcore/kernel/Pace.h"

namespace numcore::bound {

namespace {

const double kLog10Of256 = std::log10(256.0);

}  // namespace

Bound Bound::CutAt(std::size_t digits) { return Below(-double(digits) * kLog10Of256); }

Bound Bound::Below(double log10) {
    Bound u;
    u.exact = false;
    u.log10 = log10;
    return u;
}

Bound Bound::Times(double log10Factor) const {
    if (exact) return *this;
    return Below(log10 + log10Factor);
}

Bound& Bound::operator+=(const Bound& other) {
    if (other.exact) return *this;
    if (exact) return *this = other;
    log10 = Log10Sum(log10, other.log10);
    return *this;
}

Bound operator+(Bound a, const Bound& b) { return a += b; }

double Log10Sum(double a, double b) {
    if (std::isinf(a) && a < 0) return b;
    if (std::isinf(b) && b < 0) return a;
    const double high = std::max(a, b), low = std::min(a, b);
    if (high - low > 40) return high;  // below the last bit of high
    return high + std::log10(1.0 + std::pow(10.0, low - high));
}

double Log10Of(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    // Paced: a result's text may be tens of millions of digits long.
    const std::size_t dot = kernel::PacedFind(text, 0, [](std::string_view part) { return part.find('.'); });
    const std::size_t wholeLength = dot == std::string_view::npos ? text.size() : dot;
    // The first 17 significant digits as 0.ddd..., and the power of ten of the first of them.
    double mantissa = 0, scale = 0.1;
    long long exponent = 0;
    bool started = false;
    int taken = 0;
    for (std::size_t i = 0; i < text.size() && taken < 17; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') continue;
        if (!started) {
            if (c == '0') continue;
            started = true;
            exponent = i < wholeLength ? (long long)(wholeLength - i) : -(long long)(i - wholeLength - 1);
        }
        mantissa += (c - '0') * scale;
        scale /= 10;
        ++taken;
    }
    if (!started) return -std::numeric_limits<double>::infinity();
    return std::log10(mantissa) + double(exponent);
}


namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Log10Of and the sums in logarithms are good to about 1e-14 of a decade: each bound is widened
// by more than that, so that it stays an upper bound.
constexpr double kSlack = 1e-9;

double Widened(double lg) { return lg + kSlack * std::max(1.0, std::fabs(lg)); }

// A bound from values of which one is zero (0 * infinity in the logarithms) adds nothing.
Bound Below(double lg) { return std::isnan(lg) ? Bound{} : Bound::Below(Widened(lg)); }

double Lg(const Bound& u) { return u.exact ? -kInf : u.log10; }

// A value of log10 lg within u of zero, or so near it (u half the value or more) that nothing
// divided by it can be bounded.
bool NearZero(double lg, const Bound& u) { return !u.exact && u.log10 >= lg - 0.3; }

// log10 of |x| + u: an upper bound of |x'| for any x' within u of x.
double Upper(std::string_view x, const Bound& u) { return Log10Sum(Log10Of(x), Lg(u)); }

bool IsWhole(std::string_view y);

// The text's digits and where its point sits: value = 0.digits * 10^point. The digits are those
// of the text without its point, leading and trailing zeros: two pieces of the text itself.
struct Digits {
    std::string_view head, tail;
    std::int64_t point = 0;
    bool negative = false;

    std::int64_t size() const { return static_cast<std::int64_t>(head.size() + tail.size()); }
    bool empty() const { return head.empty() && tail.empty(); }
    char at(std::int64_t i) const {
        const auto k = static_cast<std::size_t>(i);
        return k < head.size() ? head[k] : tail[k - head.size()];
    }
    // Digits [from, to) copied to out.
    void CopyTo(char* out, std::int64_t from, std::int64_t to) const {
        const auto h = static_cast<std::int64_t>(head.size());
        if (from < h) out = std::copy_n(head.data() + from, std::min(to, h) - from, out);
        if (to > h) {
            const std::int64_t start = std::max(from, h) - h;
            std::copy_n(tail.data() + start, to - h - start, out);
        }
    }
};

// The view without its trailing zeros.
std::string_view WithoutTrailingZeros(std::string_view v) {
    const std::size_t last = v.find_last_not_of('0');
    return last == std::string_view::npos ? std::string_view() : v.substr(0, last + 1);
}

Digits Split(std::string_view t) {
    Digits d;
    if (!t.empty() && t.front() == '-') {
        d.negative = true;
        t.remove_prefix(1);
    }
    const std::size_t dot = t.find('.');
    const std::string_view whole = t.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
    d.point = static_cast<std::int64_t>(whole.size());
    if (const std::size_t lead = whole.find_first_not_of('0'); lead != std::string_view::npos) {
        d.head = whole.substr(lead);
        d.tail = fraction;
        d.point -= static_cast<std::int64_t>(lead);
    } else if (const std::size_t first = fraction.find_first_not_of('0'); first != std::string_view::npos) {
        d.head = fraction.substr(first);
        d.point = -static_cast<std::int64_t>(first);
    } else {
        d.point = 0;
        return d;
    }
    d.tail = WithoutTrailingZeros(d.tail);
    if (d.tail.empty()) d.head = WithoutTrailingZeros(d.head);
    return d;
}

// The weights of the digits Beyond reads: 0.1, then each a tenth of the one before, while above
// 1e-18 (worked out once, not digit by digit).
struct Weights {
    double weight[24] = {};
    std::size_t count = 0;
};
constexpr Weights kWeights = [] {
    Weights w;
    for (double scale = 0.1; scale > 1e-18 && w.count < std::size(w.weight); scale /= 10) w.weight[w.count++] = scale;
    return w;
}();

// Whether the digits of d from place k (10^-k) on round half up at k.
bool RoundsUp(const Digits& d, std::int64_t k) {
    const std::int64_t first = d.point + k;
    return first >= 0 && first < d.size() && d.at(first) >= '5';
}

// The digits of d from place k (10^-k) on, read as a fraction of one unit there, and whether
// rounding half up at k goes up.
double Beyond(const Digits& d, std::int64_t k, bool& up) {
    // Digit i (0-based) of d stands at 10^(point - 1 - i); the first one beyond k is i = point + k.
    const std::int64_t first = d.point + k;
    double frac = 0;
    std::int64_t i = std::max<std::int64_t>(first, 0);
    for (std::size_t j = 0; j < kWeights.count && i < d.size(); ++j, ++i) frac += (d.at(i) - '0') * kWeights.weight[j];
    if (first < 0) {
        // Every digit lies beyond k, first of them -first places further right.
        frac *= std::pow(10.0, static_cast<double>(first));
    }
    up = RoundsUp(d, k);
    return up ? 1.0 - frac : frac;
}

// d rounded half up at 10^-k: the first `count` digits of d without trailing zeros, the last of
// them one up where `bump`, or a lone 1 where the rounding carries past the first; `point` as in
// Digits.
struct Rounding {
    std::int64_t count = 0, point = 0;
    bool bump = false, one = false;
};

Rounding RoundingAt(const Digits& d, std::int64_t k) {
    const std::int64_t keep = d.point + k;  // digits kept
    Rounding g;
    g.count = std::clamp<std::int64_t>(keep, 0, d.size());
    g.point = d.point;
    if (keep >= 0 && RoundsUp(d, k)) {
        while (g.count > 0 && d.at(g.count - 1) == '9') --g.count;  // those become zeros, which go
        if (g.count == 0) {
            g.one = true;
            g.point += 1;
        } else {
            g.bump = true;
        }
    }
    if (g.bump && static_cast<char>(d.at(g.count - 1) + 1) == '0') {
        g.bump = false;
        --g.count;
    }
    if (!g.one && !g.bump)
        while (g.count > 0 && d.at(g.count - 1) == '0') --g.count;
    if (g.one) g.count = 1;
    return g;
}

// The text of d rounded as g says at 10^-k, as number text (or in the form d.ddE+n for k < 0):
// its length, and the text written into out where out is not null.
std::size_t WriteRounded(const Digits& d, const Rounding& g, std::int64_t k, char* out) {
    if (g.count == 0) {
        if (out) *out = '0';
        return 1;
    }
    std::size_t n = 0;
    auto put = [&](char c) {
        if (out) out[n] = c;
        ++n;
    };
    // Digits [from, to) of the rounded ones.
    auto digits = [&](std::int64_t from, std::int64_t to) {
        if (from >= to) return;
        if (g.one) return put('1');
        if (out) d.CopyTo(out + n, from, to);
        n += static_cast<std::size_t>(to - from);
        if (out && g.bump && to == g.count) ++out[n - 1];
    };
    auto zeros = [&](std::int64_t count) {
        if (out) std::fill_n(out + n, count, '0');
        n += static_cast<std::size_t>(count);
    };
    if (d.negative) put('-');
    if (k < 0) {
        // The last right digit lies left of the point: the digits and their power of ten.
        digits(0, 1);
        if (g.count > 1) {
            put('.');
            digits(1, g.count);
        }
        put('E');
        put('+');
        char exponent[24];
        const auto end = std::to_chars(exponent, exponent + sizeof exponent, g.point - 1).ptr;
        for (const char* c = exponent; c != end; ++c) put(*c);
    } else if (g.point <= 0) {
        put('0');
        put('.');
        zeros(-g.point);
        digits(0, g.count);
    } else if (g.count <= g.point) {
        digits(0, g.count);
        zeros(g.point - g.count);
    } else {
        digits(0, g.point);
        put('.');
        digits(g.point, g.count);
    }
    return n;
}

// r rounded half up at 10^-k, d the digits of r (which point into it): written first on the stack
// where it is short, then into r's own room, so that a text no longer than r takes no new room.
void RoundInPlace(const Digits& d, std::int64_t k, std::string& r) {
    const Rounding g = RoundingAt(d, k);
    const std::size_t length = WriteRounded(d, g, k, nullptr);
    if (char buffer[256]; length <= sizeof buffer) {
        WriteRounded(d, g, k, buffer);
        r.assign(buffer, length);
        return;
    }
    std::string rounded(length, '0');
    WriteRounded(d, g, k, rounded.data());
    r = std::move(rounded);
}

}  // namespace

namespace {
bool IsWhole(std::string_view y) { return FractionDigits(y) == 0; }
}  // namespace

std::int64_t FractionDigits(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return 0;
    std::size_t end = text.size();
    while (end > dot + 1 && text[end - 1] == '0') --end;
    return static_cast<std::int64_t>(end - dot - 1);
}

Bound Cut(std::int64_t places) { return Bound::Below(-static_cast<double>(places)); }

Bound OfConstant(std::string_view text) {
    const std::size_t dot = text.find('.');
    return Cut(dot == std::string_view::npos ? 0 : static_cast<std::int64_t>(text.size() - dot - 1));
}

Bound Sum(const Bound& a, const Bound& b) {
    if (a.exact && b.exact) return a;
    if (a.exact) return b;
    if (b.exact) return a;
    return Below(Log10Sum(a.log10, b.log10));
}

Bound Product(double la, const Bound& ua, double lb, const Bound& ub) {
    if (ua.exact && ub.exact) return ua;
    // |a'b' - ab| <= |a| ub + |b| ua + ua ub, with a and b the computed values.
    double lg = Log10Sum(la + Lg(ub), lb + Lg(ua));
    if (!ua.exact && !ub.exact) lg = Log10Sum(lg, ua.log10 + ub.log10);
    return Below(lg);
}

Bound Product(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub) {
    if (ua.exact && ub.exact) return ua;
    return Product(Log10Of(a), ua, Log10Of(b), ub);
}

namespace {

// A quotient of a with bound ua by b (log10 lb) with bound ub, whose value has log10 lq and whose
// own cut is own: |a/b - a'/b'| <= (ua + |q| ub) / (|b'| - ub), plus the cut.
Bound QuotientWithCut(const Bound& ua, double lb, const Bound& ub, double lq, const Bound& own) {
    if (ua.exact && ub.exact) return own;
    if (NearZero(lb, ub)) return Below(Log10Sum(lq, 0) + 3);
    const double denominator = ub.exact ? lb : lb + std::log10(1.0 - std::pow(10.0, ub.log10 - lb));
    const double upper = Log10Sum(lq, Lg(own));
    const double spread = Log10Sum(Lg(ua), upper + Lg(ub)) - denominator;
    return Sum(Below(spread), own);
}

}  // namespace

Bound Quotient(const Bound& ua, double lb, const Bound& ub, double lq, std::int64_t qFraction, std::int64_t places) {
    return QuotientWithCut(ua, lb, ub, lq, Cut(std::max(places, qFraction)));
}

Bound Quotient(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub, std::string_view q,
               std::int64_t places) {
    (void)a;  // the quotient stands for it
    if (ua.exact && ub.exact) return Cut(std::max(places, FractionDigits(q)));
    return Quotient(ua, Log10Of(b), ub, Log10Of(q), FractionDigits(q), places);
}

Bound Quotient(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub, std::string_view q,
               const Bound& own) {
    (void)a;  // the quotient stands for it
    if (ua.exact && ub.exact) return own;
    return QuotientWithCut(ua, Log10Of(b), ub, Log10Of(q), own);
}

bool MayBeZero(std::string_view t, const Bound& u) { return NearZero(Log10Of(t), u); }

Bound WholeQuotient(std::string_view a, const Bound& ua, std::string_view b, const Bound& ub) {
    if (ua.exact && ub.exact) return ua;
    // The whole part moves only where the quotient may cross a whole number.
    const double lb = Log10Of(b);
    if (NearZero(lb, ub)) return Below(Log10Of(a) - lb + 3);
    const double x = std::fabs(std::strtod(std::string(a).c_str(), nullptr) / std::strtod(std::string(b).c_str(), nullptr));
    const Bound spread = Quotient(a, ua, b, ub, "0", 400);
    const double room = std::min(x - std::floor(x), std::ceil(x) - x);
    if (x < 1e15 && room > 0 && std::log10(room) > spread.log10 + 1e-6) return {};
    return Bound::Below(0.0 + 1e-9);  // off by one at most
}

Bound Power(std::string_view x, const Bound& ux, std::string_view y, const Bound& uy, std::string_view r,
            std::int64_t divPlaces, std::int64_t rootPlaces) {
    const bool negative = !y.empty() && y.front() == '-';
    if (Log10Of(y) == -kInf) return {};  // x^0 = 1
    const double lx = Log10Of(x), lr = Log10Of(r);
    Bound own;
    if (!IsWhole(y)) {
        // The fractional part goes through roots cut after rootPlaces digits, each raised to a
        // digit of the exponent and multiplied on: a root digit's error, relative to the power.
        const std::int64_t fraction = FractionDigits(y);
        const bool exactRoot = ux.exact && uy.exact && FractionDigits(r) + 3 < rootPlaces;
        if (!exactRoot) {
            const double rootLg = std::min(0.0, lx / 10);  // the smallest root, x^(1/10)
            own = Below(lr + std::log10(20.0 * static_cast<double>(fraction + 1)) - static_cast<double>(rootPlaces) -
                        rootLg);
        }
    }
    if (negative) own = Sum(own, Cut(std::max(divPlaces, FractionDigits(r))));
    return Power(x, ux, y, uy, r, own);
}

Bound Power(std::string_view x, const Bound& ux, std::string_view y, const Bound& uy, std::string_view r,
            const Bound& own) {
    if (Log10Of(y) == -kInf) return {};  // x^0 = 1
    if (ux.exact && uy.exact) return own;
    const double lx = Log10Of(x), lr = Log10Of(r);
    // d(x^y) = y x^(y-1) dx + x^y ln|x| dy, taken where |x| is at its largest (or smallest, for y < 1).
    const double ly = Log10Of(y);
    const double yv = std::strtod(std::string(y).c_str(), nullptr);
    double slope = -kInf;
    if (!ux.exact) {
        const double lxEdge = yv - 1 >= 0 ? Upper(x, ux)
                                           : lx + std::log10(std::max(1e-300, 1.0 - std::pow(10.0, std::min(0.0, ux.log10 - lx))));
        slope = ly + (yv - 1) * lxEdge + ux.log10;
        if (NearZero(lx, ux)) return Below(lr + 3);
    }
    double moved = slope;
    if (!uy.exact) {
        // x^(y + dy) - x^y = x^y (x^dy - 1), below x^y |ln x| dy 10^(|ln x| dy).
        const double lnx = std::fabs(lx) * std::log(10.0);
        const double spread = lnx * std::pow(10.0, std::min(uy.log10, 300.0));
        if (!(spread < 1)) return Below(lr + 3);
        moved = Log10Sum(moved, lr + std::log10(std::max(lnx, 1e-300)) + uy.log10 + spread / std::log(10.0));
    }
    return Sum(Below(moved), own);
}

Bound Tower(std::string_view base, const Bound& ub, std::string_view height, std::string_view r, const Bound& own) {
    if (ub.exact) return own;
    const double lb = Log10Of(base), lr = Log10Of(r);
    if (!(ub.log10 < lb - 1)) return Below(Log10Sum(lr, 0) + 3);
    // ln v(s) = v(s-1) ln b: the relative error d(s) = v(s-1) (|ln b| d(s-1) + d(b)), d(1) = d(b);
    // v from doubles, the base at the far edge of its bound.
    const double b = std::pow(10.0, lb), rb = std::pow(10.0, ub.log10 - lb) * 1.01;
    const double edge = b * (1 + rb), lnb = std::fabs(std::log(edge)) + rb;
    const double h = std::strtod(std::string(height).c_str(), nullptr);
    double v = 1, d = 0;
    for (double s = 1; s <= h; ++s) {
        d = s == 1 ? rb : v * (lnb * d + rb);
        v = std::pow(edge, v);
        if (!std::isfinite(v) || !(d < 1e-3)) return Below(Log10Sum(lr, 0) + 3);
    }
    return Sum(own, Below(std::log10(d * 1.01) + lr));
}

Bound OfDouble(std::string_view r, double error) {
    const Digits d = Split(r);
    if (d.empty()) return Bound::Below(std::log10(std::max(error, 1e-300)));
    // The 15th significant digit stands at 10^(point - 15).
    const double unit = static_cast<double>(d.point - 15);
    // Half a unit from the writing and the double's own error: one unit of the 15th digit where
    // that error stays within the other half, else both.
    // RULED: half, not a larger share: the argument's own double rounding through the slope is no
    // worst case that seldom meets the others (tg(23.2) in radians lands 1.03 units off when the
    // share is eight tenths), and a wrong 15th digit is worse than one digit fewer.
    const double half = unit + std::log10(0.5);
    if (!(error > 0) || std::log10(error) <= unit + std::log10(0.5)) return Bound::Below(unit);
    return Below(Log10Sum(half, std::log10(error)));
}

Bound Through(const Bound& ux, double log10Slope, const Bound& own) {
    if (ux.exact) return own;
    return Sum(Below(ux.log10 + log10Slope), own);
}

bool Unknown(std::string_view r, const Bound& u) { return !u.exact && u.log10 >= Log10Of(r); }

std::string Shown(std::string r, const Bound& u) {
    if (u.exact) return r;
    const double lg = u.log10;
    // RULED: a value within its bound of zero shows 0, also where the bound lies within its last
    // digit's slack: log10(10^32.05)-32.05 showed a 1 at its 50th place.
    if (Log10Of(r) < lg) return "0";
    const std::int64_t f = FractionDigits(r);
    // The slack the bounds were widened by does not take a digit a single cut leaves right. Last
    // digits 9999 within that slack but past the cut's own unit are rounded all the same: a value
    // that moved to just below a round one is cut a whole unit short of it (the cube root of a
    // cut 452.002^12 gave …0159…9 for …016).
    constexpr std::int64_t kNines = 4;
    const bool nines = f >= kNines && r.compare(r.find('.') + static_cast<std::size_t>(f - kNines) + 1,
                                                static_cast<std::size_t>(kNines), "9999") == 0;
    const bool withinSlack = lg <= -static_cast<double>(f) + 2 * kSlack * std::max(1.0, std::fabs(lg));
    if (lg <= -static_cast<double>(f) || (withinSlack && !nines)) {
        // Only trailing zeros go ("3.00" of a logarithm is 3).
        if (const std::size_t dot = r.find('.'); dot != std::string::npos) {
            r.resize(dot + 1 + static_cast<std::size_t>(f));
            if (f == 0) r.resize(dot);
            if (r == "-0") r = "0";
        }
        return r;
    }
    if (!std::isfinite(lg)) return r;
    const Digits d = Split(r);
    if (d.empty()) return "0";
    const std::int64_t k0 = static_cast<std::int64_t>(std::floor(-lg));
    for (std::int64_t k = k0; k >= k0 - 1; --k) {
        bool up = false;
        const double moved = Beyond(d, k, up);
        if (std::pow(10.0, lg + static_cast<double>(k)) + moved <= 1.0) {
            RoundInPlace(d, k, r);
            return r;
        }
    }
    RoundInPlace(d, k0 - 2, r);
    return r;
}

Bound OfShown(std::string_view r, const Bound& u, std::string_view t) {
    if (u.exact || r == t) return u;
    const Digits d = Split(r);
    // t is r rounded at its last digit k: what moved lies below half a unit there.
    std::int64_t k = FractionDigits(t);
    const std::size_t e = t.find('E');
    if (e != std::string_view::npos) {
        const Digits m = Split(t.substr(0, e));
        k = -(std::strtoll(std::string(t.substr(e + 1)).c_str(), nullptr, 10) - m.size() + 1);
    }
    bool up = false;
    const double moved = Beyond(d, k, up);
    return Sum(u, Below(std::log10(std::max(moved, 1e-30)) - static_cast<double>(k)));
}

std::string RoundedAt(std::string r, std::int64_t places) {
    // Places past the text's own length round nothing; the clamp keeps point + places in range.
    const auto most = static_cast<std::int64_t>(r.size());
    const Digits d = Split(r);
    RoundInPlace(d, std::clamp<std::int64_t>(places, 0, most), r);
    return r;
}

bool IsWholeText(std::string_view text) {
    if (text.empty() || text.find_first_of("eE") != std::string_view::npos) return false;
    return FractionDigits(text) == 0;
}

namespace {

// log10 of the distance from number text to the nearest whole number (minus infinity on one).
double Log10ToWhole(std::string_view r) {
    const std::size_t dot = r.find('.');
    if (dot == std::string_view::npos) return -kInf;
    std::string_view f = r.substr(dot + 1);
    while (!f.empty() && f.back() == '0') f.remove_suffix(1);
    if (f.empty()) return -kInf;
    const auto n = static_cast<double>(f.size());
    if (f[0] < '5') return Log10Of(std::string("0.").append(f));
    // 1 - 0.f: the nines' complement of f and one unit of its last digit.
    const std::size_t j = f.find_first_not_of('9');
    if (j == std::string_view::npos) return -n;
    double c = 0, scale = 1;
    for (std::size_t i = j; i < f.size() && i < j + 18; ++i) {
        scale /= 10;
        c += (9 - (f[i] - '0')) * scale;
    }
    return Log10Sum(std::log10(c) - static_cast<double>(j), -n);
}

}  // namespace

Taken AsShown(std::string r, const Bound& u) {
    if (u.exact) return {std::move(r), u, false};
    std::string t = Shown(r, u);
    if (IsWholeText(t)) {
        if (const std::size_t dot = t.find('.'); dot != std::string::npos) t.resize(dot);
        if (t == "-0" || t.empty()) t = "0";
        return {std::move(t), Bound{}, false};
    }
    // Shown in the form d.ddE+n: the digit its bound leaves right stands left of the point.
    if (t.find('E') != std::string::npos) return {std::move(r), u, true};
    const bool straddles = Log10ToWhole(r) < u.log10 + 1e-9;
    return {std::move(r), u, straddles};
}

}  // namespace numcore::bound
