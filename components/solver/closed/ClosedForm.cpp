#include "components/solver/closed/ClosedForm.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "components/shared/NumberText.h"
#include "components/solver/app/DoubleText.h"
#include "components/solver/app/RootText.h"
#include "numcore/bin256/Precision.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"

namespace solver {

namespace {

using numcore::NumCore;
namespace bin256 = numcore::bin256;
namespace bound = numcore::bound;

bool Failed(const NumCore& engine) { return engine.LastStatus() != numcore::OperationStatus::Ok; }

// The engine writes zero as empty text.
bool IsZeroText(const std::string& x) { return NumCore::DelNull(x).empty(); }

FormSolution Solution(FormOutcome outcome, std::string x1 = {}, std::string x2 = {}) {
    return {outcome, std::move(x1), std::move(x2), {}};
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Number text as the mode's arithmetic reads it whole: a sign, digits with at most one point
// and at least one digit, and an exponent ("1.5E-3", "1e2") as the formula line reads it; the
// roots are computed on plain digits, the exponent written out. Anything else would be read as
// some other number (the ordinary reader stops at "--" and gives 0).
bool IsCoefficient(const std::string& t, numcore::fnNumberType mode) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || (mode == numcore::Normal && t[i] == '+'))) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (IsDigitChar(t[i])) digits = true;
        else if (t[i] == '.' && !point) point = true;
        else break;
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        const std::size_t first = i;
        while (i < t.size() && IsDigitChar(t[i])) ++i;
        if (i == first) return false;
    }
    return i == t.size();
}

// The first coefficient of the form that is no number, or empty.
std::string NotANumberField(FormKind kind, numcore::fnNumberType mode, const FormInputs& in) {
    if (!IsCoefficient(in.A, mode)) return "A";
    if (!IsCoefficient(in.B, mode)) return "B";
    if (kind == FormKind::Quadratic && !IsCoefficient(in.C, mode)) return "C";
    return {};
}

// A root as computed: the engine's text, past the places shown, and its bound.
struct Root {
    std::string value;
    bound::Bound bound;
};

// The roots of a form before they are shown: x1 (and x2) where solved, re and im of a complex
// pair.
struct Computed {
    FormOutcome outcome = FormOutcome::Solved;
    std::vector<Root> roots;
};

Computed Outcome(FormOutcome outcome) { return {outcome, {}}; }

Computed Linear(const FormInputs& in, NumCore& engine, std::int32_t places) {
    if (IsZeroText(in.A)) return Outcome(FormOutcome::ZeroA);
    std::string q = engine.DevideIn(in.B, in.A, places + kGuardPlaces);
    if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
    if (q.empty()) q = "0";
    // The engine's bound of its quotient: none where it ended.
    return {FormOutcome::Solved, {{NumCore::ASign(q), engine.LastBound()}}};
}

// RULED: a negative discriminant gives the complex pair re ± im·i (-1 ± 2i for x^2 + 2x + 5),
// not "no roots"; re and im are shown as the mode shows a root.
Computed Quadratic(const FormInputs& in, NumCore& engine, std::int32_t places) {
    if (IsZeroText(in.A)) return Outcome(FormOutcome::ZeroA);
    const std::string b2 = engine.StepIn(in.B, "2");
    if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
    const std::string ac = engine.MuchIn(in.A, in.C);
    if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
    const std::string ac4 = engine.MuchIn("4", ac);
    if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
    const std::string disc = engine.MinusIn(b2, ac4);
    if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
    const bool complex = !disc.empty() && disc[0] == '-';
    const std::string twoA = engine.MuchIn(in.A, "2");
    if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);

    // The discriminant is exact; its root is cut, and that cut reaches the roots divided by
    // |2A|: a small A takes as many more places of the root as it has leading zeros.
    const std::int32_t work = places + kGuardPlaces;
    const double lowA = -std::floor(bin256::Log10Of(twoA));
    const std::int32_t radPlaces = work + static_cast<std::int32_t>(std::max(0.0, lowA));
    std::string s = "0";
    bound::Bound us;
    if (!IsZeroText(disc)) {
        s = engine.RadicalIn(complex ? NumCore::AbsIn(disc) : disc, "2", radPlaces);
        if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
        us = engine.LastBound();
        if (s.empty()) s = "0";
    }
    const std::string n = NumCore::ASign(in.B);
    if (complex) {
        // -B / 2A exact to its cut; sqrt(-D) / |2A| with the root's cut carried.
        std::string re = engine.DevideIn(n.empty() ? "0" : n, twoA, work);
        if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
        if (re.empty()) re = "0";
        const bound::Bound ure = engine.LastBound();
        const std::string absTwoA = NumCore::AbsIn(twoA);
        std::string im = engine.DevideIn(s, absTwoA, work);
        if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
        if (im.empty()) im = "0";
        return {FormOutcome::ComplexPair,
                {{re, ure}, {im, bound::Quotient(s, us, absTwoA, bound::Bound{}, im, engine.LastBound())}}};
    }
    Computed c;
    for (int k = 0; k < 2; ++k) {
        std::string top = k == 0 ? engine.MinusIn(n, s) : engine.SummIn(n, s);
        if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
        if (top.empty()) top = "0";
        std::string q = engine.DevideIn(top, twoA, work);
        if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
        if (q.empty()) q = "0";
        // The quotient's own bound, the root's cut carried through it.
        c.roots.push_back({q, bound::Quotient(top, us, twoA, bound::Bound{}, q, engine.LastBound())});
    }
    return c;
}

