/*
 * Checks the solver's start without a window: how text is cut at separators, which command lines
 * are accepted, and what StartUp carries from the settings into the program, its engine, its
 * evaluator and its error object. The tests save settings through the fixture's registry first and
 * run StartUp afterwards, since it reads them at that moment. Messages are caught by a recorder
 * that must exist before the call that raises them.
 */
#include <gtest/gtest.h>

#include "SolverHome.h"
#include "components/solver/app/Program.h"
#include "components/solver/app/ReadTo.h"
#include "platform/MessageSink.h"

using namespace solver;
using commonkit::HKEY_CURRENT_USER;
using commonkit::HKEY_LOCAL_MACHINE;

TEST(ReadTo, Table) {
    const struct {
        const char* text;
        // Positions count from 1. In "Count=3" the separator is the 6th character, so a read from
        // 1 moves on to 7, just behind it.
        std::size_t begins;
        char sep;
        // When set, the separator is left out of the result; the position still moves past it.
        bool noPast;
        // With 0 the read stops at the first separator; with 2 "a b c" is read through its second
        // space, giving "a b ".
        std::size_t count;
        const char* result;
        std::size_t after;
        // True as soon as the new position reaches the last character, not only behind it:
        // "Count=3" has 7 characters and position 7 already reports the end, with "3" still
        // unread. "Formula=x=1" has 11, so position 9 does not.
        bool endText;
    } cases[] = {
        {"Count=3", 1, '=', false, 0, "Count=", 7, true},
        {"Count=3", 1, '=', true, 0, "Count", 7, true},
        {"5=", 1, '=', true, 0, "5=", 3, true},  // a separator that ends the text stays
        {"a b c", 1, ' ', false, 2, "a b ", 5, true},
        {"Formula=x=1", 1, '=', false, 0, "Formula=", 9, false},
        {"/x file", 1, ' ', true, 0, "/x", 4, false},
        {"", 1, '=', false, 0, "", 1, true},
        {"abc", 5, '=', false, 0, "", 5, true},
    };
    for (const auto& c : cases) {
        // ReadTo moves the position it is given, so each case hands it a copy of its start.
        std::size_t at = c.begins;
        bool end = false;
        EXPECT_EQ(ReadTo(c.text, at, c.sep, c.noPast, c.count, &end), c.result) << c.text;
        EXPECT_EQ(at, c.after) << c.text;
        EXPECT_EQ(end, c.endText) << c.text;
    }
}

class StartUpTest : public SolverHome {};

// The switch must match exactly: a capital letter or a leading space gives no action. The file
// name after "/x" ends at the first "*", so "/tmp/a.tsc*ignored" opens "/tmp/a.tsc", and "*" alone
// leaves no name and nothing to open.
TEST_F(StartUpTest, CommandLineSwitches) {
    const struct {
        std::vector<std::string> args;
        StartAction action;
        const char* startFile;
        bool open;
    } cases[] = {
        {{"/x"}, StartAction::MainWindow, "", false},
        {{"/x", "/home/me/my equations.tsc"}, StartAction::MainWindow, "/home/me/my equations.tsc", true},
        {{"/x", "/tmp/a.tsc*ignored"}, StartAction::MainWindow, "/tmp/a.tsc", true},
        {{"/x", "a"}, StartAction::MainWindow, "a", true},
        {{"/x", "*"}, StartAction::MainWindow, "", false},
        {{"/?"}, StartAction::Help, "", false},
        {{"/X"}, StartAction::None, "", false},
        {{"/m"}, StartAction::None, "", false},
        {{"x"}, StartAction::None, "", false},
        {{" /x"}, StartAction::None, "", false},
        {{}, StartAction::None, "", false},
    };
    for (const auto& c : cases) {
        // A new program for each case keeps the file name and open flag of one case out of the
        // next.
        Program program(settings);
        const std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(ReadCommandLine(program, c.args), c.action) << label;
        EXPECT_EQ(program.StartFile, c.startFile) << label;
        EXPECT_EQ(program.OpenStartFile, c.open) << label;
    }
}

