#pragma once
// The run-time error number a call raises, 0 when it raises none.
#include <utility>

#include "platform/RuntimeError.h"

template <class F>
int RuntimeErrorOf(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const platform::RuntimeError& e) {
        return e.Number();
    }
    return 0;
}
