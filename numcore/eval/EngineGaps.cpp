#include "numcore/eval/EngineGaps.h"

namespace numcore {

std::string StepIn(NumCore&, std::string, std::string, bool) { throw EngineGap("StepIn"); }

}  // namespace numcore
