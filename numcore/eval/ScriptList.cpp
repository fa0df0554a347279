/*
 * Turns the enciphered script list into entries and back, and keeps a cached copy in step with the
 * file. Reading runs from PlainOf through ParseRows to the folder filter, and ParseFile then drops
 * the rows without a function name. Lookups go through Entries, which has Refresh compare the
 * file's state with the remembered one before the cache is used. One list per process sits in a
 * slot behind a mutex; the mutex covers the slot, not the work done on the list handed out.
 */
#include "numcore/eval/ScriptList.h"

#include <mutex>
#include <optional>

#include "commonkit/cipher/ScriptListKey.h"
#include "commonkit/cipher/clsBlowfish.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/settings/SettingsStore.h"

namespace numcore {

namespace {

// Must equal the length of kHeader, or PlainOf would turn away every file that ComposeFile writes.
constexpr std::size_t kHeaderSize = 4;
constexpr std::string_view kHeader = "NCLB";

// A function's static is built on first call, so the list can be asked for even while other
// globals are being initialised.
std::mutex& SharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<ScriptList>& SharedSlot() {
    static std::shared_ptr<ScriptList> list;
    return list;
}

}  // namespace

ScriptList::ScriptList(std::filesystem::path path, std::string key) : path_(std::move(path)), key_(std::move(key)) {}

// The path stays empty until the first Refresh calls locate, so Path tells nothing before then.
ScriptList::ScriptList(std::function<std::filesystem::path()> locate, std::string key)
    : locate_(std::move(locate)), key_(std::move(key)) {}

// "a.x;Main;z" gives file "a.x" and name "Main", and "b.x" gives an empty name. Blank lines and
// ";Main" have no file and are dropped.
std::vector<ScriptFunction> ScriptList::ParseRows(std::string_view plain) {
    std::vector<ScriptFunction> out;
    std::size_t at = 0;
    while (at < plain.size()) {
        std::size_t end = plain.find("\r\n", at);
        if (end == std::string_view::npos) end = plain.size();
        const std::string_view line = plain.substr(at, end - at);
        const std::size_t semi = line.find(';');
        std::string_view name = semi == std::string_view::npos ? std::string_view() : line.substr(semi + 1);
        // A third field, if any, is not part of the name.
        name = name.substr(0, name.find(';'));
        // Without a semicolon semi is npos, and substr then takes the whole line.
        const std::string_view file = line.substr(0, semi);
        if (!file.empty()) out.push_back({std::string(file), std::string(name)});
        // After the last line this lies past the end of the text, which ends the loop.
        at = end + 2;
    }
    return out;
}

std::vector<ScriptFunction> ScriptList::ParsePlain(std::string_view plain) {
    std::vector<ScriptFunction> out = ParseRows(plain);
    std::erase_if(out, [](const ScriptFunction& e) { return e.Name.empty(); });
    return out;
}

namespace {

std::optional<std::string> PlainOf(std::string_view bytes, std::string_view key) {
    if (bytes.size() <= kHeaderSize || bytes.substr(0, kHeaderSize) != kHeader) return std::nullopt;
    commonkit::clsBlowfish cipher;
    return cipher.DecryptString(bytes.substr(kHeaderSize), key, false);
}

// Each dropped entry is logged, so a script missing from the list can be traced.
void DropFolderEntries(std::vector<ScriptFunction>& entries) {
    std::erase_if(entries, [](const ScriptFunction& e) {
        if (ScriptList::IsBareFileName(e.File)) return false;
        platform::LogProblem("EquationCalc", "script list entry " + e.File + " names a folder; skipped");
        return true;
    });
}

}  // namespace

std::vector<ScriptFunction> ScriptList::ParseFile(std::string_view bytes, std::string_view key) {
    std::vector<ScriptFunction> out = ParseFileRows(bytes, key);
    std::erase_if(out, [](const ScriptFunction& e) { return e.Name.empty(); });
    return out;
}

// The folder filter runs here, on file contents, while ParseRows and ParsePlain let such entries
// through.
std::vector<ScriptFunction> ScriptList::ParseFileRows(std::string_view bytes, std::string_view key) {
    const auto plain = PlainOf(bytes, key);
    if (!plain) return {};
    std::vector<ScriptFunction> out = ParseRows(*plain);
    DropFolderEntries(out);
    return out;
}

// Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
bool ScriptList::IsBareFileName(std::string_view file) {
    return !file.empty() && file.find_first_of("/\\") == std::string_view::npos && file != "." &&
           file.find("..") == std::string_view::npos;
}

// An entry without a name is written as "file;", which ParseRows reads back as the same entry.
std::string ScriptList::ComposePlain(const std::vector<ScriptFunction>& entries) {
    std::string plain;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) plain += "\r\n";
        plain += entries[i].File + ";" + entries[i].Name;
    }
    return plain;
}

