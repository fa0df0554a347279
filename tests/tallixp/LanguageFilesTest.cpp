// The language files the chooser offers: the four header lines decide, each refused file is told
// once, and a file that cannot be read or ends early is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "PanelFixture.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "tallixp/dialogs/LanguageFiles.h"

using namespace tallixp;

namespace {

namespace fs = std::filesystem;

// Builds a head that passes each check when the version is acceptable. The HelpFile line comes
// after the four that decide, so it stands for the rest of a real table.
std::string Header(const std::string& version, const std::string& eng, const std::string& out) {
    return "Tallix Language Table\r\nVersion=" + version + "\r\nEngCaption=" + eng + "\r\nOutCaption=" + out +
           "\r\nHelpFile=x.html\r\n";
}

class LanguageFilesTest : public ::testing::Test {
protected:
    LanguageFilesTest() : folder(platform::DataDir() / "Languages") { fs::create_directories(folder); }
    void Put(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before Find reads it. Binary mode keeps the line ends as given, and a second Put under
        // the same name replaces the first.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::vector<LanguageFile> Find() { return FindLanguageFiles({folder}); }

    // Members are built in the order declared, so the environment is in place before the folder's
    // initializer asks for DataDir. Moving folder above env would break that.
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    fs::path folder;
};

TEST_F(LanguageFilesTest, ARefusedFileIsToldOnceAndTheOthersListed) {
    Put("a.lng", Header("1", "English", "English"));
    Put("b.lng", "Not a Language Table\r\nVersion=1\r\n");
    // The ending is accepted in capitals, and a caption with a semicolon and brackets has to come
    // through unchanged.
    Put("c.LNG", Header("1", "Russian; (ru)", "Русский"));
    // The header is valid, so only the name's ending keeps this file out of the list. It is left
    // out without a message.
    Put("notes.txt", Header("1", "Hidden", "Hidden"));
    const auto files = Find();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], (LanguageFile{"a.lng", "English", "English"}));
    EXPECT_EQ(files[1], (LanguageFile{"c.LNG", "Russian; (ru)", "Русский"}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Error loading file");
    EXPECT_EQ(messages.Messages()[0].text, "This file ( " + (folder / "b.lng").string() + " )\r\ndon't language file");
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
}

TEST_F(LanguageFilesTest, HeaderChecksInTheirOrder) {
    // Each refused case has one bad line. A version of 2 gets its own message, while 0.5 and even
    // the word "beta" pass; a wrong key in any of the other lines gets the general error.
    const struct {
        const char* text;
        const char* title;  // nullptr: accepted
        const char* message;
    } cases[] = {
        {"Tallix Language Table\r\nVersion=1\r\nEngCaption=E\r\nOutCaption=O\r\n", nullptr, nullptr},
        {"Tallix Language Table\r\nVersion=0.5\r\nEngCaption=E\r\nOutCaption=O\r\n", nullptr, nullptr},
        {"Tallix Language Table\r\nVersion=beta\r\nEngCaption=E\r\nOutCaption=O\r\n", nullptr, nullptr},
        {"Tallix Language Table\r\nVersion=2\r\nEngCaption=E\r\nOutCaption=O\r\n", "Error!",
         "Don't right version language table for Tallix Pro"},
        {"Tallix Language Table\r\nRelease=1\r\nEngCaption=E\r\nOutCaption=O\r\n", "Errors!!",
         "Language Table for Tallix Pro errors!!"},
        {"Tallix Language Table\r\nVersion=1\r\nCaption=E\r\nOutCaption=O\r\n", "Errors!!",
         "Language Table for Tallix Pro errors!!"},
        {"Tallix Language Table\r\nVersion=1\r\nEngCaption=E\r\nOwnCaption=O\r\n", "Errors!!",
         "Language Table for Tallix Pro errors!!"},
    };
    for (const auto& c : cases) {
        // The recorder lives through the whole loop, so it is emptied to make the count of one
        // message hold for each case.
        messages.Clear();
        Put("one.lng", c.text);
        const auto files = Find();
        if (!c.title) {
            EXPECT_EQ(files.size(), 1u) << c.text;
            EXPECT_TRUE(messages.Messages().empty()) << c.text;
            continue;
        }
        EXPECT_TRUE(files.empty()) << c.text;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.text;
        EXPECT_EQ(messages.Messages()[0].title, c.title);
        EXPECT_EQ(messages.Messages()[0].text, c.message);
    }
}

TEST_F(LanguageFilesTest, MissingFolderShortAndEmptyFilesAreSkippedQuietly) {
    EXPECT_TRUE(FindLanguageFiles({folder / "none"}).empty());
    Put("empty.lng", "");
    // Stops after three of the four header lines. That is skipped silently, whereas a fourth line
    // with the wrong key, as in the test above, is reported.
    Put("short.lng", "Tallix Language Table\r\nVersion=1\r\nEngCaption=E\r\n");
    // A folder can carry the right ending too, and must be neither opened as a table nor reported.
    fs::create_directories(folder / "folder.lng");
    EXPECT_TRUE(Find().empty());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LanguageFilesTest, TheUsersCopyHidesTheShippedOne) {
    // The program's own folder is joined by the user's, which comes first and so wins when names
    // are equal.
    const std::vector<fs::path> folders = LanguageFolders((platform::ProgramDir() / "Languages").string());
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], folder);
    EXPECT_EQ(folders[1], platform::ProgramDir() / "Languages");
    Put("english.lng", Header("1", "My English", "Mine"));
    const auto files = FindLanguageFiles(folders);
    ASSERT_GE(files.size(), 2u);
    EXPECT_EQ(files[0].EngCaption, "My English");
    // Starts at 1 because entry 0 is the user's copy; the shipped file of the same name must not
    // follow it.
    for (std::size_t i = 1; i < files.size(); ++i) EXPECT_NE(files[i].FileName, "english.lng");
    // The user has no russian.lng, so the shipped one is still offered: hiding works by file name,
    // not by folder.
    EXPECT_NE(std::find_if(files.begin(), files.end(), [](const LanguageFile& f) { return f.FileName == "russian.lng"; }),
              files.end());
    // Any other folder is searched alone, without the user's.
    EXPECT_EQ(LanguageFolders("/opt/elsewhere"), std::vector<fs::path>{"/opt/elsewhere"});
    EXPECT_TRUE(LanguageFolders("").empty());
}

}  // namespace
