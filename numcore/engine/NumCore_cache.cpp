// The product cache: LoadCache reads cache<CacheSize>.bin from the Cache folder.
//
// The file is looked for below the settings folder (Software\Tallix\Settings) and then below the
// data folder, where numcache writes it. A missing, short or damaged file never stops the
// engine: the cache is switched off and a warning is logged.
#include <cstdio>

#include "numcore/engine/NumCore.h"
#include "numcore/kernel/ProductCache.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace numcore {

void NumCore::LoadCache() {
    if (!productCache_) productCache_ = std::make_shared<kernel::ProductCache>();
    productCache_->Clear();
    const std::string name = "cache" + std::to_string(cacheSize_) + ".bin";
    std::vector<std::filesystem::path> places;
    const std::string folder = platform::ExpandFolderVars(
        settings_->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings", "", ""));
    if (!folder.empty()) places.push_back(std::filesystem::path(folder) / "Cache" / name);
    places.push_back(platform::DataDir() / "Cache" / name);

    std::string why;
    for (const auto& path : places) {
        auto bytes = platform::ReadFileBytes(path);
        if (!bytes) continue;
        std::string fault;
        if (productCache_->Load(*bytes, cacheSize_, convertCache_, &fault)) return;
        why = path.string() + ": " + fault;
        break;
    }
    if (why.empty()) why = places.back().string() + ": cannot be read";
    useCache_ = false;
    const std::string warning = "Warning: product cache off, " + why;
    std::fprintf(stderr, "numcore: %s\n", warning.c_str());
    try {
        Log().AddHistory(warning);
    } catch (...) {
        // The warning is on stderr already.
    }
}

}  // namespace numcore
