// Probability terms, counts of arrangements and combinations, the Fisher transforms and a
// power series sum.
#include <algorithm>
#include <cmath>

#include "numcore/engine/FormulaDoubles.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

namespace numcore {

namespace f = formula;
using commonkit::StringList;
using formula::At;

// ---- arrangements and combinations with repetition ----

std::string NumCore::CountRazmMornAlso(std::string N, std::string& M) {
    return Formula([&] {
        ToPoint(N);
        ToPoint(M);
        if (FormulaExact()) {
            const std::string t = FactorialIn(MinusIn(SummIn(N, M), "1"));
            const std::string u = FactorialIn(M);
            const std::string v = FactorialIn(MinusIn(N, "1"));
            return FxDiv(t, MuchIn(u, v));
        }
        const double n = f::Val(N), m = f::Val(M);
        return FormulaText(f::Quot(Factor(m + n - 1), Factor(n - 1) * Factor(m)));
    });
}

std::string NumCore::CountRazmMorn(std::string N, std::string& M) {
    return Formula([&] {
        ToPoint(N);
        ToPoint(M);
        if (FormulaExact()) return FxDiv(FactorialIn(N), FactorialIn(MinusIn(N, M)));
        const double n = f::Val(N);
        return FormulaText(f::Quot(Factor(n), Factor(n - f::Val(M))));
    });
}

// ---- Poisson ----

std::string NumCore::Puasson(const StringList& Num) {
    return Formula([&] {
        const std::string mode = At(Num, 1), k = At(Num, 2), L = At(Num, 3);
        if (mode != "0" && mode != "1") return std::string();
        const double dL = f::Val(L);
        if (FormulaExact()) {
            const std::string negL = DelNull(L).empty() ? std::string("0") : ASign(DelNull(L));
            const std::string E = FxExp(negL);  // e^-L
            if (mode == "0") return FxDiv(MuchIn(StepIn(L, k), E), FactorialIn(k));
            // P(X <= K): L^i and i! grow by one exact product per term, so every term costs one
            // division; once past the peak a term that truncates to zero ends the sum.
            const double K = platform::RoundHalfEven(f::Val(k));
            std::string power = "1", factorial = "1", S;
            for (double i = 0; i <= K; ++i) {
                if (i > 0) {
                    power = MuchIn(power, L);
                    factorial = MuchIn(factorial, FormulaText(i));
                }
                const std::string term = FxDiv(MuchIn(power, E), factorial);
                S = SummIn(term, S);
                if (FormulaHalted()) return std::string();
                if (i > dL && DelNull(term).empty()) break;
            }
            return S;
        }
        const double E = f::Power(f::Val(expValue_), -dL);
        // RULED: e^-L, L^k and the sum in long double from the texts: the double of e raised to
        // -L put L times its rounding into the 15th digit (puasson(0,2,8.2)).
        const long double wL = f::Wide(L), wE = std::pow(f::Wide(expValue_), -wL);
        if (mode == "0") {
            const double d = f::Quot(f::Power(dL, f::Val(k)) * E, Factor(f::Val(k)));
            return FormulaText(f::Narrow(std::pow(wL, f::Wide(k)) * wE / static_cast<long double>(Factor(f::Val(k))), d));
        }
        // Each term from the one before (t(i) = t(i-1) L / i) keeps clear of the overflow of i!
        // and L^i that the terms themselves never reach.
        const double K = platform::RoundHalfEven(f::Val(k));
        double term = E, S = 0;
        long double wterm = wE, wS = 0;
        for (double i = 0; i <= K; ++i) {
            if (i > 0) {
                term = term * dL / i;
                wterm = wterm * wL / static_cast<long double>(i);
            }
            S += term;
            wS += wterm;
            if (i > dL && term == 0) break;
        }
        return FormulaText(f::Narrow(wS, S));
    });
}

// ---- counting quotients ----

std::string NumCore::NRaspComb(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        const std::string x1 = At(Num, 1);
        if (FormulaExact()) {
            std::string P = "1";
            for (std::size_t i = 2; i <= n; ++i) {
                P = MuchIn(P, CountCombinationIn(MinusIn(SummIn(x1, At(Num, i)), "1"), f::CountText(i - 1)));
                if (FormulaHalted()) return std::string();
            }
            return P;
        }
        double P = 1;
        for (std::size_t i = 2; i <= n; ++i)
            P = CountCombin(f::Val(x1) + f::Val(At(Num, i)) - 1, f::Count(i - 1)) * P;
        return FormulaText(P);
    });
}

