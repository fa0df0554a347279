// The script error log, the engine's folders and the resolution of file names written in scripts.
#include <ctime>
#include <system_error>

#include "numcore/script/ScriptCollections.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace fs = std::filesystem;

namespace numcore {

namespace {

constexpr std::string_view kScriptsKey = "Software\\Tallix\\Settings\\Scripts";
// The log name when no script is known (an outside call made before any load).
constexpr std::string_view kFallbackScript = "script";

std::string Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
    return std::string(buf, n);
}

std::string OnlyFile(std::string_view path) {
    const std::size_t at = path.find_last_of("\\/");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Whether p, with links and ".." resolved, lies inside folder.
bool Inside(const fs::path& p, const fs::path& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (ec) return false;
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return false;
    auto f = full.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty()) continue;  // the trailing empty part of "dir/"
        if (f == full.end() || *f != *r) return false;
    }
    return true;
}

}  // namespace

fs::path ScriptCollections::ScriptsFolder() const {
    std::string setting;
    try {
        setting = platform::ExpandFolderVars(settings_->GetSettingString(commonkit::HKEY_CURRENT_USER, kScriptsKey, ""));
    } catch (...) {
        // A setting that cannot be read is a setting that is not there.
    }
    if (setting.empty()) return platform::DataDir();
    return fs::path(setting);
}

fs::path ScriptCollections::LibraryFolder() const { return platform::DataDir(); }

std::string ScriptCollections::DateTimeText() { return Now(); }

bool ScriptCollections::InScriptFolders(const fs::path& p) const {
    return Inside(p, ScriptsFolder()) || Inside(p, platform::DataDir());
}

std::string ScriptCollections::LogScriptPath() const {
    // Without a main function in this load, the main script is an earlier load's.
    if (!mainFunction_.empty() && !mainScriptFile_.empty()) return mainScriptFile_;
    if (!loadedScriptFile_.empty()) return loadedScriptFile_;
    if (!mainScriptFile_.empty()) return mainScriptFile_;
    return std::string(kFallbackScript);
}

void ScriptCollections::WriteErrorLog(std::string_view ScriptPath, std::string_view Title, std::string_view Message) {
    try {
        std::string name = OnlyFile(ScriptPath);
        if (name.empty()) name = kFallbackScript;
        name += ".err.log";
        std::string entry;
        entry.append(Now()).append("\r\n");
        entry.append(Title).append("\r\n");
        entry.append(Message).append("\r\n");
        entry.append("\r\n");

        std::vector<fs::path> folders;
        if (const fs::path scripts = ScriptsFolder(); IsFolder(scripts)) folders.push_back(scripts);
        folders.push_back(platform::DataDir());
        for (const fs::path& folder : folders) {
            const fs::path log = folder / name;
            if (platform::AppendFile(log, entry)) {
                errorLogFile_ = log.string();
                return;
            }
        }
    } catch (...) {
        // Logging an error must never become an error of its own.
    }
}

std::string ScriptCollections::FindScriptFile(std::string_view FileName) const {
    std::string name(FileName);
    // Scripts written for the original platform separate folders with "\".
    for (char& c : name)
        if (c == '\\') c = '/';
    const fs::path scripts = ScriptsFolder();
    const fs::path data = platform::DataDir();
    auto allowed = [&](const fs::path& p) { return Inside(p, scripts) || Inside(p, data); };

    if (!name.empty() && IsFile(name) && allowed(name)) return name;
    if (const fs::path p = LibraryFolder() / name; !name.empty() && IsFile(p) && allowed(p)) return p.string();
    const fs::path p = scripts / name;
    return allowed(p) ? p.string() : std::string();
}

}  // namespace numcore
