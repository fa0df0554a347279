/*
 * Presses keys and clicks buttons in the calculator window and compares the text its display then
 * shows. Type sends a string to the display one character at a time and runs the window's timer
 * handler after each, while Click presses panel buttons by number. Shown gives the text to
 * compare. The window, the panels and the recorded messages come from the base fixture. Steps
 * within a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "MainWindowFixture.h"
#include "tallixp/gui/frmMain.h"

using namespace tallixp;
using namespace tallixp_test;

namespace {

class MainWindowKeysTest : public MainWindowTest {
protected:
    // A line feed is sent as Return. Each char goes out as a character of its own, so the strings
    // must stay ASCII. The timer handler is called by hand, so no test has to wait for a tick.
    void Type(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            if (*k == '\n') QTest::keyClick(Display(), Qt::Key_Return);
            else QTest::keyClicks(Display(), QString(QChar(*k)));
            window->tmrMain_Timer();
        }
    }
    // Ctrl+Z and Ctrl+Y on the display, as a user presses them.
    void Shortcut(Qt::Key key) {
        // Qt matches a window's shortcuts only while that window is active.
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(Display(), key, Qt::ControlModifier);
    }
    void Undo() { Shortcut(Qt::Key_Z); }
};

TEST_F(MainWindowKeysTest, BackspaceAndDeleteTakeBackTheLastCharacter) {
    Type("123");
    QTest::keyClick(Display(), Qt::Key_Backspace);
    EXPECT_EQ(Shown(), "12");
    QTest::keyClick(Display(), Qt::Key_Delete);
    EXPECT_EQ(Shown(), "1");
    // A point taken back may be typed again.
    Type(".5");
    // Two presses take back the 5 and then the point, so 1.5 becomes 1 and the next point is
    // accepted.
    QTest::keyClick(Display(), Qt::Key_Backspace);
    QTest::keyClick(Display(), Qt::Key_Backspace);
    Type(".7");
    EXPECT_EQ(Shown(), "1.7");
}

TEST_F(MainWindowKeysTest, TypedCalculationsUndoLikeClickedOnes) {
    Type("5+5\n");
    EXPECT_EQ(Shown(), "10");
    Type("*3\n");
    EXPECT_EQ(Shown(), "30");
    Undo();
    EXPECT_EQ(Shown(), "3");
    Undo();
    EXPECT_EQ(Shown(), "10");
    // RULED: each undo shows another number: the press of * that left 10 on the display is
    // passed over with it.
    Undo();
    EXPECT_EQ(Shown(), "5");
    // Three redos retrace the three undos, so the display ends at 30 again.
    Shortcut(Qt::Key_Y);
    Shortcut(Qt::Key_Y);
    Shortcut(Qt::Key_Y);
    EXPECT_EQ(Shown(), "30");
}

TEST_F(MainWindowKeysTest, AMinusBeforeAnyNumberIsItsSign) {
    // A lost sign would give 5 + 2 = 7 here.
    Type("-5+2\n");
    EXPECT_EQ(Shown(), "-3");
    Click({kClear, kMinus, 5, kPlus, 2, kResult});
    EXPECT_EQ(Shown(), "-3");
    // After a number the minus subtracts as ever.
    Click({kClear, 5, kMinus, 7, kResult});
    EXPECT_EQ(Shown(), "-2");
}

TEST_F(MainWindowKeysTest, ACommaIsTheDecimalPoint) {
    Type("1,5+1\n");
    EXPECT_EQ(Shown(), "2.5");
    // A second comma or point in one number is refused like a second point.
    QTest::keyClick(Display(), Qt::Key_Escape);
    // The first comma makes 2.5, the next comma and the point are dropped, and the 1 still joins
    // the number.
    Type("2,5,.1");
    EXPECT_EQ(Shown(), "2.51");
}

TEST_F(MainWindowKeysTest, PastedNumbersComeInAndOtherTextIsRefusedWithAMessage) {
    Type("7");
    QApplication::clipboard()->setText(QStringLiteral(" 2,5 "));
    Trigger("mnuPaste");
    EXPECT_EQ(Shown(), "2.5");
    // Each refused text leaves the 2.5 pasted before it and brings exactly one message; an empty
    // clipboard text counts as refused too.
    for (const char* text : {"2+3", "abc", ""}) {
        messages.Clear();
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        Trigger("mnuPaste");
        EXPECT_EQ(Shown(), "2.5") << text;
        EXPECT_EQ(messages.Messages().size(), 1u) << text;
    }
    // A pasted number is the operand of a pending function.
    Type("+");
    QApplication::clipboard()->setText(QStringLiteral("1,5"));
    Trigger("mnuPaste");
    Type("\n");
    EXPECT_EQ(Shown(), "4");
}

TEST_F(MainWindowKeysTest, ASecondResultRepeatsTheLastOperation) {
    // The repeat applies the last operator and operand to the result: 6*7 is 42, then 42*7 is 294
    // and 294*7 is 2058. In the last row *4 takes the place of +3, so 5 becomes 20.
    const struct {
        const char* keys;
        const char* display;
    } cases[] = {
        {"6*7==", "294"},
        {"6*7===", "2058"},
        {"10-3==", "4"},
        {"2+3=*4=", "20"},
    };
    for (const auto& c : cases) {
        QTest::keyClick(Display(), Qt::Key_Escape);
        Type(c.keys);
        EXPECT_EQ(Shown(), c.display) << c.keys;
    }
    constexpr int kMulti = 13;
    Click({kClear, 6, kMulti, 7, kResult, kResult});
    EXPECT_EQ(Shown(), "294");
}

TEST_F(MainWindowKeysTest, TheDisplayKeepsOneZeroBeforeThePoint) {
    Type("0.");
    EXPECT_EQ(Shown(), "0.");
    Type("5");
    EXPECT_EQ(Shown(), "0.5");
    QTest::keyClick(Display(), Qt::Key_Escape);
    Type(".25");
    EXPECT_EQ(Shown(), "0.25");
    // These values are set directly, without keys. The second Shown call checks that reading the
    // display again does not add another zero.
    for (const char* value : {".5", "-.988031624092862"}) {
        panels.DisplayText = value;
        const QString shown = Shown();
        EXPECT_TRUE(shown == "0.5" || shown == "-0.988031624092862") << value << " " << shown.toStdString();
        EXPECT_EQ(Shown(), shown) << value;
    }
}

TEST_F(MainWindowKeysTest, TheFixedSizeWindowOffersNoMaximise) {
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(MainWindowKeysTest, ConstantsFromTheFunctionListTakeNoBrackets) {
    auto* list = window->findChild<QComboBox*>("cboMathFunction");
    auto* line = window->findChild<QLineEdit*>("txtMAct");
    ASSERT_TRUE(list && line);
    for (const char* name : {"pi", "sin"}) {
        const int at = list->findText(QString::fromLatin1(name));
        if (at < 0) continue;
        // The name is inserted into the line, so text left from the last pass would spoil the
        // comparison.
        line->clear();
        list->setCurrentIndex(at);
        window->cboMathFunction_Click();
        EXPECT_EQ(line->text().toStdString(), std::string(name) + (std::string(name) == "pi" ? "" : "()"));
    }
}

}  // namespace
