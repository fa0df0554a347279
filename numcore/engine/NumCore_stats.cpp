// Statistics of a list of numbers: variance and standard deviation, excess and skewness,
// deviation sums, moments, the median and the mean of the reciprocals.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "numcore/engine/FormulaDoubles.h"
#include "numcore/engine/NumCore.h"

namespace numcore {

namespace f = formula;
using commonkit::StringList;
using formula::At;

namespace {

// The mean as the double path reads it. MidIn gives no number for an empty list (0 / 0) or an
// overflowing sum; the formula then fails as its own division would.
double MeanValue(const std::string& mean) {
    if (mean.find("NAN") != std::string::npos || mean.find("INF") != std::string::npos)
        throw platform::RuntimeError(platform::errOverflow);
    return f::Val(mean);
}

// Bottom-up merge sort: stable, and bounded whatever the comparison answers (an item that is no
// number may compare inconsistently).
template <class Less>
void MergeSort(std::vector<std::string>& v, Less less) {
    const std::size_t n = v.size();
    std::vector<std::string> out(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) out[k++] = less(v[j], v[i]) ? std::move(v[j++]) : std::move(v[i++]);
            while (i < mid) out[k++] = std::move(v[i++]);
            while (j < hi) out[k++] = std::move(v[j++]);
        }
        std::swap(v, out);
    }
}

// The long-product cuts (DelMoreMuch, DelMoreStep) raised for as long as it lives by guard
// places for a sum of `terms` cut products: the sum's cuts then cost less than a unit of the
// place the setting asks.
class SumOfCutsGuard {
public:
    SumOfCutsGuard(NumCore& e, std::size_t terms) : e_(e), much_(e.DelMoreMuch()), step_(e.DelMoreStep()) {
        const auto g = static_cast<std::int32_t>(std::ceil(std::log10(static_cast<double>(std::max<std::size_t>(terms, 1))))) + 1;
        if (much_ >= 0) e.DelMoreMuch(much_ + g);
        if (step_ >= 0) e.DelMoreStep(step_ + g);
    }
    ~SumOfCutsGuard() {
        e_.DelMoreMuch(much_);
        e_.DelMoreStep(step_);
    }
    SumOfCutsGuard(const SumOfCutsGuard&) = delete;
    SumOfCutsGuard& operator=(const SumOfCutsGuard&) = delete;

private:
    NumCore& e_;
    std::int32_t much_, step_;
};

// ---- double-double sums of the double paths ----
// RULED: the double paths of the variance family, excess, skewness and central moments take the
// deviations from a mean of their own (two passes), not n Σx² − (Σx)² with each square rounded
// through text, nor deviations from the 15-digit text of MidIn raised and rounded through text:
// those cancel to a residue (the population deviation of 63.3 alone came out 6.7E-7, a first
// central moment 7.1E-16, both 0). MidIn is still called for its failures.
// A mean taken in doubles and deviations from it lose the digits the deviations share with the
// mean, and a sum of squares less the squared sum cancels them away: the double paths carry the
// mean, the deviations and their power sums as unevaluated pairs hi + lo (about 32 digits) and
// round once at the end.

struct Pair {
    double hi = 0, lo = 0;
};

Pair Add(Pair a, Pair b) {
    const double s = a.hi + b.hi;
    const double v = s - a.hi;
    const double e = (a.hi - (s - v)) + (b.hi - v) + a.lo + b.lo;
    const double hi = s + e;
    return {hi, e - (hi - s)};
}

Pair Mul(Pair a, Pair b) {
    const double p = a.hi * b.hi;
    const double e = std::fma(a.hi, b.hi, -p) + (a.hi * b.lo + a.lo * b.hi);
    const double hi = p + e;
    return {hi, e - (hi - p)};
}

Pair Div(Pair a, double d) {
    const double q = a.hi / d;
    const double r = (std::fma(-q, d, a.hi) + a.lo) / d;
    const double hi = q + r;
    return {hi, r - (hi - q)};
}

Pair Neg(Pair a) { return {-a.hi, -a.lo}; }