Computed Exponential(const FormInputs& in, NumCore& engine, std::int32_t places) {
    if (IsZeroText(in.A) || IsZeroText(in.B) || !NumCore::SignIs(in.A) || !NumCore::SignIs(in.B))
        return Outcome(FormOutcome::NotPositive);
    if (NumCore::DelNull(in.A) == "1") return Outcome(FormOutcome::BaseOne);
    // The logarithm of B to the base A is the root itself: A^x = B. The engine's digits are
    // the true ones, cut after those asked for.
    const std::string x = engine.LogarifmIn(in.B, in.A, places + kGuardPlaces);
    if (Failed(engine)) return Outcome(FormOutcome::EngineFailed);
    return {FormOutcome::Solved, {{x.empty() ? "0" : x, engine.LastBound()}}};
}

Computed Compute(FormKind kind, const FormInputs& in, NumCore& engine, std::int32_t places) {
    switch (kind) {
        case FormKind::Linear: return Linear(in, engine, places);
        case FormKind::Quadratic: return Quadratic(in, engine, places);
        case FormKind::Exponential: return Exponential(in, engine, places);
    }
    return {};
}

// The roots as the mode shows them, the complex pair as "re ± im·i". The ordinary mode puts the
// +√D root first, the exact mode the −√D one; a root of the ordinary mode past the doubles is
// no number at all, and neither is shown nor stored.
FormSolution Shown(Computed c, numcore::fnNumberType mode, const std::function<std::string(const Root&)>& show) {
    if (c.outcome != FormOutcome::Solved && c.outcome != FormOutcome::ComplexPair) return Solution(c.outcome);
    if (mode == numcore::Normal && c.outcome == FormOutcome::Solved) std::reverse(c.roots.begin(), c.roots.end());
    std::vector<std::string> texts;
    for (const Root& r : c.roots) {
        texts.push_back(show(r));
        if (mode == numcore::Normal && !std::isfinite(platform::Val(texts.back()))) return Solution(FormOutcome::NotFinite);
    }
    if (c.outcome == FormOutcome::Solved) return Solution(FormOutcome::Solved, texts[0], texts.size() > 1 ? texts[1] : "");
    const std::string shownRe = NumCore::DelNull(texts[0]).empty() ? std::string() : ZeroBeforePoint(ShownRoot(texts[0], mode));
    const std::string im = ShownRoot(texts[1], mode);
    const std::string i = im == "1" ? "i" : ZeroBeforePoint(im) + "i";
    FormSolution s;
    s.outcome = FormOutcome::ComplexPair;
    s.X1 = shownRe.empty() ? i : shownRe + " + " + i;
    s.X2 = shownRe.empty() ? "-" + i : shownRe + " - " + i;
    s.field = shownRe.empty() ? "±" + i : shownRe + " ± " + i;
    return s;
}

// The ordinary mode's most places on the exact road: a root the bound of which leaves fewer than
// 15 digits there is shown with those it leaves.
constexpr std::int32_t kMostOrdinaryPlaces = 2400;

}  // namespace

