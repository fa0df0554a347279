#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "TallixpTestSupport.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/app/Startup.h"
#include "tallixp/app/UserSettings.h"
#include "panelkit/PanelGlobals.h"

using namespace tallixp;
using namespace tallixp::testing;

namespace {

class RecordingUi : public StartupUi {
public:
    bool hasClassic = true;
    bool hasSkinned = false;
    std::vector<std::string> events;

    void ShowSplash() override { events.push_back("splash"); }
    void SplashProgress(int v) override { events.push_back(std::to_string(v)); }
    void SplashState(const std::string& t) override { events.push_back(t); }
    bool ShowSkinnedWindow() override {
        events.push_back("skinned?");
        return hasSkinned;
    }
    bool ShowClassicWindow() override {
        events.push_back("classic?");
        return hasClassic;
    }
};

// Lines of start.log after the section header, without their timer readings.
std::vector<std::string> LogTexts(const fs::path& data) {
    std::vector<std::string> out;
    const std::string log = platform::ReadFileBytes(data / "start.log").value_or("");
    std::size_t pos = 0;
    while (pos < log.size()) {
        std::size_t end = log.find("\r\n", pos);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty() || line.rfind("New start log, now: ", 0) == 0) continue;
        const std::size_t at = line.rfind(", time: ");
        EXPECT_NE(at, std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - 3), " ms");
        out.push_back(line.substr(0, at));
    }
    return out;
}

class StartupTest : public TallixpTest {
protected:
    void SetUp() override {
        TallixpTest::SetUp();
        ShippedMachineHive();
    }
    // A user who has started before, with the start log on.
    void ReturningUser() {
        SetUser(kTallixKey, "", "/installed");
        SetUser(kProKey, "UseStartLog", "1");
    }
    RecordingUi ui;
};

}  // namespace

TEST_F(StartupTest, AnEmptyHomeGetsTheDefaultsOnceAndKeepsTheUsersChanges) {
    ASSERT_TRUE(IsFirstRun(g()));
    EXPECT_EQ(Main(g(), ui), MainWindowKind::Classic);
    EXPECT_EQ(User(kTallixKey, ""), data_.string()) << "the shipped marker, expanded";
    EXPECT_EQ(User(kProKey, "DevCount"), "30");
    EXPECT_EQ(User(kProKey, "Skins"), "No");
    EXPECT_EQ(User(kProKey, "ArgResults"), "0");
    EXPECT_EQ(User(kSplashFontKey, "Size"), "9.75");
    EXPECT_EQ(User(kLanguagesKey, ""), (program_ / "Languages").string()) << "folders expanded from ${ProgramDir}";
    EXPECT_EQ(User(kPluginsKey, ""), platform::PluginProgramDir().string()) << "the plug-in programs' folder";
    EXPECT_EQ(g().DevCount, 30);
    EXPECT_EQ(g().PluginCommands.Count(), 2u);
    EXPECT_EQ(g().PluginCommands.Key(1), "SamplePlug");
    EXPECT_TRUE(g().SpeedCalibrationDue) << "the first start measures the speed";

    // The user changes settings and starts again.
    g().DevCount = 77;
    g().ArgResults = 2;
    g().SplashFont.Size = 11.25;
    SaveSettings(g());
    NewGlobal();
    EXPECT_FALSE(IsFirstRun(g()));
    EXPECT_EQ(Main(g(), ui), MainWindowKind::Classic);
    EXPECT_EQ(g().DevCount, 77);
    EXPECT_EQ(g().ArgResults, 2);
    EXPECT_EQ(g().SplashFont.Size, 11.25);
    EXPECT_EQ(User(kProKey, "DevCount"), "77");
    EXPECT_FALSE(g().SpeedCalibrationDue) << "a later start keeps the stored result";
}

// The first start writes the defaults of a new data folder: the user hive is replaced a couple of
// times in all, not once for each of its hundred values.
TEST_F(StartupTest, TheFirstStartWritesTheUserHiveInAFewReplacements) {
    ASSERT_TRUE(IsFirstRun(g()));
    const fs::path hive = store_->WritePath(platform::kCurrentUser);
    fs::create_directories(hive.parent_path());
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The temporary copies' names come between two replacements, so the kernel does not fold them.
    ASSERT_GE(inotify_add_watch(watch, hive.parent_path().c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
    EXPECT_EQ(Main(g(), ui), MainWindowKind::Classic);
    EXPECT_EQ(User(kProKey, "DevCount"), "30");

    int replaced = 0;
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if ((e->mask & IN_MOVED_TO) && e->len && hive.filename() == e->name) ++replaced;
            p += sizeof(inotify_event) + e->len;
        }
    }
    close(watch);
    EXPECT_GE(replaced, 1) << hive;
    EXPECT_LE(replaced, 2) << "each value of the first start written on its own";
}

