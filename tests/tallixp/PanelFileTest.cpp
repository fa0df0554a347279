// The panel file reader, the folder scan and the loading rules at start-up and on a change.
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelFile.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "platform/Folders.h"
#include "panelkit/program/Global.h"
#include "panelkit/LoadSaverCalc.h"
#include "support/SpecialFiles.h"

namespace {

using namespace tallixp;
using tallixp_test::RecordingHost;
using tallixp_test::ScopedPanelEnvironment;

// Gives panel files, good and spoiled, to the reader, the folder scan and the rules for start-up
// and change, and checks the panel, the fault and the messages that come out. Header and
// kOneButton join into a small complete file, and many cases spoil one piece of it. The fixture
// makes an empty temporary folder for each test and names it in the settings as the panel folder,
// so plain file names are found there. Its recording host collects boxes and requests to exit
// instead of carrying them out, which lets a test go on after a refusal.
const std::filesystem::path kFixtures = std::filesystem::path(TALLIX_TEST_FIXTURES) / "panels";

// Builds the header up to and including the line that opens the buttons. The version and the whole
// name line can be replaced, so a case can spoil the key as well as the value.
std::string Header(const std::string& version = "1", const std::string& nameLine = "Name=P") {
    return "Tallix Pro Function Group Panel\r\nVersion=" + version + "\r\n" + nameLine +
           "\r\nCaption=P\r\nTextLen=20\r\nButtonSize=40,30\r\nGridSize=44,34\r\nFont=Sans,10\r\n"
           "Height=1\r\nWidth=1\r\nMemCount=2\r\n/Buttons\r\n";
}
// Closes the button and then the list, so that appending it to Header() gives a complete file with
// a button at place 0.
const std::string kOneButton = "/Button [0]\r\nCaption=x\r\n\\Button\r\n\\Buttons\r\n";

// The settings and the host must be in place in g before a file is read, since refusals are
// reported through that host.
class PanelFileTest : public ::testing::Test {
protected:
    PanelFileTest() {
        g.Settings = env.settings;
        g.Host = &host;
        // The process number in the name keeps test programs that run at the same time out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() / ("panels-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same number may have left, since the scans count
        // files and must start from an empty folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPanelsKey, "", dir.string());
    }
    ~PanelFileTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // Binary mode writes the CR LF pairs unchanged. The temporary stream closes at the end of
        // the statement, so the text is on disk before the path is returned, and an older file of
        // that name is replaced.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    PanelFileResult Read(const std::filesystem::path& path) {
        // A loader that loads nothing: it notes each requested name in order and reports failure
        // for missing.so alone.
        return ReadPanelFile(path, g, [this](const std::string& f) {
            loaded.push_back(f);
            return f != "missing.so";
        });
    }

    ScopedPanelEnvironment env;
    PanelGlobals g;
    RecordingHost host;
    std::filesystem::path dir;
    std::vector<std::string> loaded;
};

