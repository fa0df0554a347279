#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commonkit/registry/Registries.h"
#include "components/rozovez/lang/LanguageLoad.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

using namespace rozovez;
namespace fs = std::filesystem;

namespace {

class LanguageFile : public ::testing::Test {
protected:
    LanguageFile() {
        home = fs::temp_directory_path() / ("rozovez-lang-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "rozovez");
        ::setenv("TALLIX_HOME", home.c_str(), 1);
    }
    ~LanguageFile() override { fs::remove_all(home); }
    fs::path Write(const std::string& text) {
        const fs::path file = home / "rozovez" / "test.xml";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path home;
};

const char* kFile =
    "<?xml version=\"1.0\"?>\r\n<lang>\r\n"
    "<buttons><b id=\"ok\" text=\"&amp;OK\"/><b id=\"x\" text=\"first\"/><b id=\"x\" text=\"second\"/></buttons>\r\n"
    "<numtype><n id=\"a\" text=\"from numtype\"/></numtype>\r\n"
    "<messages><m id=\"coord\" title=\"Where\">\r\nX = %\r\nY = %\r\n\r\n</m><m id=\"coord\" title=\"later\">x</m></messages>\r\n"
    "<windows>\r\n"
    "<window id=\"main\" text=\"Main &amp; more\"><i id=\"mnuNew\" text=\"&amp;New\"/></window>\r\n"
    "<window id=\"numtype\" text=\"Kind\"><i id=\"q\" text=\"one\"/><i id=\"r\" text=\"two\"/></window>\r\n"
    "<window id=\"settings\" text=\"Options\"><i id=\"chkPointLines\" text=\"Join\"/></window>\r\n"
    "</windows>\r\n</lang>\r\n";

}  // namespace

TEST(LanguageFilePath, IsTheChoiceCutBeforeItsFirstPoint) {
    const struct {
        const char* folder;
        const char* choice;
        const char* path;
    } cases[] = {
        {"/lang", "D:\\Lang\\English.tbl", "/lang/rozovez/English.xml"},
        {"/lang", "English", "/lang/rozovez/English.xml"},
        {"/lang", "English.old.tbl", "/lang/rozovez/English.xml"},
        {"/lang", "/usr/share/russian.lng", "/lang/rozovez/russian.xml"},
        {"/lang", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFilePath(c.folder, c.choice).string(), c.path) << c.choice;
}

TEST_F(LanguageFile, FillsTheSixSections) {
    RozovezLanguageTable t;
    std::string error;
    ASSERT_TRUE(LoadLanguageFile(Write(kFile), t, &error)) << error;
    EXPECT_EQ(t.Buttons()->Item(1), "&OK");
    EXPECT_EQ(t.Buttons()->CaptionFromKey("x"), "first");
    EXPECT_EQ(t.Buttons()->Count(), 3u);
    // The numtype element's entries come before the number-type window's.
    EXPECT_EQ(t.NumberType()->Item(1), "from numtype");
    EXPECT_EQ(t.NumberType()->Item(2), "Kind");
    EXPECT_EQ(t.NumberType()->Key(2), "0");
    EXPECT_EQ(t.NumberType()->CaptionFromKey("2"), "two");
    EXPECT_EQ(t.MainWindow()->CaptionFromKey("__title"), "Main & more");
    EXPECT_EQ(t.MainWindow()->CaptionFromKey("mnuNew"), "&New");
    EXPECT_EQ(t.Settings()->CaptionFromKey("0"), "Options");
    EXPECT_EQ(t.Settings()->CaptionFromKey("chkPointLines"), "Join");
    EXPECT_EQ(t.ConstructWindow()->Count(), 0u);
    const auto coord = t.Messages()->Item("coord");
    ASSERT_TRUE(coord);
    EXPECT_EQ(coord->Title(), "Where");
    EXPECT_EQ(coord->TextMessage(), "X = %\r\nY = %\r\n");
}

TEST_F(LanguageFile, AFileThatCannotBeLoadedIsReportedAndChangesNothing) {
    RozovezLanguageTable t;
    t.Buttons()->Add("kept");
    for (const char* text : {"", "<lang><buttons>", "not xml at all"}) {
        std::string error;
        EXPECT_FALSE(LoadLanguageFile(Write(text), t, &error)) << text;
        EXPECT_EQ(t.Buttons()->Count(), 1u);
    }
    EXPECT_FALSE(LoadLanguageFile(home / "rozovez" / "missing.xml", t));

    commonkit::Registries settings(std::make_shared<platform::SettingsStore>(home, home / "nothing"));
    settings.SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "", home.string());
    settings.SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default", "none.lng");
    platform::MessageRecorder messages;
    LanguageLoad(settings, t);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Error!");
    EXPECT_EQ(messages.Messages()[0].text.rfind("Error of loading language xml file:\r\n", 0), 0u);
}

TEST_F(LanguageFile, TheShippedFilesHoldEveryText) {
    for (const char* name : {"english.xml", "russian.xml"}) {
        RozovezLanguageTable t;
        std::string error;
        ASSERT_TRUE(LoadLanguageFile(fs::path(TALLIX_SOURCE_RESOURCES) / "Languages" / "rozovez" / name, t, &error))
            << name << ": " << error;
        EXPECT_EQ(t.Buttons()->Count(), 2u) << name;
        EXPECT_EQ(t.NumberType()->Count(), 6u) << name;
        EXPECT_FALSE(t.Settings()->CaptionFromKey("chkPointLines").empty()) << name;
        for (const char* id : {"opendoc", "savedoc", "errxml", "gdoc_err1", "gdoc_err2", "gdoc_err3", "gdoc_err4",
                               "convertdoc", "coord", "del"}) {
            const auto m = t.Messages()->Item(id);
            ASSERT_TRUE(m) << name << " " << id;
            EXPECT_FALSE(m->TextMessage().empty()) << name << " " << id;
            EXPECT_EQ(m->TextMessage().find('\t'), std::string::npos) << name << " " << id;
        }
        EXPECT_EQ(t.Messages()->Item("coord")->TextMessage(), "X = %\r\nY = %") << name;
    }
    RozovezLanguageTable ru;
    LoadLanguageFile(fs::path(TALLIX_SOURCE_RESOURCES) / "Languages" / "rozovez" / "russian.xml", ru);
    EXPECT_EQ(ru.MainWindow()->CaptionFromKey("__title"), "Построитель графиков");
    EXPECT_EQ(ru.Settings()->CaptionFromKey("chkPointLines"), "Соединять точки на графике");
    EXPECT_EQ(ru.NumberType()->Item(4), "Точный десятичный");
}
