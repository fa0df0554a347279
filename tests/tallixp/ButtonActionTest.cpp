#include <gtest/gtest.h>

#include "PanelFixture.h"

namespace {

using namespace tallixp_test;

class ButtonActionTest : public PanelTest {};

TEST_F(ButtonActionTest, ActionTextsBecomeCommandStrings) {
    const struct {
        const char* action;
        const char* command;
    } cases[] = {
        {"Text.Add 5", "TEXT_ADD:5"},
        {"Text.Add .", "TEXT_ADD:."},
        {"Text.Add 12", "TEXT_ADD:12"},
        {"Text.Add(7", "TEXT_ADD:7"},
        {"Text.DelRight 1", "TEXT_DELRIGHT:1"},
        {"Text.New", "TEXT_NEW"},
        {"Text.Clear", "TEXT_CLEAR"},
        {"Text.ChangeSign", "TEXT_CHANGESIGN"},
        {"Text.ASign", "TEXT_CHANGESIGN"},
        {"Text.Unknown", ""},
        {"Text.add 5", ""},  // the verb keeps its case
        {"Mem.3.Clear", "MEM:3:CLEAR"},
        {"Mem.2.AddNum", "MEM:2:ADDNUM"},
        {"Mems.Show", "MEMS:SHOW"},
        {"Mems.minnum", "MEMS:MINNUM"},
        {"App.End", "APP:END"},
        {"App.MemList", "APP:MEMLIST"},
        {"Summ(Num,Sum)", "ADD_NUMERIC"},
        {"mem.3.clear", "ADD_NUMERIC"},  // the prefix keeps its case: a function named "mem"
        // RULED: a key of one number is calculated at once, its result goes to the display.
        {"Sinus(X)", "TEXT_RIGHT:"},
    };
    ButtonItem* b = panel->Item(0);
    for (const auto& c : cases) EXPECT_EQ(b->Action(0, c.action), c.command) << c.action;
}

TEST_F(ButtonActionTest, EmptyExpressionUsesTheButtonsOwnActionAndIndex) {
    EXPECT_EQ(panel->Item(7)->Action(3, ""), "TEXT_ADD:7");
    EXPECT_EQ(panel->CurrentIndex(), 3);
    EXPECT_EQ(History(), (std::vector<std::string>{"Text.Add 7"}));
}

TEST_F(ButtonActionTest, ActionClearsTheProgramEnginesRunWord) {
    g.Engine().Active("STOP");
    panel->Item(1)->Action(1, "");
    EXPECT_EQ(g.Engine().Active(), "");
}

TEST_F(ButtonActionTest, RecordsEveryActionButClearAndUpdate) {
    ButtonItem* b = panel->Item(0);
    for (const char* a : {"Text.Add 1", "Text.Unknown", "Mem.1.Show", "Update", "Text.New", "App.End"})
        b->Action(0, a);
    // RULED: CE is recorded: it keeps the pending function, so undo must replay it, or the
    // numbers typed before and after it would run together.
    EXPECT_EQ(History(),
              (std::vector<std::string>{"Text.Add 1", "Text.Unknown", "Mem.1.Show", "Text.New", "App.End"}));
    EXPECT_EQ(panel->CurrentHistoryIndex(), 5);
    EXPECT_TRUE(g.HistoryChanged);

    panel->Updating(true);
    b->Action(0, "Text.Add 2");
    EXPECT_EQ(panel->HistoryItem()->Count(), 5u);
    EXPECT_EQ(panel->CurrentHistoryIndex(), 5);
    panel->Updating(false);

    EXPECT_EQ(b->Action(0, "Text.Clear"), "TEXT_CLEAR");
    EXPECT_EQ(panel->HistoryItem()->Count(), 0u);
    EXPECT_EQ(panel->CurrentHistoryIndex(), 0);
}

TEST_F(ButtonActionTest, FunctionPressNamesThePendingFunction) {
    g.DisplayText = "12.5";
    g.PointEntered = true;
    panel->PointIs(true);
    EXPECT_EQ(panel->Item(0)->Action(0, "Summ(Num,Sum)"), "ADD_NUMERIC");
    EXPECT_EQ(panel->FunctionName(), "Summ");
    EXPECT_EQ(panel->FirstNum(), "12.5");
    EXPECT_EQ(panel->Item(0)->LastFunctionAction(), "Summ(Num,Sum)");
    EXPECT_FALSE(g.PointEntered);
    EXPECT_FALSE(panel->PointIs());
    EXPECT_TRUE(g.HistoryChanged);

    // a function text holding "." is cut at its first "." before name and arguments are taken
    panel->ClearCalculate();
    g.DisplayText = "3";
    panel->Item(0)->Action(0, "Multi(Num.x)");
    EXPECT_EQ(panel->FunctionName(), "Multi");
    EXPECT_EQ(panel->Item(0)->LastFunctionAction(), "Multi(Num");
}

// Where AddNumeric puts the display value, by the class of the function name.
TEST_F(ButtonActionTest, ArgumentsGoWhereTheFunctionKeepsThem) {
    const struct {
        const char* name;
        const char* first;
        const char* second;
        const char* list;
    } cases[] = {
        {"Summ", "4", "", ""},         {"CountRazmMornAlso", "4", "", ""},
        // (a function of one number is calculated at once and waits for nothing)
        {"Mid", "", "", "4"},          {"CennaNomSkidk", "", "", "4"},
        {"Unknown", "", "", ""},       {"summ", "", "", ""},
    };
    for (const auto& c : cases) {
        panel->ClearCalculate();
        g.DisplayText = "4";
        panel->Item(0)->Action(0, std::string(c.name) + "(A)");
        EXPECT_EQ(panel->FunctionName(), c.name);
        EXPECT_EQ(panel->FirstNum(), c.first) << c.name;
        EXPECT_EQ(panel->SecondNum(), c.second) << c.name;
        EXPECT_EQ(panel->List()->GetTextExpression(","), c.list) << c.name;
    }
    // a two-argument function with its first number stored takes the display as the second
    panel->ClearCalculate();
    panel->FirstNum("1");
    g.DisplayText = "9";
    panel->Item(0)->Action(0, "Minus(Num,Min)");
    EXPECT_EQ(panel->FirstNum(), "1");
    EXPECT_EQ(panel->SecondNum(), "9");
}

TEST_F(ButtonActionTest, ResultActionCalculatesInlineInTheOrdinaryMode) {
    Keys({"7", "+", "5"});
    EXPECT_EQ(Press("Text.ResultRight"), "TEXT_RIGHT");
    EXPECT_EQ(g.DisplayText, "12");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "Summ");
    EXPECT_EQ(calls[0].first, "7");
    EXPECT_EQ(calls[0].second, "5");
    EXPECT_EQ(g.CalculationStart, "FIRST");
    // no progress window; the display timer is not stopped but is started afterwards
    EXPECT_TRUE(host.progressWindows.empty());
    EXPECT_EQ(host.timer, (std::vector<std::string>{"start0"}));
}

