#pragma once
// The skin the skinned main window starts with: the one the settings name, else the shipped
// default skin, else none (the classic window opens instead). A skin counts as loaded only when
// its file was read and accepted; a file that cannot be read is a failure like a damaged one.
#include <memory>
#include <string>
#include <vector>

namespace commonkit {
class LanguageTable;
class Registries;
class TallixSkins;
}  // namespace commonkit

namespace tallixp {

inline constexpr const char* kDefaultSkinName = "VistaSkin";

// The skin of that name as Software\Tallix\Pro\Skins lists it: its Path value counts only when
// the skin's own key has a default value; otherwise the skin lies in its default place.
std::string SkinPathOf(commonkit::Registries& settings, const std::string& name);

struct SkinAttempt {
    std::string name;
    // Empty when the skin loaded.
    std::string error;
};

struct StartSkin {
    // The model of the skin that loaded; none when no skin did.
    std::shared_ptr<commonkit::TallixSkins> skin;
    // Every skin tried, in order; the last one is the loaded one when `skin` is set.
    std::vector<SkinAttempt> attempts;
    // The settings named no skin yet: the default one was recorded for them.
    bool firstSkin = false;
};

// Reads `name` (its Path looked up in the settings) into a new model; the model, or none with
// the reason in *error.
std::shared_ptr<commonkit::TallixSkins> LoadSkinChecked(std::shared_ptr<commonkit::Registries> settings,
                                                        std::shared_ptr<commonkit::LanguageTable> language,
                                                        const std::string& name, std::string* error);

// The skin for the start: the Default of Software\Tallix\Pro\Skins ("VistaSkin" is written there
// when it is empty), else the shipped default skin, which then becomes the Default.
StartSkin ChooseStartSkin(std::shared_ptr<commonkit::Registries> settings,
                          std::shared_ptr<commonkit::LanguageTable> language);

}  // namespace tallixp
