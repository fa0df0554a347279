// Settings hives: parsed; whatever parses is written and parses again to the same text, within a
// fixed multiple of the text read. The store over the same bytes as its file is FuzzHiveStore's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings/SettingsHive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 262144) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
    return 0;
}
