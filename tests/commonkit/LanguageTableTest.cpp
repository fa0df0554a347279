#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LanguageHome.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/StartLog.h"
#include "commonkit/registry/Registries.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/Cp1251.h"
#include "platform/TextCodec.h"
#include "platform/settings/SettingsStore.h"

namespace fs = std::filesystem;
using commonkit::LanguageTable;
using Lines = std::vector<std::string>;

namespace {

const char* const kPro = "Software\\Tallix\\Pro";

Lines FixtureLines() {
    std::istringstream in(platform::ReadFileBytes(TALLIX_TEST_FIXTURES "/lang/english.lng").value());
    Lines lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The fixture with the lines between open and close (both kept) replaced by body.
Lines WithSection(const std::string& open, const std::string& close, const Lines& body) {
    Lines lines = FixtureLines();
    auto from = std::find(lines.begin(), lines.end(), open);
    auto to = std::find(from, lines.end(), close);
    EXPECT_TRUE(from != lines.end() && to != lines.end()) << open;
    lines.erase(from + 1, to);
    lines.insert(std::find(lines.begin(), lines.end(), open) + 1, body.begin(), body.end());
    return lines;
}

Lines WithLine(std::size_t index, const std::string& line) {
    Lines lines = FixtureLines();
    lines[index] = line;
    return lines;
}

class Language : public commonkit_test::LanguageHome {
protected:
    void SetUseStartLog(const std::string& value) {
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPro, "UseStartLog", value);
    }

    void WriteLines(const Lines& lines, const std::string& name = "test.lng") {
        std::ofstream out(dir_ / "lang" / name, std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }
    bool Load(LanguageTable& table, const Lines& lines) {
        WriteLines(lines);
        return table.LanguageLoad("test.lng");
    }
    // Loads into a fresh table and gives the one message shown, or "" when there was none.
    std::string LoadMessage(const Lines& lines, bool* ok = nullptr) {
        LanguageTable table(settings_);
        messages_.Clear();
        const bool loaded = Load(table, lines);
        if (ok) *ok = loaded;
        EXPECT_LE(messages_.Messages().size(), 1u);
        if (messages_.Messages().empty()) {
            EXPECT_TRUE(loaded);
            return "";
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(messages_.Messages()[0].icon, platform::MessageIcon::Warning);
        return messages_.Messages()[0].title + ": " + messages_.Messages()[0].text;
    }

};

const std::string kFormatError = "Errors!!: Language Table for Tallix Pro errors!!";

}  // namespace

TEST_F(Language, FileWithEverySectionIsReachableByIndexAndKey) {
    SetLanguageFolder(TALLIX_TEST_FIXTURES "/lang");
    LanguageTable t(settings_);
    ASSERT_TRUE(t.LanguageLoad("english.lng"));
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_EQ(t.EngCaption(), "English");
    EXPECT_EQ(t.HelpFile(), "Help/tallix_en.html");

    struct Section {
        const char* name;
        std::shared_ptr<commonkit::StringList> list;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Section sections[] = {
        {"Buttons", t.Buttons(), 3, "OK", "Apply"},
        {"TypeNum", t.TypeNum(), 4, "Number type", "Exact base 256"},
        {"Main", t.MainTexts(), 3, "Tallix Pro", "Ready"},
        {"About", t.AboutBox(), 2, "About Tallix", "Version"},
        {"Colors", t.Colors(), 2, "Colours", "Display"},
        {"Language", t.Language(), 2, "Language", "Choose a language"},
        {"MemList", t.MemList(), 1, "Memory cells", "Memory cells"},
        {"NumInfo", t.NumInfo(), 2, "Number information", "Digits"},
        {"Mantissa", t.Mantice(), 1, "Mantissa length", "Mantissa length"},
        {"OpenSave", t.OpenSave(), 2, "Open number list", "Save number list"},
        {"Progress", t.Progress(), 3, "Calculating", "Pause"},
        {"SkinAbout", t.SkinAbout(), 1, "About this skin", "About this skin"},
        {"Skins", t.Skins(), 2, "Skins", "Apply skin"},
        {"Splash", t.Splash(), 1, "Loading", "Loading"},
        {"SplashLoad", t.SplashLoad(), 3, "Starting", "Loading language"},
        {"Scripts", t.Scripts(), 1, "Script functions", "Script functions"},
        {"Plugins", t.Plugins(), 2, "Plug-ins", "Edit list"},
        {"Histories", t.Histories(), 1, "History", "History"},
        {"RunScript", t.RunScript(), 2, "Run script", "Arguments"},
        {"Print", t.Printing(), 2, "Print", "Printer"},
    };
    for (const auto& s : sections) {
        EXPECT_EQ(s.list->Count(), s.count) << s.name;
        EXPECT_EQ(s.list->Item(1), s.first) << s.name;
        EXPECT_EQ(s.list->Item(static_cast<long long>(s.count)), s.last) << s.name;
        EXPECT_EQ(s.list->CaptionFromKey(std::to_string(s.count - 1)), s.last) << s.name;
    }

    EXPECT_EQ(t.MainMenu()->Count(), 3u);
    EXPECT_EQ(t.MainMenu()->Item("mnuFile"), "&File");
    EXPECT_EQ(t.MainMenu()->Key(3), "mnuHelp");
    EXPECT_EQ(t.MenuMem()->Item("mnuMemClear"), "Clear memory");
    EXPECT_EQ(t.MenuBtn()->Item("mnuBtnCopy"), "Copy caption");

    EXPECT_EQ(t.Toolbar()->Count(), 30u);
    EXPECT_EQ(t.Toolbar()->Key(3), "cmdOpen");
    EXPECT_EQ(t.Toolbar()->Item("cmdOpen", 3), "Open list");
    EXPECT_EQ(t.Toolbar()->Key(0), "cmdNew");
    EXPECT_EQ(t.Toolbar()->Item("cmdLast", 30), "Last slot");
    EXPECT_EQ(t.Toolbar()->Key(4), "");
    EXPECT_EQ(t.Toolbar()->Item("x", 4), "Separator text");
    EXPECT_EQ(t.MainToolBox()->Count(), 0u);

    EXPECT_EQ(t.Messages()->Count(), 3u);
    EXPECT_EQ(t.Messages()->Item("SaveCalc")->Title(), "Pause");
    EXPECT_EQ(t.Messages()->Item("SaveCalc")->TextMessage(),
              "The calculation is paused.\r\n\r\nResume it later from the menu.");
    EXPECT_EQ(t.Messages()->Item("Empty")->TextMessage(), "");
    EXPECT_EQ(t.Messages()->Item("Overflow")->TextMessage(), "The number is too large.");

    EXPECT_EQ(t.OptionsBox()->Common()->Item(2), "Save");
    EXPECT_EQ(t.OptionsBox()->Count(), 2u);
    EXPECT_EQ(t.OptionsBox()->Caption(1), "General");
    EXPECT_EQ(t.OptionsBox()->Item(1)->Item(2), "Use sounds");
    EXPECT_EQ(t.OptionsBox()->Caption(2), "Numbers");
    EXPECT_EQ(t.OptionsBox()->Item(2)->CaptionFromKey("0"), "Fraction digits");
}

TEST_F(Language, NumberedLines) {
    LanguageTable t(settings_);
    ASSERT_TRUE(Load(t, WithSection("/Buttons", "\\Buttons", {"0=a", "1=b", "2", "3=x=y", "4= spaced "})));
    EXPECT_EQ(t.Buttons()->Count(), 5u);
    EXPECT_EQ(t.Buttons()->Item(1), "a");
    EXPECT_EQ(t.Buttons()->Item(2), "b");
    EXPECT_EQ(t.Buttons()->CaptionFromKey("1"), "b");
    EXPECT_EQ(t.Buttons()->Item(3), "");
    EXPECT_EQ(t.Buttons()->Item(4), "x=y");
    EXPECT_EQ(t.Buttons()->Item(5), " spaced ");

    const Lines bad[] = {{"1=a"}, {"0=a", "1=b", "2="}, {"0=a", "2=b"}, {"00=a"}, {" 0=a"}, {"+0=a"},
                         {"0=a", "stray"}, {""}};
    for (const auto& body : bad) EXPECT_EQ(LoadMessage(WithSection("/Buttons", "\\Buttons", body)), kFormatError) << body[0];
}

TEST_F(Language, HeaderLines) {
    struct Case {
        std::size_t line;
        const char* text;
        const char* message;  // "" when the load succeeds
    };
    const Case cases[] = {
        {1, "Version=1.0", ""},
        {1, "Version=abc", ""},
        {1, "Version=", ""},
        {1, "Version=1.5", "Error!: Don't right version language table for Tallix Pro"},
        {1, "Version=2", "Error!: Don't right version language table for Tallix Pro"},
        {1, "version=1", "Errors!!: Language Table for Tallix Pro errors!!"},
        {1, "Version 1", "Errors!!: Language Table for Tallix Pro errors!!"},
        {2, "EngCaption", "Errors!!: Language Table for Tallix Pro errors!!"},
        {3, "OutCaption:x", "Errors!!: Language Table for Tallix Pro errors!!"},
        {4, "Help=x", "Errors!!: Language Table for Tallix Pro errors!!"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadMessage(WithLine(c.line, c.text)), c.message) << c.text;

    EXPECT_EQ(LoadMessage(WithLine(0, "Tallix language table")),
              "Error loading file: This file ( " + (dir_ / "lang" / "test.lng").string() + " )\r\ndon't language file");

    LanguageTable t(settings_);
    ASSERT_TRUE(Load(t, WithLine(2, "EngCaption=English;more")));
    EXPECT_EQ(t.EngCaption(), "English;");
    ASSERT_TRUE(Load(t, WithLine(4, "HelpFile=a=b.html")));
    EXPECT_EQ(t.HelpFile(), "a=b.html");
}

TEST_F(Language, MenuAndToolbarLines) {
    LanguageTable t(settings_);
    ASSERT_TRUE(Load(t, WithSection("/Menu", "\\Menu", {"Item(mnuFile)=&File", "Item(mnuFile)=Other", "Item(mnuEmpty)="})));
    EXPECT_EQ(t.MainMenu()->Item("mnuFile"), "&File");
    EXPECT_EQ(t.MainMenu()->Count(), 2u);
    EXPECT_EQ(t.MainMenu()->Item("mnuEmpty"), "");

    LanguageTable bar(settings_);
    ASSERT_TRUE(Load(bar, WithSection("/Toolbar", "\\Toolbar",
                                      {"Item(3,cmdOpen)=Open", "Item(5,cmdOpen)=Again", "Item(2.5,cmdHalf)=Half",
                                       "Item(7,cmdSeven,extra)=Seven"})));
    EXPECT_EQ(bar.Toolbar()->Count(), 30u);
    EXPECT_EQ(bar.Toolbar()->Key(3), "cmdOpen");
    EXPECT_EQ(bar.Toolbar()->Item("cmdOpen", 3), "Open");
    EXPECT_EQ(bar.Toolbar()->Key(5), "");
    EXPECT_EQ(bar.Toolbar()->Key(2), "cmdHalf");  // halves round to even
    EXPECT_EQ(bar.Toolbar()->Key(7), "cmdSeven");

    // Lines that stopped the original loader with a run-time error are format errors here.
    const struct {
        const char* open;
        const char* close;
        const char* line;
    } bad[] = {
        {"/Menu", "\\Menu", "Menu(mnuFile)=File"},
        {"/Menu", "\\Menu", "Item(mnuFile)"},
        {"/Menu", "\\Menu", "Item(mnuFile"},
        {"/MenuMem", "\\MenuMem", "item(mnuX)=x"},
        {"/Toolbar", "\\Toolbar", "Item(cmdOpen)=Open"},
        {"/Toolbar", "\\Toolbar", "Item(31,cmdOpen)=Open"},
        {"/Toolbar", "\\Toolbar", "Item(-1,cmdOpen)=Open"},
        {"/Toolbar", "\\Toolbar", "Item(3,cmdOpen)"},
    };
    for (const auto& b : bad) EXPECT_EQ(LoadMessage(WithSection(b.open, b.close, {b.line})), kFormatError) << b.line;
}

TEST_F(Language, MessageBlocks) {
    LanguageTable t(settings_);
    ASSERT_TRUE(Load(t, WithSection("/Messages", "\\Messages",
                                    {"/Message A", "Title=First", "/Text", "A", "", "B", "\\Text", "\\Message",
                                     "/Message A", "Title=Second", "/Text", "\\Text", "\\Message",
                                     "/Message Dropped", "Title=No end", "/Text", "x", "\\Text",
                                     "/Message Last", "Title=Kept", "/Text", "\\Messages", "\\Text"})));
    EXPECT_EQ(t.Messages()->Count(), 2u);
    EXPECT_EQ(t.Messages()->Item("A")->Title(), "First");
    EXPECT_EQ(t.Messages()->Item("A")->TextMessage(), "A\r\n\r\nB");
    EXPECT_EQ(t.Messages()->Item("Dropped"), nullptr);
    EXPECT_EQ(t.Messages()->Item("Last")->TextMessage(), "\\Messages");  // a text line like any other

    const Lines bad[] = {
        {"/Message A", "/Text", "\\Text", "\\Message"},
        {"/Message A", "Title=t", "\\Text", "\\Message"},
        {"/Message A", "Title=t", "/Text", "\\Text", "stray"},
        {"/MessageA", "Title=t", "/Text", "\\Text", "\\Message"},
        {"Title=t"},
    };
    for (const auto& body : bad) EXPECT_EQ(LoadMessage(WithSection("/Messages", "\\Messages", body)), kFormatError) << body[0];
}

TEST_F(Language, OptionPages) {
    LanguageTable t(settings_);
    ASSERT_TRUE(Load(t, WithSection("/Options", "\\Options",
                                    {"0=x", "/Pages", "/Page \"General\"", "0=a", "\\Page", "/Page \"General\"",
                                     "0=b", "\\Page", "/Page \xC2\xAB\xD0\x96\xD0\xB8\xC2\xBB", "\\Page",
                                     "/Page ab", "\\Page", "\\Pages"})));
    EXPECT_EQ(t.OptionsBox()->Common()->Item(1), "x");
    EXPECT_EQ(t.OptionsBox()->Count(), 3u);
    EXPECT_EQ(t.OptionsBox()->Caption(1), "General");
    EXPECT_EQ(t.OptionsBox()->Item(1)->Item(1), "a");
    EXPECT_EQ(t.OptionsBox()->Caption(2), "\xD0\x96\xD0\xB8");  // «Жи» loses its guillemets
    EXPECT_EQ(t.OptionsBox()->Caption(3), "");

    LanguageTable common(settings_);
    ASSERT_TRUE(Load(common, WithSection("/Options", "\\Options", {"0=only common"})));
    EXPECT_EQ(common.OptionsBox()->Count(), 0u);
    EXPECT_EQ(common.OptionsBox()->Common()->Item(1), "only common");

    const Lines bad[] = {
        {"/Pages", "/Page x", "\\Page", "\\Pages"},
        {"/Pages", "/Page \xD0\x96", "\\Page", "\\Pages"},
        {"/Pages", "/Page", "\\Page", "\\Pages"},
        {"/Pages", "/Page \"p\"", "1=a", "\\Page", "\\Pages"},
        {"/Pages", "\\Page"},
        {"/Pages", "\\Pages", "stray"},
    };
    for (const auto& body : bad) EXPECT_EQ(LoadMessage(WithSection("/Options", "\\Options", body)), kFormatError) << body[1];
}

// The panels' texts stand in a section of their own among the programs' sections; a file
// without one reads as before.
TEST_F(Language, PanelTextsAfterTheOptions) {
    Lines lines = FixtureLines();
    lines.insert(lines.end(), {"/Mine", "0=/Panels", "\\Mine", "/Panels", "Item(Standard)=Обычная",
                               "Item(Standard,0)=С", "Item(Standard,0,tip)=Очистить (всё)", "Item(Standard,1)=",
                               "\\Panels"});
    LanguageTable t(settings_);
    ASSERT_TRUE(Load(t, lines));
    EXPECT_EQ(t.PanelTexts()->Count(), 4u);
    EXPECT_EQ(t.PanelTexts()->Item("Standard"), "Обычная");
    EXPECT_EQ(t.PanelTexts()->Item("Standard,0"), "С");
    EXPECT_EQ(t.PanelTexts()->Item("Standard,0,tip"), "Очистить (всё)");
    EXPECT_EQ(t.PanelTexts()->Key(4), "Standard,1");

    LanguageTable none(settings_);
    ASSERT_TRUE(Load(none, FixtureLines()));
    EXPECT_EQ(none.PanelTexts()->Count(), 0u);

    for (const Lines& tail : {Lines{"/Panels", "Item(Standard)=x"}, Lines{"/Panels", "Standard=x", "\\Panels"}}) {
        Lines bad = FixtureLines();
        bad.insert(bad.end(), tail.begin(), tail.end());
        EXPECT_EQ(LoadMessage(bad), kFormatError) << tail[1];
    }
}

TEST_F(Language, DamagedFilesGiveTheFormatMessageAndKeepWhatWasRead) {
    const Lines all = FixtureLines();
    // Every truncation before the last closing line.
    for (std::size_t n = 1; n + 1 < all.size(); ++n) {
        bool ok = true;
        EXPECT_EQ(LoadMessage(Lines(all.begin(), all.begin() + static_cast<long>(n)), &ok), kFormatError) << n;
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(LoadMessage({}), kFormatError);

    LanguageTable t(settings_);
    auto afterButtons = std::find(all.begin(), all.end(), "\\Buttons") + 1;
    EXPECT_FALSE(Load(t, Lines(all.begin(), afterButtons)));
    EXPECT_EQ(t.Buttons()->Count(), 3u);
    EXPECT_EQ(t.TypeNum()->Count(), 0u);

    // Something between two sections, or sections out of order.
    Lines between = all;
    between.insert(afterButtons - all.begin() + between.begin(), "");
    EXPECT_EQ(LoadMessage(between), kFormatError);
    Lines swapped = WithLine(afterButtons - all.begin(), "/Main");
    EXPECT_EQ(LoadMessage(swapped), kFormatError);
    // Whatever follows the last section is not read.
    Lines trailing = all;
    trailing.push_back("anything at all");
    EXPECT_EQ(LoadMessage(trailing), "");
}

TEST_F(Language, SecondLoadAppends) {
    LanguageTable t(settings_);
    WriteLines(FixtureLines());
    ASSERT_TRUE(t.LanguageLoad("test.lng"));
    ASSERT_TRUE(Load(t, WithSection("/Menu", "\\Menu", {"Item(mnuFile)=Changed", "Item(mnuNew)=New"})));
    EXPECT_EQ(t.Buttons()->Count(), 6u);
    EXPECT_EQ(t.Buttons()->Item(4), "OK");
    EXPECT_EQ(t.MainMenu()->Item("mnuFile"), "&File");
    EXPECT_EQ(t.MainMenu()->Item("mnuNew"), "New");
    EXPECT_EQ(t.Messages()->Count(), 3u);
}

TEST_F(Language, Windows1251FileAndLineEnds) {
    // "Кнопка" in Windows-1251, and a file with bare LF line ends.
    Lines lines = WithSection("/Buttons", "\\Buttons", {"0=\xCA\xED\xEE\xEF\xEA\xE0"});
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    std::ofstream(dir_ / "lang" / "ru.lng", std::ios::binary) << text;
    LanguageTable t(settings_);
    ASSERT_TRUE(t.LanguageLoad("ru.lng"));
    EXPECT_EQ(t.Buttons()->Item(1), "\xD0\x9A\xD0\xBD\xD0\xBE\xD0\xBF\xD0\xBA\xD0\xB0");
}

// The shipped Russian table written in Windows-1251 reads as the same texts as in UTF-8, to its
// last section: its lines are converted as they are reached, the line ends found in its own bytes.
TEST_F(Language, TheRussianTableInWindows1251ReadsAsInUtf8) {
    const std::string utf8 = platform::ReadFileBytes(fs::path(TALLIX_SOURCE_RESOURCES) / "Languages" / "russian.lng").value();
    std::string shown, cp1251;  // characters Windows-1251 has no byte for become "?" in both
    char32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = platform::DecodeUtf8At(utf8, i, cp);
        ASSERT_GT(len, 0u) << i;
        const auto byte = platform::Cp1251ByteOf(cp);
        shown += byte ? utf8.substr(i, len) : std::string("?");
        cp1251 += byte ? static_cast<char>(*byte) : '?';
        i += len;
    }
    ASSERT_NE(shown, cp1251);
    std::ofstream(dir_ / "lang" / "utf8.lng", std::ios::binary) << shown;
    std::ofstream(dir_ / "lang" / "cp1251.lng", std::ios::binary) << cp1251;
    LanguageTable a(settings_), b(settings_);
    ASSERT_TRUE(a.LanguageLoad("utf8.lng"));
    ASSERT_TRUE(b.LanguageLoad("cp1251.lng"));
    for (std::size_t n = 1; n <= a.Buttons()->Count(); ++n) EXPECT_EQ(b.Buttons()->Item(n), a.Buttons()->Item(n));
    EXPECT_EQ(b.MainTexts()->Count(), a.MainTexts()->Count());
    EXPECT_EQ(b.Messages()->Count(), a.Messages()->Count());
    EXPECT_EQ(b.Messages()->Item("qt_texts")->TextMessage(), a.Messages()->Item("qt_texts")->TextMessage());
    EXPECT_EQ(b.OptionsBox()->Count(), a.OptionsBox()->Count());
    ASSERT_GT(a.PanelTexts()->Count(), 0u);
    ASSERT_EQ(b.PanelTexts()->Count(), a.PanelTexts()->Count());
    for (long long n = 1; n <= static_cast<long long>(a.PanelTexts()->Count()); ++n) {
        EXPECT_EQ(b.PanelTexts()->Key(n), a.PanelTexts()->Key(n));
        EXPECT_EQ(b.PanelTexts()->Item(a.PanelTexts()->Key(n)), a.PanelTexts()->Item(a.PanelTexts()->Key(n)));
    }
    EXPECT_EQ(a.PanelTexts()->Item("Standard,22"), "Ячейки");
}

TEST_F(Language, FolderComesFromTheSettings) {
    WriteLines(FixtureLines(), "here.lng");
    LanguageTable t(settings_);
    EXPECT_TRUE(t.LanguageLoad("here.lng"));

    // A folder below the program folder: the data folder's copy wins.
    SetLanguageFolder((platform::ProgramDir() / "Languages").string());
    fs::create_directories(platform::DataDir() / "Languages");
    fs::copy_file(dir_ / "lang" / "here.lng", platform::DataDir() / "Languages" / "mine.lng");
    LanguageTable mine(settings_);
    EXPECT_TRUE(mine.LanguageLoad("mine.lng"));
    EXPECT_EQ(mine.Buttons()->Item(1), "OK");

    // No folder set: the data folder.
    settings_->DeleteValue(commonkit::HKEY_CURRENT_USER, kLanguages, "");
    fs::copy_file(dir_ / "lang" / "here.lng", platform::DataDir() / "top.lng");
    LanguageTable top(settings_);
    EXPECT_TRUE(top.LanguageLoad("top.lng"));

    try {
        top.LanguageLoad("absent.lng");
        FAIL() << "no error raised";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.Number(), platform::errFileNotFound);
    }
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(Language, StartLogFollowsTheSetting) {
    WriteLines(FixtureLines());
    const fs::path log = platform::DataDir() / "start.log";
    for (const char* value : {"", "0", "abc"}) {
        SetUseStartLog(value);
        LanguageTable t(settings_);
        EXPECT_TRUE(t.LanguageLoad("test.lng"));
        EXPECT_FALSE(fs::exists(log)) << value;
    }

    SetUseStartLog("1");
    LanguageTable t(settings_);
    ASSERT_TRUE(t.LanguageLoad("test.lng"));
    std::istringstream in(platform::ReadFileBytes(log).value_or(""));
    Lines steps;
    for (std::string line; std::getline(in, line);) steps.push_back(line.substr(0, line.find(", time: ")));
    const Lines expected = {
        "Load language:Init", "Load language:open file", "Load language:First sector", "Load language:Buttons",
        "Load language:TypeNum", "Load language:Main window", "Load language:Toolbar", "Load language:About",
        "Load language:Colors", "Load language:Language", "Load language:MemList", "Load language:NumInfo",
        "Load language:Mantissa", "Load language:OpenSave", "Load language:Progress", "Load language:SkinAbout",
        "Load language:Skins", "Load language:Splash", "Load language:SplashLoad", "Load language:Scripts",
        "Load language:Plugins", "Load language:Histories", "Load language:RunScript", "Load language:Print",
        "Load language:Messages", "Load language:Options", "Load language:OK",
    };
    EXPECT_EQ(steps, expected);

    // The last table created sets the switch for the whole library.
    SetUseStartLog("0");
    LanguageTable off(settings_);
    EXPECT_FALSE(commonkit::StartLogOn());
}
