// The integral window: texts, the sums on both pages, the refused step, and the hand-back of
// Apply and OK.
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include "MathToolsFixture.h"
#include "components/mathtools/gui/frmIntegrals.h"
#include "platform/EventLoop.h"
#include "support/Screenshot.h"

using namespace mathtools_test;

namespace {

// The window with its end callback replaced by a counter, so that a test can tell Apply, which
// leaves the window in use, from OK and Cancel, which end the program.
class IntegralWindow : public MathToolsTest {
protected:
    explicit IntegralWindow(const char* language = "english.lng") : MathToolsTest(language) {
        window = std::make_unique<mathtools::frmIntegrals>(*program);
        // Set before Form_Load and before any click, so each request to end the program lands in
        // the counter.
        window->EndProgram = [this] { ++ends; };
        window->Form_Load();
        window->show();
    }
    QString Result() { return Find<QLineEdit>(window.get(), "txtResult")->text(); }
    // Fills all four boxes of the first page and calculates. No value is left from an earlier
    // call, and the sum is finished when this returns, so the result can be read at once.
    void One(const char* formula, const char* begin, const char* end, const char* step) {
        Type(window.get(), "txtFormulaOne", formula);
        Type(window.get(), "txtBeginLimitOne", begin);
        Type(window.get(), "txtEndsLimitOne", end);
        Type(window.get(), "txtStepOne", step);
        Click(window.get(), "cmdCalculateOne");
    }
    std::unique_ptr<mathtools::frmIntegrals> window;
    int ends = 0;
};

class IntegralWindowRussian : public IntegralWindow {
protected:
    IntegralWindowRussian() : IntegralWindow("russian.lng") {}
};

TEST_F(IntegralWindowRussian, TakesItsTexts) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Нахождение определенного интеграла"));
    auto* tabs = Find<QTabWidget>(window.get(), "sstMain");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("Две переменные"));
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraLimitsTwo1")->title(), QString::fromUtf8("Пределы переменной 1"));
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraLimitsTwo2")->title(), QString::fromUtf8("Пределы переменной 2"));
    EXPECT_EQ(Find<QLabel>(window.get(), "lblEndTwo2")->text(), QString::fromUtf8("до"));
    EXPECT_EQ(Find<QPushButton>(window.get(), "cmdApply")->text(), QString::fromUtf8("Применить"));
    // Before any calculation the result box shows 0 and is not empty; an empty box is how a
    // refused sum shows.
    EXPECT_EQ(Result(), "0");
}

TEST_F(IntegralWindow, OneVariableSumAndItsHandBack) {
    One("x^2", "0", "1", "0.5");
    // The points 0.5 and 1 give 0.25 + 1 = 1.25, and times the step 0.5 that is 0.625. The start
    // point 0 would add nothing.
    EXPECT_EQ(Result(), "0.625");
    // The bar is back at 0 once the sum is done.
    EXPECT_EQ(Find<QProgressBar>(window.get(), "prbMain")->value(), 0);
    Click(window.get(), "cmdApply");
    // The hand-back is compared byte for byte, with its CR LF line ends. Apply writes it without
    // ending the program.
    EXPECT_EQ(HandBack(), "Type=Trigonometry\r\nResult=0.625\r\n");
    EXPECT_EQ(ends, 0);
    // What the user typed into the result goes back too.
    Type(window.get(), "txtResult", "42,5");
    Click(window.get(), "cmdOK");
    EXPECT_EQ(HandBack(), "Type=Trigonometry\r\nResult=42,5\r\n");
    EXPECT_EQ(ends, 1);
}

// Apply and OK while the sum is being formed would hand back the last result.
TEST_F(IntegralWindow, ApplyAndOkWaitForTheRunningSum) {
    // This leaves 0.75 in the result box ((0.5 + 1) * 0.5), the old result that an early Apply or
    // OK would write to calcs.ini.
    One("x", "0", "1", "0.5");
    int yields = 0;
    // The clicks are made from inside the running sum. SetYieldHook returns the hook that was set
    // before; it is put back below because this one refers to a local variable.
    const auto previous = platform::SetYieldHook([&] {
        // Only the first yield clicks; the later ones just let the sum go on.
        if (++yields != 1) return;
        Click(window.get(), "cmdApply");
        Click(window.get(), "cmdOK");
    });
    One("x^2", "0", "1", "0.5");
    platform::SetYieldHook(previous);
    // Without a yield no button would have been clicked, and the two checks that follow would pass
    // without testing anything.
    ASSERT_GT(yields, 0);
    EXPECT_FALSE(std::filesystem::exists(home / "calcs.ini"));
    EXPECT_EQ(ends, 0);
    // The clicks did not disturb the sum, which still ends at its full value.
    EXPECT_EQ(Result(), "0.625");
}

