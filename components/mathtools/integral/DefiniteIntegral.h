#pragma once
// Definite integrals as right Riemann sums: over n = floor((end - begin) / step) points
// x_i = begin + i*step (i = 1..n), the result is step * sum f(x_i); in two variables
// step1 * step2 * sum_i sum_j f(x_i, y_j). The formula is evaluated by the program's evaluator.
//
// RULED: in the exact modes the points are exact decimals (begin + i*step from the limits' and
// the step's texts), each value is the exact evaluator's with its bound, and the sum times the
// step shows only the digits the values' bounds leave right, as the formula line does; points
// in doubles put wrong digits past the 16th into the sum. The ordinary mode's points stay
// doubles; their values, as the evaluator computed them, are summed by the engine exactly and
// the sum times the step is shown with the ordinary mode's 15 digits.
#include <functional>
#include <optional>
#include <string>

#include "components/mathtools/app/NumberTextOf.h"
#include "numcore/bound/Bound.h"

namespace numcore {
class EquationCalc;
class NumCore;
}  // namespace numcore

namespace mathtools {

// The point count of a range: floor((end - begin) / step), a hair of rounding allowed, 0 for an
// empty range; step must be > 0.
long long PointCount(double begin, double end, double step);

struct IntegralRange {
    std::string variable;
    double begin = 0;
    double end = 0;
    double step = 0;
    // The begin and the step as plain decimal text for the exact modes' points; empty: the
    // doubles' text.
    std::string beginText;
    std::string stepText;
};

struct IntegralHooks {
    // Percent of the outer range done (after each of its points).
    std::function<void(float percent)> progress;
    // Lets the window live; called after each outer point.
    std::function<void()> yield;
    // True ends the sum early (the window is closing); the result is then nothing.
    std::function<bool()> stopped;
};

// NoNumber: a point's value is no number (an unknown name stays as typed: "abc").
enum class IntegralStatus { Ok, BadStep, Refused, NoNumber, Stopped };

struct IntegralResult {
    IntegralStatus status = IntegralStatus::Ok;
    // The result's number text; with Refused the evaluator's error text (in-band or its
    // ErrorsMessage) for the point that failed.
    std::string text;
};

class DefiniteIntegral {
public:
    DefiniteIntegral(numcore::EquationCalc& evaluator, numcore::NumCore& sumEngine, bool exact)
        : evaluator_(evaluator), sumEngine_(sumEngine), exact_(exact) {}

    IntegralResult One(const std::string& formula, const IntegralRange& x, const IntegralHooks& hooks = {});
    IntegralResult Two(const std::string& formula, const IntegralRange& x, const IntegralRange& y,
                       const IntegralHooks& hooks = {});

private:
    // The sum on the road of the mode, and for the ordinary mode again on the exact road where
    // the first gave no text (its doubles' bound left fewer than 15 digits proven).
    IntegralResult OnRoads(const std::function<IntegralResult()>& sum);
    IntegralResult SumOne(const std::string& formula, const IntegralRange& x, const IntegralHooks& hooks);
    IntegralResult SumTwo(const std::string& formula, const IntegralRange& x, const IntegralRange& y,
                          const IntegralHooks& hooks);
    // Adds one value; false when it is no number the sum can take.
    bool Add(const std::string& value);
    // The i-th point of the range as number text.
    std::string Point(const IntegralRange& r, long long i);
    IntegralResult Refused(const std::string& value) const;
    // The exact sum times the factor's number text, shown as the mode shows a number; empty on
    // the ordinary mode's double road where its bound cannot prove 15 digits.
    std::string Result(const std::string& factor);

    numcore::EquationCalc& evaluator_;
    numcore::NumCore& sumEngine_;
    bool exact_;
    bool exactRoad_ = false;  // the pass in progress takes exact points and the exact evaluator's values
    std::string textSum_;
    numcore::bound::Bound sumBound_;
};

}  // namespace mathtools
