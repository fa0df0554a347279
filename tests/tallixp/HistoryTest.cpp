/*
 * Feeds key texts to a calculator panel, steps through what was recorded and checks where each
 * step lands. The display text and the pending-number flag are read from the shared g, while the
 * function name, first operand and history index are asked of the panel. The history is a list of
 * text entries, closed by a function name once a function is chosen, and stepping replays a
 * leading part of it. Tests therefore depend on their order of calls: each Undo or Redo starts
 * from the index the previous one left.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"

namespace {

using namespace tallixp_test;

class HistoryTest : public PanelTest {
protected:
    struct State {
        std::string display;
        std::string function;
        std::string first;
        bool pending;
        std::int32_t index;
    };
    // EXPECT is used and not ASSERT, so one wrong step reports all its differing fields together,
    // each tagged with the step's name.
    void ExpectState(const State& s, const std::string& where) {
        EXPECT_EQ(g.DisplayText, s.display) << where;
        EXPECT_EQ(panel->FunctionName(), s.function) << where;
        EXPECT_EQ(panel->FirstNum(), s.first) << where;
        EXPECT_EQ(g.NewNumberPending, s.pending) << where;
        EXPECT_EQ(panel->CurrentHistoryIndex(), s.index) << where;
    }
};

// Undo and redo through "7 + 5", with the bounds at both ends; the history never changes.
TEST_F(HistoryTest, UndoAndRedoWalkTheActions) {
    Keys({"7", "+", "5"});
    // Four entries but three actions: the closing "Summ" is the function's name, so ActionCount
    // leaves it out and the largest index below is 3.
    const std::vector<std::string> recorded = {"Text.Add 7", "Summ(Num,Sum)", "Text.Add 5", "Summ"};
    ASSERT_EQ(History(), recorded);
    EXPECT_EQ(panel->ActionCount(), 3);

    // All rows run on one panel, so each expected state builds on the row before it and the rows
    // cannot be reordered. At index 2 the + has been pressed, so the 7 is still shown but a new
    // number is pending; at index 1 there is no function yet.
    const struct {
        const char* step;
        State after;
    } steps[] = {
        {"redo at the end", {"5", "Summ", "7", false, 3}},
        {"undo", {"7", "Summ", "7", true, 2}},
        {"undo", {"7", "", "", false, 1}},
        {"undo at 1", {"7", "", "", false, 1}},
        // RULED: the + press shows the same 7, so redo goes on to the 5.
        {"redo", {"5", "Summ", "7", false, 3}},
        {"undo", {"7", "Summ", "7", true, 2}},
        {"redo", {"5", "Summ", "7", false, 3}},
        {"redo at the end", {"5", "Summ", "7", false, 3}},
    };
    for (const auto& s : steps) {
        // Matches the prefix, so "undo at 1" is an undo as well; whatever does not begin with
        // "undo" is a redo.
        if (std::string(s.step).rfind("undo", 0) == 0) panel->Undo();
        else panel->Redo();
        ExpectState(s.after, s.step);
        EXPECT_EQ(History(), recorded) << s.step;
        EXPECT_FALSE(panel->Updating());
    }
}

// Each undo and each redo shows another number; redo walks back up from wherever undo stopped.
TEST_F(HistoryTest, EachStepShowsAnotherNumber) {
    // Six actions. From 6, undo shows "4" at 5 and "123" at 4, after the +. Index 3 shows "123"
    // too, so the third undo goes on to 2 and shows "12".
    Keys({"1", "2", "3", "+", "4", "="});
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        panel->Undo();
        shown.push_back(g.DisplayText);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "123", "12"}));
    shown.clear();
    // From 2 the redos stop at 3, 5 and 6, passing over 4 because its "123" is already on the
    // display. The fourth has nowhere to go and leaves 127.
    for (int i = 0; i < 4; ++i) {
        panel->Redo();
        shown.push_back(g.DisplayText);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"123", "4", "127", "127"}));
    EXPECT_EQ(panel->CurrentHistoryIndex(), 6);
    // From the sum's press on the 4 comes next; the press itself is the state after undo.
    panel->Undo();
    panel->Undo();
    EXPECT_EQ(g.DisplayText, "123");
    EXPECT_EQ(panel->FunctionName(), "Summ");
    // The panel stands just after the + press, so the 5 begins the second operand and does not
    // extend the 123: 123 + 5 = 128.
    Keys({"5", "="});
    EXPECT_EQ(g.DisplayText, "128");
}

TEST_F(HistoryTest, RestoreOnAnEmptyHistoryDoesNothing) {
    g.DisplayText = "9";
    // The display was set directly, without any action behind it. A replay of nothing would blank
    // it, so the 9 shows that no replay takes place.
    panel->RestoreHistory(1);
    panel->Undo();
    panel->Redo();
    EXPECT_EQ(g.DisplayText, "9");
    EXPECT_EQ(panel->CurrentHistoryIndex(), 0);
}

TEST_F(HistoryTest, RestoreKeepsItsIndexWithinTheActions) {
    Keys({"1", "2"});
    // 99 is brought down to the two actions there are, which replays them all.
    panel->RestoreHistory(99);
    EXPECT_EQ(panel->CurrentHistoryIndex(), 2);
    EXPECT_EQ(g.DisplayText, "12");
    // -5 is raised to 0, where no action is replayed and the display is empty. Undo alone stops at
    // 1.
    panel->RestoreHistory(-5);
    EXPECT_EQ(panel->CurrentHistoryIndex(), 0);
    EXPECT_EQ(g.DisplayText, "");
}

TEST_F(HistoryTest, ReplaySkipsMemoryAndApplicationEntries) {
    Keys({"5", "Mem.1.AddNum", "App.MemList", "2"});
    // RULED: M+ ends the number typed, so the 2 is a new number.
    EXPECT_EQ(g.DisplayText, "2");
    // Read once before the steps, so that the same value at the end means something: one more run
    // of the memory entry would make it 10.
    EXPECT_EQ(panel->MemoryItem(1), "5");
    panel->Undo();
    EXPECT_EQ(g.DisplayText, "5");
    // The states before this one show the same 5, so two more undos find no other number to stop
    // at.
    panel->Undo();
    panel->Undo();
    EXPECT_EQ(g.DisplayText, "5");
    panel->Redo();
    panel->Redo();
    panel->Redo();
    EXPECT_EQ(g.DisplayText, "2");
    EXPECT_EQ(panel->MemoryItem(1), "5");  // never added again
}

TEST_F(HistoryTest, ReplaySkipsTheHexadecimalCopy) {
    Keys({"255", "ToHex(Num)", "=", "1"});
    // The real run leaves one clipboard entry and one call. Equal counts after Undo and Redo show
    // that the replay did not run the conversion again.
    ASSERT_EQ(host.clipboard.size(), 1u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(g.DisplayText, "1");
    panel->Undo();  // the state after the result action: as after the ToHex press
    EXPECT_EQ(g.DisplayText, "255");
    EXPECT_EQ(panel->FunctionName(), "ToHex");
    panel->Redo();
    EXPECT_EQ(g.DisplayText, "1");
    EXPECT_EQ(host.clipboard.size(), 1u);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HistoryTest, ReplayRecalculatesResultsAndChains) {
    // A digit after the result starts a new number, in the replay too.
    Keys({"7", "+", "5", "=", "1"});
    EXPECT_EQ(g.DisplayText, "1");
    // Replays "7 + 5 =" without the last digit, so 12 is worked out again and is also the first
    // operand.
    panel->Undo();
    EXPECT_EQ(g.DisplayText, "12");
    EXPECT_EQ(panel->FirstNum(), "12");
    panel->Redo();
    EXPECT_EQ(g.DisplayText, "1");
    EXPECT_EQ(panel->FirstNum(), "");

    // The second + works out 7 + 5 and makes 12 the first operand of the next sum. Undoing the 2
    // must bring back that state, or the = below would not reach 14.
    Keys({"C", "7", "+", "5", "+", "2"});
    panel->Undo();
    EXPECT_EQ(g.DisplayText, "12");
    EXPECT_EQ(panel->FirstNum(), "12");
    EXPECT_TRUE(g.NewNumberPending);
    panel->Redo();
    Keys({"="});
    EXPECT_EQ(g.DisplayText, "14");
}

TEST_F(HistoryTest, ANewActionAfterUndoReplacesTheUndoneOnes) {
    Keys({"1", "2", "3"});
    panel->Undo();
    // Undo only moved the index to 2; the new digit is what drops "Text.Add 3" and takes its place
    // as the third action.
    Keys({"4"});
    EXPECT_EQ(g.DisplayText, "124");
    EXPECT_EQ(History(), (std::vector<std::string>{"Text.Add 1", "Text.Add 2", "Text.Add 4"}));
    EXPECT_EQ(panel->CurrentHistoryIndex(), 3);
    panel->Redo();
    EXPECT_EQ(g.DisplayText, "124");
    panel->Undo();
    EXPECT_EQ(g.DisplayText, "12");

    // the name that came with the kept action stays; the undone number's goes
    Keys({"C", "7", "+", "5"});
    panel->Undo();
    // The index is 2, after the +, so the 3 replaces the 5. One closing "Summ" remains, not two.
    Keys({"3"});
    EXPECT_EQ(History(), (std::vector<std::string>{"Text.Add 7", "Summ(Num,Sum)", "Text.Add 3", "Summ"}));
    EXPECT_EQ(panel->CurrentHistoryIndex(), 3);
}

TEST_F(HistoryTest, ReplayUsesThePanelsScriptButton) {
    auto script = std::make_shared<ButtonItem>();
    script->ActionName("F(a,b)");
    script->TypeFunction(1);
    panel->AddButton(script, 40, 0);
    Keys({"3"});
    script->ActivateButton(40);
    Keys({"4"});
    panel->Undo();
    panel->Redo();
    // The first argument is rebuilt as "3," while the 4 is still the number being typed, so = can
    // complete the call.
    EXPECT_EQ(panel->IncludeArgs(), "3,");
    EXPECT_EQ(panel->CurrentButtonType(), 1);
    Keys({"="});
    EXPECT_EQ(g.DisplayText, "F(3,4)");
}

TEST_F(HistoryTest, NewNumberStartsTheHistoryAgain) {
    Keys({"1", "2"});
    Press("Text.New");
    EXPECT_EQ(panel->CurrentHistoryIndex(), 0);
    // Text.New put the index back to 0, so this digit is action 1 and not action 3.
    Keys({"5"});
    EXPECT_EQ(panel->CurrentHistoryIndex(), 1);
    panel->Undo();  // at 1: nothing
    EXPECT_EQ(g.DisplayText, "5");
}

TEST_F(HistoryTest, ALoadedHistoryReplaysWithoutBeingChanged) {
    auto loaded = std::make_shared<commonkit::StringList>();
    for (const char* e : {"Text.Add 1", "Text.Clear", "Text.Add 4", "Summ(Num,Sum)", "Text.Add 6", "Summ"})
        loaded->Add(e);
    panel->HistoryItem(loaded);
    // Index 5 is the last action, as the sixth entry is the function's name. The replay types 1,
    // clears it, types 4, takes it as first operand and types 6.
    panel->RestoreHistory(5);
    EXPECT_EQ(g.DisplayText, "6");
    EXPECT_EQ(panel->FirstNum(), "4");
    EXPECT_EQ(panel->FunctionName(), "Summ");
    // Compares the pointers: the panel still holds the very list it was given, not a copy, which
    // is why its count is checked next.
    EXPECT_EQ(panel->HistoryItem(), loaded);
    EXPECT_EQ(loaded->Count(), 6u);
    EXPECT_EQ(panel->CurrentHistoryIndex(), 5);
    EXPECT_TRUE(g.HistoryChanged);
}

}  // namespace