TEST_F(PanelFileTest, ReadsHeaderAndButtonsOfAGoodFile) {
    auto r = Read(kFixtures / "good.pnl");
    ASSERT_TRUE(r.Panel);
    EXPECT_EQ(r.Fault, PanelFileFault::None);
    GroupPanel& p = *r.Panel;
    EXPECT_EQ(p.NameOf(), "Sum=Total");  // everything after the first "="
    EXPECT_EQ(p.Caption(), "Two buttons");
    EXPECT_EQ(p.TextLen(), 25);
    EXPECT_EQ(p.ButtonSize().x(), "40");
    EXPECT_EQ(p.ButtonSize().Y(), "30");
    EXPECT_EQ(p.GridSize().x(), "44");
    EXPECT_EQ(p.FontName(), "Arial");
    EXPECT_FLOAT_EQ(p.FontSize(), 9.5f);
    EXPECT_EQ(p.HeightPanel(), 2);
    EXPECT_EQ(p.WidthPanel(), 3);
    EXPECT_EQ(p.MemCount(), 4);
    // This is the highest place in use, not a count, so 1 stands for the places 0 and 1.
    ASSERT_EQ(p.UpperButton(), 1);
    ButtonItem* zero = p.Item(0);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->Caption(), "zero");
    EXPECT_EQ(zero->ToolTipText(), "a=b");
    EXPECT_EQ(zero->ActionName(), "Summ(Num,Sum)");
    EXPECT_EQ(zero->TypeFunction(), 0);  // "global" is not "Global": the kind stays
    // Each button must point back to the panel that was returned.
    EXPECT_EQ(zero->Panel(), &p);
    // "<1>" names the same place as "(1)" and replaces that button.
    ButtonItem* one = p.Item(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Caption(), "one");
    EXPECT_EQ(one->TypeFunction(), 2);
    EXPECT_EQ(one->ClassName(), "Lib.Calc");
    // A "FileName" before the kind is Dinamic loads nothing.
    EXPECT_EQ(loaded, std::vector<std::string>{"late.so"});
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PanelFileTest, VersionValuesUpToOneAreAccepted) {
    // Text that holds no number passes as well; only a value that reads as more than 1 is refused.
    for (const char* v : {"1", "0.5", "", "abc", " 1"}) {
        auto r = Read(Write("v.pnl", Header(v) + kOneButton));
        EXPECT_TRUE(r.Panel) << "version '" << v << "'";
    }
    for (const char* v : {"1.5", "2"}) {
        // Messages pile up in the host, so without this the second turn would count two.
        host.messages.clear();
        auto r = Read(Write("v.pnl", Header(v) + kOneButton));
        EXPECT_FALSE(r.Panel) << v;
        EXPECT_EQ(r.Fault, PanelFileFault::WrongVersion);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Неправильная версия настроек панели для Tallix Pro");
        EXPECT_EQ(host.messages[0].title, "Ошибка!");
    }
}

TEST_F(PanelFileTest, NotAPanelFileNamesItsPath) {
    const auto path = kFixtures / "notes.txt";
    auto r = Read(path);
    EXPECT_FALSE(r.Panel);
    EXPECT_EQ(r.Fault, PanelFileFault::NotPanelFile);
    ASSERT_EQ(host.messages.size(), 1u);
    // The message carries the full path, so a user with several files in the folder can tell which
    // one is meant.
    EXPECT_EQ(host.messages[0].text, "Этот файл ( " + path.string() +
                                         " ) не является файлом\r\nнастроек панели для Tallix Pro");
    EXPECT_EQ(host.messages[0].title, "Ошибка загрузки файла");
    EXPECT_EQ(host.messages[0].icon, platform::MessageIcon::Warning);
    // A missing file is refused the same way, with its path.
    EXPECT_EQ(Read(dir / "none.pnl").Fault, PanelFileFault::NotPanelFile);
}

// A pipe, a link to /dev/zero or a sparse file of 1 GiB named as a panel file is refused at once,
// the message naming the file and why.
TEST_F(PanelFileTest, SpecialFilesAreRefusedAtOnceWithTheReason) {
    const test_support::SpecialFiles files(dir / "special", "p", ".pnl", std::string(kPanelSignature) + "\r\n");
    for (const auto& file : files.All()) {
        SCOPED_TRACE(file.string());
        host.messages.clear();
        PanelFileResult r;
        // Opening a pipe that nobody writes to can block for good, so the read is made under a
        // guard that reports whether it came back.
        EXPECT_TRUE(files.Returns([&] { r = Read(file); }));
        EXPECT_FALSE(r.Panel);
        EXPECT_EQ(r.Fault, PanelFileFault::NotPanelFile);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find(file.string()), std::string::npos);
        // Prints the refusal, so the test output shows the reason given for each kind of file.
        std::printf("%s: %s\n", file.filename().c_str(), host.messages[0].text.c_str());
    }
}

