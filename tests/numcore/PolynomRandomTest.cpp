// Derivatives and integrals of random polynomials in x and y, written in varied forms (numbers
// and divisions among the factors, repeated factors, negative degrees), checked at sample points
// against the same operations done here in exact rational arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PolynomSupport.h"
#include "commonkit/strings/StringList.h"
#include "numcore/poly/PolynomArith.h"
#include "platform/Conversions.h"

namespace {

using Int = __int128;

Int Gcd(Int a, Int b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

struct Rational {
    Int n = 0, d = 1;
    Rational() = default;
    Rational(Int num, Int den = 1) : n(num), d(den) {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const Int g = Gcd(n, d);
        if (g > 1) {
            n /= g;
            d /= g;
        }
    }
    friend Rational operator+(Rational a, Rational b) { return {a.n * b.d + b.n * a.d, a.d * b.d}; }
    friend Rational operator*(Rational a, Rational b) { return {a.n * b.n, a.d * b.d}; }
    friend Rational operator/(Rational a, Rational b) { return {a.n * b.d, a.d * b.n}; }
    double Value() const { return static_cast<double>(n) / static_cast<double>(d); }
};

Rational Pow(Rational b, int e) {
    Rational r(1);
    if (e < 0) {
        b = Rational(1) / b;
        e = -e;
    }
    while (e-- > 0) r = r * b;
    return r;
}

// Degrees in x and y, and the coefficient.
using Monomials = std::map<std::pair<int, int>, Rational>;

struct Term {
    int c, i, j;  // c * x^i * y^j
};

// The exact operations by x (which = 0) or y (which = 1).
Monomials Derive(const Monomials& m, int which) {
    Monomials r;
    for (const auto& [k, c] : m) {
        const int n = which == 0 ? k.first : k.second;
        if (n == 0) continue;
        auto key = k;
        (which == 0 ? key.first : key.second) -= 1;
        r[key] = r[key] + c * Rational(n);
    }
    return r;
}

// False when a term reaches the degree -1.
bool Integrate(const Monomials& m, int which, Monomials& r) {
    r.clear();
    for (const auto& [k, c] : m) {
        const int n = which == 0 ? k.first : k.second;
        if (n == -1) return false;
        auto key = k;
        (which == 0 ? key.first : key.second) += 1;
        r[key] = r[key] + c / Rational(n + 1);
    }
    return true;
}

// The value at (x, y), and the sum of the terms' magnitudes (the scale of rounding errors).
std::pair<double, double> Evaluate(const Monomials& m, Rational x, Rational y) {
    Rational sum;
    double scale = 0;
    for (const auto& [k, c] : m) {
        const Rational t = c * Pow(x, k.first) * Pow(y, k.second);
        sum = sum + t;
        scale += std::fabs(t.Value());
    }
    return {sum.Value(), scale};
}

// One power written in one of several equivalent forms; "" for degree 0. `divided` is set when
// the text divides (it then begins with "/").
std::string PowerText(const std::string& v, int n, std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, 2);
    const int form = pick(rng);
    if (n == 0) return "";
    if (n == 1) return form == 0 ? "*" + v + "^1" : "*" + v;
    if (n > 1) {
        if (form == 0) return "*" + v + "^" + std::to_string(n);
        if (form == 1) return "*" + v + "*" + v + "^" + std::to_string(n - 1);  // repeated factor
        return "*" + v + "^" + std::to_string(n + 1) + "/" + v;                // a quotient
    }
    // Negative degrees.
    if (form == 0) return "*" + v + "^" + std::to_string(n);
    if (form == 1) return n == -1 ? "/" + v : "/" + v + "^" + std::to_string(-n);
    return "/" + v + "^" + std::to_string(-n + 1) + "*" + v;
}

std::string TermText(const Term& t, bool first, std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, 3);
    const int a = t.c < 0 ? -t.c : t.c;
    std::string s;
    if (t.c < 0) {
        s = first ? "-" : (pick(rng) % 2 ? "-" : "+-");  // a sign, or a joined negative number
    } else if (!first) {
        s = "+";
    }
    std::vector<std::string> parts = {PowerText("x", t.i, rng), PowerText("y", t.j, rng)};
    // A number among the factors: k*a, with /k somewhere after it.
    const int k = 2 + pick(rng) % 3;
    const int form = pick(rng);
    if (form == 0) parts.push_back("/" + std::to_string(k));
    std::shuffle(parts.begin(), parts.end(), rng);
    std::string coefficient = form == 0 ? std::to_string(a * k) : form == 1 ? "2*" + std::to_string(a) + "/2"
                                                                            : std::to_string(a);
    s += coefficient;
    for (const auto& p : parts) s += p;
    return s;
}

