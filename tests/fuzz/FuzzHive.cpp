// Settings hives: parsed; whatever parses is written and parses again to the same text, within a
// fixed multiple of the text read. The same bytes as the hive file of a store are read or moved
// aside; an input ending in 0xFF gets a sparse tail one byte past the hive's bound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/settings/SettingsHive.h"
#include "platform/settings/SettingsStore.h"

namespace {

std::filesystem::path Home() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallix-fuzz-hive-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 262144) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool pastBound = size > 0 && data[size - 1] == 0xFF;
    std::string error;
    const auto root = platform::ParseHive(text, "HKEY_CURRENT_USER", &error);
    if (!root) {
        if (error.empty()) std::abort();  // a refusal names the bad line
    } else {
        const std::string written = platform::FormatHive(*root, "HKEY_CURRENT_USER");
        if (written.size() > platform::kHiveGrowth * size + platform::kHiveHeadroom) std::abort();
        const auto again = platform::ParseHive(written, "HKEY_CURRENT_USER", &error);
        if (!again || platform::FormatHive(*again, "HKEY_CURRENT_USER") != written) std::abort();
    }

    const std::filesystem::path file = Home() / "HKEY_CURRENT_USER.reg";
    std::filesystem::remove_all(Home());
    std::filesystem::create_directories(Home());
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    if (pastBound) std::filesystem::resize_file(file, platform::kHiveFileLimit + 1);
    platform::SettingsStore::TakeMovedAside();
    {
        platform::SettingsStore store(Home(), Home() / "program");
        (void)store.KeyExists(platform::kCurrentUser, "Software");
        const bool read = root && !pastBound;
        if (read != platform::SettingsStore::TakeMovedAside().empty()) std::abort();  // moved aside when damaged
        if (!store.SetValue(platform::kCurrentUser, "Software\\Tallix", "v", platform::kSettingsString, "1")) std::abort();
    }
    return 0;
}
