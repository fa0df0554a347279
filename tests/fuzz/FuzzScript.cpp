// Script files: loaded by the script engine from the scripts folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "FuzzHome.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/registry/ObjectRegistry.h"

// Writes the input as a script file and has a new script engine load it by name. The folder and
// the setting naming it are made once per process, before the first write. The registry is static
// and outlives each engine that holds its address, while the engine is built anew for every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    auto& home = tallix_fuzz::Home::Get();
    static const bool scripts = [&] {
        std::filesystem::create_directories(home.dir / "Scripts");
        home.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Scripts", "",
                                         (home.dir / "Scripts").string());
        return true;
    }();
    (void)scripts;
    static platform::ObjectRegistry registry;
    home.Write("Scripts/f.tds", std::string_view(reinterpret_cast<const char*>(data), size));
    home.Begin();
    numcore::ScriptCollections engine(home.store, &registry);
    engine.LoadScript("f.tds");
    home.Begin();
    return 0;
}