Pair Div(Pair a, Pair b) {
    const double q = a.hi / b.hi;
    const Pair r = Add(a, Neg(Mul({q, 0}, b)));
    const double c = r.hi / b.hi;
    const double hi = q + c;
    return {hi, c - (hi - q)};
}

// base ^ k for a whole k from 0 to 64.
Pair PowerOf(Pair base, int k) {
    Pair r{1, 0};
    for (; k > 0; k >>= 1) {
        if (k & 1) r = Mul(r, base);
        base = Mul(base, base);
    }
    return r;
}

// The items read as the double paths read them, and their mean as a pair.
struct Deviations {
    std::vector<double> x;
    std::vector<double> lo;  // what the item's text has past its double (a typed 0.1's rest)
    Pair mean;

    explicit Deviations(const StringList& Num) {
        const std::size_t n = Num.Count();
        Pair sum;
        for (std::size_t i = 1; i <= n; ++i) {
            const std::string item = At(Num, i);
            x.push_back(f::Val(item));
            lo.push_back(static_cast<double>(f::Wide(item) - static_cast<long double>(x.back())));
            sum = Add(sum, {x.back(), lo.back()});
        }
        if (n > 0) mean = Div(sum, f::Count(n));
    }
    Pair Of(std::size_t i) const { return Add({x[i], lo[i]}, Neg(mean)); }
    // The sum of the deviations to the power k, whole k from 0 to 64.
    Pair PowerSum(int k) const {
        Pair s;
        for (std::size_t i = 0; i < x.size(); ++i) s = Add(s, PowerOf(Of(i), k));
        return s;
    }
    // What rounding may leave of a power sum whose true value is 0: its terms' size times a
    // margin far above the pairs' error and far below the doubles' own.
    double Noise(int k) const {
        double size = 0;
        for (double v : x) size += std::pow(std::fabs(v) + std::fabs(mean.hi), k);
        return size * 0x1p-90;
    }
};

// A power sum within its rounding noise is 0.
double Settled(Pair sum, double noise) { return std::fabs(sum.hi) <= noise ? 0.0 : sum.hi + sum.lo; }

}  // namespace

// ---- variance family ----

std::string NumCore::Variance(const StringList& Num, bool sample) {
    const std::size_t n = Num.Count();
    const std::string nt = f::CountText(n);
    if (FormulaExact()) {
        StringList W;
        for (std::size_t i = 1; i <= n; ++i) {
            W.Add(StepIn(At(Num, i), "2"));
            if (FormulaHalted()) return {};
        }
        std::string q;
        for (std::size_t i = 1; i <= W.Count(); ++i) q = SummIn(At(W, i), q);
        const std::string a = MuchIn(f::CountText(W.Count()), q);
        std::string t;
        for (std::size_t i = 1; i <= n; ++i) t = SummIn(At(Num, i), t);
        if (FormulaHalted()) return {};
        const std::string b = MinusIn(a, StepIn(t, "2"));
        return FxDiv(b, sample ? MuchIn(nt, MinusIn(nt, "1")) : MuchIn(nt, nt));
    }
    // Two passes: the mean, then the squared deviations from it.
    const Deviations d(Num);
    const double N = f::Count(n);
    const Pair q = d.PowerSum(2);
    return FormulaText(f::Quot(N * (q.hi + q.lo), sample ? N * (N - 1) : N * N));
}

std::string NumCore::DisperceInput(const StringList& Num) {
    return Formula([&] { return Variance(Num, true); });
}

std::string NumCore::DisperceGeneral(const StringList& Num) {
    return Formula([&] { return Variance(Num, false); });
}

std::string NumCore::Deviation(const StringList& Num, bool sample) {
    const std::string v = Variance(Num, sample);
    if (FormulaExact()) return FormulaHalted() ? std::string() : FxSqrt(v);
    return FormulaText(f::Sqrt(f::Val(v)));
}

std::string NumCore::StandartOut(const StringList& Num) {
    return Formula([&] { return Deviation(Num, true); });
}

std::string NumCore::StandartOutGeneral(const StringList& Num) {
    return Formula([&] { return Deviation(Num, false); });
}

// ---- shape of the distribution ----

