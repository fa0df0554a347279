#pragma once
// Internal: ends an evaluation early with the message the caller will read (empty: keep the
// message already set, as a function's argument-count error does).
#include <string>

namespace numcore {

struct EvalStop {
    std::string message;
};

}  // namespace numcore
