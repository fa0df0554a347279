#include "tallixp/dialogs/ScriptListFile.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/settings/SettingsStore.h"

namespace tallixp {

namespace {

std::string Key() { return numcore::ScriptList::KeyFromSettings(*platform::SettingsStore::Shared()); }

}  // namespace

std::vector<numcore::ScriptFunction> LoadScriptListFile() {
    const auto bytes = platform::ReadFileBytes(platform::FindReadable("fnc.lbf"));
    if (!bytes) return {};
    return numcore::ScriptList::ParseFile(*bytes, Key());
}

bool SaveScriptListFile(const std::vector<numcore::ScriptFunction>& entries) {
    const auto path = numcore::ScriptList::UserListPath();
    if (numcore::ScriptList::Save(path, entries, Key())) return true;
    platform::LogProblem("frmScripts", "the script list " + path.string() + " cannot be written");
    return false;
}

}  // namespace tallixp