TEST_F(IntegralWindow, CancelWritesNothing) {
    One("x", "0", "1", "0.5");
    Click(window.get(), "cmdCancel");
    // Cancel ends the program just as OK does, but leaves no file behind, even with a finished
    // result in the box.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(std::filesystem::exists(home / "calcs.ini"));
}

// RULED: a refused sum leaves no result (the earlier one stayed and Apply handed it back).
TEST_F(IntegralWindow, AStepNotAboveZeroIsRefusedAndTheCaptionStays) {
    // RULED: a step that is no number is named as such (it was read as 0).
    const struct {
        // Numbers that are not above zero get one message and texts that are no number another.
        // "1a" belongs to the second group: a leading digit is not enough.
        const char* step;
        const char* message;
    } cases[] = {{"0", "The step must be greater than zero."},
                 {"-0.1", "The step must be greater than zero."},
                 {"abc", "The field \"Step\" must hold a number, e.g. 0.1."},
                 {"", "The field \"Step\" must hold a number, e.g. 0.1."},
                 {"1a", "The field \"Step\" must hold a number, e.g. 0.1."}};
    for (const auto& [step, message] : cases) {
        // A good sum comes first in each round, so the empty result at the end must come from the
        // refusal and not from the round before.
        One("x", "0", "1", "0.5");
        messages.Clear();
        One("x^2", "0", "1", step);
        ASSERT_EQ(messages.Messages().size(), 1u) << step;
        EXPECT_EQ(messages.Messages()[0].text, message);
        EXPECT_EQ(Result(), "");
        EXPECT_EQ(window->windowTitle(), "Finding a definite integral");
    }
}

// RULED: the result of a formula in error is emptied, not left from the sum before.
TEST_F(IntegralWindow, AFormulaInErrorIsToldOnceAndLeavesNoResult) {
    One("x", "0", "1", "0.5");
    messages.Clear();
    // The range 0 to 10 with the step 0.01 has about a thousand points. The missing bracket must
    // still be told once and not once for each point.
    One("(x+1", "0", "10", "0.01");
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Result(), "");
    for (numcore::fnNumberType mode : {numcore::Normal, numcore::Extrem10}) {
        // The mode is changed on the running program and the window is not rebuilt, so the next
        // calculation has to follow the new value.
        program->TypeNum = mode;
        One("x", "0", "1", "0.5");
        messages.Clear();
        // The point x = 0.5 has a value, but at x = 1 the divisor is 0. The sum fails halfway and
        // must not leave what it had added so far.
        One("1/(x-1)", "0", "2", "0.5");
        EXPECT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(Result(), "");
        // With an empty result Apply has nothing to hand back, so it must not create the file.
        Click(window.get(), "cmdApply");
        EXPECT_FALSE(std::filesystem::exists(home / "calcs.ini"));
    }
}

TEST_F(IntegralWindow, TwoVariablesMoveTheProgressOncePerOuterPoint) {
    // The lower limits are not typed here, so the sum relies on those the window opens with.
    Find<QTabWidget>(window.get(), "sstMain")->setCurrentIndex(1);
    Type(window.get(), "txtFormulaTwo", "x*y");
    Type(window.get(), "txtEndsLimitTwo1", "3");
    Type(window.get(), "txtEndsLimitTwo2", "2");
    Type(window.get(), "txtStepTwo1", "1");
    Type(window.get(), "txtStepTwo2", "1");
    Click(window.get(), "cmdCalculateTwo");
    // (1 + 2 + 3) * (1 + 2)
    EXPECT_EQ(Result(), "18");
    // The outer variable takes the values 1, 2 and 3, which makes three moves. The inner points do
    // not count.
    EXPECT_EQ(window->ProgressMoves(), 3);
}

TEST_F(IntegralWindow, ExactModeAddsDecimalText) {
    program->TypeNum = numcore::Extrem10;
    One("x", "0", "0.3", "0.1");
    // 0.1 + 0.2 + 0.3 = 0.6, and times 0.1 that is 0.06. In binary doubles 0.1 + 0.2 is already
    // 0.30000000000000004, so an exact text shows that the sum was formed in decimal.
    EXPECT_EQ(Result(), "0.06");
}

