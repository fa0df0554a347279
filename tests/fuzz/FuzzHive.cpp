// Settings hives: parsed; whatever parses is written and parses again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings/SettingsHive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto root = platform::ParseHive(text, "HKEY_CURRENT_USER", &error);
    if (!root) {
        if (error.empty()) std::abort();  // a refusal names the bad line
        return 0;
    }
    const std::string written = platform::FormatHive(*root, "HKEY_CURRENT_USER");
    const auto again = platform::ParseHive(written, "HKEY_CURRENT_USER", &error);
    if (!again || platform::FormatHive(*again, "HKEY_CURRENT_USER") != written) std::abort();
    return 0;
}
