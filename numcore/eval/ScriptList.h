#pragma once
// The list of the user's script functions (fnc.lbf): a 4-byte header, then the enciphered text of
// "file;function" lines separated by CR LF. The list is read on first use and read again when the
// file changes; a missing or unreadable file is an empty list (logged), never a failure.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace numcore {

struct ScriptFunction {
    std::string File;
    std::string Name;
};

class ScriptList {
public:
    // The list at `path`, deciphered with `key`.
    ScriptList(std::filesystem::path path, std::string key);
    // The list wherever `locate` finds it at each read (a copy may appear in another folder).
    ScriptList(std::function<std::filesystem::path()> locate, std::string key);

    // The entries of the deciphered plain text; lines without both fields are skipped.
    static std::vector<ScriptFunction> ParsePlain(std::string_view plain);
    // The entries of a whole list file; nothing for a file no longer than its header, without
    // the "NCLB" header or whose rest does not decipher. Entries naming a folder are dropped.
    static std::vector<ScriptFunction> ParseFile(std::string_view bytes, std::string_view key);
    // Every row of the list as its editor shows it: a line without ";" is a script file with an
    // empty function name, as is a script that names no main function ("file;").
    static std::vector<ScriptFunction> ParseRows(std::string_view plain);
    static std::vector<ScriptFunction> ParseFileRows(std::string_view bytes, std::string_view key);

    // The plain text of entries: "file;function" lines joined by CR LF, none after the last.
    static std::string ComposePlain(const std::vector<ScriptFunction>& entries);
    // A whole list file: the "NCLB" header and the enciphered plain text.
    static std::string ComposeFile(const std::vector<ScriptFunction>& entries, std::string_view key);
    // Writes the list file whole (a temporary file renamed into place); false when it cannot.
    static bool Save(const std::filesystem::path& path, const std::vector<ScriptFunction>& entries,
                     std::string_view key);
    // A script named by the list: a file name alone, no folder, no "..".
    static bool IsBareFileName(std::string_view file);
    // The list file users edit (the data folder's) and the key from the settings.
    static std::filesystem::path UserListPath();
    static std::string KeyFromSettings(platform::SettingsStore& store);

    // The current entries (re-read when the file's size or time changed).
    const std::vector<ScriptFunction>& Entries();
    // The first entry of that name (exact case), or null.
    const ScriptFunction* Find(std::string_view Name);

    const std::filesystem::path& Path() const { return path_; }

    // The list of the data folder, else the one beside the program, with the key from the
    // settings (the default key when unset).
    static std::shared_ptr<ScriptList> FromSettings(platform::SettingsStore& store);
    // The process's list, made from the shared settings on first use.
    static std::shared_ptr<ScriptList> Shared();
    // Replaces the process's list (a test's own); null makes a fresh one on next use.
    static void SetShared(std::shared_ptr<ScriptList> list);

private:
    void Refresh();

    std::filesystem::path path_;
    std::function<std::filesystem::path()> locate_;
    std::string key_;
    bool loaded_ = false;
    bool present_ = false;
    std::uintmax_t size_ = 0;
    std::filesystem::file_time_type time_{};
    std::vector<ScriptFunction> entries_;
};

}  // namespace numcore
