// fracto's start-up: the switch table, the command line, the settings and the hand-back files.
#include "FractoHome.h"

#include "components/fracto/app/Startup.h"
#include "components/fracto/app/TextRoutines.h"
#include "components/shared/NumberText.h"
#include "numcore/eval/EquationCalc.h"

using namespace fracto;
using fracto_test::FractoHome;

// A switch counts when the whole word matches, letter case and blanks included: "/D", " /c" and
// "/c " all give None. Matching by prefix would confuse "/t" with "/tt" and let "/tbe" through.
TEST(FractoSwitches, OnlyTheExactSwitchesChooseATool) {
    const struct {
        const char* word;
        Tool tool;
    } cases[] = {
        {"/c", Tool::CalcMoreNum}, {"/d", Tool::Fraction},    {"/t", Tool::TransUnit}, {"/tt", Tool::TelefoneTarif},
        {"/gs", Tool::SimpleNum},  {"/?", Tool::Help},        {"/D", Tool::None},      {"/tbe", Tool::None},
        {"", Tool::None},          {" /c", Tool::None},       {"/c ", Tool::None},     {"c", Tool::None},
    };
    for (const auto& c : cases) EXPECT_EQ(SwitchTool(c.word), c.tool) << c.word;
}

// The list starts at the switch, without the program's own name. The document ends before the
// star, so "a.tsc*more text" gives "a.tsc", while blanks inside a path stay. With "/d" alone the
// document is empty and DocumentGiven is false.
TEST(FractoSwitches, TheSecondArgumentIsTheDocumentUpToAStar) {
    const struct {
        std::vector<std::string> args;
        const char* word;
        const char* document;
        bool given;
    } cases[] = {
        {{}, "", "", false},
        {{"/d"}, "/d", "", false},
        {{"/d", "/home/u/my tasks.tsc"}, "/d", "/home/u/my tasks.tsc", true},
        {{"/d", "a.tsc*more text"}, "/d", "a.tsc", true},
        {{"/d", "x"}, "/d", "x", true},
    };
    for (const auto& c : cases) {
        const CommandLine line = ReadCommandLine(c.args);
        EXPECT_EQ(line.Switch, c.word);
        EXPECT_EQ(line.Document, c.document);
        EXPECT_EQ(line.DocumentGiven, c.given);
    }
}

TEST_F(FractoHome, HelpListsTheRealSwitches) {
    Program program(settings);
    Start(program);
    const std::string help = HelpText(program.Language);
    // The " - " after each switch is part of the search, so the line for "/tt" cannot stand in for
    // a lost "/t".
    for (const char* s : {"/c - ", "/d - ", "/t - ", "/tt - ", "/gs - "}) EXPECT_NE(help.find(s), std::string::npos) << s;
    EXPECT_EQ(help.find("/tbe"), std::string::npos);
    EXPECT_EQ(HelpTitle(program.Language), "Help");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(FractoHome, SettingsAreReadAsLeadingNumbers) {
    const struct {
        const char* value;
        bool flag;
    } flags[] = {
        {"0", false},
        // RULED: an empty user value is one the calculator has not copied yet: the machine's "1" stands in.
        {"", true},
        {"1", true},
        {"-1", true},
        {"abc", false},
        {"2.5x", true},
    };
    // Each pass overwrites the same setting and reads again, so a value kept from an earlier read
    // would fail here. The leading number decides: "2.5x" reads as 2.5 and is true, "abc" has none
    // and is false.
    for (const auto& f : flags) {
        SetPro("DelMoreExist", f.value);
        EXPECT_EQ(ReadStartSettings(*settings).DelMoreExist, f.flag) << f.value;
    }
    // TypeNum has not been set up to here, so this is the value without a user setting.
    EXPECT_EQ(ReadStartSettings(*settings).Pro.typeNum, numcore::Normal);
    SetPro("TypeNum", "1.5");  // a half goes to the even neighbour
    SetPro("DevCount", "40000");
    SetPro("RadCount", "-12.5");
    SetPro("PiValue", "3.14");
    const StartSettings s = ReadStartSettings(*settings);
    // 1.5 becomes 2, which selects Extrem256; cutting the fraction off would give 1, which is
    // Extrem10.
    EXPECT_EQ(s.Pro.typeNum, numcore::Extrem256);
    // The places in 32 bits, as the calculator reads them.
    EXPECT_EQ(s.Pro.places.quotients, 40000);
    // -12.5 lies between -13 and -12 and goes to the even -12. The sign survives the reading;
    // nothing raises the value to 0.
    EXPECT_EQ(s.Pro.places.roots, -12);
    EXPECT_EQ(s.Pro.piValue, "3.14");
}

TEST_F(FractoHome, StartUpAppliesTheSettingsAndTakesAwayOldHandBacks) {
    SetPro("TypeNum", "1");
    SetPro("DelMoreExist", "1");
    SetPro("DelMoreMuch", "7");
    Program program(settings);
    // The files are made after Program, which supplies DataFolder, and before Start, which removes
    // them. Each unnamed stream closes at the end of its statement, so both files are complete by
    // then.
    std::ofstream(program.DataFolder / "calcs.ini") << "Type=CalcMoreNum\r\nResult=5\r\n";
    std::ofstream(program.DataFolder / "tunits.ini") << "0\r\n1\r\nMASS\r\n";
    Start(program);
    EXPECT_EQ(program.NumberMode, numcore::Extrem10);
    EXPECT_EQ(program.Engine->NumberType(), numcore::Extrem10);
    EXPECT_TRUE(program.Engine->DelMoreExist());
    EXPECT_EQ(program.Engine->DelMoreMuch(), 7);
    // The evaluator is asked separately from the engine, because start-up has to bring the setting
    // to both.
    EXPECT_TRUE(program.Evaluator().DelMoreExist());
    EXPECT_FALSE(std::filesystem::exists(program.DataFolder / "calcs.ini"));
    EXPECT_FALSE(std::filesystem::exists(program.DataFolder / "tunits.ini"));
}

// A data folder the calculator has not started in yet: the shipped defaults, not 0 places and no pi.
TEST_F(FractoHome, AFreshDataFolderGivesTheEngineTheShippedValues) {
    Program program(settings);
    Start(program);
    // Both references point into program, and the values are looked at after Start has filled
    // them.
    const StartSettings& v = program.Values;
    const numcore::NumCore& e = *program.Engine;
    const struct {
        const char* name;
        std::int32_t read, engine, shipped;
    } digits[] = {
        {"DevCount", v.Pro.places.quotients, e.DevExact(), 30},
        {"RadCount", v.Pro.places.roots, e.RadExact(), 30},
        {"LogCount", v.Pro.places.logarithms, e.LogrExact(), 30},
        {"ExpCount", v.ExpCount, v.ExpCount, 50},
        {"DelMoreMuch", v.DelMoreMuch, e.DelMoreMuch(), 30},
        {"DelMoreStep", v.DelMoreStep, e.DelMoreStep(), 30},
    };
    // Two checks per row tell a wrong reading from a value that was read well but did not reach
    // the engine.
    for (const auto& d : digits) {
        EXPECT_EQ(d.read, d.shipped) << d.name;
        EXPECT_EQ(d.engine, d.shipped) << d.name;
    }
    // 22 characters are the leading digit, the point and 20 decimals; how many more the engine
    // holds is left open.
    EXPECT_EQ(e.PiValue().substr(0, 22), "3.14159265358979323846");
    EXPECT_EQ(e.ExpValue().substr(0, 22), "2.71828182845904523536");
    EXPECT_TRUE(e.DelMoreExist());
    EXPECT_TRUE(program.Evaluator().DelMoreExist());
    EXPECT_EQ(program.Evaluator().DelMoreMuch(), 30);
    EXPECT_EQ(e.NumberType(), numcore::Normal);
    // Nothing is copied into the user's settings: the calculator's first start does that.
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "DevCount", ""), "");
}

