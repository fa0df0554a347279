#include "components/solver/closed/ClosedForm.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "components/shared/NumberText.h"
#include "components/solver/app/DoubleText.h"
#include "components/solver/app/RootText.h"
#include "numcore/bin256/Precision.h"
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

// Roots of the ordinary mode: one that overflowed the doubles (1e300 / 1e-300) is no number at
// all, and neither is shown nor stored.
FormSolution Finite(double x1) {
    if (!std::isfinite(x1)) return Solution(FormOutcome::NotFinite);
    return Solution(FormOutcome::Solved, DoubleText(x1));
}
FormSolution Finite(double x1, double x2) {
    if (!std::isfinite(x1) || !std::isfinite(x2)) return Solution(FormOutcome::NotFinite);
    return Solution(FormOutcome::Solved, DoubleText(x1), DoubleText(x2));
}

// Places a root of the exact mode shows: those of the setting, none where it is below 0.
std::int32_t ShownPlaces(std::int32_t places) { return std::max<std::int32_t>(places, 0); }

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Number text as the mode's arithmetic reads it whole: a sign, digits with at most one point
// and at least one digit, and an exponent ("1.5E-3", "1e2") as the formula line reads it; the
// exact mode writes an exponent out into plain digits before it computes. Anything else would be
// read as some other number (the ordinary reader stops at "--" and gives 0).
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

FormSolution Linear(numcore::fnNumberType mode, const FormInputs& in, NumCore& engine, const FormDigits& d) {
    if (mode == numcore::Normal) {
        const double a = platform::Val(in.A), b = platform::Val(in.B);
        if (a == 0) return Solution(FormOutcome::ZeroA);
        return Finite(-(b / a));
    }
    if (IsZeroText(in.A)) return Solution(FormOutcome::ZeroA);
    const std::int32_t work = ShownPlaces(d.Dev) + kGuardPlaces;
    std::string q = engine.DevideIn(in.B, in.A, work);
    if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
    if (q.empty()) q = "0";
    // The engine's bound of its quotient: none where it ended.
    return Solution(FormOutcome::Solved, RootText(NumCore::ASign(q), engine.LastBound(), ShownPlaces(d.Dev)));
}

// RULED: a negative discriminant gives the complex pair re ± im·i (-1 ± 2i for x^2 + 2x + 5),
// not "no roots"; re and im are shown as the mode shows a root.
FormSolution Pair(const std::string& re, const std::string& im) {
    const std::string shownRe = NumCore::DelNull(re).empty() ? std::string() : ZeroBeforePoint(re);
    const std::string i = im == "1" ? "i" : ZeroBeforePoint(im) + "i";
    FormSolution s;
    s.outcome = FormOutcome::ComplexPair;
    s.X1 = shownRe.empty() ? i : shownRe + " + " + i;
    s.X2 = shownRe.empty() ? "-" + i : shownRe + " - " + i;
    s.field = shownRe.empty() ? "±" + i : shownRe + " ± " + i;
    return s;
}

