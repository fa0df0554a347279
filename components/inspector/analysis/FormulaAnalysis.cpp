#include "components/inspector/analysis/FormulaAnalysis.h"

#include <cstdint>

#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace inspector {

numcore::EquationCalc& FormulaAnalysis::Calc() {
    if (!calc_) calc_ = std::make_unique<numcore::EquationCalc>();
    return *calc_;
}

AnalysisResult FormulaAnalysis::Kept(std::unique_ptr<numcore::EquationCalc> result) {
    last_ = std::move(result);
    if (!last_) return {Outcome::NoResult, {}, Calc().ErrorsMessage()};
    return {Outcome::Result, last_->GetStrFormula(""), {}};
}

AnalysisResult FormulaAnalysis::Simplify(const std::string& formula, bool numeric) {
    if (formula.empty()) return {};
    Calc().LoadEquation(formula, false);
    Calc().UseSimplityByNumber(numeric);
    return Kept(Calc().Compacting());
}

AnalysisResult FormulaAnalysis::DeriveOrIntegrate(const std::string& formula, bool derivative,
                                                  const std::string& variable, const std::string& count) {
    if (formula.empty()) return {};
    Calc().LoadEquation(formula, false);
    const double value = platform::Val(count);
    if (!(value >= 1)) return {};
    std::int32_t n = 0;
    try {
        n = platform::ToInt32(value);
    } catch (const platform::RuntimeError&) {
        n = INT32_MAX;
    }
    // The evaluator's count is the order less one: CountDerive 0 is the first derivative.
    return Kept(derivative ? Calc().CalcDerivative(variable, n - 1) : Calc().CalcIntegral(variable, n - 1));
}

}  // namespace inspector