TEST_F(PanelFileTest, MalformedFilesAreRefusedAsDamaged) {
    const std::string h = Header();
    // Each text has the right first line and version, so the fault must be Damaged and neither of
    // the other two. The cut of 10 characters takes off "/Buttons" with its CR LF, and 40000 is
    // past 32767, the largest signed 16-bit number.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"lower-case key", Header("1", "name=P") + kOneButton},
        {"no /Buttons", h.substr(0, h.size() - 10) + "/buttons\r\n" + kOneButton},
        {"no \\Buttons", h + "/Button [0]\r\n\\Button\r\n"},
        {"no \\Button", h + "/Button [0]\r\nCaption=x\r\n"},
        {"blank line", h + "\r\n" + kOneButton},
        {"property without =", h + "/Button [0]\r\nCaption\r\n\\Button\r\n\\Buttons\r\n"},
        {"opening without blank", h + "/Button[0]\r\n\\Button\r\n\\Buttons\r\n"},
        {"opening of another word", h + "/Buttn [0]\r\n\\Button\r\n\\Buttons\r\n"},
        {"opening too short", h + "/Button []\r\n\\Button\r\n\\Buttons\r\n"},
        {"index not a number", h + "/Button [x]\r\n\\Button\r\n\\Buttons\r\n"},
        {"index beyond 16 bits", h + "/Button [40000]\r\n\\Button\r\n\\Buttons\r\n"},
        {"no button", h + "\\Buttons\r\n"},
        {"size without comma", "Tallix Pro Function Group Panel\r\nVersion=1\r\nName=P\r\nCaption=P\r\n"
                               "TextLen=20\r\nButtonSize=40\r\n"},
        {"height not a number", "Tallix Pro Function Group Panel\r\nVersion=1\r\nName=P\r\nCaption=P\r\n"
                                "TextLen=20\r\nButtonSize=4,3\r\nGridSize=4,3\r\nFont=S,1\r\nHeight=x\r\n"},
        {"header cut short", "Tallix Pro Function Group Panel\r\nVersion=1\r\n"},
    };
    for (const auto& [what, text] : cases) {
        host.messages.clear();
        // The same file name serves each case; the new text replaces the old one.
        auto r = Read(Write("d.pnl", text));
        EXPECT_FALSE(r.Panel) << what;
        EXPECT_EQ(r.Fault, PanelFileFault::Damaged) << what;
        ASSERT_EQ(host.messages.size(), 1u) << what;
        EXPECT_EQ(host.messages[0].text, "Настройки панели для Tallix Pro повреждены") << what;
    }
}

TEST_F(PanelFileTest, NumbersLeftOutAreEmptyPlaces) {
    // Places 0 and 2: the file loads, with an empty place at 1.
    auto r = Read(kFixtures / "gap.pnl");
    ASSERT_TRUE(r.Panel);
    EXPECT_TRUE(host.messages.empty());
    // Two buttons at 0 and 2 give 2 here. Code that walks the places up to this number must expect
    // a null pointer in between.
    EXPECT_EQ(r.Panel->UpperButton(), 2);
    EXPECT_NE(r.Panel->Item(0), nullptr);
    EXPECT_EQ(r.Panel->Item(1), nullptr);
    EXPECT_NE(r.Panel->Item(2), nullptr);
}

TEST_F(PanelFileTest, LibraryThatCannotBeLoadedIsReportedAndReadingGoesOn) {
    // The kind stands before the file name, because a file name read before the kind is Dinamic
    // asks for no library.
    auto r = Read(Write("lib.pnl", Header() +
                                       "/Button [0]\r\nTypeFunctions=Dinamic\r\nFileName=missing.so\r\n"
                                       "ClassName=Lib.X\r\n\\Button\r\n\\Buttons\r\n"));
    ASSERT_TRUE(r.Panel);
    // The lines after the failed library are still read, so the button keeps its class name and
    // the panel is usable.
    EXPECT_EQ(r.Panel->Item(0)->ClassName(), "Lib.X");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Cannot load DLL library: \r\nmissing.so");
    EXPECT_EQ(host.messages[0].title, "Error!!!");
    EXPECT_EQ(host.messages[0].icon, platform::MessageIcon::Critical);
}

TEST_F(PanelFileTest, DefaultLoaderReachesOnlyThePluginFolders) {
    // A panel file is data: a path, absolute or relative, never chooses a library.
    for (const char* name : {"/usr/lib/x86_64-linux-gnu/libm.so.6", "../libm.so.6", "sub/x.so", "", ".."})
        EXPECT_FALSE(LoadPanelPlugin(name)) << name;
    // A plain name is an acceptable form, but no such plugin exists, so the answer is the same.
    EXPECT_FALSE(LoadPanelPlugin("no-such-plugin.so"));
}

