#pragma once
// A private data folder for skin tests (see LanguageHome), whose settings store takes the
// machine hive from the program folder, with a skins folder "skins" named in the user's settings.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "commonkit/LanguageHome.h"
#include "skinkit/model/TallixSkins.h"
#include "platform/Folders.h"

namespace commonkit_test {

class SkinHome : public LanguageHome {
protected:
    static constexpr const char* kSkinsKey = "Software\\Tallix\\Settings\\Skins";

    void SetUp() override {
        LanguageHome::SetUp();
        store_ = std::make_shared<platform::SettingsStore>(dir_ / "home", platform::ProgramDir());
        settings_ = std::make_shared<commonkit::Registries>(store_);
        skins_ = dir_ / "skins";
        std::filesystem::create_directories(skins_);
        SetSkinsFolder(skins_.string());
    }

    void SetSkinsFolder(const std::string& folder) {
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, kSkinsKey, "", folder);
    }
    std::unique_ptr<commonkit::TallixSkins> NewModel() {
        return std::make_unique<commonkit::TallixSkins>(settings_);
    }
    // Writes <skins>/<folder>/<file> (folders created) and gives its path.
    std::filesystem::path WriteSkin(const std::string& folder, const std::string& file, const std::string& bytes) {
        return Write(skins_ / folder / file, bytes);
    }
    std::filesystem::path Write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    std::filesystem::path Touch(const std::filesystem::path& path) { return Write(path, "x"); }

    std::filesystem::path skins_;
};

}  // namespace commonkit_test
