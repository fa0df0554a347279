#pragma once
// The root search of one equation f(x) = 0: a scan from Begin to Ends with the step StepSearch
// keeps every pair of neighbouring points between which f changes sign, then each pair is halved
// until |f| at the midpoint is within the tolerance IStep. f is evaluated as a double by the
// evaluator; in the exact modes the midpoints are exact number text made by the engine.
//
// The scan points are Begin + k·Step for k = 0 … ⌊(Ends − Begin)/Step + 1e-9⌋, then Ends itself
// when it is not the last of them. A point where f is exactly zero is a root of its own; a point
// where f cannot be evaluated opens no bracket; a bracket that does not converge within 50
// halvings (a pole) is skipped and the search goes on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "components/solver/model/Equations.h"
#include "components/solver/search/GraphicHistory.h"
#include "numcore/engine/NumCore.h"

namespace commonkit {
class TallixErrorsControl;
}
namespace numcore {
class EquationCalc;
}

namespace solver {

enum class SearchStatus {
    Done,          // the search ran to its end (with or without roots)
    NothingToDo,   // an empty text of the equation: nothing was searched
    StepZero,      // refused: the step reads as 0
    TooManyPoints, // refused: more than kMaxScanPoints scan points
    Stopped,       // a stop request ended it; the roots found before stay
    Refused,       // the formula cannot be read as written (RefusalText says why): nothing searched
};

inline constexpr double kMaxScanPoints = 1e7;
inline constexpr int kMaxHalvings = 50;

class RootSearch {
public:
    // engine: its Active word "STOP" asks the search to stop; it makes the exact midpoints and
    // the tolerance test. evaluator: evaluates the formula. brackets: emptied and refilled.
    RootSearch(numcore::NumCore& engine, numcore::EquationCalc& evaluator, GraphicHistory& brackets,
               commonkit::TallixErrorsControl* errors = nullptr);

    // 0 to 50 while scanning, 50 to 100 while halving the brackets; told only when it changes.
    std::function<void(int)> Progress;
    // Each root as it is found (it is also added to the equation's results, which the search
    // empties first).
    std::function<void(const std::string&)> RootFound;

    // Searches the equation in the given number mode. Normal works in doubles; Extrem10 makes
    // exact midpoints; Extrem256 does the same with the evaluator in its base-256 mode.
    SearchStatus Run(XResultSettings& equation, numcore::fnNumberType mode);
    // After a Refused run: the evaluator's message and the place it names (the function).
    const std::string& RefusalText() const { return refusal_; }
    const std::string& RefusalPlace() const { return refusalPlace_; }

    // The scan points of an interval as number texts, or the refusal.
    static SearchStatus ScanPoints(const std::string& begin, const std::string& ends, const std::string& step,
                                   std::vector<std::string>& points);

private:
    struct Value {
        bool valid = false;
        double f = 0;
    };
    Value Evaluate(const std::string& x);
    bool StopRequested() const;
    void Report(int percent);
    // The midpoint of a and b as number text; empty when the engine failed or was stopped.
    std::string Midpoint(const std::string& a, const std::string& b, numcore::fnNumberType mode);
    // |f| ≤ tolerance, compared by the engine on plain digits.
    bool WithinTolerance(double f, const std::string& tolerance);

    numcore::NumCore& engine_;
    numcore::EquationCalc& evaluator_;
    std::string refusal_, refusalPlace_;
    GraphicHistory& brackets_;
    commonkit::TallixErrorsControl* errors_;
    int lastPercent_ = -1;
    std::size_t evaluations_ = 0;
};

}  // namespace solver
