// The integral window: texts, the sums on both pages, the refused step, and the hand-back of
// Apply and OK.
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include "MathToolsFixture.h"
#include "components/mathtools/gui/frmIntegrals.h"
#include "platform/EventLoop.h"

using namespace mathtools_test;

namespace {

class IntegralWindow : public MathToolsTest {
protected:
    explicit IntegralWindow(const char* language = "english.lng") : MathToolsTest(language) {
        window = std::make_unique<mathtools::frmIntegrals>(*program);
        window->EndProgram = [this] { ++ends; };
        window->Form_Load();
        window->show();
    }
    QString Result() { return Find<QLineEdit>(window.get(), "txtResult")->text(); }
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
    EXPECT_EQ(Result(), "0");
}

TEST_F(IntegralWindow, OneVariableSumAndItsHandBack) {
    One("x^2", "0", "1", "0.5");
    EXPECT_EQ(Result(), "0.625");
    EXPECT_EQ(Find<QProgressBar>(window.get(), "prbMain")->value(), 0);
    Click(window.get(), "cmdApply");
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
    One("x", "0", "1", "0.5");
    int yields = 0;
    const auto previous = platform::SetYieldHook([&] {
        if (++yields != 1) return;
        Click(window.get(), "cmdApply");
        Click(window.get(), "cmdOK");
    });
    One("x^2", "0", "1", "0.5");
    platform::SetYieldHook(previous);
    ASSERT_GT(yields, 0);
    EXPECT_FALSE(std::filesystem::exists(home / "calcs.ini"));
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Result(), "0.625");
}

TEST_F(IntegralWindow, CancelWritesNothing) {
    One("x", "0", "1", "0.5");
    Click(window.get(), "cmdCancel");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(std::filesystem::exists(home / "calcs.ini"));
}

TEST_F(IntegralWindow, AStepNotAboveZeroIsRefusedAndTheCaptionStays) {
    One("x", "0", "1", "0.5");
    for (const char* step : {"0", "-0.1", "abc"}) {
        messages.Clear();
        One("x^2", "0", "1", step);
        ASSERT_EQ(messages.Messages().size(), 1u) << step;
        EXPECT_EQ(messages.Messages()[0].text, "The step must be greater than zero.");
        EXPECT_EQ(Result(), "0.75");
        EXPECT_EQ(window->windowTitle(), "Finding a definite integral");
    }
}

TEST_F(IntegralWindow, AFormulaInErrorIsToldOnceAndTheResultStays) {
    One("x", "0", "1", "0.5");
    messages.Clear();
    One("(x+1", "0", "10", "0.01");
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Result(), "0.75");
    for (int mode : {0, 1}) {
        program->TypeNum = mode;
        messages.Clear();
        One("1/(x-1)", "0", "2", "0.5");
        EXPECT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(Result(), "0.75");
    }
}

TEST_F(IntegralWindow, TwoVariablesMoveTheProgressOncePerOuterPoint) {
    Find<QTabWidget>(window.get(), "sstMain")->setCurrentIndex(1);
    Type(window.get(), "txtFormulaTwo", "x*y");
    Type(window.get(), "txtEndsLimitTwo1", "3");
    Type(window.get(), "txtEndsLimitTwo2", "2");
    Type(window.get(), "txtStepTwo1", "1");
    Type(window.get(), "txtStepTwo2", "1");
    Click(window.get(), "cmdCalculateTwo");
    // (1 + 2 + 3) * (1 + 2)
    EXPECT_EQ(Result(), "18");
    EXPECT_EQ(window->ProgressMoves(), 3);
}

TEST_F(IntegralWindow, ExactModeAddsDecimalText) {
    program->TypeNum = 1;
    One("x", "0", "0.3", "0.1");
    EXPECT_EQ(Result(), "0.06");
}

}  // namespace