std::string NumCore::ExcessDatas(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        if (FormulaExact()) {
            const std::string nt = f::CountText(n);
            const std::string r = FxDiv(MuchIn(StepIn(MinusIn(nt, "1"), "2"), "3"),
                                        MuchIn(MinusIn(nt, "2"), MinusIn(nt, "3")));
            const std::string q = FxDiv(MuchIn(nt, SummIn(nt, "1")),
                                        MuchIn(MuchIn(MinusIn(nt, "1"), MinusIn(nt, "2")), MinusIn(nt, "3")));
            const std::string m = MidIn(Num);
            const std::string s = StandartOut(Num);
            if (FormulaHalted()) return std::string();
            std::string S;
            for (std::size_t i = 1; i <= n; ++i) {
                S = SummIn(S, StepIn(FxDiv(MinusIn(At(Num, i), m), s), "4"));
                if (FormulaHalted()) return std::string();
            }
            return MinusIn(MuchIn(S, q), r);
        }
        const double N = f::Count(n);
        // The coefficients as pairs; the plain quotients report a count without a value.
        f::Quot(3 * (N - 1) * (N - 1), (N - 2) * (N - 3));
        f::Quot(N * (N + 1), (N - 1) * (N - 2) * (N - 3));
        const Pair r = Div(Pair{3 * (N - 1) * (N - 1), 0}, Pair{(N - 2) * (N - 3), 0});
        const Pair q = Div(Pair{N * (N + 1), 0}, Pair{(N - 1) * (N - 2) * (N - 3), 0});
        MeanValue(MidIn(Num));
        const double s = f::Val(StandartOut(Num));
        f::Quot(1, s);  // no spread: the deviations divided by it have no value
        // S = sum of (x - m)^4 / s^4 = M4 (N - 1)^2 / M2^2 with the power sums M2, M4.
        const Deviations d(Num);
        const Pair m2 = d.PowerSum(2);
        const Pair S = Div(Mul(Mul(d.PowerSum(4), {N - 1, 0}), {N - 1, 0}), Mul(m2, m2));
        const Pair e = Add(Mul(S, q), Neg(r));
        return FormulaText(e.hi + e.lo);
    });
}

std::string NumCore::AsimetryRasp(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        if (!TakesCount("AsimetryRasp", n)) return std::string();
        const std::string s = StandartOut(Num);
        if (FormulaExact()) {
            const std::string nt = f::CountText(n);
            const std::string c = FxDiv(nt, MuchIn(MinusIn(nt, "1"), MinusIn(nt, "2")));
            const std::string m = MidIn(Num);
            if (FormulaHalted()) return std::string();
            std::string S;
            for (std::size_t i = 1; i <= n; ++i) {
                S = SummIn(S, StepIn(FxDiv(MinusIn(At(Num, i), m), s), "3"));
                if (FormulaHalted()) return std::string();
            }
            return MuchIn(S, c);
        }
        const double N = f::Count(n);
        const double c = f::Quot(N, (N - 1) * (N - 2));
        MeanValue(MidIn(Num));
        f::Quot(1, f::Val(s));  // no spread: the deviations divided by it have no value
        // S = sum of (x - m)^3 / s^3 with s^2 = M2 / (N - 1).
        const Deviations d(Num);
        const Pair v = Div(d.PowerSum(2), N - 1);
        const double sd = std::sqrt(v.hi + v.lo);
        const double S = Settled(d.PowerSum(3), d.Noise(3));
        return FormulaText(f::Quot(f::Quot(f::Quot(S, sd), sd), sd) * c);
    });
}

// ---- deviation sums ----

std::string NumCore::MiddleOutToMid(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        if (FormulaExact()) {
            const std::string m = MidIn(Num);
            std::string S;
            for (std::size_t i = 1; i <= n; ++i) {
                S = SummIn(S, AbsIn(MinusIn(At(Num, i), m)));
                if (FormulaHalted()) return std::string();
            }
            return FxDiv(S, f::CountText(n));
        }
        MeanValue(MidIn(Num));  // its failures
        // The deviations from the mean of the items' texts, in long double.
        long double sum = 0;
        std::vector<long double> x;
        for (std::size_t i = 1; i <= n; ++i) {
            x.push_back(f::Wide(At(Num, i)));
            sum += x.back();
        }
        const long double m = n ? sum / static_cast<long double>(n) : 0;
        long double S = 0;
        for (const long double v : x) S += std::fabs(v - m);
        const double d = f::Quot(static_cast<double>(S), f::Count(n));
        return FormulaText(f::Narrow(S / static_cast<long double>(n), d));
    });
}

