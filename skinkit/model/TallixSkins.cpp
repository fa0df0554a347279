/*
 * Sets up the objects a skin model starts with and answers the lookups that need more than a field
 * read. Regions live in two parallel vectors, so a position found among the names is used among
 * the items, and AddRegion keeps both in step. SkinItem serves the lines that LoadSkin keeps,
 * while SkinCount reads the settings store on each call.
 */
#include "skinkit/model/TallixSkins.h"

#include <algorithm>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/skins/FirstRead.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace commonkit {

namespace {
constexpr const char* kSkinListKey = "Software\\Tallix\\Pro\\Skins";
}

// The six view objects exist from here on, whereas Panels_ and Arifmetics_ stay null until first
// read.
TallixSkins::TallixSkins(std::shared_ptr<Registries> settings, std::shared_ptr<LanguageTable> language)
    : settings_(settings ? std::move(settings) : std::make_shared<Registries>()),
      language_(std::move(language)) {
    ViewLiteSize_ = std::make_shared<Position>();
    ViewProSize_ = std::make_shared<Position>();
    ViewLite_ = std::make_shared<ViewPosition>();
    ViewPro_ = std::make_shared<ViewPosition>();
    ViewProRegions_ = std::make_shared<Regions>();
    ViewLiteRegions_ = std::make_shared<Regions>();
}

TallixSkins::~TallixSkins() = default;

std::shared_ptr<ViewPosition> TallixSkins::Panels() { return CreatedOnFirstRead(Panels_); }

std::shared_ptr<StringList> TallixSkins::Arifmetics() { return CreatedOnFirstRead(Arifmetics_); }

void TallixSkins::AddRegion(const std::string& NameOf, std::shared_ptr<RegionItem> Region) {
    regionNames_.push_back(NameOf);
    regionItems_.push_back(std::move(Region));
}

std::shared_ptr<RegionItem> TallixSkins::RegionForm(const std::string& NameOf) {
    const auto it = std::find(regionNames_.begin(), regionNames_.end(), NameOf);
    if (it == regionNames_.end()) return nullptr;
    // Taken by reference so that a newly made item stays in the slot and later calls return the
    // same one.
    auto& item = regionItems_[static_cast<std::size_t>(it - regionNames_.begin())];
    if (!item) item = std::make_shared<RegionItem>();
    return item;
}

void TallixSkins::RegionForm(const std::string& NameOf, std::shared_ptr<RegionItem> Region) {
    const auto it = std::find(regionNames_.begin(), regionNames_.end(), NameOf);
    // Storing null empties the slot; the next get then makes a fresh item.
    if (it != regionNames_.end()) regionItems_[static_cast<std::size_t>(it - regionNames_.begin())] = std::move(Region);
}

std::string TallixSkins::SkinItem(std::int16_t Index) const {
    if (Index < 0 || static_cast<std::size_t>(Index) >= skinLines_.size())
        throw platform::RuntimeError(platform::errSubscript);
    return skinLines_[static_cast<std::size_t>(Index)];
}

std::int16_t TallixSkins::SkinCount() const {
    const double n = platform::RoundHalfEven(platform::Val(settings_->GetSettingString(HKEY_CURRENT_USER, kSkinListKey, "PastSkin")));
    // Clamped before the cast, since converting an out-of-range double is undefined: 40000 gives
    // 32767.
    return static_cast<std::int16_t>(std::clamp(n, -32768.0, 32767.0));
}

}  // namespace commonkit