TEST_F(StartupTest, TheStartLogNamesEveryStepInOrder) {
    ReturningUser();
    Main(g(), ui);
    EXPECT_EQ(LogTexts(data_),
              (std::vector<std::string>{"FirstRun", "Main::Create objects", "Main::Load language",
                                        "Main::Load Plugins List", "Main::Load scripts", "Main::Load from register",
                                        "Main::Load sounds", "Main::splash show", "Main::rewriting runhistory",
                                        "Main::func.InitSettings", "Main::finish"}));
    const std::string log = platform::ReadFileBytes(data_ / "start.log").value_or("");
    EXPECT_EQ(log.rfind("\r\n\r\n\r\n\r\nNew start log, now: ", 0), 0u);

    // Off: not even created.
    fs::remove(data_ / "start.log");
    SetUser(kProKey, "UseStartLog", "0");
    NewGlobal();
    Main(g(), ui);
    EXPECT_FALSE(fs::exists(data_ / "start.log"));
}

TEST_F(StartupTest, SplashEngineAndLanguageInTheirOrder) {
    ReturningUser();
    SetUser(kLanguagesKey, "Default", "russian.lng");
    auto engine = std::make_shared<RecordingEngine>();
    auto language = std::make_shared<RecordingLanguage>();
    g().Engine = engine;
    g().Language = language;
    Main(g(), ui);
    EXPECT_EQ(language->loaded, (std::vector<std::string>{"russian.lng"}));
    EXPECT_EQ(ui.events, (std::vector<std::string>{"splash", "state 1", "10", "20", "30", "35", "45", "50",
                                                   "state 2", "55", "state 3", "classic?"}));
    // The settings' hand-over first, then the tables, the history switch and the engine's own read.
    auto names = engine->Names();
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"bLoad", "WriteRunHistory", "InitSettings"}));
    EXPECT_EQ(g().VisibleTextLen, 42);
    EXPECT_EQ(g().ProFolder, "");
}

// A damaged settings file is moved aside by the store; the start tells it once, naming the file
// and where it went, and the next start says nothing more.
TEST_F(StartupTest, ADamagedSettingsFileIsToldOnceWithWhereItWent) {
    ReturningUser();
    const fs::path hive = data_ / "HKEY_CURRENT_USER.reg";
    ASSERT_TRUE(fs::exists(hive));
    platform::SettingsStore::TakeMovedAside();
    ASSERT_TRUE(platform::WriteFileAtomic(hive, "not a settings file\r\n[\r\n"));
    NewGlobal();
    platform::MessageRecorder messages;
    Main(g(), ui);
    std::vector<std::string> told;
    for (const auto& m : messages.Messages())
        if (m.title == "Settings reset") told.push_back(m.text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(hive.string()), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(hive.string() + ".damaged-"), std::string::npos) << told[0];
    bool movedThere = false;
    for (const auto& e : fs::directory_iterator(data_))
        if (e.path().filename().string().rfind("HKEY_CURRENT_USER.reg.damaged-", 0) == 0)
            movedThere = told[0].find(e.path().string()) != std::string::npos;
    EXPECT_TRUE(movedThere);

    NewGlobal();
    platform::MessageRecorder again;
    Main(g(), ui);
    for (const auto& m : again.Messages()) EXPECT_NE(m.title, "Settings reset");
}