std::string NumCore::SummQuadroMiddle(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        if (FormulaExact()) {
            const std::string m = MidIn(Num);
            // RULED: with long products cut, the squares keep guard places beyond the cut, as
            // many as the sum of n cuts may cost, so that the sum keeps the places the cut asks
            // (six squares cut after 30 places left 28 of them right).
            const SumOfCutsGuard guard(*this, n);
            std::string S;
            for (std::size_t i = 1; i <= n; ++i) {
                S = SummIn(S, StepIn(MinusIn(At(Num, i), m), "2"));
                if (FormulaHalted()) return std::string();
            }
            return S;
        }
        const double m = MeanValue(MidIn(Num));
        double S = 0;
        // The deviations from the mean of the items' texts, in long double.
        long double wsum = 0;
        for (std::size_t i = 1; i <= n; ++i) wsum += f::Wide(At(Num, i));
        const long double wm = n ? wsum / static_cast<long double>(n) : 0;
        long double W = 0;
        for (std::size_t i = 1; i <= n; ++i) {
            const double d = f::Val(At(Num, i)) - m;
            S += d * d;
            const long double w = f::Wide(At(Num, i)) - wm;
            W += w * w;
        }
        return FormulaText(f::Narrow(W, f::Finite(S)));
    });
}

std::string NumCore::SummQuadro(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        if (FormulaExact()) {
            std::string S;
            for (std::size_t i = 1; i <= n; ++i) {
                S = SummIn(S, StepIn(At(Num, i), "2"));
                if (FormulaHalted()) return std::string();
            }
            return S;
        }
        double S = 0;
        long double W = 0;  // the squares of the items' texts in long double
        for (std::size_t i = 1; i <= n; ++i) {
            const double x = f::Val(At(Num, i));
            S += x * x;
            const long double w = f::Wide(At(Num, i));
            W += w * w;
        }
        return FormulaText(f::Narrow(W, f::Finite(S)));
    });
}

std::string NumCore::SummCubs(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        const bool exact = FormulaExact();
        struct FlagBack {
            bool& flag;
            ~FlagBack() { flag = false; }
        } back{iSumm};
        std::string sum = "0";
        double dsum = 0;
        long double wsum = 0;  // the cubes of the items' texts in long double
        for (std::size_t i = 1; i <= n; ++i) {
            if (exact) {
                const std::string cube = StepIn(At(Num, i), "3");
                iSumm = true;
                sum = SummIn(sum, cube);
                iSumm = false;
                if (FormulaHalted()) return std::string();
            } else {
                dsum += f::Power(f::Val(At(Num, i)), 3);
                const long double w = f::Wide(At(Num, i));
                wsum += w * w * w;
            }
            if (i % (exact ? 10 : 20) == 0) YieldNow();
            indexCalculateUp_ = static_cast<float>(std::trunc(static_cast<double>(i) / f::Count(n) * 1000));
        }
        return exact ? sum : FormulaText(f::Narrow(wsum, f::Finite(dsum)));
    });
}

// ---- moments ----

