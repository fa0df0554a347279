// Language tables: loaded from the language folder (or refused with a message). An input ending
// in 0xFF gets a sparse tail one byte past the table's bound: refused with one message, unread.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "FuzzHome.h"
#include "commonkit/lang/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 262144) return 0;
    auto& home = tallix_fuzz::Home::Get();
    static const bool folder = [&] {
        std::filesystem::create_directories(home.dir / "lang");
        home.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                         (home.dir / "lang").string());
        return true;
    }();
    (void)folder;
    const auto file = home.Write("lang/t.lng", std::string_view(reinterpret_cast<const char*>(data), size));
    const bool pastBound = size > 0 && data[size - 1] == 0xFF;
    if (pastBound) std::filesystem::resize_file(file, commonkit::kLanguageFileLimit + 1);
    home.Begin();
    commonkit::LanguageTable table(home.settings);
    const bool loaded = table.LanguageLoad("t.lng");
    if (pastBound && (loaded || home.messages.Messages().size() != 1 || !table.EngCaption().empty())) std::abort();
    home.Begin();
    return 0;
}
