/*
 * Keeps up to three settings hives, chosen by root number, as text files in a data folder with a
 * parsed copy of each in memory. Public calls run through Locked, which holds the store's mutex
 * and logs noted problems after releasing it. Reads go through Load, which serves the cached tree
 * while the file's stamp or bytes still match and otherwise parses it again. Changes go through
 * Modify, which takes the hive's lock file, reads the file afresh, applies the change and replaces
 * the file atomically. Between GatherWrites and the matching EndGatherWrites, CreateKey and
 * SetValue change only a tree in memory and are replayed through Modify at the end.
 */
#include "platform/settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>

#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/settings/HiveLock.h"
#include "platform/LogSink.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kLogSource = "SettingsStore";

// A file's identity and change times; a rename or a rewrite changes at least one of them.
struct FileStamp {
    // False stands for a missing file. Two such stamps compare equal, so "still missing" counts as
    // unchanged.
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    long long ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// Joins seconds and nanoseconds into one number that can be compared and subtracted: 2 s and 5 ns
// give 2000000005.
long long Nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

FileStamp StampOf(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = Nanoseconds(st.st_mtim);
    s.ctimeNs = Nanoseconds(st.st_ctim);
    return s;
}

// Uses the wall clock because the result is compared with file times, which are wall-clock times
// too.
long long NowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return Nanoseconds(t);
}

// File times advance in coarse steps, so a file changed twice within one step may keep its
// stamp. A stamp seen well after the file's last change is safe to trust: any later change
// must carry a later time.
bool StampTrusted(const FileStamp& s) {
    constexpr long long kMargin = 2'000'000'000LL;
    // A file last changed at 10.0 s and looked at at 11.5 s fails the two-second margin; at 12.1 s
    // it passes. A file time in the future gives a negative difference and fails as well, so such
    // a file is read again on later loads. A missing file passes, because its creation flips
    // `exists`.
    return !s.exists || NowNs() - std::max(s.mtimeNs, s.ctimeNs) > kMargin;
}

// Damaged: a file no hive can be, named by the hive's name (a pipe, a device, a file past the
// bound); it is moved aside as a damaged text is.
enum class FileState { Missing, Ok, Unreadable, Damaged };

struct FileRead {
    FileState state = FileState::Missing;
    FileStamp stamp;
    std::string bytes;
    std::string error;
};

// The hive file without waiting on it: opened without blocking, anything but a regular file
// refused from its status, and no more read than the bound allows.
FileRead ReadWithStamp(const fs::path& path) {
    FileRead r;
    // Without O_NONBLOCK, opening a pipe that has no writer would wait, with the store's mutex
    // held. O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC
    // keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist there
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return r;
        r.state = FileState::Unreadable;
        r.error = std::strerror(errno);
        return r;
    }
    // Closes the descriptor on the many ways out below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.state = FileState::Unreadable;
        r.error = std::strerror(errno);
        return r;
    }
    // Drops what was read so far, so a Damaged result of this kind carries a reason but no bytes.
    const auto tooLarge = [&r] {
        r.state = FileState::Damaged;
        r.error = "larger than " + std::to_string(kHiveFileLimit >> 20) + " MiB";
        r.bytes.clear();
        return r;
    };
    if (!S_ISREG(st.st_mode)) {
        // A folder is kept where it is and the hive left unsaved; a pipe or a device is moved aside.
        r.state = S_ISDIR(st.st_mode) ? FileState::Unreadable : FileState::Damaged;
        r.error = S_ISDIR(st.st_mode) ? "not a regular file" : "not a regular file (a device or pipe)";
        return r;
    }
    if (static_cast<unsigned long long>(st.st_size) > kHiveFileLimit) return tooLarge();
    // The stamp comes from before the read. If the file is rewritten meanwhile, the stamp kept is
    // the older one, and a later comparison with the disk shows a difference.
    r.stamp = StampOf(st);
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.state = FileState::Unreadable;
            r.error = std::strerror(errno);
            return r;
        }
        if (n == 0) break;
        r.bytes.append(buf, static_cast<size_t>(n));
        // The size checked above can be out of date when the file grows during the read, so the
        // bound is applied again after each block.
        if (r.bytes.size() > kHiveFileLimit) return tooLarge();
    }
    r.state = FileState::Ok;
    return r;
}

// The tree of a file read, or why it is none.
std::optional<SettingsKey> HiveOf(const FileRead& r, const std::string& hiveName, std::string& why) {
    // This has to come before parsing: a Damaged read may have no bytes, and empty text parses as
    // a valid empty hive. Callers deal with Missing and Unreadable before they get here.
    if (r.state == FileState::Damaged) {
        why = r.error;
        return std::nullopt;
    }
    return ParseHive(r.bytes, hiveName, &why);
}

// Three answers: a stamp for a regular file, a stamp with `exists` false for a missing one, and
// nothing when the state cannot be told or the path is no regular file. In the last case
// LoadFromFile goes on to a full read, which finds the reason.
std::optional<FileStamp> StatStamp(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileStamp{};
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return StampOf(st);
}


// Local time to the second. Two files moved aside within one second get the same tag, which is why
// MoveAside adds numbers.
std::string TimeTag() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// One mutex for the list shared by the stores of the process. MoveAside takes it while a store's
// mutex is held, so code holding it must not call into a store.
std::mutex& MovedAsideMutex() {
    static std::mutex m;
    return m;
}
// Call only with MovedAsideMutex held, and keep it for as long as the reference is used.
std::vector<SettingsStore::MovedAside>& MovedAsideList() {
    static std::vector<SettingsStore::MovedAside> list;
    return list;
}

