#include <gtest/gtest.h>

#include "platform/LogSink.h"
#include "PanelFixture.h"

namespace {

using namespace tallixp_test;

class PanelStateTest : public ::testing::Test {
protected:
    ScopedPanelEnvironment env;
};

std::shared_ptr<ButtonItem> Button(const std::string& caption) {
    auto b = std::make_shared<ButtonItem>();
    b->Caption(caption);
    return b;
}

std::string Captions(const GroupPanel& p) {
    std::string out;
    for (std::int32_t i = 0; i <= p.UpperButton(); ++i) {
        const ButtonItem* b = p.Item(i);
        out += b ? b->Caption() : "-";
    }
    return out;
}

TEST_F(PanelStateTest, NewPanelDefaults) {
    platform::LogRecorder log;
    PanelGlobals g;
    GroupPanel p(g);
    EXPECT_EQ(p.UpperButton(), 0);
    EXPECT_EQ(p.Item(0), nullptr);
    EXPECT_EQ(p.MemCount(), 0);
    EXPECT_EQ(p.HistoryItem()->Count(), 0u);
    EXPECT_EQ(p.List()->Count(), 0u);
    EXPECT_EQ(p.CurrentHistoryIndex(), 0);
    EXPECT_EQ(p.CurrentButtonType(), 0);
    EXPECT_FALSE(p.Updating());
    EXPECT_TRUE(p.FirstNum().empty());
    EXPECT_TRUE(p.FunctionName().empty());
    EXPECT_TRUE(p.ButtonSize().x().empty());
    EXPECT_TRUE(p.GridSize().Y().empty());
    EXPECT_NE(p.func(), nullptr);
    EXPECT_NE(p.ErrorsControl(), nullptr);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(p.MemoryComment(i).empty());
    EXPECT_EQ(p.Execution("TEXT_NEW"), "");
}

TEST_F(PanelStateTest, AddButtonPlacesByIndexAndReplaceType) {
    const struct {
        const char* start;  // captions at 0.. before the call
        std::int32_t index;
        std::int32_t replaceType;
        const char* after;
    } cases[] = {
        {"", 0, 0, "X"},       // first button
        {"ab", 2, 0, "abX"},   // one past the last: appended
        {"abc", 1, 0, "aXc"},  // replaced
        {"abc", 1, 1, "aXbc"}, // inserted, the rest move up
        {"abc", 0, 1, "Xabc"},
        {"abc", 1, 2, "abc"},  // any other type: nothing
        {"ab", 5, 0, "ab---X"},// beyond: empty places between
        {"ab", -1, 0, "ab"},   // refused
    };
    for (const auto& c : cases) {
        PanelGlobals g;
        GroupPanel p(g);
        platform::LogRecorder log;
        for (const char* s = c.start; *s; ++s) p.AddButton(Button(std::string(1, *s)), p.Item(0) ? p.UpperButton() + 1 : 0, 0);
        p.AddButton(Button("X"), c.index, c.replaceType);
        EXPECT_EQ(Captions(p), c.after) << c.start << " " << c.index << "/" << c.replaceType;
    }
}

TEST_F(PanelStateTest, GapsInButtonNumbersStayEmpty) {
    PanelGlobals g;
    GroupPanel p(g);
    for (int i : {0, 2, 5}) p.AddButton(Button(std::to_string(i)), i, 0);
    EXPECT_EQ(p.UpperButton(), 5);
    EXPECT_EQ(Captions(p), "0-2--5");
    EXPECT_EQ(p.Item(2)->Panel(), &p);
    platform::LogRecorder log;
    EXPECT_EQ(p.Item(6), nullptr);
    EXPECT_EQ(p.Item(-1), nullptr);
    EXPECT_TRUE(log.Contains("no button place 6"));

    p.RemoveButton(2);
    EXPECT_EQ(Captions(p), "0---5");
    p.RemoveButton(40);  // no such place: nothing
    EXPECT_EQ(Captions(p), "0---5");
    p.ClearButtons();
    EXPECT_EQ(p.UpperButton(), 0);
    EXPECT_EQ(p.Item(0), nullptr);
}

TEST_F(PanelStateTest, AbsurdButtonIndexIsRefusedAndLogged) {
    PanelGlobals g;
    GroupPanel p(g);
    platform::LogRecorder log;
    p.AddButton(Button("x"), GroupPanel::kMaxButtonIndex + 1, 0);
    EXPECT_EQ(p.Item(0), nullptr);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(PanelStateTest, ButtonsOutlivingTheirPanelActOnNothing) {
    std::shared_ptr<ButtonItem> kept;
    PanelGlobals g;
    {
        GroupPanel p(g);
        kept = Button("k");
        kept->ActionName("Text.Add 1");
        p.AddButton(kept, 0, 0);
    }
    EXPECT_EQ(kept->Panel(), nullptr);
    EXPECT_EQ(kept->ActivateButton(0), "");
    EXPECT_EQ(g.DisplayText, "");
}

TEST_F(PanelStateTest, MemCountKeepsTheCellsThatRemain) {
    PanelGlobals g;
    GroupPanel p(g);
    p.MemCount(4);
    for (int i = 0; i < 4; ++i) p.MemoryItem(i, std::to_string(i + 10));
    p.MemCount(6);
    EXPECT_EQ(p.MemCount(), 6);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.MemoryItem(i), std::to_string(i + 10));
    EXPECT_EQ(p.MemoryItem(4), "");
    EXPECT_EQ(p.MemoryItem(5), "");
    p.MemCount(4);
    EXPECT_EQ(p.MemCount(), 4);
    EXPECT_EQ(p.MemoryItem(3), "13");

    platform::LogRecorder log;
    p.MemoryItem(4, "lost");  // outside: not written
    p.MemCount(6);
    EXPECT_EQ(p.MemoryItem(4), "");
    EXPECT_EQ(p.MemoryItem(-1), "");
    EXPECT_TRUE(log.Contains("no cell 4"));

    // the comments are nine whatever the count
    p.MemCount(2);
    p.MemoryComment(8, "last");
    EXPECT_EQ(p.MemoryComment(8), "last");
    p.MemoryComment(9, "none");
    EXPECT_EQ(p.MemoryComment(9), "");
}

TEST_F(PanelStateTest, ClearCalculateKeepsTheFunctionAndScriptArguments) {
    PanelGlobals g;
    GroupPanel p(g);
    p.FirstNum("1");
    p.SecondNum("2");
    p.List()->Add("3");
    p.FunctionName("Summ");
    p.IncludeArgs("4,");
    p.CurrentButtonType(1);
    p.FormulaStarted(true);
    p.ClearCalculate();
    EXPECT_EQ(p.FirstNum(), "");
    EXPECT_EQ(p.SecondNum(), "");
    EXPECT_EQ(p.List()->Count(), 0u);
    EXPECT_FALSE(p.FormulaStarted());
    EXPECT_EQ(p.FunctionName(), "Summ");
    EXPECT_EQ(p.IncludeArgs(), "4,");
    EXPECT_EQ(p.CurrentButtonType(), 1);
}

TEST_F(PanelStateTest, ForwardsOptionsAndRunWordsToItsEngine) {
    PanelGlobals g;
    GroupPanel p(g);
    auto engine = std::make_shared<numcore::NumCore>(env.settings);
    p.func(engine);
    p.CacheSize(64);
    p.UseCache(true);
    p.HandleForm(77);
    p.FuncCommand("SAVE_MID_RESULT");
    p.ActiveCalculating("STOP");
    EXPECT_EQ(engine->CacheSize(), 64);
    EXPECT_TRUE(engine->UseCache());
    EXPECT_EQ(engine->HandleForm(), 77);
    EXPECT_EQ(engine->Commands(), "SAVE_MID_RESULT");
    EXPECT_EQ(p.ActiveCalculating(), "STOP");

    // progress: the engine's, or the script engine's while a script function runs
    engine->IndexCalculate(250);
    g.ScriptProgress = [] { return 700.0f; };
    EXPECT_FLOAT_EQ(p.IndexCalculate(), 250);
    p.IncludeCalculating(true);
    EXPECT_FLOAT_EQ(p.IndexCalculate(), 700);
    p.IncludeCalculating(false);
    EXPECT_FLOAT_EQ(p.IndexCalculate(), 250);
}

TEST_F(PanelStateTest, BeginCalculateClearsTheRunWordAndShowsTheProgressWindow) {
    RecordingHost host;
    PanelGlobals g;
    g.Host = &host;
    g.WindowStyle = 1;
    g.Calculator = [](GroupPanel&) { return std::string("42"); };
    GroupPanel p(g);
    p.ActiveCalculating("STOP");
    g.CalculationStart = "FIRST";
    EXPECT_EQ(p.BeginCalculate(), "");
    EXPECT_EQ(p.ActiveCalculating(), "");
    EXPECT_EQ(host.progressWindows, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(p.CalculateResult(), "42");
    EXPECT_EQ(g.CalculationStart, "");

    // without a window the calculation runs at once; without a driver nothing is computed
    PanelGlobals bare;
    GroupPanel q(bare);
    bare.CalculationStart = "FIRST";
    q.BeginCalculate();
    EXPECT_EQ(q.CalculateResult(), "");
    EXPECT_EQ(q.Calculate(), "");
}

TEST_F(PanelStateTest, ExitWritesTheTraceAndEndsThroughTheHost) {
    RecordingHost host;
    PanelGlobals g;
    g.Host = &host;
    GroupPanel p(g);
    p.ErrGo_ExitApp();
    EXPECT_EQ(host.exits, 1);
}

}  // namespace