std::string NumCore::Moment(const StringList& Num, bool central) {
    const std::size_t n = Num.Count();
    const std::size_t data = n > 0 ? n - 1 : 0;
    const std::string k = At(Num, 1);
    const bool exact = FormulaExact();
    std::string mean;
    if (central) {
        StringList W;
        for (std::size_t i = 2; i <= n; ++i) W.Add(At(Num, i));
        mean = MidIn(W);
    }
    std::string S;
    double dS = 0;
    long double wS = 0;  // the powers of the items' texts in long double
    const double dk = f::Val(k);
    const double dm = central && !exact ? MeanValue(mean) : 0;
    if (!exact && central && dk == std::trunc(dk) && dk >= 0 && dk <= 64 && n > 1) {
        // Whole powers of the deviations: summed as pairs from a mean kept as a pair.
        StringList W;
        for (std::size_t i = 2; i <= n; ++i) W.Add(At(Num, i));
        const Deviations d(W);
        const int power = static_cast<int>(dk);
        for (std::size_t i = 0; i < d.x.size(); ++i) {
            f::Power(d.x[i] - dm, dk);  // its errors
            IndexCalculate(static_cast<float>(static_cast<double>(i + 2) * 1000 / f::Count(n)));
        }
        return FormulaText(f::Quot(Settled(d.PowerSum(power), d.Noise(power)), f::Count(data)));
    }
    for (std::size_t i = 2; i <= n; ++i) {
        const std::string x = At(Num, i);
        if (exact) {
            S = SummIn(StepIn(central ? MinusIn(x, mean) : x, k), S);
            if (FormulaHalted()) return {};
        } else {
            const double base = central ? f::Val(x) - dm : f::Strict(x);
            dS += f::Rounded(f::Power(base, dk), resultDigits_);
            if (!central) wS += std::pow(f::Wide(x), static_cast<long double>(dk));
        }
        IndexCalculate(static_cast<float>(static_cast<double>(i) * 1000 / f::Count(n)));
    }
    if (exact) return FxDiv(S, f::CountText(data));
    const double r = f::Quot(dS, f::Count(data));
    return FormulaText(central ? r : f::Narrow(wS / static_cast<long double>(data), r));
}

std::string NumCore::CentrePowMid(const StringList& Num) {
    return Formula([&] { return Moment(Num, true); });
}

std::string NumCore::PowMid(const StringList& Num) {
    return Formula([&] { return Moment(Num, false); });
}

// ---- median and the mean of the reciprocals ----

std::string NumCore::Median(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        std::vector<std::string> items;
        items.reserve(n);
        for (std::size_t i = 1; i <= n; ++i) items.push_back(At(Num, i));
        const bool exact = FormulaExact();
        if (exact) {
            MergeSort(items, [&](const std::string& a, const std::string& b) { return CompareIt(a, b) == MinToFirst; });
            if (FormulaHalted()) return std::string();
        } else {
            std::vector<std::pair<double, std::size_t>> keys;
            for (std::size_t i = 0; i < n; ++i) keys.emplace_back(f::Val(items[i]), i);
            std::stable_sort(keys.begin(), keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::string> sorted;
            for (const auto& k : keys) sorted.push_back(items[k.second]);
            items = std::move(sorted);
        }
        if (n % 2 == 1) return items[n / 2];  // as stored
        // An even count (an empty list too) takes the mean of the two middle items.
        const std::string a = n ? items[n / 2 - 1] : std::string();
        const std::string b = n ? items[n / 2] : std::string();
        if (exact) return FxDiv(SummIn(a, b), "2");
        FormulaText((f::Val(a) + f::Val(b)) / 2);  // its failures
        return FormulaText(static_cast<double>((f::Wide(a) + f::Wide(b)) / 2));
    });
}

// RULED: reciprocals that cancel have the mean 0: the steps h = n / S and 1 / h divided by zero
// there (midharm(61,-61)).
std::string NumCore::MiddleHarm(const StringList& Num) {
    return Formula([&] {
        const std::size_t n = Num.Count();
        if (FormulaExact()) {
            std::string S;
            for (std::size_t i = 1; i <= n; ++i) {
                S = SummIn(FxDiv("1", At(Num, i)), S);
                if (FormulaHalted()) return std::string();
            }
            if (n > 0 && S.find_first_of("123456789") == std::string::npos) return std::string("0");
            return FxDiv("1", FxDiv(f::CountText(n), S));
        }
        double S = 0;
        long double W = 0;  // the reciprocals of the items' texts in long double
        for (std::size_t i = 1; i <= n; ++i) {
            S += f::Quot(1, f::Val(At(Num, i)));
            W += 1 / f::Wide(At(Num, i));
        }
        if (n > 0 && S == 0) return FormulaText(f::Narrow(W / static_cast<long double>(n), 0.0));
        const double d = f::Quot(1, f::Quot(f::Count(n), S));
        return FormulaText(f::Narrow(W / static_cast<long double>(n), d));
    });
}

}  // namespace numcore
