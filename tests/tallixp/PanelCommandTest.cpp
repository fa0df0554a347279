#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/LogSink.h"
#include "PanelFixture.h"

namespace {

using namespace tallixp_test;

class PanelCommandTest : public PanelTest {
protected:
    std::string Run(const std::string& command) { return panel->Item(0)->ExecuteCommand(command); }
};

// Display changes of the text commands, each from a given display and point flag.
TEST_F(PanelCommandTest, TextCommandsChangeTheDisplay) {
    const struct {
        const char* display;
        bool point;
        const char* command;
        const char* word;
        const char* after;
        bool pointAfter;
    } cases[] = {
        {"12", false, "TEXT_ADD:.", "TEXT_ADD", "12.", true},
        {"12.", true, "TEXT_ADD:.", "", "12.", true},  // a second point is refused
        {"12.", true, "TEXT_ADD:5", "TEXT_ADD", "12.5", true},
        {"", false, "TEXT_ADD::", "TEXT_ADD", ":", false},
        {"3.5", true, "TEXT_DELRIGHT:1", "", "3.", false},
        {"3.5", true, "TEXT_DELRIGHT:2", "", "3", false},
        {"12", false, "TEXT_DELRIGHT:5", "", "", false},
        {"12", false, "TEXT_DELRIGHT:1.6", "", "", false},  // rounded to 2
        {"12", true, "TEXT_DELRIGHT:0", "", "12", false},
        {"", true, "TEXT_DELRIGHT:1", "", "", true},  // an empty display is left alone
        {"12", false, "TEXT_CHANGESIGN", "", "-12", false},
        {"-12", false, "TEXT_CHANGESIGN", "", "12", false},
        {"", false, "TEXT_CHANGESIGN", "", "-", false},
        // RULED: a result's point never refuses the point of the new number typed after it.
        {"12", true, "TEXT_RIGHT:34", "TEXT_RIGHT", "34", false},
        {"12", true, "TEXT_CLEAR", "", "", false},
        {"12", true, "TEXT_NEW", "", "", false},
        {"12", false, "NOT_A_COMMAND:1", "", "12", false},
        {"12", false, "", "", "12", false},
    };
    for (const auto& c : cases) {
        g.DisplayText = c.display;
        g.PointEntered = c.point;
        EXPECT_EQ(Run(c.command), c.word) << c.command << " on " << c.display;
        EXPECT_EQ(g.DisplayText, c.after) << c.command << " on " << c.display;
        EXPECT_EQ(g.PointEntered, c.pointAfter) << c.command << " on " << c.display;
    }
}

TEST_F(PanelCommandTest, DeletedPointMayBeTypedAgain) {
    g.DisplayText = "3.5";
    g.PointEntered = true;
    Run("TEXT_DELRIGHT:1");
    EXPECT_EQ(Run("TEXT_ADD:."), "TEXT_ADD");
    EXPECT_EQ(g.DisplayText, "3..");
}

TEST_F(PanelCommandTest, ClearAndNewDropThePendingCalculationAndTheHistory) {
    // RULED: C drops the pending function too, so "=" after it has nothing to run; CE keeps the
    // pending sum and its history, and only the 5 goes.
    const struct {
        const char* command;
        const char* firstNum;
        const char* functionName;
        std::size_t history;
    } cases[] = {
        {"TEXT_CLEAR", "", "", 0},
        {"TEXT_NEW", "7", "Summ", 4},
    };
    for (const auto& c : cases) {
        Keys({"C", "7", "+", "5"});
        g.Engine().Active("STOP");
        g.HistoryChanged = false;
        Run(c.command);
        EXPECT_EQ(g.DisplayText, "") << c.command;
        EXPECT_EQ(panel->FirstNum(), c.firstNum) << c.command;
        EXPECT_EQ(panel->SecondNum(), "") << c.command;
        EXPECT_EQ(panel->FunctionName(), c.functionName) << c.command;
        EXPECT_EQ(panel->HistoryItem()->Count(), c.history) << c.command;
        EXPECT_EQ(g.Engine().Active(), "") << c.command;
        EXPECT_TRUE(g.HistoryChanged) << c.command;
    }
    // C also forgets a script function's arguments and kind.
    Keys({"C", "3"});
    Press("F(a,b)", 1);
    Run("TEXT_CLEAR");
    EXPECT_EQ(panel->IncludeArgs(), "");
    EXPECT_EQ(panel->CurrentButtonType(), 0);
    EXPECT_EQ(panel->FunctionName(), "");
    EXPECT_EQ(panel->CurrentHistoryIndex(), 0);
}

TEST_F(PanelCommandTest, ResultBecomesTheFirstNumberAndTheOnlyListEntry) {
    panel->List()->Add("1");
    panel->List()->Add("2");
    g.HistoryChanged = true;
    EXPECT_EQ(Run("TEXT_RIGHT:42"), "TEXT_RIGHT");
    EXPECT_EQ(g.DisplayText, "42");
    EXPECT_EQ(panel->FirstNum(), "42");
    EXPECT_EQ(panel->List()->GetTextExpression(","), "42");
    EXPECT_FALSE(g.HistoryChanged);
    EXPECT_FALSE(g.NewNumberPending);
    // the next digit starts a new number, and the calculation that gave the result goes
    Press("Text.Add 1");
    EXPECT_EQ(g.DisplayText, "1");
    EXPECT_EQ(panel->FirstNum(), "");
}

// A standing result is known without comparing the texts: every way the display changes ends it,
// the same text written back stands again, and the result key writes the operands anew wherever
// they were changed since, also to a text of the same length.
TEST_F(PanelCommandTest, AResultStandsUntilTheDisplayChanges) {
    const struct {
        const char* name;
        std::function<void(tallixp::PanelGlobals&)> change;
        bool stands;
    } cases[] = {
        {"the same text written again", [](tallixp::PanelGlobals& d) { d.DisplayText = std::string("42"); }, true},
        {"another of its length", [](tallixp::PanelGlobals& d) { d.DisplayText = "43"; }, false},
        {"a digit changed in place", [](tallixp::PanelGlobals& d) { d.DisplayText.Edit()[1] = '3'; }, false},
        {"a digit added", [](tallixp::PanelGlobals& d) { d.DisplayText += '1'; }, false},
        {"cleared", [](tallixp::PanelGlobals& d) { d.DisplayText.clear(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run("TEXT_RIGHT:42");
        ASSERT_TRUE(panel->ResultStands());
        c.change(g);
        EXPECT_EQ(panel->ResultStands(), c.stands);
    }
    // Long texts, whose copies are not compared.
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "the list's entry" : "the first number");
        const std::string result(5000, '4');
        Run("TEXT_RIGHT:" + result);
        if (list) panel->List()->NewValue(std::string(5000, '8'), 1);
        else panel->FirstNum(std::string(5000, '7'));
        EXPECT_EQ(Run("TEXT_RIGHT"), "TEXT_RIGHT");
        EXPECT_EQ(panel->FirstNum(), result);
        EXPECT_EQ(panel->List()->GetTextExpression(","), result);
    }
}

TEST_F(PanelCommandTest, HexResultGoesToTheClipboardWithAMessage) {
    g.DisplayText = "255";
    g.HistoryChanged = true;
    EXPECT_EQ(Run("TEXT_RIGHT:HEX:FF"), "TEXT_RIGHT");
    EXPECT_EQ(g.DisplayText, "255");
    EXPECT_EQ(host.clipboard, (std::vector<std::string>{"FF"}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              "Результат преобразования в 16-ричное число скопирован в буфер обмена");
    EXPECT_EQ(host.messages[0].title, "Результат вычисления");
    EXPECT_EQ(host.messages[0].icon, platform::MessageIcon::Information);
    EXPECT_FALSE(g.HistoryChanged);

    // the same through the buttons
    host.clipboard.clear();
    Keys({"C", "255", "ToHex(Num)", "="});
    EXPECT_EQ(host.clipboard, (std::vector<std::string>{"FF"}));
    EXPECT_EQ(g.DisplayText, "255");
}

TEST_F(PanelCommandTest, ApplicationCommandsAreWordsForTheWindow) {
    const struct {
        const char* command;
        const char* word;
    } cases[] = {
        {"APP:MEMLIST", "MEMLIST"}, {"APP:UNITSHOW", "UNITSHOW"}, {"APP:END", "END"},
        {"APP:OPTIONSSHOW", "OPTIONSSHOW"}, {"APP:QUIT", ""}, {"APP", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.command), c.word) << c.command;
    EXPECT_EQ(Press("App.MemList"), "MEMLIST");
}

TEST_F(PanelCommandTest, AddNumericLeavesANewNumberPending) {
    EXPECT_EQ(Run("ADD_NUMERIC"), "");
    EXPECT_TRUE(g.NewNumberPending);
    panel->FunctionName("Summ");
    g.DisplayText = "8";
    Run("TEXT_ADD:3");
    EXPECT_EQ(g.DisplayText, "3");
    EXPECT_FALSE(g.NewNumberPending);
    EXPECT_EQ(History(), (std::vector<std::string>{"Summ"}));
    // only once
    Run("TEXT_ADD:4");
    EXPECT_EQ(g.DisplayText, "34");
}

// ---- memory cells ----

struct MemCase {
    const char* display;
    const char* cell3;
    const char* command;
    const char* word;
    const char* cell3After;
    const char* displayAfter;
};

// Cell 3 and the current cell 0 (empty), in the ordinary mode.
TEST_F(PanelCommandTest, MemoryCommandsInTheOrdinaryMode) {
    const MemCase cases[] = {
        {"2.5", "1", "MEM:3:ADDNUM", "", "3.5", "2.5"},
        {"2.5", "", "MEM:3:ADDNUM", "", "2.5", "2.5"},
        {"2.5", "1", "MEM:3:MINNUM", "", "-1.5", "2.5"},
        {"0.1", "0.2", "MEM:3:ADDNUM", "", "0.3", "0.1"},
        {"12abc", "1", "MEM:3:ADDNUM", "", "13", "12abc"},  // leading-number reading
        {"5", "7", "MEM:3:CLEAR", "CLEAR", "7", "5"},       // the window empties the cell
        {"5", "7", "MEM:3:SHOW", "", "7", "7"},
        {"5", "7", "MEM:3:OTHER", "", "7", "5"},
        {"5", "7", "MEM:3.4:SHOW", "", "7", "7"},  // the cell number is rounded
    };
    for (const MemCase& c : cases) {
        // RULED: the cells are the run's and a new count keeps them; the case starts emptied.
        panel->ClearAllMemory();
        panel->CurrentMemIndex(0);
        panel->MemoryItem(3, c.cell3);
        g.DisplayText = c.display;
        EXPECT_EQ(Run(c.command), c.word) << c.command;
        EXPECT_EQ(panel->MemoryItem(3), c.cell3After) << c.command << " " << c.display;
        EXPECT_EQ(g.DisplayText, c.displayAfter) << c.command;
        // an empty current cell reads "0" afterwards, except after CLEAR and SHOW
        const bool early = std::string(c.word) == "CLEAR" || std::string(c.command).find("SHOW") != std::string::npos;
        EXPECT_EQ(panel->MemoryItem(0), early ? "" : "0") << c.command;
    }
}

TEST_F(PanelCommandTest, CurrentCellCommands) {
    const struct {
        const char* display;
        const char* cell;
        const char* command;
        const char* word;
        const char* cellAfter;
        const char* displayAfter;
    } cases[] = {
        {"2", "5", "MEMS:ADDNUM", "MEMS", "7", "2"},
        {"2", "5", "MEMS:MINNUM", "MEMS", "3", "2"},
        {"2", "5", "MEMS:CLEAR", "MEMS", "0", "2"},  // cleared, then "0"
        {"2", "5", "MEMS:SHOW", "MEMS", "5", "5"},
        {"2", "", "MEMS:SHOW", "MEMS", "", ""},  // shows empty, the cell stays empty
        {"2", "", "MEMS:OTHER", "MEMS", "0", "2"},
    };
    for (const auto& c : cases) {
        panel->CurrentMemIndex(2);
        panel->MemoryItem(2, c.cell);
        panel->MemMenuClicker(true);
        g.DisplayText = c.display;
        EXPECT_EQ(Run(c.command), c.word) << c.command;
        EXPECT_EQ(panel->MemoryItem(2), c.cellAfter) << c.command;
        EXPECT_EQ(g.DisplayText, c.displayAfter) << c.command;
        EXPECT_FALSE(panel->MemMenuClicker()) << c.command;
    }
}

TEST_F(PanelCommandTest, MemoryIndexesOutOfRangeDoNothingAndAreLogged) {
    platform::LogRecorder log;
    panel->MemoryItem(0, "");
    g.DisplayText = "9";
    for (const char* command : {"MEM:4:ADDNUM", "MEM:-1:SHOW", "MEM:99999999999:ADDNUM", "MEM:4:CLEAR"})
        EXPECT_EQ(Run(command), "") << command;
    EXPECT_EQ(g.DisplayText, "9");
    EXPECT_EQ(panel->MemoryItem(0), "");  // not even the current cell is touched
    EXPECT_TRUE(log.Contains("cell 4"));

    panel->CurrentMemIndex(7);
    EXPECT_EQ(Run("MEMS:ADDNUM"), "");
    EXPECT_TRUE(log.Contains("current cell 7"));

    // a current cell out of range does not stop a good MEM command
    EXPECT_EQ(Run("MEM:1:ADDNUM"), "");
    EXPECT_EQ(panel->MemoryItem(1), "9");
}

TEST_F(PanelCommandTest, OrdinaryOverflowKeepsTheCell) {
    platform::LogRecorder log;
    panel->MemoryItem(1, "1E308");
    g.DisplayText = "1E308";
    Run("MEM:1:ADDNUM");
    EXPECT_EQ(panel->MemoryItem(1), "1E308");
    EXPECT_TRUE(log.Contains("cell is kept"));
}

// The base-256 mode sums on exact values (integers and binary fractions stay exact).
TEST_F(PanelCommandTest, MemoryCommandsInTheBase256Mode) {
    g.TypeNum = 2;
    const MemCase cases[] = {
        {"2.5", "1", "MEM:3:ADDNUM", "", "3.5", "2.5"},
        {"2.5", "1", "MEM:3:MINNUM", "", "-1.5", "2.5"},
        {"123456789012345678901234567890", "1", "MEM:3:ADDNUM", "", "123456789012345678901234567891", ""},
        {"", "", "MEM:3:ADDNUM", "", "0", ""},
        {"-3", "1", "MEM:3:ADDNUM", "", "-2", ""},
    };
    for (const MemCase& c : cases) {
        panel->MemoryItem(3, c.cell3);
        g.DisplayText = c.display;
        EXPECT_EQ(Run(c.command), c.word);
        EXPECT_EQ(panel->MemoryItem(3), c.cell3After) << c.display << " " << c.command;
    }
    // a display that is no number text leaves the cell as it was
    platform::LogRecorder log;
    panel->MemoryItem(3, "4");
    g.DisplayText = "<Error Calculated>";
    Run("MEM:3:ADDNUM");
    EXPECT_EQ(panel->MemoryItem(3), "4");
    EXPECT_TRUE(log.Contains("cell is kept"));
}

TEST_F(PanelCommandTest, DecimalModeSumsWithTheNumberEngine) {
    g.TypeNum = 1;
    const MemCase cases[] = {
        {"2.5", "1", "MEM:3:ADDNUM", "", "3.5", "2.5"},
        {"0.1", "0.2", "MEM:3:ADDNUM", "", "0.3", "0.1"},
        {"2.5", "1", "MEM:3:MINNUM", "", "-1.5", "2.5"},
        {"99999999999999999999", "1", "MEM:3:ADDNUM", "", "100000000000000000000", ""},
        {"12.", "1", "MEM:3:ADDNUM", "", "13", ""},
        {"", "", "MEM:3:ADDNUM", "", "", ""},  // the engine's zero
    };
    for (const MemCase& c : cases) {
        panel->MemoryItem(3, c.cell3);
        g.DisplayText = c.display;
        Run(c.command);
        EXPECT_EQ(panel->MemoryItem(3), c.cell3After) << c.display << " " << c.command;
    }
    // the program-wide engine sums, not the panel's own
    ASSERT_NE(g.ProgramEngine, nullptr);
    EXPECT_NE(g.ProgramEngine, panel->func());
}

// In the exact modes an operand that is no number text is refused instead of being summed into
// a made-up number; the cell keeps its text.
TEST_F(PanelCommandTest, ExactModesRefuseOperandsThatAreNoNumbers) {
    for (std::int32_t mode : {1, 2}) {
        g.TypeNum = mode;
        for (const char* display : {"<Error Calculated>DellNull!!</Error Calculated>", "-", "abc", "1E+20"}) {
            platform::LogRecorder log;
            panel->MemoryItem(3, "4");
            g.DisplayText = display;
            Run("MEM:3:ADDNUM");
            Run("MEM:3:MINNUM");
            EXPECT_EQ(panel->MemoryItem(3), "4") << mode << " " << display;
            EXPECT_TRUE(log.Contains("cell is kept")) << mode << " " << display;
        }
        platform::LogRecorder log;
        panel->MemoryItem(3, "x");
        g.DisplayText = "1";
        Run("MEM:3:ADDNUM");
        EXPECT_EQ(panel->MemoryItem(3), "x") << mode;
    }
}

// ---- chaining of two-argument functions ----

TEST_F(PanelCommandTest, ChainedFunctionsCalculateAsTheyGo) {
    const struct {
        std::vector<std::string> keys;
        const char* display;
        std::size_t runs;
    } cases[] = {
        {{"7", "+", "5", "+", "2", "="}, "14", 2},
        {{"7", "+", "5", "*", "2", "="}, "24", 2},
        {{"7", "+", "*", "2", "="}, "14", 1},  // a second operator replaces the first
        {{"7", "+", "5", "-", "2", "*", "3", "="}, "30", 3},
        {{"7", "+", "5", "=", "+", "3", "="}, "15", 2},  // continue from a result
        {{"7", "+", "5", "=", "="}, "17", 2},  // "=" again repeats "+ 5"
        {{"8", "/", "2", "/", "2", "="}, "2", 2},
    };
    for (const auto& c : cases) {
        Keys({"C"});
        calls.clear();
        Keys(c.keys);
        std::string keys;
        for (const auto& k : c.keys) keys += k;
        EXPECT_EQ(g.DisplayText, c.display) << keys;
        EXPECT_EQ(calls.size(), c.runs) << keys;
    }
}

TEST_F(PanelCommandTest, ChainStateAfterEachPress) {
    Keys({"7", "+", "5"});
    EXPECT_EQ(panel->FirstNum(), "7");
    EXPECT_EQ(panel->FunctionName(), "Summ");
    Keys({"*"});
    // the sum was shown and became the first number of the product
    EXPECT_EQ(g.DisplayText, "12");
    EXPECT_EQ(panel->FirstNum(), "12");
    EXPECT_EQ(panel->FunctionName(), "Multi");
    EXPECT_TRUE(g.NewNumberPending);
    Keys({"2", "="});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].function, "Multi");
    EXPECT_EQ(calls[1].first, "12");
    EXPECT_EQ(calls[1].second, "2");
    EXPECT_EQ(g.DisplayText, "24");
}

TEST_F(PanelCommandTest, OneArgumentAndListFunctionsAreNotChained) {
    // RULED: a key of one number is calculated at once on the number it is pressed on; the
    // number typed after it is a new one, and "=" with nothing waiting leaves it standing.
    Keys({"30", "Sinus(X)"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.back().first, "30");
    Keys({"45", "="});
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(g.DisplayText, "45");

    Keys({"C", "1", "Mid(List)", "2", "Mid(List)", "3", "="});
    EXPECT_EQ(calls.back().list, "1,2,3");
    EXPECT_EQ(g.DisplayText, "2");
    // after a result r: Mid, 4, result holds r, r, 4
    Keys({"Mid(List)", "4", "="});
    EXPECT_EQ(calls.back().list, "2,2,4");
}

// RULED: a function of one number works on the number it is pressed on, as on a calculator:
// 2 + 3 n! = is 2 + 6, not (2 + 3)!; the sum waits meanwhile.
TEST_F(PanelCommandTest, OneArgumentFunctionAfterAPendingSumWorksOnTheSecondNumber) {
    Keys({"2", "+", "3", "Factorial(Num)"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "Factorial");
    EXPECT_EQ(calls[0].first, "3");
    EXPECT_EQ(g.DisplayText, "6");
    EXPECT_EQ(panel->FunctionName(), "Summ");
    EXPECT_EQ(panel->FirstNum(), "2");
    Keys({"="});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].function, "Summ");
    EXPECT_EQ(calls[1].first, "2");
    EXPECT_EQ(calls[1].second, "6");
    EXPECT_EQ(g.DisplayText, "8");
}

TEST_F(PanelCommandTest, APendingFunctionOfOneNumberIsCalculatedByTheNextFunctionKey) {
    const struct {
        std::vector<std::string> keys;
        const char* display;
        std::vector<std::string> runs;  // the functions calculated, in order
    } cases[] = {
        {{"5", "Factorial(Num)", "+", "1", "="}, "121", {"Factorial", "Summ"}},
        {{"3", "Factorial(Num)", "Factorial(Num)", "="}, "720", {"Factorial", "Factorial"}},
        {{"5", "Factorial(Num)", "=", "+", "1", "="}, "121", {"Factorial", "Summ"}},  // not twice
        // A result taken on by a list is its first number twice, as after "=".
        {{"5", "Factorial(Num)", "Mid(List)", "4", "="}, "81.3333333333333", {"Factorial", "Mid"}},
        // On a number entered for a list it works on that number; a hexadecimal result is no
        // number to go on with.
        {{"1", "Mid(List)", "3", "Factorial(Num)", "="}, "3.5", {"Factorial", "Mid"}},
        {{"255", "ToHex(Num)", "+", "1", "="}, "256", {"Summ"}},
    };
    for (const auto& c : cases) {
        Keys({"C"});
        calls.clear();
        Keys(c.keys);
        std::string keys;
        for (const auto& k : c.keys) keys += k + " ";
        EXPECT_EQ(g.DisplayText, c.display) << keys;
        std::vector<std::string> runs;
        for (const auto& call : calls) runs.push_back(call.function);
        EXPECT_EQ(runs, c.runs) << keys;
    }
}

TEST_F(PanelCommandTest, MemoryRecallCountsAsAnEnteredNumber) {
    panel->MemoryItem(1, "5");
    Keys({"7", "+", "Mem.1.Show", "+", "2", "="});
    EXPECT_EQ(g.DisplayText, "14");
}

TEST_F(PanelCommandTest, ChainInTheExactModesRunsTheProgressWindow) {
    g.TypeNum = 1;
    Keys({"7", "+", "5", "+"});
    EXPECT_EQ(host.progressWindows.size(), 1u);
    EXPECT_EQ(host.timer, (std::vector<std::string>{"stop0", "start0"}));
    EXPECT_EQ(g.DisplayText, "12");
    Keys({"2", "="});
    EXPECT_EQ(host.progressWindows.size(), 2u);
    EXPECT_EQ(g.DisplayText, "14");
}

}  // namespace