// n! / prod (w_i * x_i!) over the items, n their count; w_i = i^x_i when weighted, else 1.
std::string NumCore::FactorialQuotient(const StringList& Num, bool weighted) {
    const std::size_t n = Num.Count();
    auto progress = [&](std::size_t i) { IndexCalculate(static_cast<float>(f::Count(i) * 1000 / f::Count(n))); };
    if (FormulaExact()) {
        const std::string F = FactorialIn(f::CountText(n));
        std::string P = "1";
        for (std::size_t i = 1; i <= n; ++i) {
            const std::string x = At(Num, i);
            if (weighted) {
                const std::string w = i == 1 ? std::string("1") : StepIn(f::CountText(i), x);
                P = MuchIn(P, MuchIn(w, FactorialIn(x)));
            } else {
                P = MuchIn(P, FactorialIn(x));
            }
            if (FormulaHalted()) return {};
            progress(i);
        }
        return FxDiv(F, P);
    }
    double P = 1;
    for (std::size_t i = 1; i <= n; ++i) {
        const double x = f::Val(At(Num, i));
        const double w = weighted && i != 1 ? f::Power(f::Count(i), x) : 1;
        P = P * (Factor(x) * w);
        progress(i);
    }
    return FormulaText(f::Quot(Factor(f::Count(n)), P));
}

std::string NumCore::NInput(const StringList& Num) {
    return Formula([&] { return FactorialQuotient(Num, false); });
}

std::string NumCore::PerestMuch(const StringList& Num) {
    return Formula([&] { return FactorialQuotient(Num, true); });
}

// ---- exponential distribution ----

// e^(-Lambda*Num), exactly (the sign of Num turned before the product) or in doubles.
std::string NumCore::DecayIn(const std::string& Num, const std::string& Lambda) {
    const std::string n = DelNull(Num);
    return FxExp(DelNull(MuchIn(Lambda, n.empty() ? std::string() : ASign(n))));
}

// RULED: e^(-lambda x) in long double from the texts: a double e raised to the product moved the
// value by that product times its rounding (dencityprob(5.9,3.41) was 6.23999871821827E-09
// where the value is 6.23999871821826866E-09).
long double NumCore::DecayWide(const std::string& Num, const std::string& Lambda) const {
    const double v = f::Power(f::Val(expValue_), f::Val(Lambda) * -f::Val(Num));
    const long double w = std::pow(f::WholeWide(expValue_), f::WholeWide(Lambda) * -f::WholeWide(Num));
    const double d = static_cast<double>(w);
    return std::isfinite(d) && (d != 0 || v == 0) ? w : v;
}

double NumCore::DecayValue(const std::string& Num, const std::string& Lambda) const {
    return static_cast<double>(DecayWide(Num, Lambda));
}

std::string NumCore::IntegralRasp(std::string Num, std::string Lambda) {
    return Formula([&] {
        ToPoint(Num);
        ToPoint(Lambda);
        if (FormulaExact()) return MinusIn("1", DecayIn(Num, Lambda));
        return FormulaText(static_cast<double>(1 - DecayWide(Num, Lambda)));
    });
}

std::string NumCore::PVerotn(std::string Num, std::string Lambda) {
    return Formula([&] {
        ToPoint(Num);
        ToPoint(Lambda);
        if (FormulaExact()) return MuchIn(Lambda, DecayIn(Num, Lambda));
        return FormulaText(static_cast<double>(f::WholeWide(Lambda) * DecayWide(Num, Lambda)));
    });
}

// ---- Fisher transforms ----

