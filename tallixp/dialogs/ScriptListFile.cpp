/*
 * Loads and saves the script-function list and brings single script files into the scripts folder.
 * Loading and saving both ask Key() for the key at the moment of the call, so a list must be read
 * under the same key settings it was saved with.
 */
#include "tallixp/dialogs/ScriptListFile.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/settings/SettingsStore.h"

namespace tallixp {

namespace {

// The shared settings store must exist by now, as it is dereferenced here.
std::string Key() { return numcore::ScriptList::KeyFromSettings(*platform::SettingsStore::Shared()); }

}  // namespace

std::vector<numcore::ScriptFunction> LoadScriptListFile() {
    const auto bytes = platform::ReadFileBytes(platform::FindReadable("fnc.lbf"));
    // An unreadable list and an empty one look the same to the caller.
    if (!bytes) return {};
    return numcore::ScriptList::ParseFileRows(*bytes, Key());
}

bool SaveScriptListFile(const std::vector<numcore::ScriptFunction>& entries) {
    const auto path = numcore::ScriptList::UserListPath();
    if (numcore::ScriptList::Save(path, entries, Key())) return true;
    platform::LogProblem("frmScripts", "the script list " + path.string() + " cannot be written");
    return false;
}

ScriptCopy CopyIntoScripts(const std::filesystem::path& chosen, const std::filesystem::path& scriptsFolder) {
    namespace fs = std::filesystem;
    const fs::path target = scriptsFolder / chosen.filename();
    std::error_code ec;
    // Compares the files themselves, not the path texts. While the target does not exist this
    // gives false with an error code, and the copy goes on.
    if (fs::equivalent(chosen, target, ec)) return {ScriptCopy::Outcome::AlreadyThere, target};
    const auto bytes = platform::ReadFileBytes(chosen);
    if (!bytes) {
        platform::LogProblem("frmScripts", "the script " + chosen.string() + " cannot be read");
        return {ScriptCopy::Outcome::Failed, target};
    }
    if (fs::exists(target, ec)) {
        // A target that exists but cannot be read counts as another file, so it is kept.
        const auto there = platform::ReadFileBytes(target);
        if (there && *there == *bytes) return {ScriptCopy::Outcome::AlreadyThere, target};
        return {ScriptCopy::Outcome::OtherFileThere, target};
    }
    // The error code is not looked at: a folder that could not be made shows up as a failed write
    // below.
    fs::create_directories(scriptsFolder, ec);
    if (!platform::WriteFileAtomic(target, *bytes)) {
        platform::LogProblem("frmScripts", "the script " + chosen.string() + " cannot be copied to " + target.string());
        return {ScriptCopy::Outcome::Failed, target};
    }
    return {ScriptCopy::Outcome::Copied, target};
}

// Meant for the outcome Copied only: with AlreadyThere the target can be the chosen file itself. A
// failed removal is silent.
void RemoveCopy(const std::filesystem::path& copy) {
    std::error_code ec;
    std::filesystem::remove(copy, ec);
}

}  // namespace tallixp