TEST_F(StartUpTest, HelpInTheInterfaceLanguage) {
    Program program(settings);
    platform::MessageRecorder recorder;
    StartUp(program);
    ShowHelp(program);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "/x - Solving equations");
    EXPECT_EQ(recorder.Messages()[0].title, "Help");
    EXPECT_EQ(recorder.Messages()[0].icon, platform::MessageIcon::Information);

    // The first program ran with no language saved and spoke English. The language is saved only
    // now, so a second program has to go through StartUp to pick it up; the recorder keeps both
    // messages.
    settings->SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default", "russian.lng");
    Program russian(settings);
    StartUp(russian);
    ShowHelp(russian);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[1].text, "/x - Решение уравнений");
    EXPECT_EQ(recorder.Messages()[1].title, "Помощь");
}

// Settings are texts and are converted on the way in: "2" counts as true for a switch, and the
// number type "1" has to arrive alike in the program, the engine and the evaluator, or they would
// calculate in different modes.
TEST_F(StartUpTest, SettingsReachTheEngineAndTheEvaluator) {
    const char* pro = "Software\\Tallix\\Pro";
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "TypeNum", "1");
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "DevCount", "40.5");
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "RadCount", "31");
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "DelMoreExist", "2");
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "DelMoreMuch", "7");
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "PiValue", "3.14159");
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "DegreezType", "1");
    Program program(settings);
    platform::MessageRecorder recorder;
    StartUp(program);
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(program.NumberMode, numcore::Extrem10);
    EXPECT_EQ(program.Engine->NumberType(), numcore::Extrem10);
    EXPECT_EQ(program.Evaluator->TypeNum(), numcore::Extrem10);
    EXPECT_EQ(program.DevCount, 40);  // halves go to the even neighbour
    EXPECT_EQ(program.Evaluator->DevExact(), 40);
    EXPECT_EQ(program.Evaluator->RadExact(), 31);
    EXPECT_TRUE(program.Engine->DelMoreExist());
    EXPECT_TRUE(program.Evaluator->DelMoreExist());
    EXPECT_EQ(program.Engine->DelMoreMuch(), 7);
    EXPECT_EQ(program.Evaluator->PiValue(), "3.14159");
    EXPECT_EQ(program.Evaluator->DegrType(), numcore::fvRadians);
}

// A switch is judged by its numeric value, so "0.0" is off although the text is not empty.
// 99999999999 does not fit a 32-bit int (at most 2147483647) and gives 0, and the unknown number
// type 7 falls back to the ordinary mode.
TEST_F(StartUpTest, MissingAndOddSettings) {
    const char* pro = "Software\\Tallix\\Pro";
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "DelMoreExist", "0.0");
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "DevCount", "99999999999");
    settings->SaveSettingString(HKEY_CURRENT_USER, pro, "TypeNum", "7");
    Program program(settings);
    StartUp(program);
    EXPECT_EQ(program.NumberMode, numcore::Normal);
    EXPECT_FALSE(program.Engine->DelMoreExist());
    EXPECT_EQ(program.DevCount, 0);
}

TEST_F(StartUpTest, HistorySwitchComesFromTheMachineHive) {
    settings->SaveSettingString(HKEY_LOCAL_MACHINE, "Software\\Tallix\\Pro", "IsWriteHistory", "1");
    Program program(settings);
    StartUp(program);
    EXPECT_TRUE(program.Engine->WriteRunHistory());
    EXPECT_TRUE(program.Errors->WriteHistory());
    settings->SaveSettingString(HKEY_LOCAL_MACHINE, "Software\\Tallix\\Pro", "IsWriteHistory", "0");
    // StartUp runs again on the same program: the new value must replace the one taken before, so
    // a switch once on can go off.
    StartUp(program);
    EXPECT_FALSE(program.Errors->WriteHistory());
}

// A result file of an earlier session must be gone once StartUp returns, or the calculator could
// take the old root for a new one.
TEST_F(StartUpTest, AnEarlierHandBackIsRemoved) {
    const auto calcs = Write("calcs.ini", "Type=XResult\r\nResult=2\r\n");
    Program program(settings);
    StartUp(program);
    EXPECT_EQ(program.DataFolder, home);
    EXPECT_FALSE(std::filesystem::exists(calcs));
}