TEST_F(PanelFileTest, ScanListsAcceptedFilesAndReportsTheOthers) {
    for (const char* f : {"good.pnl", "notes.txt", "future.pnl", "lowerkey.pnl", "gap.pnl"})
        std::filesystem::copy_file(kFixtures / f, dir / f);
    // A file of no bytes has no first line to recognise and is refused as not being a panel file.
    Write("empty", "");
    PanelsSmallCollections lists;
    ScanPanelFolder(dir, *lists.Item(), g);
    PanelsSmall& s = *lists.Item();
    // Name order: gap.pnl (an empty place in its body), then good.pnl.
    ASSERT_EQ(s.Names()->Count(), 2u);
    EXPECT_EQ(s.Names()->Item(1), "Gap");
    EXPECT_EQ(s.Captions()->Item(1), "Body broken");
    EXPECT_EQ(s.FileNames()->Item(1), (dir / "gap.pnl").string());
    EXPECT_EQ(s.Names()->Item(2), "Sum=Total");
    std::vector<std::string> texts;
    for (const auto& m : host.messages) texts.push_back(m.text);
    // The refusals come in name order too: empty, future.pnl, lowerkey.pnl, notes.txt. The order
    // of the boxes thus does not depend on how the folder lists its files.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Этот файл ( " + (dir / "empty").string() + " ) не является файлом\r\nнастроек панели для Tallix Pro",
                         "Неправильная версия настроек панели для Tallix Pro",
                         "Настройки панели для Tallix Pro повреждены",
                         "Этот файл ( " + (dir / "notes.txt").string() + " ) не является файлом\r\nнастроек панели для Tallix Pro"}));
    // A second scan appends.
    host.messages.clear();
    ScanPanelFolder(dir, s, g);
    EXPECT_EQ(s.Names()->Count(), 4u);
    // Refused files in a scan never ask the program to end; that is left to the start.
    EXPECT_EQ(host.exits, 0);
}

TEST_F(PanelFileTest, DamagedPanelOnAChangeKeepsTheCurrentPanel) {
    Write("a.pnl", Header() + kOneButton);
    Write("bad.pnl", Header("1", "name=P") + kOneButton);
    std::unique_ptr<GroupPanel> current;
    // The plain name is found in the panel folder, and a successful change also stores it as the
    // default for the next start.
    ASSERT_TRUE(ChangePanel(current, "a.pnl", g, *env.settings));
    GroupPanel* before = current.get();
    // A value in a memory cell marks this very panel, so a reload of the same file would be
    // noticed by its loss.
    before->MemoryItem(0, "42");
    EXPECT_EQ(DefaultPanelName(*env.settings), "a.pnl");

    EXPECT_FALSE(ChangePanel(current, (dir / "bad.pnl").string(), g, *env.settings));
    // The new panel takes over only after it has been read completely. On failure the pointer
    // still holds the same object, with its memory.
    EXPECT_EQ(current.get(), before);
    EXPECT_EQ(current->MemoryItem(0), "42");
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.exits, 0);
    // The default is not moved to a file that failed, or the next start would begin with it.
    EXPECT_EQ(DefaultPanelName(*env.settings), "a.pnl");
}

TEST_F(PanelFileTest, StartUpFallsBackToTheFirstPanelThatLoads) {
    // Three files, and only the middle one loads: the first by name has a version that is too
    // high, and the default has a wrong key.
    Write("a-bad.pnl", Header("2") + kOneButton);
    Write("b.pnl", Header("1", "Name=B") + kOneButton);
    Write("c-default.pnl", Header("1", "name=C") + kOneButton);
    DefaultPanelName(*env.settings, "c-default.pnl");
    auto p = LoadStartupPanel(g, *env.settings);
    ASSERT_TRUE(p);
    // The default is tried first and then the others, so the result is B although the default's
    // name comes last.
    EXPECT_EQ(p->NameOf(), "B");
    ASSERT_EQ(host.messages.size(), 1u);  // only the default panel's message
    EXPECT_EQ(host.messages[0].text, "Настройки панели для Tallix Pro повреждены");
    EXPECT_EQ(host.exits, 0);
}

