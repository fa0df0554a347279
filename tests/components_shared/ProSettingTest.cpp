// The calculator's values as the component programs read them: the user's, else the machine's.
#include <gtest/gtest.h>

#include "components/shared/SettingNumber.h"
#include "support/ComponentHome.h"

namespace {

TEST(ProSetting, TheUsersValueElseTheShippedDefault) {
    tallix_test::ComponentHome home("pro-setting", nullptr);
    commonkit::Registries& settings = *home.settings;
    // A data folder the calculator has not started in: the shipped defaults.
    EXPECT_EQ(components::ProSetting(settings, "DevCount"), "30");
    EXPECT_EQ(components::ProSetting(settings, "PiValue").substr(0, 22), "3.14159265358979323846");
    EXPECT_EQ(components::ProSetting(settings, "NoSuchValue"), "");

    const struct {
        const char* user;
        const char* read;
    } rows[] = {{"12", "12"}, {"0", "0"}, {"abc", "abc"}, {"", "30"}};
    for (const auto& row : rows) {
        settings.SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "DevCount", row.user);
        EXPECT_EQ(components::ProSetting(settings, "DevCount"), row.read) << row.user;
    }
    // Reading copies nothing into the user's settings.
    EXPECT_EQ(settings.GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "PiValue", ""), "");
}

}  // namespace
