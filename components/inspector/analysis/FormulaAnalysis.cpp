#include "components/inspector/analysis/FormulaAnalysis.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace inspector {

namespace {

// Digits with at most one "." and blanks after them: the whole text is the number Val reads.
bool NumberText(const std::string& t) {
    const std::size_t end = t.find_last_not_of(" \t") + 1;
    std::size_t digits = 0, points = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (t[i] >= '0' && t[i] <= '9') ++digits;
        else if (t[i] == '.' && points == 0) ++points;
        else if (!(i == 0 && t[i] == '+')) return false;
    }
    return digits > 0;
}

// A sign that separates two terms: not one of an exponent, a factor or a bracket's first item.
bool SeparatesTerms(const std::string& t, std::size_t at) {
    return at > 0 && std::string_view("^*/(").find(t[at - 1]) == std::string_view::npos;
}

}  // namespace

std::string ReadableFormula(const std::string& formula) {
    // "+-" between terms is "-"; a coefficient 1 of a term is not written.
    std::string t;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (formula.compare(i, 2, "+-") == 0 && SeparatesTerms(formula, i)) continue;
        t.push_back(formula[i]);
    }
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool termStart = i == 0 || ((t[i - 1] == '+' || t[i - 1] == '-') && (i == 1 || SeparatesTerms(t, i - 1)));
        const bool letter = i + 2 < t.size() && (std::isalpha(static_cast<unsigned char>(t[i + 2])) != 0);
        if (termStart && t.compare(i, 2, "1*") == 0 && letter) {
            ++i;  // the "1" and its "*" go
            continue;
        }
        out.push_back(t[i]);
    }
    return out;
}

std::string FirstBracketGroup(const std::string& formula) {
    const std::size_t open = formula.find('(');
    if (open == std::string::npos) return {};
    std::size_t begin = open;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(formula[begin - 1])) != 0 || formula[begin - 1] == '_'))
        --begin;
    std::size_t end = open, depth = 0;
    for (; end < formula.size(); ++end) {
        if (formula[end] == '(') ++depth;
        else if (formula[end] == ')' && --depth == 0) break;
    }
    return formula.substr(begin, std::min(end + 1, formula.size()) - begin);
}

numcore::EquationCalc& FormulaAnalysis::Calc() {
    if (!calc_) calc_ = std::make_unique<numcore::EquationCalc>();
    return *calc_;
}

AnalysisResult FormulaAnalysis::Kept(std::unique_ptr<numcore::EquationCalc> result) {
    last_ = std::move(result);
    if (!last_) return {Outcome::NoResult, {}, Calc().ErrorsMessage(), {}};
    // RULED: the result reads as written by hand ("2*x-2", "x^2-2*x+1"), not "2*x+-2" and
    // "1*x^2+-2*x+1": the same polynomial.
    return {Outcome::Result, ReadableFormula(last_->GetStrFormula("")), {}, {}};
}

AnalysisResult FormulaAnalysis::Simplify(const std::string& formula, bool numeric) {
    if (formula.empty()) return {};
    Calc().LoadEquation(formula, false);
    Calc().UseSimplityByNumber(numeric);
    return WithGroup(Kept(Calc().Compacting()), formula);
}

AnalysisResult FormulaAnalysis::WithGroup(AnalysisResult result, const std::string& formula) {
    if (result.outcome == Outcome::NoResult) result.Group = FirstBracketGroup(formula);
    return result;
}

AnalysisResult FormulaAnalysis::DeriveOrIntegrate(const std::string& formula, bool derivative,
                                                  const std::string& variable, const std::string& count) {
    if (formula.empty()) return {};
    // RULED: a count that is no number, or below 1, is refused and leaves no result: done
    // nothing, the window kept the result of the formula before (12x for a new x^3).
    const std::size_t first = count.find_first_not_of(" \t");
    const double value = platform::Val(count);
    if (first == std::string::npos || !NumberText(count.substr(first)) || !(value >= 1)) {
        last_.reset();
        return {Outcome::Refused, {}, {}, {}};
    }
    Calc().LoadEquation(formula, false);
    std::int32_t n = 0;
    try {
        n = platform::ToInt32(value);
    } catch (const platform::RuntimeError&) {
        n = INT32_MAX;
    }
    // The evaluator's count is the order less one: CountDerive 0 is the first derivative.
    return WithGroup(Kept(derivative ? Calc().CalcDerivative(variable, n - 1) : Calc().CalcIntegral(variable, n - 1)),
                     formula);
}

}  // namespace inspector
