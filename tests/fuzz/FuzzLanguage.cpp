// Language tables: loaded from the language folder (or refused with a message).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzHome.h"
#include "commonkit/lang/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    auto& home = tallix_fuzz::Home::Get();
    static const bool folder = [&] {
        std::filesystem::create_directories(home.dir / "lang");
        home.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "",
                                         (home.dir / "lang").string());
        return true;
    }();
    (void)folder;
    home.Write("lang/t.lng", std::string_view(reinterpret_cast<const char*>(data), size));
    home.Begin();
    commonkit::LanguageTable table(home.settings);
    (void)table.LanguageLoad("t.lng");
    home.Begin();
    return 0;
}
