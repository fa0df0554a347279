#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>

namespace fs = std::filesystem;

namespace platform {

std::optional<std::string> ReadFileBytes(const fs::path& path) { return ReadRegularFile(path, kAnyFileLimit); }

std::optional<std::string> ReadRegularFile(const fs::path& path, std::size_t maxBytes, FileRefusal* refusal) {
    const auto refuse = [refusal](FileRefusal why) -> std::optional<std::string> {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    if (refusal) *refusal = FileRefusal::None;
    // O_NONBLOCK: opening a FIFO without a writer must not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENOENT || errno == ENOTDIR ? FileRefusal::Missing : FileRefusal::Unreadable);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(FileRefusal::Unreadable);
    if (!S_ISREG(st.st_mode)) return refuse(FileRefusal::NotRegular);
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return refuse(FileRefusal::TooLarge);
    std::string bytes;
    // One byte past the size at the open: a file that has grown since shows in that byte.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t r = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (r < 0) {
            if (errno == EINTR) continue;
            return refuse(FileRefusal::Unreadable);
        }
        if (r == 0) break;
        have += static_cast<std::size_t>(r);
    }
    // A file that grew while read: past the bound too large, else changed.
    if (have > static_cast<std::size_t>(st.st_size))
        return refuse(have > maxBytes ? FileRefusal::TooLarge : FileRefusal::Unreadable);
    // A file written while it was read is no one state of it: taken neither whole nor cut.
    struct stat after {};
    if (have != static_cast<std::size_t>(st.st_size) || ::fstat(fd, &after) != 0 || after.st_size != st.st_size ||
        after.st_mtim.tv_sec != st.st_mtim.tv_sec || after.st_mtim.tv_nsec != st.st_mtim.tv_nsec)
        return refuse(FileRefusal::Unreadable);
    bytes.resize(have);
    return bytes;
}

FileRefusal RegularFileRefusal(const fs::path& path, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FileRefusal::Missing : FileRefusal::Unreadable;
    if (!S_ISREG(st.st_mode)) return FileRefusal::NotRegular;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return FileRefusal::TooLarge;
    return FileRefusal::None;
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

namespace {

constexpr std::string_view kCopyMark = ".tallix-";

// ".<name>.tallix-" and the six letters or digits of mkstemp; with name empty, any name.
bool IsCopyName(const std::string& fileName, const std::string& name) {
    const std::size_t mark = name.empty() ? fileName.rfind(kCopyMark) : name.size() + 1;
    if (fileName.size() < 2 + kCopyMark.size() + 6 || fileName[0] != '.' || mark == std::string::npos || mark < 2) return false;
    if (!name.empty() && fileName.compare(1, name.size(), name) != 0) return false;
    if (fileName.compare(mark, kCopyMark.size(), kCopyMark) != 0 || fileName.size() != mark + kCopyMark.size() + 6)
        return false;
    return std::all_of(fileName.end() - 6, fileName.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes one copy when its writer is gone: a live writer holds its copy's lock.
bool RemoveIfAbandoned(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(file.c_str(), &named) == 0 && SameFile(held, named))
        removed = ::unlink(file.c_str()) == 0;
    ::close(fd);
    return removed;
}

// A copy made without a name and locked before it takes one, so a sweep never finds it unlocked;
// -1 where the file system makes no nameless files or /proc cannot name them.
int LockedNamelessCopy(const fs::path& dir, const std::string& prefix, std::string& name) {
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 draw{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (dir / prefix).string();
        for (int i = 0; i < 6; ++i) name += kLetters[letter(draw)];
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return fd;
        if (errno != EEXIST) break;
    }
    ::close(fd);
    return -1;
}

}  // namespace

std::string TemporaryCopyPrefix(const fs::path& path) {
    return "." + path.filename().string() + std::string(kCopyMark);
}

std::vector<fs::path> SweepTemporaryCopies(const fs::path& dir, const std::string& name) {
    std::vector<fs::path> removed;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec))
        if (IsCopyName(it->path().filename().string(), name) && RemoveIfAbandoned(it->path())) removed.push_back(it->path());
    if (!removed.empty()) SyncFolder(dir);
    return removed;
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    fs::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    SweepTemporaryCopies(dir, path.filename().string());
    std::string tmpl;
    int fd = LockedNamelessCopy(dir, TemporaryCopyPrefix(path), tmpl);
    // Else the copy is locked right after its creation; a sweep that took the lock first in the
    // moment between has removed it, and a new one is made.
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        tmpl = (dir / (TemporaryCopyPrefix(path) + "XXXXXX")).string();
        fd = ::mkstemp(tmpl.data());
        if (fd < 0) break;
        struct stat held {}, named {};
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (::fstat(fd, &held) != 0 || ::lstat(tmpl.c_str(), &named) != 0 || !SameFile(held, named)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        SetError(error, "cannot create a temporary file for", path);
        return false;
    }
    // Keep the old file's permissions where there is one; new files are private to the user.
    struct stat st {};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) SetError(error, "cannot write", path);
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        SetError(error, "cannot replace", path);
    }
    if (!ok) ::unlink(tmpl.c_str());
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, "cannot write", path);
    }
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
