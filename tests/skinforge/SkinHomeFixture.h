/*
 * Gives each test its own home folder and makes a settings store over it the shared one while the
 * fixture lives; the destructor puts the previous store back. Member order matters: home_ comes
 * first because store_ takes its path, and previous_ receives what installing store_ replaced.
 */
#pragma once
// A private data folder and settings store for the editor's tests, with the shipped files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/settings/SettingsStore.h"
#include "support/ComponentHome.h"

namespace skinforge_test {

class SkinHome : public ::testing::Test {
protected:
    SkinHome()
        : home_("skinforge-test"),
          store_(std::make_shared<platform::SettingsStore>(home_.home, TALLIX_SOURCE_RESOURCES)),
          previous_(platform::SettingsStore::SetShared(store_)) {}
    ~SkinHome() override { platform::SettingsStore::SetShared(previous_); }

    std::filesystem::path Home() const { return home_.home; }
    std::filesystem::path Shipped(const std::string& skin) const {
        return std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Skins" / skin / (skin + ".tsk");
    }

    tallix_test::ComponentHome home_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<platform::SettingsStore> previous_;
};

}  // namespace skinforge_test
