// The file and saved-numbers built-ins of script expressions.
#include "numcore/script/ScriptCollections.h"
#include "platform/RuntimeError.h"

namespace numcore {

std::string ScriptCollections::CalcFileBuiltIn(BuiltInCall& call) {
    // Not built yet: a script that uses one fails at its line instead of computing a wrong value.
    throw platform::RuntimeError(platform::errInvalidArgument, "the built-in " + call.name + " is not available");
}

}  // namespace numcore
