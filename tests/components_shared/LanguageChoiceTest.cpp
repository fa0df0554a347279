// The component programs' own sections of the suite's language files, and the language chosen.
#include <gtest/gtest.h>

#include <fstream>

#include "components/shared/lang/LanguageChoice.h"
#include "support/ComponentHome.h"

namespace {

const std::filesystem::path kLanguages = std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Languages";

TEST(LanguageSection, ThePluginSectionsOfBothShippedTables) {
    for (const char* section : {"SamplePlug", "Benchmark", "Randomizer"}) {
        const auto english = components::ReadLanguageSection(kLanguages / "english.lng", section);
        const auto russian = components::ReadLanguageSection(kLanguages / "russian.lng", section);
        EXPECT_GT(english.Count(), 5u) << section;
        EXPECT_EQ(english.Count(), russian.Count()) << section << ": both tables in step";
    }
    EXPECT_EQ(components::ReadLanguageSection(kLanguages / "russian.lng", "SamplePlug").Item(1),
              "Основание натурального логарифма");
}

// Each window's caption in Russian is the name the calculator's Russian menus give the program.
TEST(LanguageSection, TheRussianCaptionsAreTheProgramsRussianNames) {
    const struct {
        const char *section, *caption;
    } captions[] = {{"Benchmark", "Тест быстродействия"}, {"Randomizer", "Генератор чисел"}};
    for (const auto& c : captions)
        EXPECT_EQ(components::ReadLanguageSection(kLanguages / "russian.lng", c.section).Item(1), c.caption) << c.section;
}

TEST(LanguageSection, OnlyAfterTheOptionsAndEmptyWhenMissing) {
    const auto dir = std::filesystem::temp_directory_path() / ("lang-section-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "t.lng", std::ios::binary) << "/Mine\r\n0=too early\r\n\\Mine\r\n\\Options\r\n/Mine\r\n0=one\r\n1=two\r\n\\Mine\r\n";
    const auto texts = components::ReadLanguageSection(dir / "t.lng", "Mine");
    ASSERT_EQ(texts.Count(), 2u);
    EXPECT_EQ(texts.Item(2), "two");
    EXPECT_EQ(components::SectionText(texts, 1, "x"), "two");
    EXPECT_EQ(components::SectionText(texts, 5, "fallback"), "fallback");
    EXPECT_EQ(components::ReadLanguageSection(dir / "t.lng", "Other").Count(), 0u);
    EXPECT_EQ(components::ReadLanguageSection(dir / "none.lng", "Mine").Count(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(LanguageSection, TheUsersChoiceElseTheMachineDefault) {
    tallix_test::ComponentHome home("lang-choice", nullptr);
    EXPECT_EQ(components::ChosenLanguage(*home.settings).File, "english.lng");
    EXPECT_EQ(components::LanguageSection(*home.settings, "Benchmark").Item(1), "Benchmark");
    home.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                     "russian.lng");
    EXPECT_EQ(components::LanguageSection(*home.settings, "Benchmark").Item(2), "Настройки");
}

}  // namespace
