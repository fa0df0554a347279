#include "platform/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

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

fs::path DataDir() {
    fs::path dir;
    if (std::string home = Env("TALLIX_HOME"); !home.empty()) {
        dir = home;
    } else if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) {
        dir = fs::path(xdg) / "tallix";
    } else {
        std::string h = Env("HOME");
        dir = fs::path(h.empty() ? "/tmp" : h) / ".local" / "share" / "tallix";
    }
    EnsureDir(dir);
    return dir;
}

static fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path ProgramDir() {
    if (std::string p = Env("TALLIX_PROGRAM_DIR"); !p.empty()) return p;
    std::error_code ec;
    fs::path exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        fs::path installed = exeDir / ".." / "share" / "tallix";
        if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec);
    }
#ifdef TALLIX_SOURCE_RESOURCES
    return fs::path(TALLIX_SOURCE_RESOURCES);
#else
    return exeDir;
#endif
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
