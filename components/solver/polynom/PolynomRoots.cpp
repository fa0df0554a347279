#include "components/solver/polynom/PolynomRoots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "components/shared/NumberText.h"
#include "components/solver/app/RootText.h"
#include "numcore/bin256/Precision.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/poly/Polynom.h"
#include "platform/Conversions.h"

namespace solver {

namespace {

using numcore::NumCore;
using numcore::Polynom;
namespace bin256 = numcore::bin256;
namespace bound = numcore::bound;

constexpr const char* kX = "x";

// A root as shown, and the point that stands for it where it cuts the interval of the
// polynomial above: the shown root where it is exact, else the midpoint of its last bracket,
// which lies closer to the root than the shown places do. lo and hi are the bracket the root
// lies in; both empty where the point is the root itself.
struct Found {
    std::string shown, point;
    std::string lo = {}, hi = {};
};

long double LongOf(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// The exact arithmetic of the roots: values, roots, signs and order of number texts. The
// polynomial is evaluated exactly and a piece halved until the change of sign lies within a
// bracket narrower than the guard places: the root lies inside it, and its midpoint rounded to
// the engine's division places holds only right digits (a root the halvings meet, or a linear
// root that divides out, stays whole).
class Arithmetic {
public:
    explicit Arithmetic(NumCore& engine)
        : engine_(engine),
          places_(std::max<std::int32_t>(engine.DevExact(), 0)),
          work_(places_ + kGuardPlaces) {}

    bool Failed() const { return failed_; }

    std::string Value(const Polynom& p, const std::string& x) {
        std::string v = p.CalcFunction(kX, x);
        if (v.empty()) v = "0";
        return components::ToExtNum(components::ToPoint(v));
    }

    // The root of a·x + b = 0 with b = P(0) and a = P(1) − P(0).
    Found LinearRoot(const Polynom& p) {
        const std::string b = Value(p, "0");
        const std::string p1 = Value(p, "1");
        const std::string a = Checked(engine_.MinusIn(p1, b));
        const std::string q = NonEmpty(Checked(engine_.DevideIn(b, a, work_)));
        const bool whole = Same(Checked(engine_.MuchIn(q, a)), b);
        if (failed_) return {};
        const std::string x = NumCore::ASign(q);
        Found f = Confirmed(p, RootText(x, whole ? bound::Bound{} : bound::Cut(work_), places_), x);
        if (!whole && f.point == x) {
            const std::string unit = "0." + std::string(static_cast<std::size_t>(work_ - 1), '0') + "1";
            f.lo = Checked(engine_.MinusIn(x, unit));
            f.hi = Checked(engine_.SummIn(x, unit));
        }
        return f;
    }

    // The root in [a, b], where p has the value fa at a and the other sign at b.
    Found Bisect(const Polynom& p, std::string a, std::string b, std::string fa) {
        // Each halving narrows the bracket by half, so this many reach the guard places.
        const double start = bin256::Log10Of(NonEmpty(Checked(engine_.MinusIn(b, a))));
        const int most = static_cast<int>(std::ceil((start + work_) / std::log10(2.0))) + 4;
        const std::string narrow = "0." + std::string(static_cast<std::size_t>(work_ - 1), '0') + "1";
        for (int s = 0; s < most && !failed_; ++s) {
            const std::string width = NonEmpty(Checked(engine_.MinusIn(b, a)));
            if (ExactOrder(engine_, width, narrow) < 0) break;
            // A point near the middle with few digits: the bracket stays wider than its cut.
            const std::string m = bound::RoundedAt(Midpoint(a, b), work_ + 2);
            const std::string fm = Value(p, m);
            const int sign = Sign(fm);
            if (sign == 0) return {RootText(m, bound::Bound{}, places_), m};
            if (sign == Sign(fa)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        if (failed_) return {};
        const std::string width = NonEmpty(Checked(engine_.MinusIn(b, a)));
        const std::string m = Midpoint(a, b);
        Found f = Confirmed(p, RootText(m, bound::Bound::Below(bin256::Log10Of(width)), places_), m);
        if (f.point == m) {
            f.lo = a;
            f.hi = b;
        }
        return f;
    }

    // Whether p counts as 0 at a root c of its derivative dp: |p(c)| within what the bracket of
    // c leaves. Over the bracket p moves by less than its width times the larger |dp| at its ends
    // (dp is monotonic there).
    bool ZeroAtCritical(const Polynom& dp, const Found& c, const std::string& value) {
        const long double v = std::fabs(LongOf(value));
        if (v == 0) return true;
        long double bound = 0;
        if (!c.lo.empty()) {
            const long double width = std::fabs(LongOf(Checked(engine_.MinusIn(c.hi, c.lo))));
            const long double slope =
                std::max(std::fabs(LongOf(Value(dp, c.lo))), std::fabs(LongOf(Value(dp, c.hi))));
            bound += 2 * width * slope;
        }
        return v <= bound;
    }

    static int Sign(const std::string& v) {
        if (NumCore::DelNull(v).empty()) return 0;
        return v[0] == '-' ? -1 : 1;
    }

    // a < b.
    bool Less(const std::string& a, const std::string& b) { return ExactOrder(engine_, a, b) < 0; }

private:
    std::string Checked(std::string result) {
        if (engine_.LastStatus() != numcore::OperationStatus::Ok || engine_.Active() == "STOP") failed_ = true;
        return result;
    }
    // The shown root stands for itself where p is 0 there: a root the rounding made whole.
    Found Confirmed(const Polynom& p, const std::string& shownRoot, const std::string& point) {
        if (failed_) return {};
        if (Sign(Value(p, shownRoot)) == 0) return {shownRoot, shownRoot};
        return {shownRoot, point};
    }
    static std::string NonEmpty(std::string v) { return v.empty() ? "0" : v; }
    bool Same(const std::string& a, const std::string& b) {
        return ExactOrder(engine_, a, b) == 0;
    }
    std::string Midpoint(const std::string& lo, const std::string& hi) {
        const std::string sum = Checked(engine_.SummIn(hi, lo));
        if (NumCore::DelNull(sum).empty()) return "0";
        return NonEmpty(Checked(engine_.MuchIn("0.5", sum)));
    }

    NumCore& engine_;
    std::int32_t places_, work_;
    bool failed_ = false;
};

// The roots of p on [lo, hi], given the sorted roots of its derivative dp that lie inside it.
// Where p counts as 0 at such a root, that root is p's own (a double or triple root).
std::vector<Found> PieceRoots(const Polynom& p, const Polynom& dp, const std::string& lo, const std::string& hi,
                              const std::vector<Found>& critical, Arithmetic& arith) {
    std::vector<Found> at{{lo, lo}};
    at.insert(at.end(), critical.begin(), critical.end());
    at.push_back({hi, hi});
    std::vector<std::string> points, values;
    for (std::size_t i = 0; i < at.size(); ++i) {
        points.push_back(at[i].point);
        values.push_back(arith.Value(p, at[i].point));
        // p is 0 at the point itself: the point is the root.
        if (Arithmetic::Sign(values.back()) == 0) at[i] = {at[i].point, at[i].point};
        else if (i > 0 && i + 1 < at.size() && arith.ZeroAtCritical(dp, at[i], values.back()))
            values.back() = "0";
    }

    std::vector<Found> roots;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (Arithmetic::Sign(values[i]) == 0) {
            if (roots.empty() || roots.back().point != points[i]) roots.push_back({at[i].shown, at[i].point, at[i].lo, at[i].hi});
            continue;
        }
        if (i + 1 == points.size()) break;
        const int next = Arithmetic::Sign(values[i + 1]);
        if (next == 0 || next == Arithmetic::Sign(values[i])) continue;
        Found root = arith.Bisect(p, points[i], points[i + 1], values[i]);
        if (arith.Failed()) return roots;
        roots.push_back(std::move(root));
    }
    return roots;
}

// A power of x that a polynomial may hold: a whole number, 0 or more.
bool WholeDegree(const std::string& degree) {
    const double d = platform::Val(degree);
    return d >= 0 && std::floor(d) == d;
}

}  // namespace

int HalvingsOf(const std::string& text) {
    const double h = platform::RoundHalfEven(platform::Val(text));
    if (!(h >= 1)) return 1;
    return h > 32767 ? 32767 : static_cast<int>(h);
}

PolynomRootsResult PolynomRoots(const std::string& formula, const std::string& begin, const std::string& end,
                                int halvings, numcore::fnNumberType mode, NumCore& engine) {
    if (mode == numcore::Normal) {
        // RULED: the ordinary mode's roots are the exact road's, at guard places, shown with the
        // ordinary mode's 15 digits: halved in doubles, a sign the polynomial's roundings turned
        // put the close roots of (x-1)(x-1.000001) at 0.999999999632372 and 1.00000100016385, 15
        // digits of which 10 held. The halvings typed count no more; the bound decides.
        struct Places {
            NumCore& engine;
            std::int32_t dev;
            ~Places() { engine.DevExact(dev); }
        } places{engine, engine.DevExact()};
        engine.DevExact(std::max<std::int32_t>(places.dev, kOrdinaryRootPlaces));
        PolynomRootsResult exact = PolynomRoots(formula, begin, end, halvings, numcore::Extrem10, engine);
        // Each root is right to its last place shown, a whole one exact.
        for (std::string& root : exact.roots)
            root = bound::OrdinaryFromExact(root, bound::FractionDigits(root) > 0 ? bound::Cut(bound::FractionDigits(root))
                                                                                  : bound::Bound{});
        return exact;
    }
    PolynomRootsResult result;
    engine.Active("");
    // RULED: exact polynomial values and midpoints whatever the setting that cuts products
    // says: a cut value near a root would give a wrong sign.
    const ExactArithmetic exact(engine);
    const numcore::fnNumberType polyMode = numcore::Extrem10;
    std::vector<std::shared_ptr<Polynom>> chain;
    {
        auto p = std::make_shared<Polynom>();
        p->NumberType(polyMode);
        if (!p->LoadStrFormula(formula)) {
            result.status = PolynomStatus::NotPolynomial;
            return result;
        }
        for (int k = 1; k <= p->Count(); ++k)
            for (const auto& f : p->Item(k)->Factors())
                if (f->Variable() != kX || !WholeDegree(f->Degree())) {
                    result.status = PolynomStatus::NotPolynomial;
                    return result;
                }
        if (p->GetMaxDegree(kX) < 1) {
            result.status = PolynomStatus::Constant;
            return result;
        }
        chain.push_back(p);
    }
    while (chain.back()->GetMaxDegree(kX) > 1) {
        auto d = chain.back()->Derive(kX);
        d->NumberType(polyMode);
        chain.push_back(d);
    }

    Arithmetic arith(engine);
    std::string lo = begin, hi = end;
    lo = components::ToExtNum(components::ToPoint(lo));
    hi = components::ToExtNum(components::ToPoint(hi));
    if (lo.empty()) lo = "0";
    if (hi.empty()) hi = "0";
    if (arith.Less(hi, lo)) std::swap(lo, hi);

    // The linear end of the chain first, then each polynomial above it.
    std::vector<Found> roots;
    const Found linear = arith.LinearRoot(*chain.back());
    if (!arith.Failed() && !arith.Less(linear.point, lo) && !arith.Less(hi, linear.point)) roots.push_back(linear);
    for (std::size_t k = chain.size() - 1; k-- > 0;) {
        std::vector<Found> inside;
        for (const Found& r : roots)
            if (arith.Less(lo, r.point) && arith.Less(r.point, hi)) inside.push_back(r);
        std::sort(inside.begin(), inside.end(), [&](const Found& a, const Found& b) { return arith.Less(a.point, b.point); });
        roots = PieceRoots(*chain[k], *chain[k + 1], lo, hi, inside, arith);
    }
    if (arith.Failed()) {
        result.status = PolynomStatus::Stopped;
        return result;
    }
    for (Found& r : roots) result.roots.push_back(std::move(r.shown));
    return result;
}

}  // namespace solver
