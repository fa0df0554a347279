/*
 * Answers questions about the user, the system version, the CD drive, the computer name and new
 * GUIDs with Linux calls. Folder lookups take a snapshot of the environment and resolve it in
 * LinuxFolderOf, with defaults below the home directory. Version queries go through a replaceable
 * reader shared by the whole process and fall back to the kernel release. Failures mostly show as
 * empty strings or default records instead of exceptions.
 */
#include "winbridge/SystemInfo.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "winbridge/Miscellaneous.h"

namespace winbridge {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // Constructing a string from a null pointer is undefined, so an unset variable becomes empty
    // and looks the same as one set to nothing.
    return v ? std::string(v) : std::string();
}

// The value of one entry of user-dirs.dirs (XDG_DOCUMENTS_DIR="$HOME/Documents"), with $HOME
// expanded; empty when the entry is missing.
std::string UserDir(const FolderEnvironment& env, std::string_view name) {
    std::istringstream in(env.UserDirs);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        // The whole text before '=' has to equal the name, so commented-out entries do not match.
        // The first matching line wins.
        if (eq == std::string::npos || line.compare(0, eq, name) != 0 || eq != name.size()) continue;
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Only a leading $HOME is replaced: with Home "/home/u", "$HOME/Documents" becomes
        // "/home/u" plus "/Documents".
        if (value.rfind("$HOME", 0) == 0) value = env.Home + value.substr(5);
        return value;
    }
    return {};
}

std::string Under(const std::string& base, const char* fallbackBelowHome, const FolderEnvironment& env) {
    if (!base.empty()) return base;
    // Without a home directory the result stays empty; joining anyway would give a path at the
    // file system root.
    if (env.Home.empty()) return {};
    return env.Home + "/" + fallbackBelowHome;
}

std::string UserDirOr(const FolderEnvironment& env, std::string_view name, const char* fallback) {
    std::string dir = UserDir(env, name);
    if (!dir.empty()) return dir;
    // The empty base forces the default below the home directory.
    return Under({}, fallback, env);
}

}  // namespace

FolderEnvironment FolderEnvironment::OfProcess() {
    FolderEnvironment e;
    e.Home = Env("HOME");
    if (e.Home.empty()) {
        // getpwuid returns storage that a later call may overwrite, so the directory is copied at
        // once.
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) e.Home = pw->pw_dir;
    }
    e.DataHome = Env("XDG_DATA_HOME");
    e.ConfigHome = Env("XDG_CONFIG_HOME");
    e.CacheHome = Env("XDG_CACHE_HOME");
    const std::string config = e.ConfigHome.empty() ? e.Home + "/.config" : e.ConfigHome;
    std::ifstream in(config + "/user-dirs.dirs", std::ios::binary);
    // A missing file leaves UserDirs empty, and the lookups then use their defaults.
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        e.UserDirs = text.str();
    }
    return e;
}

std::string LinuxFolderOf(UserFolder folder, const FolderEnvironment& env) {
    const std::string data = Under(env.DataHome, ".local/share", env);
    switch (folder) {
        case UserFolder::MyDocuments: return UserDirOr(env, "XDG_DOCUMENTS_DIR", "Documents");
        case UserFolder::Desktop: return UserDirOr(env, "XDG_DESKTOP_DIR", "Desktop");
        case UserFolder::MyPictures: return UserDirOr(env, "XDG_PICTURES_DIR", "Pictures");
        case UserFolder::ApplicationData: return data;
        case UserFolder::StartMenu:
        // An empty base is passed on as it is, since appending would turn it into "/applications".
        case UserFolder::Programs: return data.empty() ? data : data + "/applications";
        case UserFolder::Fonts: return data.empty() ? data : data + "/fonts";
        case UserFolder::StartUp: {
            const std::string config = Under(env.ConfigHome, ".config", env);
            return config.empty() ? config : config + "/autostart";
        }
        case UserFolder::TemporaryInternetFiles: return Under(env.CacheHome, ".cache", env);
        default: return {};
    }
}

std::string User::Name() const {
    // Goes by the effective user; the USER variable counts only when the password database has no
    // name.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return pw->pw_name;
    return Env("USER");
}

std::string User::CurrentDirectory() const {
    std::error_code ec;
    // The error_code overload reports a failure, such as a deleted working directory, without
    // throwing.
    const auto p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

// The environment is read anew on each call, so changes to the variables or user-dirs.dirs take
// effect at once.
std::string User::Folder(UserFolder folder) { return LinuxFolderOf(folder, FolderEnvironment::OfProcess()); }

// ---- OS ----

OPERATING_SYSTEM OSNameOf(std::int32_t major, std::int32_t minor, std::int32_t platformId) {
    using O = OPERATING_SYSTEM;
    // Major and minor decide, and platformId matters for 4.0 alone: 2 gives WINDOWSNT400, anything
    // else WINDOWS95. Unlisted pairs give UNKNOWN.
    switch (major) {
        case 3: return minor == 51 ? O::WINDOWSNT351 : O::UNKNOWN;
        case 4:
            if (minor == 0) return platformId == 2 ? O::WINDOWSNT400 : O::WINDOWS95;
            if (minor == 10) return O::WINDOWS98;
            if (minor == 90) return O::WINDOWSME;
            return O::UNKNOWN;
        case 5:
            if (minor == 0) return O::WINDOWS2000;
            if (minor == 1) return O::WINDOWSXP;
            return O::UNKNOWN;
        case 6:
            if (minor == 0) return O::WINDOWSVISTA;
            if (minor == 1) return O::WINDOWS7;
            return O::UNKNOWN;
        default: return O::UNKNOWN;
    }
}

// Reads up to three dot-separated numbers and stops at the first other character:
// "5.15.0-91-generic" gives 5, 15 and 0. Parts not reached keep the record's defaults, as Build
// does for "6.8".
VersionRecord KernelVersionRecord(std::string_view release) {
    VersionRecord r;
    std::int32_t* parts[] = {&r.Major, &r.Minor, &r.Build};
    std::size_t i = 0;
    for (std::int32_t* part : parts) {
        std::int64_t n = 0;
        bool any = false;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9') {
            // Further digits are skipped once n has nine, so it stays at or below 999999999 and
            // fits the 32-bit field. The loop still consumes them to reach the dot.
            if (n < 100000000) n = n * 10 + (release[i] - '0');
            any = true;
            ++i;
        }
        if (!any) break;
        *part = static_cast<std::int32_t>(n);
        if (i >= release.size() || release[i] != '.') break;
        ++i;
    }
    return r;
}

