#pragma once
// The settings store that stands in for the registry: three hives of keys and typed values, each
// kept in one text file (see SettingsHive.h for the form).
//
// Files:
//   HKEY_CURRENT_USER   <data folder>/HKEY_CURRENT_USER.reg
//   HKEY_CLASSES_ROOT   <data folder>/HKEY_CLASSES_ROOT.reg
//   HKEY_LOCAL_MACHINE  read from <data folder>/HKEY_LOCAL_MACHINE.reg when that exists, else
//                       from the shipped <program folder>/HKEY_LOCAL_MACHINE.reg. The first write
//                       copies the shipped hive with the change into the data folder, and from
//                       then on the data folder's copy is the machine hive. Nothing is ever
//                       written into the program folder.
//
// Several processes share the files. Every change is a read-modify-write under an exclusive
// lock (flock on <data folder>/.<hive>.lock) that re-reads the file first, so two writers never
// lose each other's values; the file is replaced atomically, so readers take no lock. A reader
// keeps the parsed hive and reads the file again when it changed.
//
// Problems are logged through LogProblem, never thrown: a damaged file is moved aside to
// "<file>.damaged-<time>" and the hive starts empty; a write that fails leaves the file as it was.
//
// String values of the machine hive's folder keys (Software\Tallix, its Pro and Settings keys,
// and Settings\Panels, Languages, Scripts, Plugins, Sounds, Skins and Dinamic) have ${ProgramDir},
// ${DataDir} and ${PluginProgramDir} expanded when read.
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsHive.h"

namespace platform {

enum SettingsRoot : std::uint32_t {
    kClassesRoot = 0x80000000u,
    kCurrentUser = 0x80000001u,
    kLocalMachine = 0x80000002u,
};

// "HKEY_CURRENT_USER" ...; empty for a root the store does not keep.
std::string_view SettingsRootName(std::uint32_t root);

class SettingsStore {
public:
    // Folders follow DataDir() and ProgramDir() at each call (so TALLIX_HOME set by a test holds).
    SettingsStore();
    // Fixed folders.
    SettingsStore(std::filesystem::path dataDir, std::filesystem::path programDir);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store a program shares between its objects; created on first use.
    static std::shared_ptr<SettingsStore> Shared();
    // Replaces the shared store (a test's own); returns the previous one. Null restores a fresh
    // store that follows the environment.
    static std::shared_ptr<SettingsStore> SetShared(std::shared_ptr<SettingsStore> store);

    // The damaged settings files this process moved aside so far (the file and where it went),
    // handed over once: a program tells its user of them at its start.
    struct MovedAside {
        std::filesystem::path file, movedTo;
    };
    static std::vector<MovedAside> TakeMovedAside();
    // Whether there are any to hand over, leaving them in place.
    static bool AnyMovedAside();

    struct ValueInfo {
        std::string name;
        std::uint32_t type = 0;
    };

    // ---- reading: a missing root, key or value gives nothing; never fails ----
    bool KeyExists(std::uint32_t root, std::string_view path);
    std::optional<SettingsValue> GetValue(std::uint32_t root, std::string_view path,
                                          std::string_view name);
    std::vector<std::string> SubKeyNames(std::uint32_t root, std::string_view path);
    std::vector<ValueInfo> ValueNames(std::uint32_t root, std::string_view path);

    // ---- writing: true when the change is stored; false (and logged) when not ----
    // Creates the key and every missing key on the way.
    bool CreateKey(std::uint32_t root, std::string_view path);
    // Creates the key path when missing.
    bool SetValue(std::uint32_t root, std::string_view path, std::string_view name,
                  std::uint32_t type, std::string data);
    // A missing value or key is not an error.
    bool DeleteValue(std::uint32_t root, std::string_view path, std::string_view name);
    // A key that still has sub-keys, or the root itself, is not deleted (logged). A missing key
    // is not an error.
    bool DeleteKey(std::uint32_t root, std::string_view path);