std::string NumCore::AFiser(std::string Num) {
    // tanh x = (e^2x - 1) / (e^2x + 1).
    return Formula([&] {
        ToPoint(Num);
        if (FormulaExact()) {
            const std::string t = FxExp(DelNull(MuchIn(Num, "2")));
            return FxDiv(MinusIn(t, "1"), SummIn(t, "1"));
        }
        // RULED: the library's tanh: the quotient of powers of e cancels near 0 (afiser(1E-10)
        // read 1.00000008284037E-10) and overflows far out.
        return FormulaText(std::tanh(f::Val(Num)));
    });
}

std::string NumCore::Fiser(std::string Num) {
    return Formula([&] {
        ToPoint(Num);
        if (FormulaExact()) {
            // RULED: the quotient keeps guard places beyond DevExact, as many as its leading
            // zeros and one more: the logarithm moves by its relative error, which a small
            // quotient cut after DevExact places makes larger than a unit there (-0.92 gave 28
            // right places of 30).
            const std::string top = SummIn(Num, "1"), bottom = MinusIn("1", Num);
            const double lq = bound::Log10Of(top) - bound::Log10Of(bottom);
            const auto guard = static_cast<std::int32_t>(std::isfinite(lq) ? std::max(0.0, std::ceil(-lq)) : 0.0) + 1;
            const std::string q = DevideIn(top, bottom, devExact_ + guard);
            return FxDiv(FxLn(q), "2");
        }
        // The quotient and its logarithm refuse what they refuse (1, -1, beyond); the value is the
        // library's atanh. RULED: ln((1 + x) / (1 - x)) / 2 cancels near 0 (fiser(1E-10) read
        // 1.00000008264037E-10).
        const double x = f::Val(Num);
        (void)f::Ln(f::Quot(x + 1, 1 - x));
        return FormulaText(std::atanh(x));
    });
}

// ---- hypergeometric ----

std::string NumCore::HyperGeoDest(const StringList& Num) {
    return Formula([&] {
        if (!TakesCount("HyperGeoDest", Num.Count())) return std::string();
        const std::string k = At(Num, 1), m = At(Num, 2), K = At(Num, 3), N = At(Num, 4);
        if (FormulaExact()) {
            const std::string p = CountCombinationIn(K, k);
            const std::string b = CountCombinationIn(MinusIn(N, K), MinusIn(m, k));
            return FxDiv(MuchIn(p, b), CountCombinationIn(N, m));
        }
        const double dk = f::Val(k), dm = f::Val(m), dK = f::Val(K), dN = f::Val(N);
        const double p = CountCombin(dK, dk);
        const double b = CountCombin(dN - dK, dm - dk);
        return FormulaText(f::Quot(p * b, CountCombin(dN, dm)));
    });
}

// ---- series ----

std::string NumCore::SeriesSumm(const StringList& Num) {
    // The terms are the items from 4 on, each raised to its own exponent: item 2, then one more
    // for every further item. Item 3 only takes part in the check of the list's length, so the
    // sum ends with the items whatever they hold.
    return Formula([&] {
        const std::size_t n = Num.Count();
        const std::string first = At(Num, 2);
        const std::string span = MinusIn(MinusIn(first, At(Num, 3)), "1");
        const std::string terms = std::to_string(static_cast<long long>(n) - 3);
        if (FormulaHalted() || CompareIt(span, terms) != ResultRight) return std::string();
        if (FormulaExact()) {
            std::string S;
            for (std::size_t j = 4; j <= n; ++j) {
                std::string e = SummIn(first, f::CountText(j - 4));
                S = SummIn(S, StepIn(At(Num, j), e.empty() ? std::string("0") : e));
                if (FormulaHalted()) return std::string();
            }
            return S;
        }
        const double e0 = f::Val(first);
        double S = 0;
        long double W = 0;  // the powers of the items' texts in long double
        for (std::size_t j = 4; j <= n; ++j) {
            const double p = e0 + f::Count(j - 4);
            S += f::Power(f::Val(At(Num, j)), p);
            W += std::pow(f::Wide(At(Num, j)), static_cast<long double>(p));
        }
        return FormulaText(f::Narrow(W, f::Finite(S)));
    });
}

}  // namespace numcore
