#pragma once
// The harmonic mean of a set of numbers, n / (1/x1 + ... + 1/xn), for the programs that offer it
// by that name. The engine's MiddleHarm is the mean of the reciprocals, its reciprocal.
#include <string>

#include "commonkit/strings/StringList.h"

namespace numcore {
class NumCore;
}

namespace components {

// In the engine's NumberType: doubles in the ordinary mode, the engine's division at DevExact
// fraction digits in the exact modes. A zero value, an empty set or a stop request fails as the
// engine's members fail: the engine's status tells it, or its run-time error is thrown (the
// ordinary mode checks the set through MiddleHarm first). Empty text on any failure.
std::string HarmonicMean(numcore::NumCore& engine, const commonkit::StringList& values);

}  // namespace components