TEST_F(ButtonActionTest, ResultActionRunsTheProgressWindowInTheExactModes) {
    g.TypeNum = 1;
    g.WindowStyle = 1;
    Keys({"7", "+", "5"});
    panel->CalculateResult("stale");
    EXPECT_EQ(panel->Item(15)->Action(15, ""), "TEXT_RIGHT:12");
    EXPECT_EQ(host.progressWindows, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(host.startWords, (std::vector<std::string>{"FIRST"}));
    EXPECT_EQ(host.timer, (std::vector<std::string>{"stop1", "start1"}));

    // a window that closes without a result shows nothing, never the result before
    host.runCalculation = false;
    EXPECT_EQ(panel->Item(15)->Action(15, ""), "TEXT_RIGHT:");
}

TEST_F(ButtonActionTest, ResultTextsAreCompletedAndPassedOn) {
    const struct {
        const char* computed;
        const char* command;
    } cases[] = {
        {".25", "TEXT_RIGHT:0.25"},
        {"", "TEXT_RIGHT:"},
        {"-.5", "TEXT_RIGHT:-0.5"},
        {"<Error Calculated>DellNull!!</Error Calculated><Function>7/0</Function>",
         "TEXT_RIGHT:<Error Calculated>DellNull!!</Error Calculated><Function>7/0</Function>"},
    };
    for (const auto& c : cases) {
        const std::string computed = c.computed;
        g.Calculator = [computed](GroupPanel&) { return computed; };
        // A pending function to calculate: with none, "=" shows the display as it is.
        panel->FunctionName("Summ");
        EXPECT_EQ(panel->Item(15)->Action(15, ""), c.command) << c.computed;
    }
}

TEST_F(ButtonActionTest, ScriptButtonCollectsItsArgumentsAsText) {
    auto script = std::make_shared<ButtonItem>();
    script->ActionName("F(a,b)");
    script->TypeFunction(1);
    panel->AddButton(script, 40, 0);
    Keys({"3"});
    EXPECT_EQ(script->ActivateButton(40), "");
    EXPECT_EQ(panel->IncludeFunction(), "F");
    EXPECT_EQ(panel->IncludeArgs(), "3,");
    EXPECT_EQ(panel->CurrentButtonType(), 1);
    Keys({"4", "="});
    EXPECT_EQ(panel->IncludeArgs(), "3,4");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, 1);
    EXPECT_EQ(g.DisplayText, "F(3,4)");

    // a library button also names its class
    auto library = std::make_shared<ButtonItem>();
    library->ActionName("Area(r)");
    library->TypeFunction(2);
    library->ClassName("Geometry.Shapes");
    panel->AddButton(library, 41, 0);
    library->ActivateButton(41);
    EXPECT_EQ(panel->CurrentClassName(), "Geometry.Shapes");
    EXPECT_EQ(panel->CurrentButtonType(), 2);
}

// The button road of a sum, step by step: the action is recorded before its command runs, the
// pending name when the next number begins.
TEST_F(ButtonActionTest, DigitsAndAFunctionInTurn) {
    Press("Text.Add 5");
    Press("Summ(Num,Sum)");
    Press("Text.Add 7");
    EXPECT_EQ(g.DisplayText, "7");
    EXPECT_EQ(panel->FirstNum(), "5");
    EXPECT_EQ(History(), (std::vector<std::string>{"Text.Add 5", "Summ(Num,Sum)", "Text.Add 7", "Summ"}));
    EXPECT_EQ(panel->CurrentHistoryIndex(), 3);
}

}  // namespace