// Renames a damaged file to "<file>.damaged-<time>" without replacing an earlier one.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
    std::string base = file.string() + ".damaged-" + TimeTag();
    // The first try has the bare time tag, later ones end in "-2", "-3" and so on up to "-999".
    for (int n = 1; n < 1000; ++n) {
        fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        std::error_code ec;
        // rename() replaces an existing target silently, so a taken name has to be skipped
        // beforehand. Callers hold the hive's lock, which keeps other users of that lock from
        // picking the same name in between.
        if (fs::exists(target, ec)) continue;
        if (::rename(file.c_str(), target.c_str()) != 0) {
            error = std::strerror(errno);
            return false;
        }
        movedTo = target;
        SyncFolder(file.parent_path());
        {
            std::lock_guard<std::mutex> lock(MovedAsideMutex());
            MovedAsideList().push_back({file, target});
        }
        return true;
    }
    error = "too many damaged copies";
    return false;
}

// Whether a file name is one of the temporary copies WriteFileAtomic makes of the hive file:
// ".<hive>.reg.tallix-", or ".<hive>.reg." as earlier versions named them, and the six letters
// or digits of mkstemp.
bool IsHiveTemporary(const std::string& fileName, const std::string& hiveName) {
    // For the hive HKEY_CURRENT_USER the second prefix accepts ".HKEY_CURRENT_USER.reg.aB3x9Z",
    // whose tail is exactly six letters or digits; a tail of five or seven is refused. The length
    // test also guarantees that the range checked at the end is those six characters.
    std::string prefix = TemporaryCopyPrefix(hiveName + ".reg");
    if (fileName.compare(0, prefix.size(), prefix) != 0) prefix = "." + hiveName + ".reg.";
    if (fileName.size() != prefix.size() + 6 || fileName.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(fileName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), fileName.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary copies of the hive that writers killed during a write left behind.
// Writers hold the hive lock while their copy exists, so under the lock every copy written
// before the lock was taken is stale; only the user's own regular files are touched.
// Gives the files removed.
std::vector<fs::path> SweepHiveTemporaries(const fs::path& dataDir, const std::string& hiveName,
                                           const fs::path& lockFile) {
    // Collects the paths before anything is deleted, so the folder is not changed while it is
    // being walked. A folder that cannot be listed gives an empty or shorter list.
    auto stale = [&] {
        std::vector<fs::path> found;
        std::error_code ec;
        for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
            if (IsHiveTemporary(it->path().filename().string(), hiveName)) found.push_back(it->path());
        return found;
    };
    std::vector<fs::path> removed;
    // A first look without the lock; with nothing to remove, the lock is not taken at all. The
    // listing is made again below because files may have come or gone before the lock was held.
    if (stale().empty()) return removed;
    HiveLock lock(lockFile);
    if (!lock.Held()) return removed;
    // Must be read after the lock is held: a copy last written at or after this moment is left
    // alone.
    const long long lockedAt = NowNs();
    for (const fs::path& file : stale()) {
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link fails the regular-file test instead
        // of being judged by its target.
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (Nanoseconds(st.st_mtim) >= lockedAt) continue;
        if (::unlink(file.c_str()) == 0) removed.push_back(file);
    }
    if (!removed.empty()) SyncFolder(dataDir);
    return removed;
}

// Gives the slot of a root in hives_ and gathered_, or -1 for an unknown root. WriteGathered turns
// slots back into roots with the same order, so both have to change together.
int RootIndex(std::uint32_t root) {
    switch (root) {
        case kClassesRoot:
            return 0;
        case kCurrentUser:
            return 1;
        case kLocalMachine:
            return 2;
        default:
            return -1;
    }
}

// Ten characters and the terminating NUL, within the 16 of the buffer: the number 26 becomes
// "0x0000001A".
std::string HexRoot(std::uint32_t root) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", root);
    return buf;
}

// Brings a path to one spelling for comparison: "\Software\\Tallix\Pro\" becomes
// "SOFTWARE\TALLIX\PRO", since empty parts are dropped and the rest upper-cased.
std::string FoldedPath(std::string_view path) {
    std::string out;
    for (const auto& part : SplitSettingsPath(path)) {
        if (!out.empty()) out += '\\';
        out += FoldSettingsName(part);
    }
    return out;
}

// Compares the whole folded path, so a key below a listed one does not count unless it is listed
// too. New entries must be upper-case, with single separators and none at the ends, or they would
// not match.
bool IsFolderKey(std::string_view path) {
    static const char* const kKeys[] = {
        "SOFTWARE\\TALLIX",
        "SOFTWARE\\TALLIX\\PRO",
        "SOFTWARE\\TALLIX\\SETTINGS",
        "SOFTWARE\\TALLIX\\SETTINGS\\PANELS",
        "SOFTWARE\\TALLIX\\SETTINGS\\LANGUAGES",
        "SOFTWARE\\TALLIX\\SETTINGS\\SCRIPTS",
        "SOFTWARE\\TALLIX\\SETTINGS\\PLUGINS",
        "SOFTWARE\\TALLIX\\SETTINGS\\SOUNDS",
        "SOFTWARE\\TALLIX\\SETTINGS\\SKINS",
        "SOFTWARE\\TALLIX\\SETTINGS\\DINAMIC",
    };
    std::string folded = FoldedPath(path);
    for (const char* k : kKeys)
        if (folded == k) return true;
    return false;
}

// An empty path gives the root itself. The pointer leads into the tree and must not be used after
// that part of the tree is changed or replaced.
const SettingsKey* FindKey(const SettingsKey& root, std::string_view path) {
    const SettingsKey* key = &root;
    for (const auto& part : SplitSettingsPath(path)) {
        key = key->FindSubKey(part);
        if (!key) return nullptr;
    }
    return key;
}

// Casting const away is allowed because the caller's root is not const, and the key found is part
// of it.
SettingsKey* FindKey(SettingsKey& root, std::string_view path) {
    return const_cast<SettingsKey*>(FindKey(static_cast<const SettingsKey&>(root), path));
}

// The default value has an empty name and is therefore described by its key alone. With a name the
// result reads like "Software\Tallix" value "Name", both in quotes.
std::string Described(std::string_view path, std::string_view name = {}) {
    std::string s = "\"" + std::string(path) + "\"";
    if (!name.empty()) s += " value \"" + std::string(name) + "\"";
    return s;
}

}  // namespace

