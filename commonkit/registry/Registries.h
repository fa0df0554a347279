#pragma once
// The settings class through which every program reads and writes its settings: texts, 32-bit
// numbers and byte arrays by root key, key path ("Software\Tallix\Pro") and value name (empty
// for a key's default value). Readers give their default when the value is missing or of
// another type. The class keeps no state of its own; the values live in the settings store.
// Writes that cannot be done are logged by the store and leave what is stored as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace commonkit {

inline constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;

// Value types as GetAllValues reports them.
inline constexpr std::int32_t REG_SZ = 1;
inline constexpr std::int32_t REG_BINARY = 3;
inline constexpr std::int32_t REG_DWORD = 4;

// "A value of any type" as GetSettingByte takes and gives it: empty, a 16-bit or 32-bit
// integer, a text or a byte array.
using RegistryValue = std::variant<std::monostate, std::int16_t, std::int32_t, std::string,
                                   std::vector<std::uint8_t>>;

// (value name, value type) per value of a key, in the order the key holds them.
using RegistryValueList = std::vector<std::pair<std::string, std::int32_t>>;

class Registries {
public:
    // Works on the process's shared store (platform::SettingsStore::Shared()).
    Registries();
    explicit Registries(std::shared_ptr<platform::SettingsStore> store);

    // Creates the key and every missing key on the way.
    void CreateKey(std::uint32_t Root, std::string_view KeyPath);
    // A key that still has sub-keys is not deleted.
    void DeleteKey(std::uint32_t Root, std::string_view KeyPath);
    void DeleteValue(std::uint32_t Root, std::string_view KeyPath, std::string_view ValueName);

    // The text of a text value, cut before its first NUL; otherwise Default.
    std::string GetSettingString(std::uint32_t Root, std::string_view KeyPath,
                                 std::string_view ValueName, std::string_view Default = {});
    // Stores a text value (no terminating NUL), creating the key path when missing.
    void SaveSettingString(std::uint32_t Root, std::string_view KeyPath, std::string_view ValueName,
                           std::string_view Value);

    // The number of a 32-bit number value; otherwise Default (also for data longer than 4 bytes).
    std::int32_t GetSettingLong(std::uint32_t Root, std::string_view KeyPath,
                                std::string_view ValueName, std::int32_t Default = 0);
    void SaveSettingLong(std::uint32_t Root, std::string_view KeyPath, std::string_view ValueName,
                         std::int32_t Value);

    // The bytes of a binary value; otherwise Default when that is a byte array, else the
    // 16-bit integer 0.
    RegistryValue GetSettingByte(std::uint32_t Root, std::string_view KeyPath,
                                 std::string_view ValueName, const RegistryValue& Default = {});
    void SaveSettingByte(std::uint32_t Root, std::string_view KeyPath, std::string_view ValueName,
                         const std::vector<std::uint8_t>& Bytes);

    // Names of the sub-keys in enumeration order; empty for a missing key.
    std::vector<std::string> GetAllKeys(std::uint32_t Root, std::string_view KeyPath);
    // (name, type) of each value; empty for a missing key or a key without values.
    RegistryValueList GetAllValues(std::uint32_t Root, std::string_view KeyPath);

    // The store the values live in (for changes made in one step under its lock, such as the
    // count-indexed lists of platform::SettingsStore::AppendListed).
    platform::SettingsStore& Store() const { return *store_; }

private:
    std::shared_ptr<platform::SettingsStore> store_;
};

}  // namespace commonkit
