// setwiper as the user meets it, in both languages: the question, the answer that says where the
// settings went and how to restore them, No that moves nothing, and the note when there is
// nothing to clear. The settings the suite then reads are the machine's defaults.
#include <gtest/gtest.h>

#include <filesystem>

#include "commonkit/registry/Registries.h"
#include "components/setwiper/gui/SetWiper.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "support/ComponentHome.h"

namespace fs = std::filesystem;

namespace {

// Each row holds one language's expected texts. The question and the answer are compared by their
// first line only, since the paths in the text below are searched for separately; the note for
// nothing to clear must match as a whole.
struct Language {
    const char* file;
    const char* title;
    const char* question;  // its first line
    const char* moved;     // the first line of the answer
    const char* nothing;
};

class SetWiperTest : public ::testing::TestWithParam<Language> {
protected:
    // GetParam() is already valid in the fixture's constructor, so the home starts in the language
    // under test before a test body runs.
    SetWiperTest() : home("setwiper-gui", GetParam().file) {}
    tallix_test::ComponentHome home;
    platform::MessageRecorder messages{platform::MessageAnswer::Yes};
};

// Without a line break find gives npos and substr returns the whole text, so a message of one line
// is compared in full.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find("\r\n")); }

TEST_P(SetWiperTest, AsksThenMovesTheSettingsAsideAndSaysWhere) {
    const Language& l = GetParam();
    home.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum", "2");
    const fs::path file = home.home / "HKEY_CURRENT_USER.reg";
    ASSERT_TRUE(fs::exists(file));

    // No comes first, while the file is still in place, so the same file can serve the Yes run
    // below. Declining also returns 0: it is not an error.
    messages.SetAnswer(platform::MessageAnswer::No);
    EXPECT_EQ(setwiper::RunSetWiper(*home.settings, home.home), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(messages.Messages()[0].title, l.title);
    EXPECT_EQ(FirstLine(messages.Messages()[0].text), l.question);
    EXPECT_NE(messages.Messages()[0].text.find(file.string()), std::string::npos);
    EXPECT_TRUE(fs::exists(file));

    // Clearing the recorder makes index 0 the second question and index 1 the answer that follows
    // it.
    messages.Clear();
    messages.SetAnswer(platform::MessageAnswer::Yes);
    EXPECT_EQ(setwiper::RunSetWiper(*home.settings, home.home), 0);
    ASSERT_EQ(messages.Messages().size(), 2u);
    const std::string& told = messages.Messages()[1].text;
    EXPECT_EQ(FirstLine(told), l.moved);
    EXPECT_EQ(told.find('|'), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
    fs::path aside;
    // The end of the new name is not known here, so the folder is searched for the fixed
    // beginning; rfind from position 0 matches only at the start. The path stays empty if nothing
    // was moved.
    for (const auto& e : fs::directory_iterator(home.home))
        if (e.path().filename().string().rfind("HKEY_CURRENT_USER.reg.cleared-", 0) == 0) aside = e.path();
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(told.find(aside.string()), std::string::npos);
    EXPECT_NE(told.find(file.string()), std::string::npos);

    // The suite now reads the machine's default for the value the user had set.
    commonkit::Registries fresh(std::make_shared<platform::SettingsStore>(home.home, TALLIX_SOURCE_RESOURCES));
    // A new store reads the folder again, so no value held by home.settings can answer. "none" is
    // the fallback passed in, and getting it back means that TypeNum is no longer stored.
    EXPECT_EQ(fresh.GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum", "none"), "none");
}

TEST_P(SetWiperTest, NothingToClearIsSaid) {
    const Language& l = GetParam();
    const fs::path empty = home.home / "empty";
    fs::create_directories(empty);
    EXPECT_EQ(setwiper::RunSetWiper(*home.settings, empty), 0);
    // The question is asked even for a folder without settings; the recorder's initial Yes leads
    // on to the note at index 1.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[1].text, l.nothing);
    EXPECT_EQ(messages.Messages()[1].title, l.title);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SetWiperTest,
    ::testing::Values(
        Language{"english.lng", "Clear the settings", "Clear the settings of the current user?",
                 "The settings of the current user were moved to the file:",
                 "The current user has no settings of the suite to clear."},
        Language{"russian.lng", "Очистка настроек", "Очистить настройки текущего пользователя?",
                 "Настройки текущего пользователя перенесены в файл:",
                 "У текущего пользователя нет настроек пакета, которые нужно очистить."}),
    [](const ::testing::TestParamInfo<Language>& i) {
        // The file name is a char pointer, so it is wrapped in a string to compare text and not
        // addresses. The test name cannot be the file name itself, because GoogleTest does not
        // accept a dot there.
        return std::string(i.param.file) == "russian.lng" ? "Russian" : "English";
    });

}  // namespace