// The name serves as the stem of the file name and as the hive's name in the text. An unknown root
// gives an empty view, which WritePath tests for.
std::string_view SettingsRootName(std::uint32_t root) {
    switch (root) {
        case kClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case kCurrentUser:
            return "HKEY_CURRENT_USER";
        case kLocalMachine:
            return "HKEY_LOCAL_MACHINE";
        default:
            return {};
    }
}

// ---- the per-hive cache ----------------------------------------------------------------------

struct SettingsStore::Hive {
    std::uint32_t root = 0;
    std::string name;
    bool valid = false;  // tree holds the file at loadedFrom as of stamp
    fs::path loadedFrom;
    FileStamp stamp;
    // Set when the stamp was old enough at the time it was taken. While it is false, a matching
    // stamp is not enough and the file's bytes are compared.
    bool trusted = false;
    // The file text that `tree` came from. When a new read gives the same bytes, the tree is kept
    // without parsing.
    std::string bytes;
    SettingsKey tree;
    std::string lastProblem;  // logged once, not on every read
    bool swept = false;       // stale temporary copies removed at the first load
    bool readWhileHeld = false;  // tree is the file as read or written since reads were held

    void Keep(const fs::path& from, const FileStamp& s, std::string raw, SettingsKey t) {
        valid = true;
        loadedFrom = from;
        stamp = s;
        // Right after a save the file is younger than the margin, so this becomes false and the
        // next ordinary load compares bytes once more.
        trusted = StampTrusted(s);
        bytes = std::move(raw);
        tree = std::move(t);
    }
    void KeepEmpty(const fs::path& from, const FileStamp& s) {
        Keep(from, s, {}, SettingsKey(name));
    }
    // True the first time a problem is seen, so a reader does not log it on every call.
    bool IsNew(const std::string& problem) {
        // Only the latest problem is remembered: A, A, B, A is reported as A, B, A. A successful
        // parse or save clears it, so a problem that comes back is reported again.
        if (problem == lastProblem) return false;
        lastProblem = problem;
        return true;
    }
};

// The folders are asked for again at each use, so a change of the environment's folders leads to
// other files without a new store.
SettingsStore::SettingsStore() : followEnvironment_(true) {}

SettingsStore::SettingsStore(fs::path dataDir, fs::path programDir)
    : followEnvironment_(false), fixed_{std::move(dataDir), std::move(programDir)} {}

// Defined in this source file because Hive is a complete type only here, and destroying hives_ has
// to destroy the Hive objects.
SettingsStore::~SettingsStore() = default;

namespace {
std::mutex& SharedMutex() {
    static std::mutex m;
    return m;
}
// Call only with SharedMutex held.
std::shared_ptr<SettingsStore>& SharedSlot() {
    static std::shared_ptr<SettingsStore> store;
    return store;
}
}  // namespace

// Creates the store on first use. The returned pointer shares ownership, so a caller's store stays
// alive after SetShared puts another in its place.
std::shared_ptr<SettingsStore> SettingsStore::Shared() {
    std::lock_guard<std::mutex> lock(SharedMutex());
    if (!SharedSlot()) SharedSlot() = std::make_shared<SettingsStore>();
    return SharedSlot();
}

// A null argument installs a fresh store that follows the environment, so the slot is filled
// afterwards in both cases. The result is null when there was no shared store yet.
std::shared_ptr<SettingsStore> SettingsStore::SetShared(std::shared_ptr<SettingsStore> store) {
    std::lock_guard<std::mutex> lock(SharedMutex());
    std::shared_ptr<SettingsStore> old = std::move(SharedSlot());
    SharedSlot() = store ? std::move(store) : std::make_shared<SettingsStore>();
    return old;
}

// Empties the list as it returns it, so each moved file is handed out once. AnyMovedAside only
// looks.
std::vector<SettingsStore::MovedAside> SettingsStore::TakeMovedAside() {
    std::lock_guard<std::mutex> lock(MovedAsideMutex());
    return std::exchange(MovedAsideList(), {});
}

bool SettingsStore::AnyMovedAside() {
    std::lock_guard<std::mutex> lock(MovedAsideMutex());
    return !MovedAsideList().empty();
}

SettingsStore::Folders SettingsStore::CurrentFolders() const {
    if (!followEnvironment_) return fixed_;
    return Folders{DataDir(), ProgramDir()};
}

// Call with mutex_ held. The Hive is made on first use with an empty tree that already carries the
// hive's name; an unknown root gives null.
SettingsStore::Hive* SettingsStore::HiveFor(std::uint32_t root) {
    int index = RootIndex(root);
    if (index < 0) return nullptr;
    if (!hives_[index]) {
        hives_[index] = std::make_unique<Hive>();
        hives_[index]->root = root;
        hives_[index]->name = std::string(SettingsRootName(root));
        hives_[index]->tree = SettingsKey(hives_[index]->name);
    }
    return hives_[index].get();
}