namespace {

std::mutex& ReaderMutex() {
    static std::mutex m;
    return m;
}

// Holds the process-wide reader; callers take ReaderMutex first. Being a local static, it is
// constructed on first use, whatever the initialisation order of other globals.
OS::Reader& CurrentReader() {
    static OS::Reader reader;
    return reader;
}

VersionRecord ReadKernel() {
    utsname u{};
    if (uname(&u) != 0) return {};
    return KernelVersionRecord(u.release);
}

}  // namespace

// Returns the previous reader so that the caller can put it back; an empty one restores reading
// the kernel.
OS::Reader OS::SetReader(Reader reader) {
    std::lock_guard lock(ReaderMutex());
    Reader old = std::move(CurrentReader());
    CurrentReader() = std::move(reader);
    return old;
}

VersionRecord OS::Read() {
    Reader reader;
    {
        // The reader is copied under the lock and run after its release, so a slow reader blocks
        // nobody and one that calls SetReader does not deadlock.
        std::lock_guard lock(ReaderMutex());
        reader = CurrentReader();
    }
    return reader ? reader() : ReadKernel();
}

OPERATING_SYSTEM OS::Name() const {
    const VersionRecord r = Read();
    // The flag keeps other version numbers out of the Windows table, where a 6.1 would come out as
    // WINDOWS7.
    return r.Windows ? OSNameOf(r.Major, r.Minor, r.PlatformId) : OPERATING_SYSTEM::UNKNOWN;
}

// ---- CD drive ----

MCI::~MCI() = default;

namespace {

void DoorCommand(const std::filesystem::path& chosen, unsigned long request) {
    std::vector<std::filesystem::path> candidates;
    // A chosen device replaces the default names instead of being tried before them.
    if (!chosen.empty()) candidates.push_back(chosen);
    else candidates = {"/dev/cdrom", "/dev/sr0"};
    for (const auto& device : candidates) {
        // O_NONBLOCK lets the drive open without a disc in it, which is needed to move an empty
        // tray.
        const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        (void)::ioctl(fd, request, 0);
        ::close(fd);
        // The first device that opens ends the search, whatever ioctl returned, so one call does
        // not command two drives.
        return;
    }
}

}  // namespace

void CDDrive::openDoor() { DoorCommand(Device, CDROMEJECT); }
void CDDrive::closeDoor() { DoorCommand(Device, CDROMCLOSETRAY); }

// ---- Computer ----

std::string Computer::Name() const {
    char buffer[256] = {};
    // One byte less than the buffer leaves a zero at the end even if the name is cut short.
    if (gethostname(buffer, sizeof buffer - 1) != 0) return {};
    // The full buffer is passed because TextBefore needs to find the NUL; a string ending before
    // it would give an empty result.
    return TextBefore(std::string(buffer, sizeof buffer), std::string(1, '\0'));
}

std::shared_ptr<CDDrive> Computer::CD() {
    if (!cd_) cd_ = std::make_shared<CDDrive>();
    // Renewed on each call, so the drive refers to the same System as this object, or to none.
    cd_->SetSystem(System());
    return cd_;
}

void Computer::ShutDown(SHUTDOWN_ACTION) {}

// ---- GUID ----

std::string FormatGuid(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3,
                       const std::array<std::uint8_t, 8>& d) {
    // Two braces, 32 hex digits and four hyphens make 38 characters, plus the terminating NUL.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1,
                  static_cast<unsigned>(data2), static_cast<unsigned>(data3), d[0], d[1], d[2], d[3], d[4], d[5],
                  d[6], d[7]);
    return text;
}

std::string GUID::Generate() const {
    try {
        // Both creating and reading the random source can throw; the handler below turns that into
        // an empty string.
        std::random_device source;
        std::array<std::uint8_t, 16> b{};
        for (std::size_t i = 0; i < b.size(); i += 4) {
            const std::uint32_t v = source();
            for (std::size_t k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
        }
        // A random identifier: version 4, variant 10.
        b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
        // Keeps the low six bits and sets the top two to 10, so the fourth group starts with 8, 9,
        // A or B.
        b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
        // The bytes are joined with the highest first, which puts the version bits of b[6] at the
        // front of the third group: it starts with 4.
        const std::uint32_t d1 = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
        const auto d2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
        const auto d3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
        std::array<std::uint8_t, 8> d4{};
        for (std::size_t i = 0; i < 8; ++i) d4[i] = b[8 + i];
        return FormatGuid(d1, d2, d3, d4);
    } catch (...) {
        return {};
    }
}

}  // namespace winbridge
