#pragma once
// The script-function list as the main program's dialogs read and write it: read from the data
// folder (else the program folder's shipped list), written to the data folder.
#include <vector>

#include "numcore/eval/ScriptList.h"

namespace tallixp {

std::vector<numcore::ScriptFunction> LoadScriptListFile();
bool SaveScriptListFile(const std::vector<numcore::ScriptFunction>& entries);

}  // namespace tallixp