FormKind FormKindOf(const std::string& closedFormKind) {
    if (closedFormKind == "LineX") return FormKind::Linear;
    if (closedFormKind == "ExpX") return FormKind::Exponential;
    return FormKind::Quadratic;
}

FormSolution SolveForm(FormKind kind, numcore::fnNumberType mode, const FormInputs& in, numcore::NumCore& engine) {
    engine.Active("");
    // RULED: the base-256 mode is told it solves nothing here, instead of a silent no-op or
    // roots cleared without a word.
    if (mode != numcore::Normal && mode != numcore::Extrem10) return Solution(FormOutcome::ModeNotSolved);
    if (std::string field = NotANumberField(kind, mode, in); !field.empty()) {
        FormSolution s = Solution(FormOutcome::NotANumber);
        s.field = std::move(field);
        return s;
    }
    FormInputs plain = in;
    for (std::string* c : {&plain.A, &plain.B, &plain.C}) {
        // A coefficient the ordinary mode cannot hold gives no root of it.
        if (mode == numcore::Normal && !c->empty() && !std::isfinite(platform::Val(*c)))
            return Solution(FormOutcome::NotFinite);
        if (!c->empty() && c->front() == '+') c->erase(0, 1);
        *c = components::ToExtNum(*c);
    }
    // RULED: the roots come from exact products whatever the setting that cuts products says;
    // they are rounded once, to the places shown.
    const ExactArithmetic exact(engine);
    // The places the engine was given (GiveCutPlaces): a quotient's for the linear and quadratic
    // roots, a logarithm's for the exponential one.
    const std::int32_t places = std::max<std::int32_t>(kind == FormKind::Exponential ? engine.LogrExact() : engine.DevExact(), 0);
    if (mode != numcore::Normal)
        return Shown(Compute(kind, plain, engine, places), mode,
                     [places](const Root& r) { return RootText(r.value, r.bound, places); });
    // RULED: the ordinary mode's roots are the exact road's, shown with the ordinary mode's 15
    // digits (bound::OrdinaryFromExact), its places doubled while their bound leaves fewer. In
    // doubles the small root of x^2 - 100000000x + 1 came out 0 (it is 1.00000000000000E-8), those
    // of x^2 - 2.0000001x + 1.0000001 1.00000009942156 and 1.00000000057844 (1.0000001 and 1),
    // and 1e300 x^2 + 1e300 x + 1 was refused as past the doubles, its roots being -1 and -1E-300.
    for (std::int32_t p = std::max(places, kOrdinaryRootPlaces);; p *= 2) {
        Computed c = Compute(kind, plain, engine, p);
        const bool proven = std::all_of(c.roots.begin(), c.roots.end(),
                                        [](const Root& r) { return bound::Leaves15(r.value, r.bound); });
        if (proven || p >= kMostOrdinaryPlaces)
            return Shown(std::move(c), mode, [](const Root& r) { return bound::OrdinaryFromExact(r.value, r.bound); });
    }
}

std::string ShownRoot(const std::string& root, numcore::fnNumberType mode) {
    if (mode == numcore::Normal || root.empty()) return root;
    const std::string shown = NumCore::DelNull(root);
    return shown.empty() ? "0" : shown;
}

std::string FormFormula(FormKind kind, const FormInputs& in) {
    auto b = [](const std::string& text) { return "(" + text + ")"; };
    switch (kind) {
        case FormKind::Linear: return b(in.A) + "*x+" + b(in.B);
        case FormKind::Quadratic: return b(in.A) + "*x^2+" + b(in.B) + "*x+" + b(in.C);
        case FormKind::Exponential: return b(in.A) + "^x-" + b(in.B);
    }
    return {};
}

std::shared_ptr<XResultSettings> FormEquation(FormKind kind, const FormInputs& in, const std::string& shownX1,
                                              const std::string& shownX2) {
    auto e = std::make_shared<XResultSettings>();
    if (!shownX1.empty() && shownX1 != "X1") {
        e->Add(std::make_shared<ResultList>(shownX1));
        e->Begin(shownX1);
    }
    if (!shownX2.empty() && shownX2 != "X2") {
        e->Add(std::make_shared<ResultList>(shownX2));
        e->Ends(shownX2);
    }
    e->IStep("0.00000001");
    e->StepSearch("0.2");
    e->TextFormula(FormFormula(kind, in));
    return e;
}

}  // namespace solver
