#pragma once
// The script-function list as the main program's dialogs read and write it: read from the data
// folder (else the program folder's shipped list), written to the data folder.
#include <filesystem>
#include <vector>

#include "numcore/eval/ScriptList.h"

namespace tallixp {

std::vector<numcore::ScriptFunction> LoadScriptListFile();
bool SaveScriptListFile(const std::vector<numcore::ScriptFunction>& entries);

// A script file chosen for the list, as the scripts folder holds it: the list names it by its
// file name there.
struct ScriptCopy {
    enum class Outcome { AlreadyThere, Copied, OtherFileThere, Failed };
    Outcome outcome;
    std::filesystem::path target;  // the scripts folder's file of that name
};
// Copies the chosen file, unchanged, into the scripts folder under its own name, unless it is
// that folder's file or a file of the same bytes is there already. Another file of that name
// there is never overwritten (OtherFileThere); an unreadable file or folder gives Failed.
ScriptCopy CopyIntoScripts(const std::filesystem::path& chosen, const std::filesystem::path& scriptsFolder);
// Takes back a copy made by CopyIntoScripts.
void RemoveCopy(const std::filesystem::path& copy);

}  // namespace tallixp