fs::path SettingsStore::WritePath(std::uint32_t root) {
    std::string_view name = SettingsRootName(root);
    if (name.empty()) return {};
    return CurrentFolders().data / (std::string(name) + ".reg");
}

// Names the file a load would start from. The machine hive falls back to the program folder until
// a file of its own exists in the data folder; after that the shipped one is passed over.
fs::path SettingsStore::ReadPath(std::uint32_t root) {
    fs::path own = WritePath(root);
    if (root != kLocalMachine || own.empty()) return own;
    std::error_code ec;
    if (fs::exists(own, ec)) return own;
    return CurrentFolders().program / (std::string(SettingsRootName(root)) + ".reg");
}

std::string SettingsStore::ExpandFolders(std::string text) const {
    if (text.find("${") == std::string::npos) return text;
    Folders f = CurrentFolders();
    auto replaceAll = [&](std::string_view from, const std::string& to) {
        // Moving on by the length of the inserted text keeps a folder whose name contains the
        // placeholder from being expanded without end. With "/data" as the data folder,
        // "${DataDir}/skins" becomes "/data/skins" and the search goes on at 5.
        for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
            text.replace(pos, from.size(), to);
    };
    replaceAll("${ProgramDir}", f.program.string());
    replaceAll("${DataDir}", f.data.string());
    replaceAll("${PluginProgramDir}", PluginProgramDir().string());
    return text;
}

// ---- loading ---------------------------------------------------------------------------------

const SettingsKey* SettingsStore::Load(std::uint32_t root, std::uint32_t& resolvedRoot) {
    Hive* hive = HiveFor(root);
    if (!hive) return nullptr;
    resolvedRoot = root;
    // While writes are gathered, readers see the tree with the pending changes, so a value just
    // set can be read back. Gather's own first call comes before `loaded` is set and therefore
    // goes on to the file.
    if (Gathered& g = gathered_[RootIndex(root)]; gathering_ > 0 && g.loaded) return &g.tree;
    // With reads held, the tree is served without comparing the file, but only after one load
    // since HoldReads and only while the path to read is still the same.
    if (readsHeld_ && hive->readWhileHeld && hive->valid && ReadPath(root) == hive->loadedFrom) return &hive->tree;
    const SettingsKey* tree = LoadFromFile(hive, root);
    // A load that left the hive invalid does not count as held, so the next read tries the file
    // again.
    hive->readWhileHeld = readsHeld_ && hive->valid;
    return tree;
}

// The hive as its file is now, read again only when the file may have changed.
const SettingsKey* SettingsStore::LoadFromFile(Hive* hive, std::uint32_t root) {
    Folders folders = CurrentFolders();
    const fs::path own = folders.data / (hive->name + ".reg");
    if (!hive->swept) {
        // Set before the sweeps, so they are tried once per hive and not repeated after a failure.
        hive->swept = true;
        // The first look at the data folder also removes what killed saves of other files left.
        for (const fs::path& f : SweepTemporaryCopies(folders.data))
            Note("removed the stale temporary file " + f.string() + " of an interrupted write");
        // The sweep takes the hive's lock itself and has released it on return, before the code
        // below may take the same lock.
        for (const fs::path& f : SweepHiveTemporaries(folders.data, hive->name, folders.data / ("." + hive->name + ".lock")))
            Note("removed the stale temporary file " + f.string() + " of an interrupted write");
    }

    // Cheap path: the file we hold is still the file on disk.
    if (hive->valid && hive->trusted) {
        fs::path current = ReadPath(root);
        if (current == hive->loadedFrom) {
            std::optional<FileStamp> s = StatStamp(current);
            if (s && *s == hive->stamp) return &hive->tree;
        }
    }

    // The order matters: the data folder's file wins, and index 0 marks the only file that may be
    // moved aside.
    std::vector<fs::path> candidates{own};
    if (root == kLocalMachine) candidates.push_back(folders.program / (hive->name + ".reg"));

    int retries = 3;
    for (size_t i = 0; i < candidates.size();) {
        const fs::path& path = candidates[i];
        const bool inDataFolder = i == 0;
        FileRead r = ReadWithStamp(path);
        if (r.state == FileState::Missing) {
            ++i;
            continue;
        }
        if (r.state == FileState::Unreadable) {
            Report(*hive, "cannot read the settings file " + path.string() + ": " + r.error +
                              "; its settings are not available");
            // With `valid` false the next load reads the file again, so the settings return once
            // it is readable. The tree is emptied but still given out, which spares callers a null
            // check for this case.
            hive->valid = false;
            hive->tree = SettingsKey(hive->name);
            return &hive->tree;
        }
        // The file was rewritten with the same text, or its stamp was too young to rely on. The
        // tree stays, and the refreshed stamp may now be old enough for the cheap path.
        if (hive->valid && hive->loadedFrom == path && hive->bytes == r.bytes) {
            hive->stamp = r.stamp;
            hive->trusted = StampTrusted(r.stamp);
            return &hive->tree;
        }
        std::string why;
        if (auto tree = HiveOf(r, hive->name, why)) {
            hive->lastProblem.clear();
            hive->Keep(path, r.stamp, std::move(r.bytes), std::move(*tree));
            return &hive->tree;
        }
        if (!inDataFolder) {
            // The shipped file is never touched; the hive runs empty until it is mended.
            Report(*hive, "the settings file " + path.string() + " is damaged (" + why +
                              "); its settings are not available");
            hive->KeepEmpty(path, r.stamp);
            // KeepEmpty stored no text. Keeping the bad bytes lets the next load stop at the
            // comparison above instead of parsing the same damage again.
            hive->bytes = std::move(r.bytes);
            hive->trusted = false;
            return &hive->tree;
        }
        // Move the damaged file aside under the lock, so that a file another process wrote in
        // the meantime is not the one moved.
        EnsureDir(folders.data);
        HiveLock lock(folders.data / ("." + hive->name + ".lock"));
        if (lock.Held()) {
            FileRead again = ReadWithStamp(path);
            // The first read was made without the lock. If the file differs now, another process
            // may have replaced it with a good one, so the verdict no longer applies.
            if (again.state != r.state || again.bytes != r.bytes) {
                // Up to three further reads, with the lock released before each. If the file has
                // changed yet again after those, the hive is empty for this call and invalid, so
                // the next load starts over.
                if (retries-- > 0) continue;  // it changed: read it once more
                hive->valid = false;
                hive->tree = SettingsKey(hive->name);
                return &hive->tree;
            }
        }
        fs::path movedTo;
        std::string moveError;
        if (lock.Held() && MoveAside(path, movedTo, moveError)) {
            Report(*hive, "the settings file " + path.string() + " is damaged (" + why +
                              "); it was moved to " + movedTo.string() + " and " + hive->name +
                              " starts empty");
            // The machine hive goes on to the shipped file. The other hives have no further
            // candidate, so the loop ends and they start empty.
            ++i;
            continue;
        }
        Report(*hive, "the settings file " + path.string() + " is damaged (" + why +
                          ") and could not be moved aside (" +
                          (lock.Held() ? moveError : lock.Error()) +
                          "); its settings are not available");
        // The damaged file is still in place, so the hive runs empty in memory only and nothing is
        // written over it.
        hive->KeepEmpty(path, r.stamp);
        hive->bytes = std::move(r.bytes);
        hive->trusted = false;
        return &hive->tree;
    }
    // No file was found or left. The missing file is kept with its "missing" stamp, so later loads
    // need only a stat until it appears. For the machine hive ReadPath then names the program
    // folder's file instead, so both places are tried again.
    hive->KeepEmpty(candidates.front(), FileStamp{});
    return &hive->tree;
}

