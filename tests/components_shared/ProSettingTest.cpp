// The calculator's values as the component programs read them: the user's, else the machine's.
#include <gtest/gtest.h>

#include "components/shared/SettingNumber.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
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

// The engine and the evaluator take the values a user has, the shipped ones where he has none,
// and only those: what the engine alone reads (the update steps, the processor share) stays as
// the user's settings gave it.
TEST(ProSetting, EnginesTakeTheUsersValuesElseTheShippedOnes) {
    tallix_test::ComponentHome home("pro-engines", nullptr);
    commonkit::Registries& settings = *home.settings;
    auto user = [&](const char* name, const char* value) {
        settings.SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", name, value);
    };
    user("DevCount", "12");
    user("TypeNum", "2");
    numcore::NumCore engine(home.settings);
    numcore::EquationCalc evaluator;
    components::TakeProSettings(settings, engine);
    components::TakeProSettings(settings, evaluator);
    EXPECT_EQ(engine.DevExact(), 12);
    EXPECT_EQ(evaluator.DevExact(), 12);
    EXPECT_EQ(engine.NumberType(), numcore::Extrem256);
    EXPECT_EQ(evaluator.TypeNum(), numcore::Extrem256);
    EXPECT_EQ(engine.RadExact(), 30);
    EXPECT_EQ(engine.LogrExact(), 30);
    EXPECT_EQ(evaluator.LogExact(), 30);
    EXPECT_EQ(evaluator.PiValue().substr(0, 22), "3.14159265358979323846");
    EXPECT_TRUE(evaluator.DelMoreExist());
    EXPECT_EQ(engine.UpdateSummIndex(), 0);
    EXPECT_EQ(engine.ProcessorUsing(), 0);
    // A mode the suite does not know reads as the ordinary one.
    user("TypeNum", "7");
    components::TakeProSettings(settings, engine);
    EXPECT_EQ(engine.NumberType(), numcore::Normal);
}

}  // namespace
