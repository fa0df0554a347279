#pragma once
// Internal: ends an evaluation early with the message the caller will read (empty: keep the
// message already set, as a function's argument-count error does), and the place it is about.
#include <string>

namespace numcore {

struct EvalStop {
    std::string message;
    // What the message is about: the item that is no number, when known.
    std::string place;
};

}  // namespace numcore
