#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace platform {

std::optional<std::string> ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

static bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    return true;
}

static void SetError(std::string* error, const std::string& what, const fs::path& path) {
    if (error) *error = what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    fs::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        SetError(error, "cannot create a temporary file for", path);
        return false;
    }
    // Keep the old file's permissions where there is one; new files are private to the user.
    struct stat st {};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) SetError(error, "cannot write", path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, "cannot write", path);
    }
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        SetError(error, "cannot replace", path);
    }
    if (!ok) ::unlink(tmpl.c_str());
    if (ok) SyncFolder(dir);
    return ok;
}

bool SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool AppendFile(const fs::path& path, std::string_view bytes, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, "cannot open", path);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) SetError(error, "cannot append to", path);
    ::close(fd);
    return ok;
}

}  // namespace platform
