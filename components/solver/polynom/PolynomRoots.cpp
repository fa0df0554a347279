#include "components/solver/polynom/PolynomRoots.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "components/shared/NumberText.h"
#include "components/solver/app/DoubleText.h"
#include "numcore/poly/Polynom.h"
#include "platform/Conversions.h"

namespace solver {

namespace {

using numcore::NumCore;
using numcore::Polynom;

constexpr const char* kX = "x";

// The arithmetic of one mode: values, midpoints, signs and order of number texts.
class Arithmetic {
public:
    Arithmetic(numcore::fnNumberType mode, NumCore& engine) : exact_(mode != numcore::Normal), engine_(engine) {}

    bool Failed() const { return failed_; }

    std::string Value(const Polynom& p, const std::string& x) {
        std::string v = p.CalcFunction(kX, x);
        if (exact_ && v.empty()) v = "0";
        return components::ToExtNum(components::ToPoint(v));
    }

    std::string Midpoint(const std::string& lo, const std::string& hi) {
        if (!exact_) return DoubleText((platform::Val(lo) + platform::Val(hi)) * 0.5);
        const std::string sum = Checked(engine_.SummIn(hi, lo));
        if (NumCore::DelNull(sum).empty()) return "0";
        const std::string m = Checked(engine_.MuchIn("0.5", sum));
        return m.empty() ? "0" : m;
    }

    // The root of a·x + b = 0 with b = P(0) and a = P(1) − P(0).
    std::string LinearRoot(const Polynom& p) {
        const std::string b = Value(p, "0");
        const std::string p1 = Value(p, "1");
        if (!exact_) {
            const double a = platform::Val(p1) - platform::Val(b);
            std::string text = platform::FormatGeneral(-platform::Val(b) / a);
            return components::ToExtNum(components::ToPoint(text));
        }
        const std::string a = Checked(engine_.MinusIn(p1, b));
        const std::string q = Checked(engine_.DevideIn(b, a, engine_.DevExact()));
        return NumCore::ASign(q.empty() ? "0" : q);
    }

    static int Sign(const std::string& v) {
        if (NumCore::DelNull(v).empty()) return 0;
        return v[0] == '-' ? -1 : 1;
    }

    // a < b.
    bool Less(const std::string& a, const std::string& b) {
        if (!exact_) return platform::Val(a) < platform::Val(b);
        return engine_.CompareIt(a, b) == numcore::MinToFirst;
    }

private:
    std::string Checked(std::string result) {
        if (engine_.LastStatus() != numcore::OperationStatus::Ok || engine_.Active() == "STOP") failed_ = true;
        return result;
    }

    bool exact_;
    NumCore& engine_;
    bool failed_ = false;
};

// The roots of p on [lo, hi], given the sorted roots of its derivative that lie inside it.
std::vector<std::string> PieceRoots(const Polynom& p, const std::string& lo, const std::string& hi,
                                    const std::vector<std::string>& critical, int halvings, Arithmetic& arith) {
    std::vector<std::string> points{lo};
    points.insert(points.end(), critical.begin(), critical.end());
    points.push_back(hi);
    std::vector<std::string> values;
    for (const std::string& x : points) values.push_back(arith.Value(p, x));

    std::vector<std::string> roots;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (Arithmetic::Sign(values[i]) == 0) {
            if (roots.empty() || roots.back() != points[i]) roots.push_back(points[i]);
            continue;
        }
        if (i + 1 == points.size()) break;
        const int next = Arithmetic::Sign(values[i + 1]);
        if (next == 0 || next == Arithmetic::Sign(values[i])) continue;
        std::string a = points[i], b = points[i + 1], fa = values[i], m;
        for (int s = 0; s < halvings; ++s) {
            m = arith.Midpoint(a, b);
            if (arith.Failed()) return roots;
            const std::string fm = arith.Value(p, m);
            const int sign = Arithmetic::Sign(fm);
            if (sign == 0) break;
            if (sign == Arithmetic::Sign(fa)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        roots.push_back(m);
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
    PolynomRootsResult result;
    engine.Active("");
    const numcore::fnNumberType polyMode = mode == numcore::Normal ? numcore::Normal : numcore::Extrem10;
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

    Arithmetic arith(mode, engine);
    std::string lo = begin, hi = end;
    lo = components::ToExtNum(components::ToPoint(lo));
    hi = components::ToExtNum(components::ToPoint(hi));
    if (lo.empty()) lo = "0";
    if (hi.empty()) hi = "0";
    if (arith.Less(hi, lo)) std::swap(lo, hi);

    // The linear end of the chain first, then each polynomial above it.
    std::vector<std::string> roots;
    const std::string linear = arith.LinearRoot(*chain.back());
    if (!arith.Failed() && !arith.Less(linear, lo) && !arith.Less(hi, linear)) roots.push_back(linear);
    for (std::size_t k = chain.size() - 1; k-- > 0;) {
        std::vector<std::string> inside;
        for (const std::string& r : roots)
            if (arith.Less(lo, r) && arith.Less(r, hi)) inside.push_back(r);
        std::sort(inside.begin(), inside.end(), [&](const std::string& a, const std::string& b) { return arith.Less(a, b); });
        roots = PieceRoots(*chain[k], lo, hi, inside, halvings, arith);
    }
    if (arith.Failed()) {
        result.status = PolynomStatus::Stopped;
        return result;
    }
    result.roots = std::move(roots);
    return result;
}

}  // namespace solver
