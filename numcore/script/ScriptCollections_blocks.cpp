// Block statements: "/if" ... "\if", the one-line "if", "/while", "/for", "/switch" and "/rem".
#include "numcore/script/ScriptCollections.h"

namespace numcore {

bool ScriptCollections::CarryOutBlockStatement(ScriptRun&, const std::string&, const std::string&, LineOutcome&) {
    // No block statement is known yet: their lines fail the run as unknown expressions.
    return false;
}

}  // namespace numcore
