// The script error log and the resolution of file names written in scripts.
#include <gtest/gtest.h>

#include <regex>

#include "ScriptTestSupport.h"
#include "platform/MessageSink.h"

using scripttest::DrivenEngine;
using scripttest::ReadLog;

namespace fs = std::filesystem;

namespace {

class ScriptLog : public scripttest::ScriptHome {};

TEST_F(ScriptLog, EntriesAppendInOrderBesideTheScripts) {
    DrivenEngine engine(Settings());
    engine.WriteErrorLog("D:\\work\\calc.tds", "First title", "first message");
    engine.WriteErrorLog("/home/me/work/calc.tds", "Second title", "second message");
    const fs::path log = scripts_ / "calc.tds.err.log";
    EXPECT_EQ(engine.ErrorLogFile(), log.string());
    EXPECT_FALSE(fs::exists(root_ / "work"));
    const auto entries = ReadLog(log);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "First title");
    EXPECT_EQ(entries[0].message, "first message");
    EXPECT_EQ(entries[1].title, "Second title");
    EXPECT_EQ(entries[1].message, "second message");
    const std::regex stamp(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(entries[0].stamp, stamp)) << entries[0].stamp;

    // Two engines logging for scripts of the same name share the log.
    DrivenEngine other(Settings());
    other.WriteErrorLog("calc.tds", "Third", "third");
    EXPECT_EQ(ReadLog(log).size(), 3u);
}

TEST_F(ScriptLog, WithoutAUsableScriptsFolderTheLogGoesToTheDataFolder) {
    for (const std::string setting : {std::string(), (root_ / "missing").string()}) {
        SetScriptsFolder(setting);
        DrivenEngine engine(Settings());
        engine.WriteErrorLog("calc.tds", "Title", "message for '" + setting + "'");
        EXPECT_EQ(engine.ErrorLogFile(), (home_ / "calc.tds.err.log").string()) << setting;
    }
    EXPECT_EQ(ReadLog(home_ / "calc.tds.err.log").size(), 2u);
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

TEST_F(ScriptLog, ALogThatCannotBeWrittenNeverThrows) {
    // A folder where the log file should be: the entry goes to the data folder instead.
    fs::create_directories(scripts_ / "calc.tds.err.log");
    DrivenEngine engine(Settings());
    EXPECT_NO_THROW(engine.WriteErrorLog("calc.tds", "Title", "message"));
    EXPECT_EQ(engine.ErrorLogFile(), (home_ / "calc.tds.err.log").string());

    // Nowhere to write: nothing is thrown and the last log named stays.
    fs::remove(home_ / "calc.tds.err.log");
    fs::create_directories(home_ / "calc.tds.err.log");
    engine.ErrorLogFile("earlier.log");
    EXPECT_NO_THROW(engine.WriteErrorLog("calc.tds", "Title", "message"));
    EXPECT_EQ(engine.ErrorLogFile(), "earlier.log");
}

TEST_F(ScriptLog, ScriptsFolderSettingMayNameTheDataFolder) {
    SetScriptsFolder("${DataDir}/MyScripts");
    fs::create_directories(home_ / "MyScripts");
    DrivenEngine engine(Settings());
    EXPECT_EQ(engine.ScriptsFolder(), home_ / "MyScripts");
    engine.WriteErrorLog("x.tds", "T", "m");
    EXPECT_EQ(engine.ErrorLogFile(), (home_ / "MyScripts" / "x.tds.err.log").string());
}

TEST_F(ScriptLog, FindScriptFileLooksAsGivenThenInTheDataThenTheScriptsFolder) {
    Write(scripts_ / "data.txt", "s");
    Write(scripts_ / "sub" / "deep.txt", "s");
    Write(home_ / "both.txt", "d");
    Write(scripts_ / "both.txt", "s");
    Write(root_ / "outside.txt", "o");
    DrivenEngine engine(Settings());
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {(scripts_ / "data.txt").string(), (scripts_ / "data.txt").string()},
        {(home_ / "both.txt").string(), (home_ / "both.txt").string()},
        {"data.txt", (scripts_ / "data.txt").string()},
        {"both.txt", (home_ / "both.txt").string()},
        {"nowhere.txt", (scripts_ / "nowhere.txt").string()},
        {"sub\\deep.txt", (scripts_ / "sub" / "deep.txt").string()},
        // Nothing outside the scripts and data folders.
        {(root_ / "outside.txt").string(), ""},
        {"../outside.txt", ""},
        {"..\\outside.txt", ""},
        {"sub/../../outside.txt", ""},
        {"/etc/passwd", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine.FindScriptFile(c.name), c.expected) << c.name;
}

TEST_F(ScriptLog, FindScriptFileRefusesLinksLeadingOut) {
    Write(root_ / "outside.txt", "o");
    fs::create_symlink(root_ / "outside.txt", scripts_ / "link.txt");
    DrivenEngine engine(Settings());
    EXPECT_EQ(engine.FindScriptFile("link.txt"), "");
    EXPECT_EQ(engine.FindScriptFile((scripts_ / "link.txt").string()), "");
}

TEST_F(ScriptLog, StartUpMakesItsNumberObjectsInTheNormalMode) {
    settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum", "1");
    DrivenEngine engine(Settings());
    EXPECT_EQ(engine.NumberType(), numcore::Normal);
    EXPECT_EQ(engine.NumberEngine().NumberType(), numcore::Normal);
    engine.NumberType(numcore::Extrem10);
    EXPECT_EQ(engine.NumberEngine().NumberType(), numcore::Normal);
    EXPECT_EQ(engine.NumberEngine().UpdateSummIndex(), 2000);  // its tables are built
    EXPECT_EQ(engine.Evaluator().TypeNum(), numcore::Normal);
}

TEST_F(ScriptLog, StartUpLoadsTheLanguageAndRunsWithoutOne) {
    const char* key = "Software\\Tallix\\Settings\\Languages";
    settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "", (root_ / "lang").string());
    Write(root_ / "lang" / "bad.lng", "not a language table\r\n");
    platform::MessageRecorder messages;
    for (const char* language : {"", "missing.lng", "bad.lng"}) {
        settings_->SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "Default", language);
        DrivenEngine engine(Settings());
        engine.AddFunction("F", {"a:string"}, {"return $a"});
        EXPECT_EQ(engine.CalculateWithArguments("F(ok)"), "ok") << language;
        EXPECT_FALSE(engine.LastRunFailed()) << language;
    }
    // Only the file that exists was read, and found to be no language table.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("bad.lng"), std::string::npos);
}

}  // namespace