    // ---- count-indexed lists: the text values "1" … "n" of one key, with the count n in the
    // text value countName (read as a leading number), or with countName empty the entries up to
    // the first missing or empty one. Each change is one read-modify-write under the hive's lock, so two
    // writers at once lose no entry. ----
    // Stores value as entry n + 1 and the new count; gives its number, 0 when not stored.
    std::size_t AppendListed(std::uint32_t root, std::string_view path, std::string_view countName,
                             std::string value);
    // Takes out the entry that holds value (the one nearest to p when several do), moving the
    // later ones up and storing the new count; false when none holds it or it was not stored.
    bool RemoveListed(std::uint32_t root, std::string_view path, std::string_view countName, std::size_t p,
                      std::string_view value);
    // Puts replacement in place of the entry that holds value (found as RemoveListed finds it).
    bool ReplaceListed(std::uint32_t root, std::string_view path, std::string_view countName, std::size_t p,
                       std::string_view value, std::string replacement);

    // While reads are held, a hive is read from its file once and then answered from memory,
    // with no look at the file at every value: for a start, which reads some hundreds of values
    // in a few milliseconds. Writes still read the file under its lock first, so nothing another
    // process wrote is lost, and are seen at once. Released, every read looks at the file again
    // (a change another process made meanwhile is read then); holding again reads each hive anew.
    void HoldReads(bool hold);

    // Gathers the changes of SetValue and CreateKey while at least one gathering is open: each
    // hive they change is then read, changed and written once, under its lock, when the last one
    // ends (the file is still replaced atomically, and what another process wrote meanwhile is
    // kept: the gathered changes are made again on the file as it is then). Reads meanwhile see
    // the gathered values. Any other change first writes what was gathered. Gives false when a
    // gathered change could not be stored (logged).
    void GatherWrites();
    bool EndGatherWrites();
    // Opens a gathering for its lifetime.
    class GatheredWrites {
    public:
        explicit GatheredWrites(SettingsStore& store) : store_(store) { store_.GatherWrites(); }
        ~GatheredWrites() { store_.EndGatherWrites(); }
        GatheredWrites(const GatheredWrites&) = delete;
        GatheredWrites& operator=(const GatheredWrites&) = delete;

    private:
        SettingsStore& store_;
    };

    // Where a hive is read from and written to at present.
    std::filesystem::path ReadPath(std::uint32_t root);
    std::filesystem::path WritePath(std::uint32_t root);

private:
    struct Hive;
    enum class Outcome { Unchanged, Changed, Refused };
    using Change = std::function<Outcome(SettingsKey&)>;
    // A hive's changes gathered since the gathering opened, and the hive as they leave it.
    struct Gathered {
        bool loaded = false;
        SettingsKey tree;
        std::vector<Change> changes;
    };
    // Applies `change` to the gathered hive (first read from its file); false when refused.
    bool Gather(std::uint32_t root, Change change);
    // Writes what was gathered; false when a hive could not be written.
    bool WriteGathered();
    struct Folders {
        std::filesystem::path data;
        std::filesystem::path program;
    };
    Folders CurrentFolders() const;
    Hive* HiveFor(std::uint32_t root);
    // The hive as it is on disk now (cached); null for an unknown root.
    const SettingsKey* Load(std::uint32_t root, std::uint32_t& resolvedRoot);
    const SettingsKey* LoadFromFile(Hive* hive, std::uint32_t root);
    template <class ChangeOf>
    bool Modify(std::uint32_t root, std::string_view what, ChangeOf&& change);
    template <class Work>
    auto Locked(Work&& work);
    bool ChangeListed(std::uint32_t root, std::string_view path, std::string_view countName, std::size_t p,
                      std::string_view value, std::optional<std::string> replacement);
    SettingsKey* CreatePath(SettingsKey& tree, std::string_view path, bool& created,
                            const std::string& what);
    std::string ExpandFolders(std::string text) const;
    // Problems are logged after the mutex is released (see Locked).
    void Note(std::string problem);
    void Report(Hive& hive, std::string problem);

    bool followEnvironment_;
    Folders fixed_;
    std::mutex mutex_;
    std::unique_ptr<Hive> hives_[3];
    bool readsHeld_ = false;
    int gathering_ = 0;
    Gathered gathered_[3];
    std::vector<std::string> pending_;
};

}  // namespace platform
