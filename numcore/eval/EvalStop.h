#pragma once
// Internal: ends an evaluation early with the message the caller will read (empty: keep the
// message already set, as a function's argument-count error does), and the place it is about.
#include <exception>
#include <string>

#include "numcore/eval/EquationCalc.h"
#include "platform/RuntimeError.h"

namespace numcore {

struct EvalStop {
    std::string message;
    // What the message is about: the item that is no number, when known.
    std::string place = {};
};

// The message of a run-time failure: kFailed " (" number ": " words ")", or without the number
// for an error that carries none.
inline std::string FailedMessage(const std::exception& e) {
    // Appended piece by piece: a chain of + over a temporary string draws false overflow warnings.
    std::string text(evaltext::kFailed);
    text += " (";
    if (const auto* rt = dynamic_cast<const platform::RuntimeError*>(&e)) {
        text += std::to_string(rt->Number());
        text += ": ";
    }
    text += e.what();
    text += ')';
    return text;
}

}  // namespace numcore
