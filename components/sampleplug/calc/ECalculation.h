#pragma once
// The example plug-in's one calculation: e approximated as (1 + 1/n)^n, in machine doubles
// (the power rounded to a whole number) or exactly on the engine (the power as typed, the
// division at the engine's division digits, progress reported by the division and the power).
#include <string>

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
};

// (1/n + 1)^n in doubles, n the power read as a number and rounded half to even.
Calculation OrdinaryE(const std::string& power);
// The exact road: DevideIn("1", t) at DevExact, SummIn("1", q), StepIn(s, t), each flagged
// operation reporting progress; the first step that does not end Ok ends the road. The power is
// shown with the digits its bound leaves right.
Calculation ExactE(numcore::NumCore& func, const std::string& power);
// The road the engine's number type chooses.
Calculation CalculateE(numcore::NumCore& func, const std::string& power);

// The progress label of an engine progress value (0 to 1000): tenths of it and "%" ("45.3%").
std::string ProgressText(float progress);

}  // namespace sampleplug