FormSolution Quadratic(numcore::fnNumberType mode, const FormInputs& in, NumCore& engine, const FormDigits& d) {
    if (mode == numcore::Normal) {
        const double a = platform::Val(in.A), b = platform::Val(in.B), c = platform::Val(in.C);
        if (a == 0) return Solution(FormOutcome::ZeroA);
        const double b2 = b * b, ac4 = 4 * a * c;
        if (!std::isfinite(b2) || !std::isfinite(ac4)) return Solution(FormOutcome::NotFinite);
        const double disc = platform::Val(DoubleText(b2)) - platform::Val(DoubleText(ac4));
        if (!std::isfinite(disc)) return Solution(FormOutcome::NotFinite);
        const std::string dText = DoubleText(disc);
        const double minusB = platform::Val(NumCore::ASign(in.B.empty() ? "0" : in.B));
        if (!dText.empty() && dText[0] == '-') {
            const double re = minusB / (2 * a), im = std::sqrt(-platform::Val(dText)) / std::fabs(2 * a);
            if (!std::isfinite(re) || !std::isfinite(im)) return Solution(FormOutcome::NotFinite);
            return Pair(DoubleText(re == 0 ? 0.0 : re), DoubleText(im));
        }
        const double s = std::sqrt(platform::Val(dText));
        return Finite((minusB + s) / (2 * a), (minusB - s) / (2 * a));
    }
    if (IsZeroText(in.A)) return Solution(FormOutcome::ZeroA);
    const std::string b2 = engine.StepIn(in.B, "2");
    if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
    const std::string ac = engine.MuchIn(in.A, in.C);
    if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
    const std::string ac4 = engine.MuchIn("4", ac);
    if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
    const std::string disc = engine.MinusIn(b2, ac4);
    if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
    const bool complex = !disc.empty() && disc[0] == '-';
    const std::string twoA = engine.MuchIn(in.A, "2");
    if (Failed(engine)) return Solution(FormOutcome::EngineFailed);

    // The discriminant is exact; its root is cut, and that cut reaches the roots divided by
    // |2A|: a small A takes as many more places of the root as it has leading zeros.
    const std::int32_t places = ShownPlaces(d.Dev), work = places + kGuardPlaces;
    const double lowA = -std::floor(bin256::Log10Of(twoA));
    const std::int32_t radPlaces = work + static_cast<std::int32_t>(std::max(0.0, lowA));
    std::string s = "0";
    bound::Bound us;
    if (!IsZeroText(disc)) {
        s = engine.RadicalIn(complex ? NumCore::AbsIn(disc) : disc, "2", radPlaces);
        if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
        us = engine.LastBound();
        if (s.empty()) s = "0";
    }
    const std::string n = NumCore::ASign(in.B);
    if (complex) {
        // -B / 2A exact to its cut; sqrt(-D) / |2A| with the root's cut carried.
        std::string re = engine.DevideIn(n.empty() ? "0" : n, twoA, work);
        if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
        if (re.empty()) re = "0";
        const std::string reText = RootText(re, engine.LastBound(), places);
        const std::string absTwoA = NumCore::AbsIn(twoA);
        std::string im = engine.DevideIn(s, absTwoA, work);
        if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
        if (im.empty()) im = "0";
        const std::string imText =
            RootText(im, bound::Quotient(s, us, absTwoA, bound::Bound{}, im, engine.LastBound()), places);
        return Pair(ShownRoot(reText, mode), ShownRoot(imText, mode));
    }
    std::string roots[2];
    for (int k = 0; k < 2; ++k) {
        std::string top = k == 0 ? engine.MinusIn(n, s) : engine.SummIn(n, s);
        if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
        if (top.empty()) top = "0";
        std::string q = engine.DevideIn(top, twoA, work);
        if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
        if (q.empty()) q = "0";
        // The quotient's own bound, the root's cut carried through it.
        roots[k] = RootText(q, bound::Quotient(top, us, twoA, bound::Bound{}, q, engine.LastBound()), places);
    }
    return Solution(FormOutcome::Solved, roots[0], roots[1]);
}

FormSolution Exponential(numcore::fnNumberType mode, const FormInputs& in, NumCore& engine, const FormDigits& d) {
    if (mode == numcore::Normal) {
        const double a = platform::Val(in.A), b = platform::Val(in.B);
        if (a <= 0 || b <= 0) return Solution(FormOutcome::NotPositive);
        if (a == 1) return Solution(FormOutcome::BaseOne);
        return Finite(std::log(b) / std::log(a));
    }
    if (IsZeroText(in.A) || IsZeroText(in.B) || !NumCore::SignIs(in.A) || !NumCore::SignIs(in.B))
        return Solution(FormOutcome::NotPositive);
    if (NumCore::DelNull(in.A) == "1") return Solution(FormOutcome::BaseOne);
    // The logarithm of B to the base A is the root itself: A^x = B. The engine's digits are
    // the true ones, cut after those asked for.
    const std::int32_t work = ShownPlaces(d.Log) + kGuardPlaces;
    const std::string x = engine.LogarifmIn(in.B, in.A, work);
    if (Failed(engine)) return Solution(FormOutcome::EngineFailed);
    return Solution(FormOutcome::Solved, RootText(x.empty() ? "0" : x, engine.LastBound(), ShownPlaces(d.Log)));
}

}  // namespace

FormKind FormKindOf(const std::string& closedFormKind) {
    if (closedFormKind == "LineX") return FormKind::Linear;
    if (closedFormKind == "ExpX") return FormKind::Exponential;
    return FormKind::Quadratic;
}

FormSolution SolveForm(FormKind kind, numcore::fnNumberType mode, const FormInputs& in, numcore::NumCore& engine,
                       const FormDigits& digits) {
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
    if (mode != numcore::Normal)
        for (std::string* c : {&plain.A, &plain.B, &plain.C}) *c = components::ToExtNum(*c);
    // RULED: the exact mode's roots come from exact products whatever the setting that cuts
    // products says; they are rounded once, to the places shown.
    std::optional<ExactArithmetic> exact;
    if (mode != numcore::Normal) exact.emplace(engine);
    switch (kind) {
        case FormKind::Linear: return Linear(mode, plain, engine, digits);
        case FormKind::Quadratic: return Quadratic(mode, plain, engine, digits);
        case FormKind::Exponential: return Exponential(mode, plain, engine, digits);
    }
    return {};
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
