#pragma once
// One hive of the settings store in memory (keys, sub-keys, typed values) and its text form,
// the registry-export style:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Tallix\Pro]
//   @="default value"
//   "Name"="text"
//   "Count"=dword:0000000a
//   "Bytes"=hex:01,02,ff
//   "Other"=hex(2):41,00
//
// Names are compared without case and kept with the case they were created with.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum SettingsType : std::uint32_t {
    kSettingsString = 1,
    kSettingsBinary = 3,
    kSettingsNumber = 4,
};

struct SettingsValue {
    std::string name;  // empty: the key's default value
    std::uint32_t type = kSettingsString;
    std::string data;  // the stored bytes; a string has no terminating NUL
};

class SettingsKey {
public:
    SettingsKey() = default;
    explicit SettingsKey(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Sub-keys sorted by their upper-cased names, as the registry enumerates them.
    const std::vector<SettingsKey>& SubKeys() const { return subkeys_; }
    // Values in the order they were first stored.
    const std::vector<SettingsValue>& Values() const { return values_; }

    SettingsKey* FindSubKey(std::string_view name);
    const SettingsKey* FindSubKey(std::string_view name) const;
    SettingsKey& SubKeyOrCreate(std::string_view name);
    bool RemoveSubKey(std::string_view name);

    const SettingsValue* FindValue(std::string_view name) const;
    // Replaces the data and type of an existing value (keeping its place and name), else appends.
    void SetValue(std::string_view name, std::uint32_t type, std::string data);
    bool RemoveValue(std::string_view name);

    bool operator==(const SettingsKey&) const = default;

private:
    friend class HiveBuilder;
    std::string name_;
    std::vector<SettingsKey> subkeys_;
    std::vector<SettingsValue> values_;
};

bool operator==(const SettingsValue& a, const SettingsValue& b);

// Upper-cases ASCII, Latin-1, Greek and Cyrillic letters of UTF-8 text; other bytes stay.
std::string FoldSettingsName(std::string_view name);
bool SettingsNamesEqual(std::string_view a, std::string_view b);

// Splits "Software\Tallix\Pro" into its parts; empty parts (doubled or outer "\") are dropped.
std::vector<std::string> SplitSettingsPath(std::string_view path);

// A name that the text form can hold: UTF-8 without NUL, CR or LF. Key names also have no "\"
// and are not empty.
bool IsValidKeyName(std::string_view name);
bool IsValidValueName(std::string_view name);

// The deepest key a hive file may name, counted below the root. The suite's own keys lie at most
// seven levels deep; the bound keeps the tree's builders and writers far from the stack's end and
// the written text within kHiveGrowth times the text read.
inline constexpr std::size_t kHiveMaxDepth = 64;
// A hive file of n bytes is written back in at most kHiveGrowth * n + kHiveHeadroom bytes: each
// key is written with its whole path, at most kHiveMaxDepth names long, and a byte read as
// Windows-1251 is written as up to three of UTF-8.
inline constexpr std::size_t kHiveGrowth = 3 * (kHiveMaxDepth + 2);
inline constexpr std::size_t kHiveHeadroom = 64;
// The largest hive file read, and written: the settings of the suite take a few KiB.
inline constexpr std::size_t kHiveFileLimit = std::size_t{16} << 20;

// Parses a hive file. `rootName` is the hive's name ("HKEY_CURRENT_USER"); every section must
// lie below it, at most kHiveMaxDepth levels. Empty or blank text is an empty hive. Text that is
// not UTF-8 is read as Windows-1251. On failure returns nothing and describes the first bad line
// in *error.
std::optional<SettingsKey> ParseHive(std::string_view text, std::string_view rootName,
                                     std::string* error = nullptr);

// The file text of a hive: UTF-8, CR LF line ends, keys depth first.
std::string FormatHive(const SettingsKey& root, std::string_view rootName);

}  // namespace platform
