#pragma once
// The symbolic analysis program's two commands on the evaluator's polynomial form: simplify a
// formula, and derive or integrate it n times by a variable. The evaluator is created on first
// use and keeps its default settings; the result of the last command is kept until the next.
#include <memory>
#include <string>

#include "numcore/eval/EquationCalc.h"

namespace inspector {

enum class Outcome {
    Nothing,   // an empty formula or a count below 1: nothing is done or shown
    NoResult,  // the formula has no polynomial form (brackets); why in Reason
    Result,
    Refused,   // the count is no number of at least 1: nothing is computed
};

struct AnalysisResult {
    Outcome outcome = Outcome::Nothing;
    std::string Text;    // the resulting formula
    std::string Reason;  // the evaluator's message when there is no result
    std::string Group;   // with NoResult: the formula's first bracket group ("sin(x)"), if any
};

// The first bracket group of a formula with the name before it ("sin(x)" of "sin(x)/x", "(x+1)"
// of "2*(x+1)"), up to its closing bracket or the end; empty without brackets.
std::string FirstBracketGroup(const std::string& formula);

// The evaluator's formula text as a person writes it: "+-" between terms as "-", no coefficient 1
// before a variable ("1*x^2+-2*x+1" gives "x^2-2*x+1").
std::string ReadableFormula(const std::string& formula);

class FormulaAnalysis {
public:
    // numeric: the simplification that also divides out the coefficients' common primes.
    AnalysisResult Simplify(const std::string& formula, bool numeric);
    // derivative (else integral) of order `count` (a number of at least 1, rounded half to even;
    // any other text is refused and the last result dropped).
    AnalysisResult DeriveOrIntegrate(const std::string& formula, bool derivative, const std::string& variable,
                                     const std::string& count);

    numcore::EquationCalc& Calc();

private:
    AnalysisResult Kept(std::unique_ptr<numcore::EquationCalc> result);
    static AnalysisResult WithGroup(AnalysisResult result, const std::string& formula);

    std::unique_ptr<numcore::EquationCalc> calc_;
    std::unique_ptr<numcore::EquationCalc> last_;
};

}  // namespace inspector
