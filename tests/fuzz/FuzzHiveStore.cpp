// The settings store over a hive file of the input's bytes: a file the hive reader takes is read,
// any other is moved aside as damaged, and the store then saves a value. An input ending in 0xFF
// gets a sparse tail one byte past the hive's bound. Each input is some file operations and two
// synced writes: this target runs far fewer inputs a second than the reader's own (FuzzHive).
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
    const bool parses = platform::ParseHive(text, "HKEY_CURRENT_USER", &error).has_value();

    const std::filesystem::path file = Home() / "HKEY_CURRENT_USER.reg";
    std::filesystem::remove_all(Home());
    std::filesystem::create_directories(Home());
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    if (pastBound) std::filesystem::resize_file(file, platform::kHiveFileLimit + 1);
    platform::SettingsStore::TakeMovedAside();
    {
        platform::SettingsStore store(Home(), Home() / "program");
        (void)store.KeyExists(platform::kCurrentUser, "Software");
        const bool read = parses && !pastBound;
        if (read != platform::SettingsStore::TakeMovedAside().empty()) std::abort();  // moved aside when damaged
        if (!store.SetValue(platform::kCurrentUser, "Software\\Tallix", "v", platform::kSettingsString, "1")) std::abort();
    }
    return 0;
}