// ---- changing --------------------------------------------------------------------------------

template <class ChangeOf>
bool SettingsStore::Modify(std::uint32_t root, std::string_view what, ChangeOf&& change) {
    // `change` runs at most once, on a tree read under the lock. The result is true when the
    // change was saved or there was nothing to change, and false when it was refused or could not
    // be saved.
    Hive* hive = HiveFor(root);
    if (!hive) {
        Note("not saved: " + std::string(what) + " under the unknown root " + HexRoot(root));
        return false;
    }
    // Uses Note and not Report, so a save that fails again for the same reason is logged again.
    auto notSaved = [&](const std::string& why) {
        Note("not saved: " + std::string(what) + " in " + hive->name + ": " + why);
        return false;
    };
    Folders folders = CurrentFolders();
    if (!EnsureDir(folders.data))
        return notSaved("the data folder " + folders.data.string() + " cannot be created");
    // Held until the function returns. The read, the change and the replacement are thus one step
    // for other processes that use the lock, and none of their saves is lost in between.
    HiveLock lock(folders.data / ("." + hive->name + ".lock"));
    if (!lock.Held()) return notSaved(lock.Error());

    // Read what is on disk now, under the lock: another process may have written since.
    const fs::path own = folders.data / (hive->name + ".reg");
    // Reads the files itself instead of calling Load, which may take this same lock when it meets
    // a damaged file.
    std::vector<fs::path> candidates{own};
    if (root == kLocalMachine) candidates.push_back(folders.program / (hive->name + ".reg"));
    SettingsKey tree(hive->name);
    fs::path readFrom = own;
    // Stays "missing" unless one of the files is read and parsed.
    FileStamp readStamp;
    std::string readBytes;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const fs::path& path = candidates[i];
        FileRead r = ReadWithStamp(path);
        if (r.state == FileState::Missing) continue;
        // Saving now would replace a file whose contents are unknown with a tree that holds little
        // more than the new change, so the change is dropped.
        if (r.state == FileState::Unreadable)
            return notSaved("cannot read " + path.string() + ": " + r.error);
        std::string why;
        if (auto parsed = HiveOf(r, hive->name, why)) {
            tree = std::move(*parsed);
            readFrom = path;
            readStamp = r.stamp;
            readBytes = std::move(r.bytes);
            break;
        }
        // The shipped file is left as it is. The change is applied to an empty tree, which is
        // saved in the data folder.
        if (i > 0) {
            Report(*hive, "the settings file " + path.string() + " is damaged (" + why +
                              "); the machine settings start empty in " + own.string());
            break;
        }
        fs::path movedTo;
        std::string moveError;
        // Writing after a failed move would destroy the only copy of the damaged text, so the save
        // is given up.
        if (!MoveAside(path, movedTo, moveError))
            return notSaved(path.string() + " is damaged (" + why +
                            ") and could not be moved aside: " + moveError);
        Report(*hive, "the settings file " + path.string() + " is damaged (" + why +
                          "); it was moved to " + movedTo.string() + " and " + hive->name +
                          " starts empty");
    }

    Outcome outcome = change(tree);
    // The change has noted its own reason. The tree, perhaps partly altered, is thrown away, and
    // neither the file nor the cache is touched.
    if (outcome == Outcome::Refused) return false;
    // A change may return Unchanged only if it left the tree alone, because the tree is cached as
    // the content of the file that was read.
    if (outcome == Outcome::Unchanged) {
        if (readStamp.exists) {
            hive->Keep(readFrom, readStamp, std::move(readBytes), std::move(tree));
            hive->readWhileHeld = readsHeld_;
        }
        return true;
    }
    std::string text = FormatHive(tree, hive->name);
    // A hive past the bound would be moved aside at its next read: the change is not kept.
    if (text.size() > kHiveFileLimit)
        return notSaved("the settings would take more than " + std::to_string(kHiveFileLimit >> 20) + " MiB");
    std::string error;
    // The target is the data folder even when the tree came from the program folder. The first
    // change to the machine hive thus copies the shipped settings there together with the change.
    if (!WriteFileAtomic(own, text, &error)) return notSaved(error);
    // Taken while the lock is still held, so the stamp belongs to the text just written as far as
    // users of the lock are concerned.
    std::optional<FileStamp> stamp = StatStamp(own);
    if (stamp && stamp->exists) {
        hive->lastProblem.clear();
        hive->Keep(own, *stamp, std::move(text), std::move(tree));
    } else {
        hive->valid = false;
    }
    hive->readWhileHeld = readsHeld_ && hive->valid;
    return true;
}

