// What the display shows is what is calculated: a digit after a result starts a new number,
// typed exponents are numbers, the memory cells belong to the run, failures name the operation
// in words, and the history reads as the calculations made.
#include <gtest/gtest.h>

#include <algorithm>

#include "DriverFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "tallixp/app/DefaultSettings.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/KeyMap.h"
#include "panelkit/HistoryText.h"
#include "panelkit/OperationNames.h"

namespace tallixp_test {
namespace {

class CalculationStateTest : public DriverTest, public ::testing::WithParamInterface<std::int32_t> {
protected:
    CalculationStateTest() {
        g.TypeNum = GetParam();
        // The keys act through the panel's first button, as the windows' keys do.
        Press("Text.New");
    }

    // Types the characters through the keyboard map, carrying out what they give on the panel
    // the way the windows do.
    void Type(const std::string& keys) {
        for (char32_t c : keys) {
            if (c == '\n') c = 13;
            const std::string command = tallixp::KeyToAction(keyboard, *panel, c);
            keyboard.KeyBusy = false;
            if (!command.empty()) panel->Item(0)->ExecuteCommand(command);
        }
    }
    const std::string& Display() const { return g.DisplayText; }

    tallixp::Global keyboard;
};

TEST_P(CalculationStateTest, ADigitAfterAResultStartsANewNumber) {
    Keys({"2", "+", "3", "="});
    EXPECT_EQ(Display(), "5");
    Keys({"7"});
    EXPECT_EQ(Display(), "7");
    Keys({"+", "1", "="});
    EXPECT_EQ(Display(), "8");
    // A result taken on by a function press stays its first number.
    Keys({"*", "2", "="});
    EXPECT_EQ(Display(), "16");
    // So does a point: 16 = then .5 is one half.
    Keys({".", "5", "+", "1", "="});
    EXPECT_EQ(Display(), "1.5");
}

TEST_P(CalculationStateTest, TypedDigitsAfterAResultAgreeWithTheOperand) {
    Type("2+3=");
    EXPECT_EQ(Display(), "5");
    Type("7");
    EXPECT_EQ(Display(), "7");
    Type("+1\n");
    EXPECT_EQ(Display(), "8");
    Type("x2=");
    EXPECT_EQ(Display(), "16");
}

TEST_P(CalculationStateTest, ADisplayReplacedAfterAResultIsTheNextOperand) {
    Keys({"2", "+", "3", "="});
    // A number put on the display whole (a paste, a recalled cell) replaces the result.
    g.DisplayText = "9";
    Keys({"+", "1", "="});
    EXPECT_EQ(Display(), "10");
    // A sign changed on a result is the number the next function takes.
    Keys({"Text.ChangeSign", "+", "4", "="});
    EXPECT_EQ(Display(), "-6");
}

TEST_P(CalculationStateTest, TypedExponentsAreNumbers) {
    const struct {
        const char* keys;
        const char* display;
    } cases[] = {
        {"1e3+1=", "1001"},
        {"2.5E-1*4=", "1"},
        {"1.5e+2+0.5=", "150.5"},
        // A second exponent mark and a point in the exponent are refused like a second point.
        {"1e2e.+1=", "101"},
        // After a result (and on an empty display) the exponent starts a new number 1E...
        {"2+3=e2+1=", "101"},
    };
    for (const auto& c : cases) {
        Type("\x1b");
        Type(c.keys);
        // By value: how a base-256 result writes its fraction is not the point here.
        EXPECT_EQ(platform::Val(Display()), platform::Val(c.display)) << c.keys << " gave " << Display();
    }
    // While typed, the display shows what was typed; a function press ends the number.
    Type("\x1b" "4e1");
    EXPECT_EQ(Display(), "4E1");
    Type("+");
    EXPECT_EQ(Display(), "40");
}

TEST_P(CalculationStateTest, MemoryCellsOutliveThePanel) {
    panel->MemCount(4);
    Keys({"9", "Mem.0.AddNum", "C", "4", "Mem.3.AddNum"});
    EXPECT_EQ(panel->MemoryItem(0), "9");
    panel->MemoryComment(0, "rent");
    // A panel with fewer cells shows the first ones; the others stay held.
    auto fewer = std::make_unique<GroupPanel>(g);
    fewer->MemCount(2);
    EXPECT_EQ(fewer->MemoryItem(0), "9");
    EXPECT_EQ(fewer->MemoryComment(0), "rent");
    EXPECT_FALSE(fewer->ValidMemoryIndex(3));
    fewer->MemoryItem(1, "5");
    panel = std::make_unique<GroupPanel>(g);
    panel->MemCount(4);
    EXPECT_EQ(panel->MemoryItem(0), "9");
    EXPECT_EQ(panel->MemoryItem(1), "5");
    EXPECT_EQ(panel->MemoryItem(3), "4");
    // Clearing every cell clears the held ones too.
    fewer->ClearAllMemory();
    EXPECT_EQ(panel->MemoryItem(3), "");
}

// The sequences a user tries first, by buttons: what each leaves on the display (checked with
// python3). C and CE are "Text.Clear" and "Text.New"; the memory keys act on cell 1.
TEST_P(CalculationStateTest, FirstSequencesGiveTheirNumbers) {
    panel->MemCount(4);
    panel->CurrentMemIndex(1);
    const struct {
        std::vector<std::string> keys;
        const char* shown;
    } cases[] = {
        {{"8", "/", "2", "=", "C", "5", "="}, "5"},
        {{"2", "*", "3", "=", "C", "5", "="}, "5"},
        {{"8", "/", "2", "Text.New", "4", "="}, "2"},
        {{"2", "*", "3", "=", "Text.New", "5", "="}, "5"},
        {{"2", "*", "3", "=", "4", "="}, "12"},
        {{"2", "/", "4", "=", "3", "="}, "0.75"},
        {{"2", "^", "3", "=", "4", "="}, "64"},
        {{"5", "+", "=", "="}, "15"},
        {{"2", "+", "3", "=", "=", "="}, "11"},
        // RULED: "-" is the subtraction also after a lone 0 or before any number.
        {{"0", "-", "8", "="}, "-8"},
        {{"-", "8", "="}, "-8"},
        {{"0", "^", "0", "=", "0", "-", "8", "="}, "-8"},
        {{"Mems.Clear", "8", "Mems.AddNum", "5", "Mems.AddNum", "Mems.Show"}, "13"},
        {{"Mems.Clear", "8", "Mems.AddNum", "5", "Mems.MinNum", "Mems.Show"}, "3"},
        {{"Mems.Clear", "2", "+", "3", "Mems.AddNum", "4", "="}, "6"},
        {{"Mems.Clear", "6", "Mems.AddNum", "Mems.Show", "7"}, "7"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> keys{"C"};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        Keys(keys);
        std::string sequence;
        for (const auto& k : c.keys) sequence += k + " ";
        // 0.75 is no whole number: the base-256 mode divides whole numbers.
        if (g.TypeNum == 2 && std::string(c.shown) == "0.75") continue;
        EXPECT_EQ(Display(), c.shown) << sequence;
    }
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
}

// The same typed on the keys, Esc (written #) for C.
TEST_P(CalculationStateTest, FirstSequencesTypedGiveTheirNumbers) {
    const struct {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"8/2=#5=", "5"}, {"2*3=#5=", "5"}, {"2*3=4=", "12"},   {"5+==", "15"},     {"2+3===", "11"},
        {"0-8=", "-8"},   {"2*5=#0-8=", "-8"}, {"0^0=0-8=", "-8"}, {"1e3+1=", "1001"},
    };
    for (const auto& c : cases) {
        std::string keys = std::string("#") + c.keys;
        std::replace(keys.begin(), keys.end(), '#', '\x1b');
        Type(keys);
        EXPECT_EQ(Display(), c.shown) << c.keys;
    }
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(EveryNumberMode, CalculationStateTest, ::testing::Values(0, 1, 2));

// The failures of the panel's functions in the words of the language table.
class OperationWordsTest : public DriverTest, public ::testing::WithParamInterface<const char*> {
protected:
    OperationWordsTest() {
        auto table = env.Language(GetParam());
        EXPECT_TRUE(table);
        old_ = commonkit::SetCurrentLanguageTable(table);
    }
    ~OperationWordsTest() override { commonkit::SetCurrentLanguageTable(old_); }
    bool English() const { return std::string(GetParam()) == "english.lng"; }

    std::shared_ptr<commonkit::LanguageTable> old_;
};

TEST_P(OperationWordsTest, MessagesNameTheOperationInWords) {
    const struct {
        std::int32_t mode;
        const char* name;
        const char* first;
        const char* second;
        const char* english;
        const char* russian;
    } cases[] = {
        {1, "Fiser", "1", "", "Fisher transformation was not calculated:",
         "Вычисление преобразования Фишера не выполнено:"},
        {0, "Logarifm", "-8", "2", "Logarithm was not calculated:", "Вычисление логарифма не выполнено:"},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        Run(c.mode, c.name, c.first, c.second);
        ASSERT_EQ(host.messages.size(), 1u) << c.name << " " << c.mode;
        EXPECT_EQ(host.messages[0].text.rfind(English() ? c.english : c.russian, 0), 0u)
            << host.messages[0].text;
    }
}

TEST_P(OperationWordsTest, EveryBuiltInFunctionHasWords) {
    for (const char* name : {"Summ", "Minus", "Multi", "Devide", "Step", "Radical", "Fiser", "AFiser", "Mid",
                             "HArcCosecant", "CennaNomSkidk", "ToHex", "GiperStep", "DblFactorial"}) {
        const std::string words = tallixp::OperationWords(name);
        EXPECT_NE(words, name);
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(words.find_first_of("()"), std::string::npos) << words;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OperationWordsTest, ::testing::Values("english.lng", "russian.lng"));

// The history dialog's reading of the history.
class HistoryTextTest : public DriverTest {
protected:
    std::vector<std::string> Lines() { return tallixp::CalculationLines(*panel); }
};

TEST_F(HistoryTextTest, TheHistoryReadsAsTheCalculationsMade) {
    const struct {
        std::vector<std::string> keys;
        std::vector<std::string> lines;
    } cases[] = {
        {{"7", "*", "6", "+", "1", "="}, {"7 x 6 + 1 = 43"}},
        {{"6", "*", "7", "=", "="}, {"6 x 7 = 42", "42 x 7 = 294"}},
        {{"2", "+", "3", "=", "7", "+", "1", "="}, {"2 + 3 = 5", "7 + 1 = 8"}},
        {{"2", "+", "3", "=", "*", "4", "="}, {"2 + 3 = 5", "5 x 4 = 20"}},
        {{"8", "Logarifm(Num,Min)", "2", "="}, {"log(8, 2) = 3"}},
        {{"1", "Mid(List)", "2", "Mid(List)", "3", "="}, {"mid(1, 2, 3) = 2"}},
        {{"5", "Step(X,2)", "="}, {"5 ^ 2 = 25"}},
        {{"5", "Step(X,2)", "+", "1", "="}, {"5 ^ 2 = 25", "25 + 1 = 26"}},
        // A calculation still being entered comes last, as far as it goes.
        {{"7", "*", "6", "+"}, {"7 x 6 +"}},
        {{"9", "Mem.0.AddNum", "C", "1", "+", "Mem.0.Show", "="}, {"1 + 9 = 10"}},
    };
    for (const auto& c : cases) {
        Keys({"C"});
        panel->MemCount(1);
        panel->MemoryItem(0, "");
        Keys(c.keys);
        EXPECT_EQ(Lines(), c.lines) << c.lines.front();
    }
}

TEST_F(HistoryTextTest, TheStoredHistoryKeepsItsActionTexts) {
    Keys({"7", "*", "6", "="});
    const auto history = panel->HistoryItem();
    ASSERT_GE(history->Count(), 4u);
    EXPECT_EQ(history->Item(1), "Text.Add 7");
    EXPECT_EQ(history->Item(2), "Multi(Num,Max)");
    // A history loaded from a file has no results: its calculations are read from its digits.
    auto loaded = std::make_shared<commonkit::StringList>();
    for (const char* e : {"Text.Add 1", "Text.Add 2", "Summ(Num,Sum)", "Summ", "Text.Add 3", "Text.ResultRight"})
        loaded->Add(e);
    panel->HistoryItem(loaded);
    EXPECT_EQ(Lines(), std::vector<std::string>{"12 + 3 ="});
}

}  // namespace
}  // namespace tallixp_test
