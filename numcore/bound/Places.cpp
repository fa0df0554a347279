#include "numcore/bound/Places.h"

#include <algorithm>
#include <cmath>

#include "numcore/kernel/DecimalText.h"

namespace numcore::bound {

namespace {

namespace nk = numcore::kernel;

// The lengths of number text that decide a quotient's places: the whole digits after leading
// zeros (1 for a number below 1) and the fraction digits written.
struct Lengths {
    std::size_t whole = 1, fraction = 0;
};

Lengths LengthsOf(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (!s.empty() && s.back() == '.') s.remove_suffix(1);
    const std::size_t point = s.find('.');
    const std::size_t whole = point == std::string_view::npos ? s.size() : point;
    std::size_t zeros = 0;
    while (zeros + 1 < whole && s[zeros] == '0') ++zeros;
    Lengths l;
    l.whole = std::max<std::size_t>(1, whole - zeros);
    l.fraction = point == std::string_view::npos ? 0 : s.size() - point - 1;
    return l;
}

// A decimal value exactly, for the sums and products whose text decides a quotient's places.
struct Decimal {
    nk::Scaled magnitude;
    bool negative = false;
};

std::optional<Decimal> Read(std::string_view t) {
    Decimal d;
    d.negative = !t.empty() && t.front() == '-';
    if (d.negative) t.remove_prefix(1);
    if (t.empty()) return d;
    if (!nk::ParseScaled(t, d.magnitude)) return std::nullopt;
    return d;
}

nk::Natural Aligned(const nk::Scaled& s, std::size_t fraction) { return nk::MulPow10(s.digits, fraction - s.fraction); }

Decimal Plus(const Decimal& a, const Decimal& b) {
    const std::size_t f = std::max(a.magnitude.fraction, b.magnitude.fraction);
    const nk::Natural x = Aligned(a.magnitude, f), y = Aligned(b.magnitude, f);
    Decimal r;
    r.magnitude.fraction = f;
    if (a.negative == b.negative) {
        r.magnitude.digits = nk::Add(x, y);
        r.negative = a.negative;
    } else {
        bool below = false;
        r.magnitude.digits = nk::AbsDiff(x, y, below);
        r.negative = below ? b.negative : a.negative;
    }
    return r;
}

Decimal Minus(Decimal a, Decimal b) {
    b.negative = !b.negative;
    return Plus(a, b);
}

Decimal Times(const Decimal& a, const Decimal& b) {
    Decimal r;
    r.magnitude.digits = nk::Mul(a.magnitude.digits, b.magnitude.digits);
    r.magnitude.fraction = a.magnitude.fraction + b.magnitude.fraction;
    r.negative = a.negative != b.negative;
    return r;
}

// The text the decimal engine writes of the value: no leading or trailing zeros, zero empty.
std::string Text(const Decimal& d) {
    return nk::FormatScaled(d.magnitude.digits, d.magnitude.fraction, d.negative && !nk::IsZero(d.magnitude.digits));
}

}  // namespace

std::size_t QuotientPlaces(std::string_view num, std::string_view dev, std::int32_t exact) {
    const Lengths n = LengthsOf(num), d = LengthsOf(dev);
    return QuotientPlaces(n.whole, n.fraction, d.whole, d.fraction, exact);
}

std::size_t QuotientPlaces(std::size_t numWhole, std::size_t numFraction, std::size_t devWhole, std::size_t devFraction,
                           std::int32_t exact) {
    const std::size_t places = exact > 0 ? static_cast<std::size_t>(exact) : 0;
    const std::size_t shift = devWhole > numWhole ? devWhole - numWhole : 0;
    return places + (numFraction > devFraction ? std::max(numFraction - devFraction, shift) : shift);
}

std::size_t RootPlaces(std::int32_t exact, bool columns) {
    if (exact <= 0) return 0;
    return static_cast<std::size_t>(exact) + (columns ? 0 : 1);
}

std::optional<std::int64_t> DecimalPlaces(const Operation& op, std::string_view r, const CutPlaces& p, bool columns) {
    const std::string_view name = op.name;
    const auto count = [](std::int32_t c) { return static_cast<std::int64_t>(std::max(c, 0)); };
    if (name == "Devide" || name == "GeometricProgrecyRZ")
        return static_cast<std::int64_t>(QuotientPlaces(op.first, op.second, p.quotients));
    if (name == "Radical" || name == "GMid") return static_cast<std::int64_t>(RootPlaces(p.roots, columns));
    if (name == "Ln" || name == "Logarifm") return count(p.logarithms);
    if (name == "Step" || name == "Exp") {
        const std::string_view y = name == "Step" ? op.second : op.first;
        if (!y.empty() && y.front() == '-') {
            // 1 / p: the quotient's places, and one for each whole digit of p past the first,
            // the zeros that begin its fraction.
            const std::size_t point = r.find('.');
            const std::size_t digit = point == std::string_view::npos ? point : r.find_first_not_of('0', point + 1);
            const bool below1 = point != std::string_view::npos && r.find_first_not_of("-0") == point;
            return count(p.quotients) +
                   (below1 && digit != std::string_view::npos ? static_cast<std::int64_t>(digit - point - 1) : 0);
        }
        // A whole power is not cut; a fractional one goes through roots.
        if (IsWholeText(y)) return std::nullopt;
        return count(p.roots);
    }
    if (name == "Mid" && !op.list.empty()) {
        Decimal sum;
        for (const std::string_view item : op.list) {
            const std::optional<Decimal> x = Read(item);
            if (!x) return std::nullopt;
            sum = Plus(sum, *x);
        }
        return static_cast<std::int64_t>(QuotientPlaces(Text(sum), std::to_string(op.list.size()), p.quotients));
    }
    if (name == "GeometricProgrecySum" && op.list.size() == 3) {
        // (z q - b) / (q - 1) of the items b, z, q.
        const std::optional<Decimal> b = Read(op.list[0]), z = Read(op.list[1]), q = Read(op.list[2]);
        if (!b || !z || !q) return std::nullopt;
        Decimal one;
        one.magnitude.digits = nk::Natural{1};
        return static_cast<std::int64_t>(
            QuotientPlaces(Text(Minus(Times(*z, *q), *b)), Text(Minus(*q, one)), p.quotients));
    }
    return std::nullopt;
}

Bounded CutToPlaces(std::string r, const Bound& u, std::int64_t places) {
    if (FractionDigits(r) <= places) return {std::move(r), u};
    const std::size_t point = r.find('.');
    const std::size_t keep = point + 1 + static_cast<std::size_t>(places);
    // Either way the value lies within a unit of the last place kept while u stays within a
    // quarter of one there (tail + reach < 1, or the rise 1 - tail within reach).
    double tail = 0, weight = 0.1;
    for (std::size_t i = keep; i < r.size() && i < keep + 17; ++i, weight /= 10) tail += (r[i] - '0') * weight;
    const double reach = u.exact ? 0 : std::pow(10.0, std::min(0.0, u.log10 + static_cast<double>(places)));
    if (tail + reach >= 1 - 1e-12) {
        r = RoundedAt(std::move(r), places);
    } else {
        r.resize(keep);
        while (r.back() == '0') r.pop_back();
        if (r.back() == '.') r.pop_back();
        if (r == "-0") r = "0";
    }
    return {std::move(r), reach <= 0.25 ? Cut(places) : Sum(u, Cut(places))};
}

}  // namespace numcore::bound
