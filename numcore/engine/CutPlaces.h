#pragma once
// The places the exact modes cut quotients, roots and logarithms after (the settings DevCount,
// RadCount and LogCount), and the one rule that hands them to an engine or an evaluator: every
// program gives its engines these settings through GiveCutPlaces, so a change of the rule is
// made here alone. The engines hand back the bound of each cut result (NumCore::LastBound,
// NumCoreBin::LastBound); nothing else derives the shown digits from these settings.
#include <cstdint>

namespace numcore {

struct CutPlaces {
    std::int32_t quotients = 0;   // DevCount: fraction digits of a quotient
    std::int32_t roots = 0;       // RadCount: of a root
    std::int32_t logarithms = 0;  // LogCount: of a logarithm
};

// Gives the places to the decimal engine (NumCore, or a link to it), the base-256 engine
// (NumCoreBin, whose operands then keep as many base-256 digits as a quotient: MaxDevConvFor)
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
}

}  // namespace numcore
