// A division by zero from each place a user can start it in the window: one message in the
// interface language, the display kept, and no error report.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/log/TallixErrorsControl.h"

using namespace tallixp_test;

namespace {

constexpr int kDevide = 14;

struct WindowErrorCase {
    std::int32_t mode;
    const char* language;
    const char* panelText;    // buttons and keys
    const char* formulaText;  // the formula line
};

class UserErrorsWindow : public MainWindowTest, public ::testing::WithParamInterface<WindowErrorCase> {
protected:
    UserErrorsWindow() : MainWindowTest(false) {
        g.TypeNum = GetParam().mode;
        panels.TypeNum = GetParam().mode;
    }
    void SetUp() override {
        g.LanguageTable = Language(GetParam().language);
        commonkit::SetCurrentLanguageTable(g.LanguageTable);
    }
    void TearDown() override { commonkit::SetCurrentLanguageTable(nullptr); }

    // Runs one way of asking for 10 / 0 and gives the messages it raised.
    template <class Ask>
    std::vector<platform::Message> Ask10By0(Ask&& ask) {
        messages.Clear();
        ask();
        Shown();
        return messages.Messages();
    }
};

TEST_P(UserErrorsWindow, OneMessageFromButtonsKeysAndTheFormulaLine) {
    const WindowErrorCase& c = GetParam();
    auto buttons = Ask10By0([&] { Click({1, 0, kDevide, 0, kResult}); });
    ASSERT_EQ(buttons.size(), 1u) << "buttons";
    EXPECT_EQ(buttons[0].text, c.panelText);

    Click({kClear});
    auto keys = Ask10By0([&] { QTest::keyClicks(Display(), "10/0="); });
    ASSERT_EQ(keys.size(), 1u) << "keys";
    EXPECT_EQ(keys[0].text, c.panelText);

    // The formula line is on the second page.
    auto* pages = window->findChild<QTabWidget*>("sstMain");
    auto* line = window->findChild<QLineEdit*>("txtMAct");
    ASSERT_TRUE(pages && line);
    pages->setCurrentIndex(1);
    auto formula = Ask10By0([&] {
        line->setText("10/0");
        QTest::keyClick(line, Qt::Key_Return);
    });
    ASSERT_EQ(formula.size(), 1u) << "formula line";
    EXPECT_EQ(formula[0].text, c.formulaText);
    // RULED: after the refused 10 / 0 the display shows the 10 it was asked of, not the 0 alone;
    // the formula line leaves it so.
    EXPECT_EQ(Display()->text(), "10") << "the display keeps its number";

    EXPECT_FALSE(std::filesystem::exists(commonkit::SharedErrorsControl().ErrorsLogPath()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ModesAndLanguages, UserErrorsWindow, ::testing::Values(
    WindowErrorCase{0, "english.lng", "Division was not calculated:\r\nDivision by zero.", "10/0 was not calculated:\r\nDivision by zero."},
    WindowErrorCase{1, "english.lng", "Division was not calculated:\r\nDivision by zero.", "10/0 was not calculated:\r\nDivision by zero."},
    WindowErrorCase{2, "english.lng", "Division was not calculated:\r\nDivision by zero.", "10/0 was not calculated:\r\nDivision by zero."},
    WindowErrorCase{1, "russian.lng", "Вычисление частного не выполнено:\r\nДеление на ноль.", "Вычисление 10/0 не выполнено:\r\nДеление на ноль."}));
// clang-format on

}  // namespace
