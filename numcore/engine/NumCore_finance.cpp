// Percent, rate, discount, yield and depreciation formulas.
#include <cmath>

#include "numcore/engine/FormulaDoubles.h"
#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace f = formula;
using commonkit::StringList;
using formula::At;

namespace {

double V(const StringList& Num, long long i) { return f::Val(Num.Item(i)); }

// A zero divisor of these members is a division by zero, a zero dividend too (0 / 0 is no
// number too large for a double).
double Quot(double a, double b) {
    if (b == 0) throw platform::RuntimeError(platform::errDivisionByZero);
    return f::Quot(a, b);
}

// Days of the year for the discount members when item 4 is empty. The figure is the one these
// members have always used; it is only read, never stored into the caller's list.
constexpr const char* kDefaultDays = "356";

std::string Days(const StringList& Num) {
    std::string d = Num.Item(4);
    return d.empty() ? kDefaultDays : d;
}

}  // namespace

std::string NumCore::InProcent(std::string Num) {
    return Formula([&] {
        ToPoint(Num);
        if (FormulaExact()) return MuchIn(Num, "100");
        return FormulaText(f::Val(Num) * 100);
    });
}

std::string NumCore::MultiProcent(std::string Num, std::string Prc) {
    return Formula([&] {
        ToPoint(Num);
        ToPoint(Prc);
        if (FormulaExact()) return FxDiv(MuchIn(Num, Prc), "100");
        return FormulaText(f::Val(Num) * f::Val(Prc) / 100);
    });
}

std::string NumCore::FactYearProc(std::string Nominal, std::string PerInYear) {
    // The arguments are read as given: a "," is not taken for a point here.
    return Formula([&] {
        if (FormulaExact()) {
            const std::string q = FxDiv(Nominal, PerInYear);
            return MinusIn(StepIn(SummIn(q, "1"), PerInYear), "1");
        }
        const double p = f::Val(PerInYear), q = Quot(f::Val(Nominal), p);
        // (1 + q)^p - 1 through expm1 and log1p: subtracting 1 from the power would cancel the
        // digits of a small rate. A base that is not positive keeps the power's own rules.
        if (q > -1) return FormulaText(f::Finite(std::expm1(p * std::log1p(q))));
        return FormulaText(f::Power(q + 1, p) - 1);
    });
}

std::string NumCore::CennaNomSkidk(const StringList& Num) {
    return Formula([&] {
        if (FormulaExact()) {
            const std::string a = At(Num, 1);
            return MinusIn(a, MuchIn(At(Num, 2), MuchIn(a, FxDiv(At(Num, 3), At(Num, 4)))));
        }
        const double a = V(Num, 1);
        return FormulaText(a - V(Num, 2) * (a * Quot(V(Num, 3), V(Num, 4))));
    });
}

std::string NumCore::CnNarForce(const StringList& Num) {
    return Formula([&] {
        if (FormulaExact()) {
            const std::string a = At(Num, 1), b = At(Num, 2), c = At(Num, 3), d = At(Num, 4), e = At(Num, 5),
                              fv = At(Num, 6);
            const std::string u = SummIn(MuchIn(MuchIn(FxDiv(c, fv), a), "100"), "100");
            const std::string v = SummIn(MuchIn(FxDiv(d, fv), b), "1");
            const std::string w = MuchIn(MuchIn(FxDiv(e, fv), a), "100");
            return MinusIn(FxDiv(u, v), w);
        }
        const double a = V(Num, 1), b = V(Num, 2), c = V(Num, 3), d = V(Num, 4), e = V(Num, 5), fv = V(Num, 6);
        const double u = Quot(c, fv) * a * 100 + 100;
        const double v = Quot(d, fv) * b + 1;
        const double w = Quot(e, fv) * a * 100;
        const double r = Quot(u, v) - w;
        // The same in long double from the texts: the price is a difference that cancels.
        const auto W = [&Num](long long i) { return f::Wide(At(Num, static_cast<std::size_t>(i))); };
        const long double wa = W(1), wf = W(6);
        const long double wu = W(3) / wf * wa * 100 + 100, wv = W(4) / wf * W(2) + 1, ww = W(5) / wf * wa * 100;
        return FormulaText(f::Narrow(wu / wv - ww, r));
    });
}

std::string NumCore::CennaNomKazn(std::string Skid, std::string DSM) {
    return Formula([&] {
        ToPoint(Skid);
        ToPoint(DSM);
        if (FormulaExact()) return MuchIn(MinusIn("1", FxDiv(MuchIn(Skid, DSM), "360")), "100");
        return FormulaText((1 - f::Val(Skid) * f::Val(DSM) / 360) * 100);
    });
}

std::string NumCore::ChangeShare(const StringList& Num, bool defaultDays) {
    const std::string a = At(Num, 1), b = At(Num, 2), c = At(Num, 3);
    const std::string d = defaultDays ? Days(Num) : At(Num, 4);
    if (FormulaExact()) return MuchIn(FxDiv(MinusIn(a, b), b), FxDiv(c, d));
    const double db = f::Val(b);
    const double v = Quot(f::Val(a) - db, db) * Quot(f::Val(c), f::Val(d));
    // RULED: in long double from the texts: a change of typed prices that cancels kept their
    // doubles' roundings (standdiscval(172.86,172.9,8) was right to 13 digits).
    const long double wb = f::Wide(b);
    return FormulaText(f::Narrow((f::Wide(a) - wb) / wb * (f::Wide(c) / f::Wide(d)), v));
}

