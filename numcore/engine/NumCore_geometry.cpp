// Determinants of order 2 to 4 and distances between two points.
#include <vector>

#include "numcore/engine/FormulaDoubles.h"
#include "numcore/engine/NumCore.h"

namespace numcore {

namespace f = formula;
using commonkit::StringList;
using formula::At;

// ---- determinants ----

namespace {
// The determinant of an order x order matrix row after row, by its first row.
long double WideDeterminant(const std::vector<long double>& m, std::size_t order) {
    if (order == 1) return m[0];
    if (order == 2) return m[0] * m[3] - m[1] * m[2];
    long double d = 0;
    for (std::size_t j = 0; j < order; ++j) {
        std::vector<long double> minor;
        for (std::size_t r = 1; r < order; ++r)
            for (std::size_t c = 0; c < order; ++c)
                if (c != j) minor.push_back(m[r * order + c]);
        const long double term = m[j] * WideDeterminant(minor, order - 1);
        d += j % 2 == 0 ? term : -term;
    }
    return d;
}
}  // namespace

std::string NumCore::Determinant(const StringList& Num, std::size_t order) {
    const bool exact = FormulaExact();
    if (order == 2) {
        if (exact) return MinusIn(MuchIn(At(Num, 1), At(Num, 4)), MuchIn(At(Num, 2), At(Num, 3)));
        return FormulaText(static_cast<double>(f::Wide(At(Num, 1)) * f::Wide(At(Num, 4)) - f::Wide(At(Num, 2)) * f::Wide(At(Num, 3))));
    }
    // Expansion along the first row: minor j holds rows 2..order without column j, row after row.
    std::vector<StringList> minors(order);
    for (std::size_t j = 1; j <= order; ++j)
        for (std::size_t r = 2; r <= order; ++r)
            for (std::size_t c = 1; c <= order; ++c)
                if (c != j) minors[j - 1].Add(At(Num, (r - 1) * order + c));
    auto minor = [&](std::size_t j) {
        return order == 3 ? OpredilDouble(minors[j - 1]) : OpredilThird(minors[j - 1]);
    };
    if (exact) {
        std::vector<std::string> t;
        for (std::size_t j = 1; j <= order; ++j) {
            t.push_back(MuchIn(minor(j), At(Num, j)));
            if (FormulaHalted()) return {};
        }
        std::string d = SummIn(MinusIn(t[0], t[1]), t[2]);
        return order == 4 ? MinusIn(d, t[3]) : d;
    }
    // RULED: the double path in long double from the items' texts, the minors included: a
    // determinant of typed decimals that cancels kept their doubles' roundings
    // (continuantvol(9,-8.4,4.5,13,16.5,7.2,12,-20,5.8) was 3.89999999999964, the value 3.9).
    std::vector<long double> m;
    for (std::size_t i = 1; i <= order * order; ++i) m.push_back(f::Wide(At(Num, i)));
    for (std::size_t j = 1; j <= order; ++j) (void)f::Val(minor(j));  // their failures
    return FormulaText(static_cast<double>(WideDeterminant(m, order)));
}

std::string NumCore::OpredilForeth(const StringList& Num) {
    return Formula([&] { return TakesCount("OpredilForeth", Num.Count()) ? Determinant(Num, 4) : std::string(); });
}

std::string NumCore::OpredilThird(const StringList& Num) {
    return Formula([&] { return TakesCount("OpredilThird", Num.Count()) ? Determinant(Num, 3) : std::string(); });
}

std::string NumCore::OpredilDouble(const StringList& Num) {
    return Formula([&] { return TakesCount("OpredilDouble", Num.Count()) ? Determinant(Num, 2) : std::string(); });
}

// ---- distances ----

namespace {
// Item i less item i + 1, in long double from their texts: typed coordinates near each other
// cancel.
double Difference(const StringList& Num, std::size_t i) {
    const std::string a = At(Num, i), b = At(Num, i + 1);
    return f::Narrow(f::Wide(a) - f::Wide(b), f::Val(a) - f::Val(b));
}
}  // namespace

std::string NumCore::SquareLength(const StringList& Num) {
    return Formula([&] {
        if (!TakesCount("SquareLength", Num.Count())) return std::string();
        if (FormulaExact()) {
            const std::string d1 = MinusIn(At(Num, 1), At(Num, 2)), d2 = MinusIn(At(Num, 3), At(Num, 4));
            return FxSqrt(SummIn(StepIn(d1, "2"), StepIn(d2, "2")));
        }
        const double d1 = Difference(Num, 1), d2 = Difference(Num, 3);
        return FormulaText(f::Power(d1 * d1 + d2 * d2, 0.5));
    });
}

std::string NumCore::ThirdLength(const StringList& Num) {
    return Formula([&] {
        if (!TakesCount("ThirdLength", Num.Count())) return std::string();
        if (FormulaExact()) {
            const std::string d1 = MinusIn(At(Num, 1), At(Num, 2)), d2 = MinusIn(At(Num, 3), At(Num, 4)),
                              d3 = MinusIn(At(Num, 5), At(Num, 6));
            return FxSqrt(SummIn(SummIn(StepIn(d1, "2"), StepIn(d2, "2")), StepIn(d3, "2")));
        }
        const double d1 = Difference(Num, 1), d2 = Difference(Num, 3), d3 = Difference(Num, 5);
        return FormulaText(f::Power(d1 * d1 + d2 * d2 + d3 * d3, 0.5));
    });
}

std::string NumCore::NMerLength(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        if (!TakesCount("NMerLength", n)) return std::string();
        const bool exact = FormulaExact();
        StringList W;
        W.Resize(static_cast<long long>(n / 2));
        for (std::size_t j = 2; j <= n; j += 2) {
            const std::string a = At(Num, j - 1), b = At(Num, j);
            // The difference of the texts in long double: typed coordinates near each other cancel.
            W.Item(static_cast<long long>(j / 2),
                   exact ? MinusIn(a, b) : FormulaText(f::Narrow(f::Wide(a) - f::Wide(b), f::Val(a) - f::Val(b))));
        }
        for (std::size_t k = 1; k <= W.Count(); ++k) {
            const std::string d = At(W, k);
            W.Item(static_cast<long long>(k), exact ? StepIn(d, "2") : FormulaText(f::Val(d) * f::Val(d)));
            if (FormulaHalted()) return std::string();
        }
        if (exact) {
            std::string S;
            for (std::size_t k = 1; k <= W.Count(); ++k) S = SummIn(S, At(W, k));
            return FxSqrt(S);
        }
        double S = 0;
        for (std::size_t k = 1; k <= W.Count(); ++k) S += f::Val(At(W, k));
        return FormulaText(f::Power(S, 0.5));
    });
}

}  // namespace numcore