// ---- reading members -------------------------------------------------------------------------

void SettingsStore::Note(std::string problem) { pending_.push_back(std::move(problem)); }

void SettingsStore::Report(Hive& hive, std::string problem) {
    if (hive.IsNew(problem)) Note(std::move(problem));
}

// Runs `work` under the store's mutex and logs what it noted once the mutex is released, so a
// log sink that reads settings itself does not dead-lock.
template <class Work>
auto SettingsStore::Locked(Work&& work) {
    // The order of the locals matters because they are destroyed in reverse: `take` moves the
    // notes out while the mutex is held, the guard releases it, and `flush` logs last. It works on
    // early returns and exceptions too. The mutex is not recursive, so `work` must not call a
    // member that uses Locked.
    std::vector<std::string> problems;
    struct Flush {
        std::vector<std::string>& problems;
        ~Flush() {
            for (auto& p : problems) LogProblem(kLogSource, std::move(p));
        }
    } flush{problems};
    std::lock_guard<std::mutex> guard(mutex_);
    struct Take {
        std::vector<std::string>& from;
        std::vector<std::string>& to;
        ~Take() { to.swap(from); }
    } take{pending_, problems};
    // `work` should return copies: a pointer into a hive's tree may dangle as soon as another
    // thread gets the mutex.
    return work();
}

// Both switching on and switching off clear the marks, so the next ordinary read of each hive
// looks at its file. Calls are not counted: one call with false ends the hold.
void SettingsStore::HoldReads(bool hold) {
    Locked([&] {
        readsHeld_ = hold;
        for (auto& hive : hives_)
            if (hive) hive->readWhileHeld = false;
    });
}

// An empty path names the root key, which exists for the known roots even when there is no file.
bool SettingsStore::KeyExists(std::uint32_t root, std::string_view path) {
    return Locked([&] {
        std::uint32_t resolved = 0;
        const SettingsKey* tree = Load(root, resolved);
        return tree && FindKey(*tree, path);
    });
}

std::optional<SettingsValue> SettingsStore::GetValue(std::uint32_t root, std::string_view path,
                                                     std::string_view name) {
    return Locked([&]() -> std::optional<SettingsValue> {
        std::uint32_t resolved = 0;
        const SettingsKey* tree = Load(root, resolved);
        const SettingsKey* key = tree ? FindKey(*tree, path) : nullptr;
        const SettingsValue* v = key ? key->FindValue(name) : nullptr;
        if (!v) return std::nullopt;
        // A copy, so the folders filled in below reach neither the cached tree nor the file. The
        // stored text keeps its placeholders.
        SettingsValue out = *v;
        if (resolved == kLocalMachine && out.type == kSettingsString && IsFolderKey(path))
            out.data = ExpandFolders(std::move(out.data));
        return out;
    });
}

// The list is empty both for a key without sub-keys and for a key that does not exist; KeyExists
// tells them apart.
std::vector<std::string> SettingsStore::SubKeyNames(std::uint32_t root, std::string_view path) {
    return Locked([&] {
        std::uint32_t resolved = 0;
        std::vector<std::string> names;
        const SettingsKey* tree = Load(root, resolved);
        const SettingsKey* key = tree ? FindKey(*tree, path) : nullptr;
        if (key)
            for (const auto& sub : key->SubKeys()) names.push_back(sub.Name());
        return names;
    });
}

std::vector<SettingsStore::ValueInfo> SettingsStore::ValueNames(std::uint32_t root,
                                                                std::string_view path) {
    return Locked([&] {
        std::uint32_t resolved = 0;
        std::vector<ValueInfo> out;
        const SettingsKey* tree = Load(root, resolved);
        const SettingsKey* key = tree ? FindKey(*tree, path) : nullptr;
        if (key)
            for (const auto& v : key->Values()) out.push_back(ValueInfo{v.name, v.type});
        return out;
    });
}

// ---- writing members -------------------------------------------------------------------------

SettingsKey* SettingsStore::CreatePath(SettingsKey& tree, std::string_view path, bool& created,
                                       const std::string& what) {
    // Walks down from the root and adds what is missing. `created` is only ever set to true, so
    // the caller must start it as false. A null result means a name was refused and the reason
    // noted.
    SettingsKey* key = &tree;
    for (const auto& part : SplitSettingsPath(path)) {
        // Such a name could not be written in the text form and read back, so it is stopped before
        // it gets into the file.
        if (!IsValidKeyName(part)) {
            Note("not saved: " + what + ": the key name \"" + part +
                 "\" holds a character a key name cannot hold");
            return nullptr;
        }
        if (SettingsKey* sub = key->FindSubKey(part)) {
            key = sub;
        } else {
            key = &key->SubKeyOrCreate(part);
            created = true;
        }
    }
    return key;
}

