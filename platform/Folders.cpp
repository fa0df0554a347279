#include "platform/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "platform/LogSink.h"

namespace fs = std::filesystem;

namespace platform {

static std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool EnsureDir(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::path cur;
    for (const auto& part : dir) {
        cur /= part;
        if (!fs::exists(cur, ec)) {
            if (::mkdir(cur.c_str(), 0700) != 0 && !fs::is_directory(cur, ec)) return false;
        }
    }
    return fs::is_directory(dir, ec);
}

// The home folder of the user's passwd entry (the fallback when HOME is not set).
static std::string PasswdHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return {};
    return found->pw_dir;
}

fs::path ChosenDataDir() {
    if (std::string home = Env("TALLIX_HOME"); !home.empty()) return home;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return fs::path(xdg) / "tallix";
    std::string h = Env("HOME");
    if (h.empty()) h = PasswdHome();
    if (h.empty()) return {};
    return fs::path(h) / ".local" / "share" / "tallix";
}

std::string DataDirProblem(const fs::path& dir) {
    if (dir.empty()) return "the data folder is unknown: HOME is not set and the user has no passwd entry";
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return {};  // not there (yet): nothing to refuse
    if (!S_ISDIR(st.st_mode)) return "the data folder " + dir.string() + " is no folder";
    if (st.st_uid != ::geteuid())
        return "the data folder " + dir.string() + " belongs to another user (uid " + std::to_string(st.st_uid) + ")";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "the data folder " + dir.string() + " is writable by other users";
    return {};
}

fs::path DataDir() {
    const fs::path dir = ChosenDataDir();
    if (!dir.empty()) EnsureDir(dir);
    const std::string problem = DataDirProblem(dir);
    if (problem.empty()) return dir;
    static std::mutex mutex;
    static std::set<std::string> told;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        first = told.insert(dir.string()).second;
    }
    // Outside the lock: a log sink may ask for the data folder itself.
    if (first) LogProblem("Folders", problem + "; it is not used");
    // A path below a device: nothing is read from it and nothing can be created there.
    return kRefusedDataDir;
}

// The executable does not move while it runs: its folder is looked up once.
static const fs::path& ExecutableDir() {
    static const fs::path dir = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return dir;
}

fs::path ProgramDir() {
    if (std::string p = Env("TALLIX_PROGRAM_DIR"); !p.empty()) return p;
    // Every settings read asks for it: the folders beside the executable are looked at once.
    static const fs::path besideExecutable = [] {
        std::error_code ec;
        const fs::path& exeDir = ExecutableDir();
        if (!exeDir.empty()) {
            for (const char* up : {"..", "../../.."}) {
                fs::path installed = exeDir / up / "share" / "tallix";
                if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec);
            }
        }
#ifdef TALLIX_SOURCE_RESOURCES
        return fs::path(TALLIX_SOURCE_RESOURCES);
#else
        return exeDir;
#endif
    }();
    return besideExecutable;
}

// The root of the installed tree an executable folder lies in: the parent of bin/ (with
// lib/tallix beside it) or of lib/tallix/<folder>/.
static std::optional<fs::path> InstalledRoot(const fs::path& exeDir) {
    if (exeDir.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path dir = exeDir.lexically_normal();
    const fs::path folder = dir.filename().empty() ? dir.parent_path() : dir;
    if (folder.filename() == "bin" && fs::is_directory(folder.parent_path() / "lib" / "tallix", ec))
        return folder.parent_path();
    const fs::path suite = folder.parent_path();
    if (suite.filename() == "tallix" && suite.parent_path().filename() == "lib")
        return suite.parent_path().parent_path();
    return std::nullopt;
}

fs::path PluginProgramDir() {
    std::error_code ec;
    const fs::path exeDir = ExecutableDir();
    if (const auto root = InstalledRoot(exeDir)) {
        const fs::path installed = *root / "lib" / "tallix" / "Plugins";
        if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec);
    }
    return exeDir;
}

fs::path ComponentProgramDir(const fs::path& programFolder) {
    std::error_code ec;
    if (const auto root = InstalledRoot(programFolder)) {
        const fs::path installed = *root / "lib" / "tallix" / "bin";
        if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec);
    }
    return programFolder;
}

fs::path ComponentProgramDir() { return ComponentProgramDir(ExecutableDir()); }

fs::path MovedProgram(const fs::path& stored, const fs::path& componentDir) {
    std::error_code ec;
    if (stored.empty() || componentDir.empty() || !stored.has_filename()) return stored;
    const fs::path bin = stored.parent_path();
    if (bin.filename() != "bin" || fs::exists(stored, ec)) return stored;
    // Only a move inside one installed tree: <root>/bin/<name> to <root>/lib/tallix/bin/<name>.
    if (!fs::equivalent(bin.parent_path() / "lib" / "tallix" / "bin", componentDir, ec)) return stored;
    const fs::path moved = componentDir / stored.filename();
    return fs::is_regular_file(moved, ec) ? moved : stored;
}

static void ReplaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

std::string ExpandFolderVars(std::string_view text) {
    std::string s(text);
    if (s.find("${") == std::string::npos) return s;
    ReplaceAll(s, "${ProgramDir}", ProgramDir().string());
    ReplaceAll(s, "${DataDir}", DataDir().string());
    ReplaceAll(s, "${PluginProgramDir}", PluginProgramDir().string());
    return s;
}

fs::path FindReadable(const fs::path& relative) {
    std::error_code ec;
    fs::path inData = DataDir() / relative;
    if (fs::exists(inData, ec)) return inData;
    fs::path inProgram = ProgramDir() / relative;
    if (fs::exists(inProgram, ec)) return inProgram;
    return inData;
}

std::optional<fs::path> PathBelow(const fs::path& root, const fs::path& p) {
    const fs::path rel = p.lexically_normal().lexically_relative(root.lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return rel == "." ? fs::path() : rel;
}

fs::path WritablePath(const fs::path& relative) {
    fs::path p = DataDir() / relative;
    EnsureDir(p.parent_path());
    return p;
}

}  // namespace platform