TEST_F(StartupTest, FailingListsAndLanguageNeverStopTheStart) {
    ReturningUser();
    SetUser(kLanguagesKey, "Default", "missing.lng");
    SetUser(kSoundsKey, "KeysSchemeEnabled", "1");
    SetUser(kSoundsKey, "KeysScheme", (data_ / "no-such-scheme.xml").string());
    SetUser(kPluginsKey, "1", "Ghost");  // a plug-in without any program file
    auto language = std::make_shared<RecordingLanguage>();
    language->throwNotFound = true;
    g().Language = language;
    platform::MessageRecorder messages;
    platform::LogRecorder problems;
    bool readerCalled = false;
    StartupHooks hooks;
    hooks.ReadScriptList = [&](const fs::path&, commonkit::StringList&, commonkit::StringList&) { readerCalled = true; };

    EXPECT_EQ(Main(g(), ui, hooks), MainWindowKind::Classic);
    EXPECT_TRUE(problems.Contains("missing.lng"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Error loading of sound scheme!");
    EXPECT_FALSE(readerCalled) << "no fnc.lbf: an empty list";
    EXPECT_EQ(g().ScriptFileList.Count(), 0u);
    EXPECT_EQ(g().PluginCommands.Count(), 1u);
    EXPECT_EQ(LogTexts(data_).back(), "Main::finish");
}

TEST_F(StartupTest, TheScriptListComesThroughItsReaderAndTheNamesFromTheEvaluator) {
    ReturningUser();
    ASSERT_TRUE(platform::WriteFileAtomic(data_ / "fnc.lbf", "NCLB"));
    StartupHooks hooks;
    fs::path seen;
    hooks.ReadScriptList = [&](const fs::path& file, commonkit::StringList& files, commonkit::StringList& names) {
        seen = file;
        files.Add("a.tds");
        names.Add("fa");
    };
    Main(g(), ui, hooks);
    EXPECT_EQ(seen, data_ / "fnc.lbf");
    EXPECT_EQ(g().ScriptNameList.Item(1), "fa");
    ASSERT_EQ(g().FunctionNames.Count(), numcore::BuiltinFunctionNames().size() - 1);
    EXPECT_EQ(g().FunctionNames.Item(1), "log");
    EXPECT_EQ(g().FunctionNames.Item(20), "pi");
    EXPECT_EQ(g().FunctionNames.Item(100), "summincenn");
}

TEST_F(StartupTest, PiAndEAreTheCutBuiltInTextsOrTheDataFiles) {
    ReturningUser();
    Main(g(), ui);
    EXPECT_EQ(g().PiDigits.size(), 102u);
    EXPECT_EQ(g().PiDigits.substr(0, 12), "3.1415926535");
    EXPECT_EQ(g().PiDigits.substr(97), "70679") << "cut, not rounded (the next digit is 8)";
    EXPECT_EQ(g().EDigits.size(), 102u);
    EXPECT_EQ(g().EDigits.substr(0, 12), "2.7182818284");

    // From files: the settings folder's Data first.
    SetUser(kProKey, "LoadingValuesFromFiles", "1");
    SetUser(kSettingsKey, "", (root_ / "settings").string());
    fs::create_directories(root_ / "settings" / "Data");
    ASSERT_TRUE(platform::WriteFileAtomic(root_ / "settings" / "Data" / "pi.txt", "3.14159\r\n"));
    ASSERT_TRUE(platform::WriteFileAtomic(root_ / "settings" / "Data" / "eln.txt", "2.71 and more"));
    fs::create_directories(program_ / "Data");
    fs::copy_file(fs::path(TALLIX_SOURCE_RESOURCES) / "Data" / "eln.txt", program_ / "Data" / "eln.txt");
    platform::LogRecorder problems;
    NewGlobal();
    Main(g(), ui);
    EXPECT_EQ(g().PiDigits, "3.14159") << "an editor's line end is not part of the number";
    EXPECT_EQ(g().EDigits.size(), 102u) << "a file that holds no number keeps the built-in text";
    EXPECT_TRUE(problems.Contains("eln.txt holds no number"));

    // Files missing from the settings folder: the shipped ones.
    fs::remove_all(root_ / "settings");
    fs::copy_file(fs::path(TALLIX_SOURCE_RESOURCES) / "Data" / "pi.txt", program_ / "Data" / "pi.txt");
    NewGlobal();
    Main(g(), ui);
    EXPECT_EQ(g().PiDigits.size(), 1002u);
    EXPECT_EQ(g().PiDigits.substr(0, 102), kPiDigits);
    EXPECT_EQ(g().EDigits.substr(0, 102), kEDigits);
}

TEST_F(StartupTest, RunHistoryMovesToTheSmallestFreeNumber) {
    ReturningUser();
    SetUser(kProKey, "IsWriteHistory", "1");
    fs::create_directories(data_ / "RunHistory");
    for (const char* n : {"history1.old", "history3.old"})
        ASSERT_TRUE(platform::WriteFileAtomic(data_ / "RunHistory" / n, "old"));
    ASSERT_TRUE(platform::WriteFileAtomic(data_ / "runhistory.log", "trace"));
    Main(g(), ui);
    EXPECT_FALSE(fs::exists(data_ / "runhistory.log"));
    EXPECT_EQ(platform::ReadFileBytes(data_ / "RunHistory" / "history2.old"), "trace");
    EXPECT_TRUE(g().IsWriteHistory);

    // Off: the log stays.
    SetUser(kProKey, "IsWriteHistory", "0");
    ASSERT_TRUE(platform::WriteFileAtomic(data_ / "runhistory.log", "trace 2"));
    NewGlobal();
    Main(g(), ui);
    EXPECT_TRUE(fs::exists(data_ / "runhistory.log"));
    EXPECT_FALSE(fs::exists(data_ / "RunHistory" / "history4.old"));
}

TEST_F(StartupTest, TheWindowSettingChoosesTheMainWindow) {
    struct Case {
        const char* skins;
        bool hasSkinned;
        bool hasClassic;
        MainWindowKind expected;
    };
    const Case cases[] = {
        {"Yes", true, true, MainWindowKind::Skinned},  {"Yes", false, true, MainWindowKind::Classic},
        {"No", true, true, MainWindowKind::Classic},   {"yes", true, true, MainWindowKind::Classic},
        {"", true, true, MainWindowKind::Classic},     {"Maybe", true, true, MainWindowKind::Classic},
        {"No", true, false, MainWindowKind::None},
    };
    ReturningUser();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Skins=") + c.skins);
        SetUser(kProKey, "Skins", c.skins);
        NewGlobal();
        RecordingUi windows;
        windows.hasSkinned = c.hasSkinned;
        windows.hasClassic = c.hasClassic;
        EXPECT_EQ(Main(g(), windows), c.expected);
        EXPECT_EQ(g().IsSkinned, c.expected == MainWindowKind::Skinned);
        EXPECT_EQ(g().SkinsMode, g().IsSkinned);
    }
}

TEST_F(StartupTest, TheDocumentTypesAreRegisteredAtStart) {
    ReturningUser();
    Main(g(), ui);
    EXPECT_EQ(Classes(".num"), "NumFiles");
    EXPECT_EQ(Classes(".tsc"), "TSCRun");
    EXPECT_EQ(Classes(".smc"), "SMCFile");
    EXPECT_EQ(Classes("SMCFile\\shell\\CalculatedFileOpen\\command"), "\"" + program_.string() + "/tallixp\"%1");
}

TEST_F(StartupTest, TheProgramsEngineEndsWithTheStoredSettings) {
    ReturningUser();
    SetUser(kProKey, "DevCount", "44");
    SetUser(kProKey, "MultiUpdate", "321");
    SetUser(kProKey, "TypeNum", "1");
    g().AttachEngine(std::make_shared<numcore::NumCore>(reg_));
    PanelGlobals panels;
    g().Panels = &panels;
    Main(g(), ui);
    EXPECT_EQ(panels.TypeNum, 1) << "the button road's number mode follows the setting";
    ASSERT_TRUE(g().Func);
    EXPECT_EQ(g().Func->DevExact(), 44);
    EXPECT_EQ(g().Func->UpdateMultiIndex(), 321) << "InitSettings after the tables' reset";
    EXPECT_EQ(g().Func->NumberType(), numcore::Extrem10);
    EXPECT_EQ(g().TypeNum, 1);
}

// A data folder that others may change is not used, and the user is told so once; the start goes on.
TEST_F(StartupTest, ARefusedDataFolderIsToldAndTheStartGoesOn) {
    ReturningUser();
    g().DataFolder.clear();
    fs::permissions(data_, fs::perms::all);
    platform::MessageRecorder messages;
    platform::LogRecorder problems;
    const MainWindowKind kind = Main(g(), ui);
    fs::permissions(data_, fs::perms::owner_all);
    EXPECT_EQ(kind, MainWindowKind::Classic);
    EXPECT_EQ(g().DataFolder, fs::path(platform::kRefusedDataDir));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Data folder not used");
    EXPECT_NE(messages.Messages()[0].text.find(data_.string() + " is not used"), std::string::npos);
    EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Warning);
}

TEST_F(StartupTest, ALaterStartMeasuresTheSpeedOnlyWhenTheStoredResultIsDamaged) {
    ReturningUser();
    SetUser(kProKey, "MultiUpdate", "250");
    Main(g(), ui);
    EXPECT_FALSE(g().SpeedCalibrationDue);
    NewGlobal();
    SetUser(kProKey, "MultiUpdate", "fast");
    Main(g(), ui);
    EXPECT_TRUE(g().SpeedCalibrationDue);
}