std::string NumCore::NormSkid(const StringList& Num) {
    return Formula([&] { return ChangeShare(Num, true); });
}

std::string NumCore::ProcFullInvPpr(const StringList& Num) {
    return Formula([&] { return ChangeShare(Num, false); });
}

std::string NumCore::SummInCenn(const StringList& Num) {
    return Formula([&] {
        const std::string d = Days(Num);
        if (FormulaExact()) return FxDiv(At(Num, 1), MinusIn("1", MuchIn(FxDiv(At(Num, 3), d), At(Num, 2))));
        return FormulaText(Quot(V(Num, 1), 1 - Quot(V(Num, 3), f::Val(d)) * V(Num, 2)));
    });
}

std::string NumCore::CleanInVolumeTeach(const StringList& Num) {
    return Formula([&] {
        const long long n = static_cast<long long>(Num.Count());
        if (FormulaExact()) {
            std::string S;
            for (long long i = 2; i <= n; ++i) {
                const std::string x = At(Num, i);
                S = SummIn(S, FxDiv(x, StepIn(x, std::to_string(i - 1))));
                if (FormulaHalted()) return std::string();
            }
            return S;
        }
        double S = 0;
        for (long long i = 2; i <= n; ++i) {
            const double x = V(Num, i);
            S += Quot(x, f::Power(x, static_cast<double>(i - 1)));
        }
        return FormulaText(S);
    });
}

std::string NumCore::NomonProcStav(std::string Nominal, std::string PerInYear) {
    return Formula([&] {
        ToPoint(Nominal);
        ToPoint(PerInYear);
        const std::string k = PointLeft(PerInYear);  // the periods are whole: 12.7 counts 12
        if (FormulaExact()) return MuchIn(MinusIn(FxRoot(SummIn(Nominal, "1"), k), "1"), k);
        const double dk = f::Val(k), r = f::Val(Nominal), inverse = Quot(1, dk);
        // k ((1 + r)^(1/k) - 1) through expm1 and log1p, for the same reason.
        if (r > -1) return FormulaText(f::Finite(dk * std::expm1(inverse * std::log1p(r))));
        return FormulaText(dk * (f::Power(r + 1, inverse) - 1));
    });
}

std::string NumCore::DohodKazn(std::string Cena, std::string Time) {
    return Formula([&] {
        ToPoint(Cena);
        ToPoint(Time);
        if (FormulaExact()) return MuchIn(FxDiv(MinusIn("100", Cena), Cena), FxDiv("360", Time));
        const double c = f::Val(Cena);
        const double r = Quot(360, f::Val(Time)) * Quot(100 - c, c);
        // The same in long double from the texts: 100 less a price near it cancels.
        const long double wc = f::Wide(Cena);
        return FormulaText(f::Narrow(360 / f::Wide(Time) * ((100 - wc) / wc), r));
    });
}

std::string NumCore::DohodCenn(const StringList& Num) {
    // Both paths take the numerator A - (r + s).
    return Formula([&] {
        if (FormulaExact()) {
            const std::string a = At(Num, 1), b = At(Num, 2), c = At(Num, 3), d = At(Num, 4), e = At(Num, 5),
                              fv = At(Num, 6), g = At(Num, 7);
            const std::string A = SummIn(FxDiv(b, "100"), FxDiv(c, d));
            const std::string r = MuchIn(FxDiv(c, d), FxDiv(e, g));
            const std::string s = FxDiv(a, "100");
            const std::string numerator = MinusIn(A, SummIn(r, s));
            const std::string Q = FxDiv(numerator, SummIn(r, s));
            const std::string F = FxDiv(MuchIn(d, g), fv);
            return MuchIn(Q, F);
        }
        const double a = V(Num, 1), b = V(Num, 2), c = V(Num, 3), d = V(Num, 4), e = V(Num, 5), fv = V(Num, 6),
                     g = V(Num, 7);
        const double A = Quot(b, 100) + Quot(c, d);
        const double r = Quot(c, d) * Quot(e, g);
        const double s = Quot(a, 100);
        const double Q = Quot(A - (r + s), r + s);
        const double F = Quot(d * g, fv);
        // The same in long double from the texts, the doubles' quotients kept for their failures.
        long double w[8];
        for (std::size_t i = 1; i <= 7; ++i) w[i] = f::Wide(At(Num, i));
        const long double wA = w[2] / 100 + w[3] / w[4], wr = w[3] / w[4] * (w[5] / w[7]), ws = w[1] / 100;
        return FormulaText(f::Narrow((wA - (wr + ws)) / (wr + ws) * (w[4] * w[7] / w[6]), Q * F));
    });
}

std::string NumCore::YearAmortMatr(const StringList& Num) {
    return Formula([&] {
        if (FormulaExact()) {
            const std::string a = At(Num, 1), b = At(Num, 2), c = At(Num, 3), d = At(Num, 4);
            return FxDiv(MuchIn(MuchIn(MinusIn(a, b), SummIn(MinusIn(c, d), "1")), "2"), MuchIn(c, SummIn(c, "1")));
        }
        const double a = V(Num, 1), b = V(Num, 2), c = V(Num, 3), d = V(Num, 4);
        return FormulaText(Quot((a - b) * (c - d + 1) * 2, c * (c + 1)));
    });
}

}  // namespace numcore