bool SettingsStore::CreateKey(std::uint32_t root, std::string_view path) {
    return Locked([&] {
        std::string what = "key " + Described(path);
        // Owns copies of its texts, because a gathered change is run again later, when the
        // caller's views may be gone.
        Change change = [this, path = std::string(path), what](SettingsKey& tree) {
            bool created = false;
            if (!CreatePath(tree, path, created, what)) return Outcome::Refused;
            return created ? Outcome::Changed : Outcome::Unchanged;
        };
        if (gathering_ > 0) return Gather(root, std::move(change));
        return Modify(root, what, change);
    });
}

bool SettingsStore::SetValue(std::uint32_t root, std::string_view path, std::string_view name,
                             std::uint32_t type, std::string data) {
    return Locked([&] {
        std::string what = "key " + Described(path, name);
        // Checked before a change is built, so a bad value name costs neither a lock nor a read.
        if (!IsValidValueName(name)) {
            Note("not saved: " + what +
                 ": the value name holds a character a value name cannot hold");
            return false;
        }
        Change change = [this, path = std::string(path), name = std::string(name), type, data = std::move(data),
                         what](SettingsKey& tree) {
            bool created = false;
            SettingsKey* key = CreatePath(tree, path, created, what);
            if (!key) return Outcome::Refused;
            const SettingsValue* old = key->FindValue(name);
            // Storing what is already there leaves the file and its times alone.
            if (old && old->type == type && old->data == data) return created ? Outcome::Changed : Outcome::Unchanged;
            // The data is copied, not moved out: a gathered change runs first on the tree in
            // memory and again on the one read from the file.
            key->SetValue(name, type, data);
            return Outcome::Changed;
        };
        if (gathering_ > 0) return Gather(root, std::move(change));
        return Modify(root, what, change);
    });
}

bool SettingsStore::Gather(std::uint32_t root, Change change) {
    const int index = RootIndex(root);
    if (index < 0) {
        Note("not saved: a change under the unknown root " + HexRoot(root));
        return false;
    }
    Gathered& g = gathered_[index];
    // The first change to a hive copies the loaded tree. Later reads and changes use that copy
    // until WriteGathered resets it.
    if (!g.loaded) {
        std::uint32_t resolved = 0;
        const SettingsKey* tree = Load(root, resolved);
        g.tree = tree ? *tree : SettingsKey(std::string(SettingsRootName(root)));
        g.loaded = true;
    }
    const Outcome outcome = change(g.tree);
    if (outcome == Outcome::Refused) return false;
    // Only changes that had an effect are kept for the replay. One that found its value already in
    // place is not made again.
    if (outcome == Outcome::Changed) g.changes.push_back(std::move(change));
    return true;
}

bool SettingsStore::WriteGathered() {
    // Modify stands before `&& ok` below so that it runs for the remaining hives even after one
    // has failed; the other order would skip them.
    bool ok = true;
    for (std::size_t i = 0; i < 3; ++i) {
        // Taken out and reset before saving, so the next read or gathered change starts from the
        // file again. The changes are not kept for another try if the save fails.
        Gathered g = std::move(gathered_[i]);
        gathered_[i] = Gathered{};
        if (g.changes.empty()) continue;
        const std::uint32_t root = i == 0 ? kClassesRoot : i == 1 ? kCurrentUser : kLocalMachine;
        const std::string what = std::to_string(g.changes.size()) + " gathered changes";
        // Made again on the file as it is under the lock, so nothing another process wrote is lost.
        ok = Modify(root, what, [&](SettingsKey& tree) {
                 // Replays the changes in the order they were made. A refused one is passed over,
                 // and the others are still saved.
                 Outcome outcome = Outcome::Unchanged;
                 for (const Change& change : g.changes)
                     if (change(tree) == Outcome::Changed) outcome = Outcome::Changed;
                 return outcome;
             }) && ok;
    }
    return ok;
}

// Calls nest by counting, so a function that gathers can be called from another that does.
void SettingsStore::GatherWrites() {
    Locked([&] { ++gathering_; });
}

// After two GatherWrites the first call lowers the count from 2 to 1 and returns true without
// writing; the second reaches 0 and returns the result of the save. A call without a matching
// start does nothing and returns true.
bool SettingsStore::EndGatherWrites() {
    return Locked([&] {
        if (gathering_ == 0) return true;
        if (--gathering_ > 0) return true;
        return WriteGathered();
    });
}

