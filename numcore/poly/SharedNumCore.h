#pragma once
// The number engine that the polynomial classes share: their exact arithmetic (sums, products,
// powers, comparisons and divisions of coefficients and degrees) goes through it.
#include "numcore/engine/NumCore.h"

namespace numcore {

// The installed engine, or the library's own, created on first use with the process's settings.
NumCore& SharedNumCore();
// Installs an engine (not owned) in place of the library's own; null restores it. Gives the
// previous one (null when that was the library's own).
NumCore* SetSharedNumCore(NumCore* engine);

}  // namespace numcore