// The two languages, and the calculator's angle unit set before the program starts.
class IntegralTexts : public MathToolsTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter is true for Russian. It can be read here because GoogleTest sets it before it
    // constructs the fixture.
    IntegralTexts() : MathToolsTest(GetParam() ? "russian.lng" : "english.lng") {}
    const char* Pick(const char* english, const char* russian) const { return GetParam() ? russian : english; }
    // Starts the program again on the same settings, so a changed setting is taken up as in a
    // fresh start. The unit has to be saved before Main runs; a null pointer leaves the setting
    // untouched.
    void Start(const char* angleUnit) {
        if (angleUnit)
            settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "DegreezType", angleUnit);
        // The window refers to the old program, which the next line replaces, so the window has to
        // go first.
        window.reset();
        program = std::make_unique<mathtools::Program>(settings);
        mathtools::Main(*program, {});
        window = std::make_unique<mathtools::frmIntegrals>(*program);
        // These tests do not look at the end of the program, so the callback does nothing.
        window->EndProgram = [] {};
        window->Form_Load();
        window->show();
    }
    QString Result() { return Find<QLineEdit>(window.get(), "txtResult")->text(); }
    std::unique_ptr<mathtools::frmIntegrals> window;
};

// RULED: a limit that is no number ("pi", "1/2", an empty box) is refused by name instead of read
// as 0, and so are reversed limits (they summed nothing and gave 0); the old result goes.
TEST_P(IntegralTexts, LimitsThatAreNoNumberOrReversedAreRefused) {
    Start(nullptr);
    // The page chooses both the tab and the button. Each row changes one box and takes the others
    // as the window opens: the lower limit 0 and the upper limit 1 named in the messages about
    // reversed limits are such opening values.
    const struct {
        int page;
        const char* box;
        const char* text;
        const char* english;
        const char* russian;
    } cases[] = {
        {0, "txtEndsLimitOne", "pi", "The field \"Limits of integration, to\" must hold a number, e.g. -1.5.",
         "В поле «Пределы интегрирования, до» должно быть число, например -1.5."},
        {0, "txtBeginLimitOne", "1/2", "The field \"Limits of integration, from\" must hold a number, e.g. -1.5.",
         "В поле «Пределы интегрирования, от» должно быть число, например -1.5."},
        {0, "txtBeginLimitOne", "", "The field \"Limits of integration, from\" must hold a number, e.g. -1.5.",
         "В поле «Пределы интегрирования, от» должно быть число, например -1.5."},
        {0, "txtEndsLimitOne", "-1", "The upper limit -1 is below the lower limit 0 (Limits of integration): swap them.",
         "Верхний предел -1 меньше нижнего 0 (Пределы интегрирования): поменяйте их местами."},
        {1, "txtEndsLimitTwo2", "pi", "The field \"Limits of variable 2, to\" must hold a number, e.g. -1.5.",
         "В поле «Пределы переменной 2, до» должно быть число, например -1.5."},
        {1, "txtBeginLimitTwo1", "5", "The upper limit 1 is below the lower limit 5 (Limits of variable 1): swap them.",
         "Верхний предел 1 меньше нижнего 5 (Пределы переменной 1): поменяйте их местами."},
    };
    for (const auto& c : cases) {
        // A fresh window brings back the opening values; otherwise the "pi" of one row would still
        // be refused in the next.
        Start(nullptr);
        Find<QTabWidget>(window.get(), "sstMain")->setCurrentIndex(c.page);
        const char* calculate = c.page == 0 ? "cmdCalculateOne" : "cmdCalculateTwo";
        Click(window.get(), calculate);
        // The opening settings must give a result first, so that the empty box at the end of the
        // round shows that the refusal removed it.
        ASSERT_NE(Result(), "") << c.text;
        messages.Clear();
        Type(window.get(), c.box, c.text);
        Click(window.get(), calculate);
        ASSERT_EQ(messages.Messages().size(), 1u) << c.text;
        EXPECT_EQ(messages.Messages()[0].text, Pick(c.english, c.russian));
        EXPECT_EQ(messages.Messages()[0].title, Pick("Finding a definite integral", "Нахождение определенного интеграла"));
        EXPECT_EQ(Result(), "") << c.text;
    }
    // Equal limits are an empty range: its integral is 0.
    Start(nullptr);
    // The lower limit is 0 as the window opens, so both limits are now equal. This is the border
    // of the reversed case and must give no message.
    Type(window.get(), "txtEndsLimitOne", "0");
    messages.Clear();
    Click(window.get(), "cmdCalculateOne");
    EXPECT_EQ(Result(), "0");
    EXPECT_TRUE(messages.Messages().empty());
}

