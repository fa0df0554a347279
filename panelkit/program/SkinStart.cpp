#include "panelkit/program/SkinStart.h"

#include <exception>

#include "commonkit/registry/Registries.h"
#include "skinkit/model/TallixSkins.h"
#include "panelkit/program/Global.h"

namespace tallixp {

using commonkit::HKEY_CURRENT_USER;

std::string SkinPathOf(commonkit::Registries& settings, const std::string& name) {
    std::string key(kProSkinsKey);
    key += '\\';
    key += name;
    if (settings.GetSettingString(HKEY_CURRENT_USER, key, "", "").empty()) return {};
    return settings.GetSettingString(HKEY_CURRENT_USER, key, "Path", "");
}

std::shared_ptr<commonkit::TallixSkins> LoadSkinChecked(std::shared_ptr<commonkit::Registries> settings,
                                                        std::shared_ptr<commonkit::LanguageTable> language,
                                                        const std::string& name, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<commonkit::TallixSkins> {
        if (error) *error = why.empty() ? "The skin file is damaged." : std::move(why);
        return nullptr;
    };
    auto skin = std::make_shared<commonkit::TallixSkins>(settings, std::move(language));
    try {
        skin->DefaultSkin(name);
        skin->LoadSkin(name, settings ? SkinPathOf(*settings, name) : std::string());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (!skin->ErrorsMessage().empty() || !skin->ErrorsLoad()) return fail(skin->ErrorsMessage());
    return skin;
}

StartSkin ChooseStartSkin(std::shared_ptr<commonkit::Registries> settings,
                          std::shared_ptr<commonkit::LanguageTable> language) {
    StartSkin start;
    std::string name = settings->GetSettingString(HKEY_CURRENT_USER, kProSkinsKey, "Default", "");
    if (name.empty()) {
        name = kDefaultSkinName;
        settings->SaveSettingString(HKEY_CURRENT_USER, kProSkinsKey, "Default", name);
        start.firstSkin = true;
    }
    std::vector<std::string> names{name};
    if (name != kDefaultSkinName) names.push_back(kDefaultSkinName);
    for (const std::string& n : names) {
        SkinAttempt attempt{n, {}};
        start.skin = LoadSkinChecked(settings, language, n, &attempt.error);
        start.attempts.push_back(attempt);
        if (start.skin) break;
    }
    // The next start goes straight to the skin that works.
    if (start.skin && start.attempts.size() > 1)
        settings->SaveSettingString(HKEY_CURRENT_USER, kProSkinsKey, "Default", start.attempts.back().name);
    return start;
}

}  // namespace tallixp