std::string ScriptList::ComposeFile(const std::vector<ScriptFunction>& entries, std::string_view key) {
    commonkit::clsBlowfish cipher;
    return std::string(kHeader) + cipher.EncryptString(ComposePlain(entries), key, false);
}

bool ScriptList::Save(const std::filesystem::path& path, const std::vector<ScriptFunction>& entries,
                      std::string_view key) {
    return platform::WriteFileAtomic(path, ComposeFile(entries, key));
}

std::filesystem::path ScriptList::UserListPath() { return platform::DataDir() / "fnc.lbf"; }

std::string ScriptList::KeyFromSettings(platform::SettingsStore& store) {
    std::string configured;
    if (const auto v = store.GetValue(platform::kLocalMachine, commonkit::kScriptListKeyPath,
                                      commonkit::kScriptListKeyValue))
        configured = v->data;
    return commonkit::ScriptListKey(configured);
}

void ScriptList::Refresh() {
    if (locate_) {
        std::filesystem::path now = locate_();
        // A new path forces a read even if the new file has the same size and time as the old one.
        if (now != path_) {
            path_ = std::move(now);
            loaded_ = false;
        }
    }
    // The overloads taking an error code report failure through it instead of throwing.
    std::error_code ec;
    const bool present = std::filesystem::is_regular_file(path_, ec);
    const auto size = present ? std::filesystem::file_size(path_, ec) : 0;
    const auto time = present ? std::filesystem::last_write_time(path_, ec) : std::filesystem::file_time_type{};
    // An absent file counts as a state too, with size 0 and a default time, so it is logged once
    // and not at every lookup.
    if (loaded_ && present == present_ && size == size_ && time == time_) return;
    // The state is stored before the read, so a file that cannot be read is tried again only once
    // its state or path changes.
    loaded_ = true;
    present_ = present;
    size_ = size;
    time_ = time;
    // Cleared before the early returns, so a lost or unreadable file leaves no old entries behind.
    entries_.clear();
    if (!present) {
        platform::LogProblem("EquationCalc", "script list " + path_.string() + " not found; no script functions");
        return;
    }
    const auto bytes = platform::ReadFileBytes(path_);
    if (!bytes) {
        platform::LogProblem("EquationCalc", "script list " + path_.string() + " cannot be read; no script functions");
        return;
    }
    entries_ = ParseFile(*bytes, key_);
    // A file of at most four bytes passes as an empty list without a log line.
    if (entries_.empty() && bytes->size() > kHeaderSize)
        platform::LogProblem("EquationCalc", "script list " + path_.string() + " holds no readable entries");
}

// The reference, like the pointer from Find, points into the cache: a later call that reads the
// file again replaces the entries, so copy what must outlast it.
const std::vector<ScriptFunction>& ScriptList::Entries() {
    Refresh();
    return entries_;
}

const ScriptFunction* ScriptList::Find(std::string_view Name) {
    for (const auto& e : Entries())
        if (e.Name == Name) return &e;
    return nullptr;
}

std::shared_ptr<ScriptList> ScriptList::FromSettings(platform::SettingsStore& store) {
    // The list users edit is written to the data folder; the program folder's is the shipped one.
    return std::make_shared<ScriptList>([] { return platform::FindReadable("fnc.lbf"); },
                                        KeyFromSettings(store));
}

// Made under the lock, so two first callers get the same list.
std::shared_ptr<ScriptList> ScriptList::Shared() {
    std::lock_guard lock(SharedMutex());
    auto& slot = SharedSlot();
    if (!slot) slot = FromSettings(*platform::SettingsStore::Shared());
    return slot;
}

// Holders of the former list keep it alive through their own pointers; only later calls of Shared
// see the new one.
void ScriptList::SetShared(std::shared_ptr<ScriptList> list) {
    std::lock_guard lock(SharedMutex());
    SharedSlot() = std::move(list);
}

}  // namespace numcore