namespace {

// The length of a list stored as values named "1", "2" and so on. Without a count name it ends at
// the first missing or empty entry: with "1", "2" and "4" filled, it is 2. With one, the length is
// the number in that value, and 0 if the value is absent or not a string.
std::size_t ListedCount(const SettingsKey& key, std::string_view countName) {
    if (countName.empty()) {
        std::size_t n = 0;
        for (const SettingsValue* v; (v = key.FindValue(std::to_string(n + 1))) && !v->data.empty();) ++n;
        return n;
    }
    const SettingsValue* count = key.FindValue(countName);
    const double n = count && count->type == kSettingsString ? Val(count->data) : 0;
    // The bounds come before the conversion, because turning a negative or far too large double
    // into an integer is undefined.
    return n >= 1 && n < 1e15 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

std::size_t SettingsStore::AppendListed(std::uint32_t root, std::string_view path, std::string_view countName,
                                        std::string value) {
    return Locked([&]() -> std::size_t {
        // Pending changes go to the file first, because the new position is counted on the file's
        // tree and has to include them.
        if (gathering_ > 0) WriteGathered();
        std::string what = "entry of the list " + Described(path, countName);
        std::size_t at = 0;
        const bool stored = Modify(root, what, [&](SettingsKey& tree) {
            bool created = false;
            SettingsKey* key = CreatePath(tree, path, created, what);
            if (!key) return Outcome::Refused;
            // With a count of "2" the entry is stored as "3" and the count becomes "3". Counting
            // under the lock keeps two processes from taking the same number.
            at = ListedCount(*key, countName) + 1;
            // Moving the value out is fine because Modify runs the change at most once, unlike the
            // changes that Gather keeps.
            key->SetValue(std::to_string(at), kSettingsString, std::move(value));
            if (!countName.empty()) key->SetValue(countName, kSettingsString, std::to_string(at));
            return Outcome::Changed;
        });
        // Positions start at 1, which leaves 0 to mean that nothing was stored.
        return stored ? at : 0;
    });
}

bool SettingsStore::RemoveListed(std::uint32_t root, std::string_view path, std::string_view countName, std::size_t p,
                                 std::string_view value) {
    // No replacement means removal; ReplaceListed passes one and keeps the list's length.
    return ChangeListed(root, path, countName, p, value, std::nullopt);
}

bool SettingsStore::ReplaceListed(std::uint32_t root, std::string_view path, std::string_view countName,
                                  std::size_t p, std::string_view value, std::string replacement) {
    return ChangeListed(root, path, countName, p, value, std::move(replacement));
}

bool SettingsStore::ChangeListed(std::uint32_t root, std::string_view path, std::string_view countName, std::size_t p,
                                 std::string_view value, std::optional<std::string> replacement) {
    return Locked([&] {
        if (gathering_ > 0) WriteGathered();
        std::string what = "change of the list " + Described(path, countName);
        // Modify also returns true when nothing needed changing, so this tells an entry that was
        // not found from one that was changed.
        bool found = false;
        const bool stored = Modify(root, what, [&](SettingsKey& tree) {
            SettingsKey* key = FindKey(tree, path);
            if (!key) return Outcome::Unchanged;
            const std::size_t n = ListedCount(*key, countName);
            const auto holds = [&](std::size_t i) {
                const SettingsValue* v = key->FindValue(std::to_string(i));
                return v && v->type == kSettingsString && v->data == value;
            };
            // Another writer may have moved the entry since the caller read the list.
            std::size_t at = 0;
            // Looks outward from the expected place, the lower neighbour first: for p = 4 in a
            // list of 6 the order is 4, 3, 5, 2, 6, 1. With equal entries the nearest one is
            // therefore taken.
            for (std::size_t d = 0; !at && d < n; ++d) {
                // `p > d` comes first because the numbers are unsigned, and p - d would otherwise
                // wrap round to a huge value.
                if (p > d && p - d <= n && holds(p - d)) at = p - d;
                else if (p + d >= 1 && p + d <= n && holds(p + d)) at = p + d;
            }
            if (!at) return Outcome::Unchanged;
            found = true;
            if (replacement) {
                key->SetValue(std::to_string(at), kSettingsString, std::move(*replacement));
                return Outcome::Changed;
            }
            // Closes the gap by moving later entries down one place. Removing 2 of 4 copies "3" to
            // "2" and "4" to "3"; then "4" is removed and the count, if the list has one, becomes
            // "3".
            for (std::size_t i = at; i < n; ++i) {
                const SettingsValue next = *key->FindValue(std::to_string(i + 1));
                key->SetValue(std::to_string(i), next.type, next.data);
            }
            key->RemoveValue(std::to_string(n));
            if (!countName.empty()) key->SetValue(countName, kSettingsString, std::to_string(n - 1));
            return Outcome::Changed;
        });
        return stored && found;
    });
}

bool SettingsStore::DeleteValue(std::uint32_t root, std::string_view path, std::string_view name) {
    return Locked([&] {
        // Gathered changes are saved first to keep the order of the calls: a value set and then
        // deleted ends up deleted.
        if (gathering_ > 0) WriteGathered();
        std::string what = "removal of key " + Described(path, name);
        return Modify(root, what, [&](SettingsKey& tree) {
            SettingsKey* key = FindKey(tree, path);
            // A value or key that is already gone counts as success and writes nothing.
            if (!key || !key->RemoveValue(name)) return Outcome::Unchanged;
            return Outcome::Changed;
        });
    });
}

bool SettingsStore::DeleteKey(std::uint32_t root, std::string_view path) {
    return Locked([&] {
        if (gathering_ > 0) WriteGathered();
        std::string what = "removal of key " + Described(path);
        std::vector<std::string> parts = SplitSettingsPath(path);
        // An empty path, or one made only of separators, names the root itself.
        if (parts.empty()) {
            Note("not done: " + what + ": a root key cannot be removed");
            return false;
        }
        return Modify(root, what, [&](SettingsKey& tree) {
            SettingsKey* parent = &tree;
            // Stops one part early: for "A\B\C" the parent is B, and for a single part it is the
            // root.
            for (size_t i = 0; i + 1 < parts.size(); ++i) {
                parent = parent->FindSubKey(parts[i]);
                if (!parent) return Outcome::Unchanged;
            }
            SettingsKey* key = parent->FindSubKey(parts.back());
            if (!key) return Outcome::Unchanged;
            // Deleting is not recursive, so callers remove sub-keys first. The key's own values do
            // not prevent it and go with the key.
            if (!key->SubKeys().empty()) {
                Note("not done: " + what + ": the key still has sub-keys");
                return Outcome::Refused;
            }
            parent->RemoveSubKey(parts.back());
            return Outcome::Changed;
        });
    });
}

}  // namespace platform
