#pragma once
// Integer square roots in the limb kernel.

#include "numcore/kernel/Natural.h"

#include <functional>

namespace numcore::kernel {

// floor(sqrt(a)); step, when given, runs between the Newton steps (it may throw to give up).
Natural Sqrt(const Natural& a, const std::function<void()>& step = {});

}  // namespace numcore::kernel
