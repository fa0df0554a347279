#pragma once
// The example plug-in's one calculation: e approximated as (1 + 1/n)^n, in the ordinary mode
// (the power rounded to a whole number, 15 digits shown) or exactly (the power as typed, the
// division at the engine's division digits), both on the engine, progress reported by the
// division and the power.
#include <string>

#include "numcore/bound/Bound.h"
#include "numcore/engine/NumCore.h"

namespace sampleplug {

enum class Outcome {
    Result,     // text is the result
    BadPower,   // the power is no number, or 0 or -1, where (1 + 1/n)^n has no value
    Cancelled,  // stopped by the user
    Failed,     // the engine reported a failure
};

struct Calculation {
    Outcome outcome = Outcome::Failed;
    std::string text;
    numcore::bound::Bound bound;  // how far text may lie from (1 + 1/n)^n
};

// (1/n + 1)^n, n the power read as a number and rounded half to even: the exact road at guard
// places (the engine's own settings come back after), shown with the ordinary mode's 15 digits,
// or the fewer its bound leaves right.
Calculation OrdinaryE(numcore::NumCore& func, const std::string& power);
// The exact road: DevideIn("1", t) at DevExact, SummIn("1", q), StepIn(s, t), each flagged
// operation reporting progress; the first step that does not end Ok ends the road. The power is
// shown with the digits its bound leaves right.
Calculation ExactE(numcore::NumCore& func, const std::string& power);
// The road the engine's number type chooses.
Calculation CalculateE(numcore::NumCore& func, const std::string& power);

// The progress label of an engine progress value (0 to 1000): tenths of it and "%" ("45.3%").
std::string ProgressText(float progress);

}  // namespace sampleplug