// The start, the panel menu and the skin editor's list all read the folder: a damaged file is
// told once, until it changes or the user chooses it himself.
TEST_F(PanelFileTest, ADamagedFileIsToldOnce) {
    Write("a-good.pnl", Header("1", "Name=A") + kOneButton);
    const auto bad = Write("c-bad.pnl", Header("1", "name=C") + kOneButton);
    DefaultPanelName(*env.settings, "c-bad.pnl");
    // The default is the damaged file, so the start tells of it and then falls back to the good
    // one.
    ASSERT_TRUE(LoadStartupPanel(g, *env.settings));
    PanelsSmallCollections lists;
    ScanPanelFolder(dir, *lists.Item(), g);
    ScanPanelFolder(dir, *lists.Item(), g);
    // Three readings of the folder, one at the start and two scans, leave a single message.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Настройки панели для Tallix Pro повреждены");
    std::unique_ptr<GroupPanel> current;
    // Naming the file directly is the user's own choice, so the refusal is told again even though
    // the file has not changed.
    EXPECT_FALSE(ChangePanel(current, bad.string(), g, *env.settings));
    EXPECT_EQ(host.messages.size(), 2u);
    // Written anew (another size), it is another file to tell of.
    Write("c-bad.pnl", Header("1", "name=CC") + kOneButton);
    ScanPanelFolder(dir, *lists.Item(), g);
    EXPECT_EQ(host.messages.size(), 3u);
}

TEST_F(PanelFileTest, StartUpEndsTheProgramOnlyWhenNoPanelLoads) {
    Write("a.pnl", Header("2") + kOneButton);
    DefaultPanelName(*env.settings, "a.pnl");
    // The only file is also the default, so nothing is left to fall back to: the result is null
    // and the host is asked once to exit. The recording host just counts the request.
    EXPECT_FALSE(LoadStartupPanel(g, *env.settings));
    EXPECT_EQ(host.exits, 1);
}

TEST_F(PanelFileTest, ShippedPanelsLoad) {
    const auto shipped = std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Panels";
    PanelsSmall s;
    ScanPanelFolder(shipped, s, g);
    EXPECT_EQ(s.Names()->Count(), 4u);
    // The short standard panel has the cells that fit beside it.
    for (const auto& [f, cells] : {std::pair{"standard.pnl", 7}, {"scientific.pnl", 10}, {"statistics.pnl", 10},
                                   {"finance.pnl", 10}}) {
        // The loader refuses each library, and a refusal shows a box. The empty message list at
        // the end therefore also shows that these panels ask for no library.
        auto r = ReadPanelFile(shipped / f, g, [](const std::string&) { return false; });
        ASSERT_TRUE(r.Panel) << f;
        // Places count from 0, so more than 10 means that at least place 11 is in use.
        EXPECT_GT(r.Panel->UpperButton(), 10) << f;
        EXPECT_EQ(r.Panel->MemCount(), cells) << f;
    }
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace

namespace {

// With the English table in use the refusals read in English; without a table they keep the
// designed Russian texts (the tests above).
TEST_F(PanelFileTest, RefusalsSpeakTheInterfaceLanguage) {
    // The folder of the language files must be in the settings before the table is asked for a
    // file by its bare name.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                    (platform::ProgramDir() / "Languages").string());
    auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(table->LanguageLoad("english.lng"));
    // The table is set for the whole process, not for g, and so affects each message until it is
    // taken back.
    commonkit::SetCurrentLanguageTable(table);
    const auto path = kFixtures / "notes.txt";
    Read(path);
    Read(Write("v.pnl", Header("2") + kOneButton));
    std::string why;
    // A folder is passed where a saved calculation is expected. The reason comes back through the
    // second argument, and no box is shown for it.
    const bool resumed = tallixp::ReadSavedCalculation(dir, &why).has_value();
    // Taken back before the checks, because a failing ASSERT leaves the test at once and would
    // otherwise leave English on for the tests that follow.
    commonkit::SetCurrentLanguageTable(nullptr);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "The file ( " + path.string() + " ) is not\r\na panel settings file of Tallix Pro");
    EXPECT_EQ(host.messages[0].title, "Error loading the file");
    EXPECT_EQ(host.messages[1].text, "The panel settings file has a version Tallix Pro does not know");
    EXPECT_FALSE(resumed);
    EXPECT_EQ(why, "it is a folder, not a file");
}

}  // namespace