class PolynomRandom : public polytest::PolyFixture {
protected:
    // The formula's value at each sample point against the exact one.
    void ExpectValues(const std::string& formula, const Monomials& exact, const std::string& what) {
        auto calc = MakeCalc();
        calc->LoadEquation(formula);
        const std::pair<Rational, Rational> points[] = {
            {Rational(3, 2), Rational(-5, 4)}, {Rational(-3, 4), Rational(1, 2)}, {Rational(9, 4), Rational(3)}};
        for (const auto& [x, y] : points) {
            commonkit::StringList names, values;
            names.Add("x");
            names.Add("y");
            values.Add(numcore::polyarith::DoubleText(x.Value()));
            values.Add(numcore::polyarith::DoubleText(y.Value()));
            const std::string got = calc->CalcMultiEquation(names, values);
            const auto [value, scale] = Evaluate(exact, x, y);
            const double result = formula.empty() ? 0 : platform::Val(got);
            EXPECT_NEAR(result, value, 1e-11 * std::max(1.0, scale))
                << what << ": " << formula << " at (" << x.Value() << ", " << y.Value() << ") gave " << got;
        }
    }
};

TEST_F(PolynomRandom, DerivativesAndIntegralsOfTwentyPolynomials) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> terms(1, 5), coef(-9, 9), degree(-3, 3);
    int integralsRefused = 0;
    for (int round = 0; round < 20; ++round) {
        std::vector<Term> poly;
        const int n = terms(rng);
        for (int t = 0; t < n; ++t) {
            int c = 0;
            while (c == 0) c = coef(rng);
            poly.push_back({c, degree(rng), degree(rng)});
        }
        // Mostly no x^-1, so that the integral by x exists.
        if (round % 4 != 3)
            for (auto& t : poly)
                if (t.i == -1) t.i = -2;
        std::string formula;
        Monomials exact;
        for (std::size_t t = 0; t < poly.size(); ++t) {
            formula += TermText(poly[t], t == 0, rng);
            auto& slot = exact[{poly[t].i, poly[t].j}];
            slot = slot + Rational(poly[t].c);
        }
        SCOPED_TRACE(formula);
        // The polynomial itself reads back to the same values.
        auto p = Load(formula);
        ExpectValues(p->GetStrFormula(), exact, "as loaded");

        // Through the evaluator: d/dx, d2/dy2, the integral by x once and twice.
        auto calc = MakeCalc();
        calc->LoadEquation(formula);
        auto dx = calc->CalcDerivative("x");
        ASSERT_TRUE(dx);
        ExpectValues(dx->GetStrFormula(""), Derive(exact, 0), "d/dx");
        auto dyy = calc->CalcDerivative("y", 1);
        ASSERT_TRUE(dyy);
        ExpectValues(dyy->GetStrFormula(""), Derive(Derive(exact, 1), 1), "d2/dy2");
        // The polynomial's own Derive agrees.
        ExpectValues(p->Derive("x")->GetStrFormula(), Derive(exact, 0), "Derive x");

        for (int count = 0; count < 2; ++count) {
            Monomials once, twice;
            bool exists = Integrate(exact, 0, once);
            if (exists && count == 1) exists = Integrate(once, 0, twice);
            auto r = calc->CalcIntegral("x", count);
            EXPECT_EQ(static_cast<bool>(r), exists) << "integral x" << count + 1;
            if (!exists) {
                ++integralsRefused;
                continue;
            }
            ASSERT_TRUE(r);
            ExpectValues(r->GetStrFormula(""), count == 0 ? once : twice, "integral dx");
        }
        // Simplified, the values stay.
        auto s = calc->Compacting();
        ASSERT_TRUE(s);
        ExpectValues(s->GetStrFormula(""), exact, "Compacting");
    }
    // Both outcomes of the integral were met.
    EXPECT_GT(integralsRefused, 0);
}

}  // namespace
