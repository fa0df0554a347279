#pragma once
// The one rule that hands the places the exact modes cut quotients, roots and logarithms after
// (the settings DevCount, RadCount and LogCount, bound::CutPlaces) to an engine or an evaluator:
// every program gives its engines these settings through GiveCutPlaces, so a change of the rule
// is made here alone. The engines hand back each cut result with its bound (NumCore::LastBound,
// NumCoreBin::LastBound); nothing else derives the shown digits from these settings.
#include "numcore/bound/Places.h"

namespace numcore {

using bound::CutPlaces;

// Gives the places to the decimal engine (NumCore, or a link to it), the base-256 engine
// (NumCoreBin, whose operands then keep as many base-256 digits as a quotient: MaxDevConvFor,
// and whose cut answers then keep the decimal places exact decimal gives them: DecimalPlaces)
// or the evaluator (EquationCalc).
template <class Engine>
void GiveCutPlaces(const CutPlaces& p, Engine& e) {
    e.RadExact(p.roots);
    if constexpr (requires { e.LogrExact(p.logarithms); })
        e.LogrExact(p.logarithms);
    else
        e.LogExact(p.logarithms);
    e.DevExact(p.quotients);
    if constexpr (requires { Engine::MaxDevConvFor(p.quotients); }) e.MaxDevConv(Engine::MaxDevConvFor(p.quotients));
    if constexpr (requires { e.DecimalPlaces(p); }) e.DecimalPlaces(p);
}

}  // namespace numcore