TEST_F(FractoHome, TheTraceIsWrittenOnceHoweverTheProgramEnds) {
    SetPro("IsWriteHistory", "1");
    Program program(settings);
    Start(program);
    program.Errors.AddHistory("fracto trace line");
    program.FlushTrace();
    // The second flush must add nothing to the log.
    program.FlushTrace();
    const std::string log = Read(program.Errors.RunHistoryPath());
    EXPECT_NE(log.find("fracto trace line"), std::string::npos);
    // The first and the last match being at one place means a single copy. Two failed searches
    // would also be equal, so the check before this one is needed.
    EXPECT_EQ(log.find("fracto trace line"), log.rfind("fracto trace line"));
    program.Errors.WriteHistory(false);
}

TEST(FractoTextRoutines, OperatorRanks) {
    // "\\" is a single backslash and ranks with * and /. Rank 0 means no operator, and "++" gets
    // it because the whole text must match.
    const std::pair<const char*, int> cases[] = {{"+", 1}, {"-", 1}, {"*", 2}, {"\\", 2}, {"/", 2},
                                                 {"^", 3}, {"a", 0}, {"", 0},  {"++", 0}};
    for (const auto& [sign, rank] : cases) EXPECT_EQ(OperatorPriority(sign), rank) << sign;
}

TEST(FractoTextRoutines, EnvironmentValuesByExactName) {
    ::setenv("FRACTO_TEST_VALUE", "a=b", 1);
    // The value holds an equals sign itself, so a split at the last one would return "b".
    EXPECT_EQ(GetEnvironmentValue("FRACTO_TEST_VALUE"), "a=b");
    EXPECT_EQ(GetEnvironmentValue("fracto_test_value"), "");
    EXPECT_EQ(GetEnvironmentValue("FRACTO_NO_SUCH_VARIABLE"), "");
    ::unsetenv("FRACTO_TEST_VALUE");
}

TEST(FractoTextRoutines, NumberTextHelpers) {
    std::string typed = " 3,25 ";
    EXPECT_EQ(components::ToPoint(typed), "3.25");
    // ToPoint changes its argument as well as returning the result, so callers lose the typed
    // text.
    EXPECT_EQ(typed, "3.25");
    // The exponent is written out by moving the point: 1.5E-05 moves it five places left to
    // 0.000015. An E with no digits after it gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"123.45", "123.45"}, {"", ""}, {"1.5E+20", "150000000000000000000"}, {"-2E+16", "-20000000000000000"},
        {"1.5E-05", "0.000015"}, {"-2.5E-07", "-0.00000025"}, {"1.5E", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(components::ToExtNum(in), out) << in;
    std::size_t at = 1;
    bool end = false;
    // Positions count from 1. With 2 the token runs up to the second "=", which is character 4,
    // and the position moves past it to 5, the "c".
    EXPECT_EQ(components::GetToken("a=b=c", at, "=", true, 2, false, &end), "a=b");
    EXPECT_EQ(at, 5u);
    EXPECT_TRUE(end);
    // GetToken moves the position, so it is set back before each new text.
    at = 1;
    EXPECT_EQ(components::GetToken("ab=", at, "=", true, 0, false, &end), "ab=");
    at = 1;
    // This call differs from the one before in the sixth argument alone: false keeps the closing
    // "=", true drops it.
    EXPECT_EQ(components::GetToken("ab=", at, "=", true, 0, true, &end), "ab");
}