// A point without a value is told as a message in the window's language, with no in-band error
// text; an empty formula is asked for, not summed as 0.
TEST_P(IntegralTexts, APointWithoutAValueAndAnEmptyFormulaAreMessages) {
    // Both ways of calculating are tried, since each has to turn the failure into the same kind of
    // message.
    for (numcore::fnNumberType mode : {numcore::Normal, numcore::Extrem10}) {
        Start(nullptr);
        program->TypeNum = mode;
        // From -1 with the step 0.5 the sum reaches x = 0, where 1/x has no value.
        Type(window.get(), "txtFormulaOne", "1/x");
        Type(window.get(), "txtBeginLimitOne", "-1");
        Type(window.get(), "txtEndsLimitOne", "1");
        Type(window.get(), "txtStepOne", "0.5");
        messages.Clear();
        Click(window.get(), "cmdCalculateOne");
        ASSERT_EQ(messages.Messages().size(), 1u) << mode;
        const std::string text = messages.Messages()[0].text;
        EXPECT_EQ(text.find('<'), std::string::npos) << text;
        EXPECT_EQ(text.find("DellNull"), std::string::npos) << text;
        const QString q = QString::fromStdString(text);
        // Looks for at least one Cyrillic letter. It must be found in the Russian run and must be
        // missing in the English one, so a message in the wrong language fails either way.
        const bool cyrillic =
            std::any_of(q.begin(), q.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
        EXPECT_EQ(cyrillic, GetParam()) << text;
        EXPECT_EQ(Result(), "");
    }
    // A name without a value: the box names it, not only "abc".
    Type(window.get(), "txtFormulaOne", "abc");
    messages.Clear();
    Click(window.get(), "cmdCalculateOne");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, Pick("abc has no value", "У имени abc нет значения"));
    EXPECT_EQ(Result(), "");
    // A formula of blanks counts as empty.
    Type(window.get(), "txtFormulaOne", "  ");
    messages.Clear();
    Click(window.get(), "cmdCalculateOne");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              Pick("Enter the formula to integrate.", "Введите формулу, которую нужно проинтегрировать."));
    EXPECT_EQ(Result(), "");
}

// The sum of sin over [0, 3.14159265358979] with the step 0.001, in the calculator's unit: in
// radians it is 2 within 1E-6 (mpmath: 1.9999999540); in degrees the integral of sin(x°),
// 180/pi (1 - cos(3.14159265358979°)) = 0.0861069700 (the sum 0.0861018902). The label says which.
TEST_P(IntegralTexts, TheIntegralTakesTheCalculatorsAngleUnit) {
    const struct {
        const char* unit;
        // The tolerance in degrees is wider because the step does not divide the range: the last
        // point is 3.141, and the sum differs from the integral by 0.0861069700 - 0.0861018902,
        // about 5.1E-6. That is within 1E-5 but would miss 1E-6.
        double expected, within;
        const char* english;
        const char* russian;
    } cases[] = {
        {"1", 2.0, 1e-6, "Angles in radians", "Углы в радианах"},
        {"0", 0.0861069700412634, 1e-5, "Angles in degrees", "Углы в градусах"},
    };
    for (const auto& c : cases) {
        // The unit is taken up at a start, so each case needs a new program and window.
        Start(c.unit);
        EXPECT_EQ(Find<QLabel>(window.get(), "lblAngleOne")->text().toStdString(), Pick(c.english, c.russian));
        // The label of the second page has to follow the unit too, although only the first page is
        // calculated here.
        EXPECT_EQ(Find<QLabel>(window.get(), "lblAngleTwo")->text().toStdString(), Pick(c.english, c.russian));
        Type(window.get(), "txtFormulaOne", "sin(x)");
        Type(window.get(), "txtBeginLimitOne", "0");
        Type(window.get(), "txtEndsLimitOne", "3.14159265358979");
        Type(window.get(), "txtStepOne", "0.001");
        Click(window.get(), "cmdCalculateOne");
        EXPECT_NEAR(Result().toDouble(), c.expected, c.within) << c.unit << ": " << Result().toStdString();
        // The unit and the language are both in the file name, so the four combinations do not
        // overwrite each other.
        EXPECT_TRUE(tallix_test::SaveScreenshot(*window, std::string("mathtools-integral-unit") + c.unit +
                                                             (GetParam() ? "-ru" : "-en")));
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// Runs each TEST_P once for each language and puts the language into the test name in place of a
// bare index.
INSTANTIATE_TEST_SUITE_P(Languages, IntegralTexts, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Russian" : "English"; });

}  // namespace
