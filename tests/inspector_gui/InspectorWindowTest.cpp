// The symbolic analysis program's window: texts from its language file (combo entries in file
// order, later captions over earlier ones), the two commands on one result box, a formula
// without polynomial form told in a message, a missing language file, and its picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "components/inspector/gui/frmMain.h"
#include "platform/MessageSink.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

namespace {

// Builds the window as the program would meet it: a home with the chosen language, then the form
// loaded and shown. This happens in the constructor, so derived fixtures can pass another
// language, and messages told while loading are already recorded when a test body starts.
class InspectorWindow : public ::testing::Test {
protected:
    explicit InspectorWindow(const char* language = "english.lng") : home("inspector-gui", language) {
        window = std::make_unique<inspector::frmMain>(home.settings);
        // Loading comes before showing, so the window first appears with its texts and combo
        // entries in place.
        window->Form_Load();
        window->show();
    }
    // These helpers look children up by object name. findChild gives a null pointer for an unknown
    // name, and the tests use the result directly, so renaming a control in the form means
    // renaming it here.
    QLineEdit* Box(const char* name) { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QComboBox* Operations() { return window->findChild<QComboBox*>("cboActDiff"); }

    // The order of these members matters. The recorder is built first, so it catches messages told
    // while the window loads. The window is built last and destroyed first, while the home whose
    // settings it was given still exists.
    platform::MessageRecorder messages;
    tallix_test::ComponentHome home;
    std::unique_ptr<inspector::frmMain> window;
};

class RussianInspectorWindow : public InspectorWindow {
protected:
    RussianInspectorWindow() : InspectorWindow("russian.lng") {}
};

// No language file goes with this name, so loading fails and the window has to fall back on its
// own texts.
class InspectorWindowWithoutLanguage : public InspectorWindow {
protected:
    InspectorWindowWithoutLanguage() : InspectorWindow("klingon.lng") {}
};

TEST_F(RussianInspectorWindow, TextsComeFromTheLanguageFile) {
    EXPECT_EQ(window->windowTitle(), "Анализатор");
    EXPECT_EQ(Button("cmdSimp")->text(), "Сократить");
    ASSERT_EQ(Operations()->count(), 2);
    EXPECT_EQ(Operations()->itemText(0), "Производная");
    // The derivative is the first entry and is preselected; tests that click cmdDiff without
    // choosing an operation rely on this.
    EXPECT_EQ(Operations()->currentIndex(), 0);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(InspectorWindow, ComboEntriesInFileOrderAndTheLastCaptionWins) {
    // The whole table is replaced first, so no text of the shipped English file can stand in for
    // one missing from the fixture.
    window->Languages() = inspector::InspectorLanguages{};
    // The fixture belongs to the other inspector test, so it is reached from the resources folder:
    // up one level, then down into tests.
    ASSERT_TRUE(inspector::LoadInspectorLanguage(std::filesystem::path(TALLIX_SOURCE_RESOURCES).parent_path() / "tests" /
                                                     "inspector" / "fixtures" / "three-operations.xml",
                                                 window->Languages()));
    // The entries put in at loading are dropped, so the count of 3 below covers only what
    // ApplyTexts adds.
    Operations()->clear();
    window->ApplyTexts();
    ASSERT_EQ(Operations()->count(), 3);
    EXPECT_EQ(Operations()->itemText(0), "First");
    EXPECT_EQ(Operations()->itemText(2), "Third");
    EXPECT_EQ(Button("cmdSimp")->text(), "Shrink it");
    EXPECT_EQ(Button("cmdOK")->text(), "Fine & dandy") << "the first button entry";
    EXPECT_TRUE(Box("txtFormula")->text().isEmpty()) << "a text box takes no caption";
}

TEST_F(InspectorWindow, BothCommandsWriteTheOneResultBox) {
    // The count box is not touched, so this also relies on the window starting with a count that
    // is accepted.
    Box("txtFormulaDiff")->setText("x^2");
    QTest::mouseClick(Button("cmdDiff"), Qt::LeftButton);
    const QString derivative = Box("txtResult")->text();
    EXPECT_FALSE(derivative.isEmpty());
    // Entry 1 is the integral. It must differ from the derivative remembered above, which shows
    // that the choice reaches the analysis and that the same box is overwritten.
    Operations()->setCurrentIndex(1);
    QTest::mouseClick(Button("cmdDiff"), Qt::LeftButton);
    EXPECT_NE(Box("txtResult")->text(), derivative);
    Box("txtFormula")->setText("2*x+4*x");
    window->findChild<QCheckBox*>("chkNumSimp")->setChecked(true);
    QTest::mouseClick(Button("cmdSimp"), Qt::LeftButton);
    EXPECT_FALSE(Box("txtResult")->text().isEmpty());
    EXPECT_TRUE(messages.Messages().empty());
}

// A formula with brackets is refused, naming the bracket group it cannot take.
TEST_F(InspectorWindow, AFormulaWithBracketsIsToldAndShowsNoResult) {
    // Each group is the text the message has to name. A function name belongs to its brackets, as
    // in sin(x), and of nested brackets the outermost group is named: sqrt(x*(x+1)), not the inner
    // (x+1).
    const struct {
        const char* box;
        const char* button;
        const char* formula;
        const char* group;
    } cases[] = {{"txtFormula", "cmdSimp", "(x+1)*2", "(x+1)"},
                 {"txtFormula", "cmdSimp", "sin(x)/x", "sin(x)"},
                 {"txtFormulaDiff", "cmdDiff", "x+sqrt(x*(x+1))", "sqrt(x*(x+1))"}};
    for (const auto& c : cases) {
        // One recorder serves all rounds, so it is emptied to make the count of 1 below belong to
        // this formula alone.
        messages.Clear();
        // Text is planted in the result box, because an empty box at the end proves something only
        // if the command had to clear it.
        Box("txtResult")->setText("old");
        Box(c.box)->setText(c.formula);
        QTest::mouseClick(Button(c.button), Qt::LeftButton);
        ASSERT_EQ(messages.Messages().size(), 1u) << c.formula;
        EXPECT_EQ(messages.Messages()[0].text, std::string("The formula cannot be worked on: it holds the bracket group ") +
                                                   c.group + ", and formulas with brackets are not handled.");
        EXPECT_TRUE(Box("txtResult")->text().isEmpty());
    }
}

TEST_F(RussianInspectorWindow, AFormulaWithBracketsIsToldInRussian) {
    Box("txtFormula")->setText("sin(x)/x");
    QTest::mouseClick(Button("cmdSimp"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              "Формулу невозможно обработать: в ней есть скобки sin(x), а формулы со скобками не обрабатываются.");
    // The picture is taken only on an X server; on other Qt platforms the test ends after the
    // message check. Waiting for exposure keeps the picture from being taken before the window is
    // on the screen.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(tallix_test::SaveScreenshot(*window, "inspector-ru"));
    }
}

// RULED: OK hands a number result back to the calculator (it closed and handed back nothing);
// a formula result stays here.
TEST_F(InspectorWindow, OkHandsANumberResultBack) {
    // The hand-over file lies in the test's own home, so its absence and its content depend on
    // this test alone.
    const auto file = home.home / "calcs.ini";
    Box("txtFormulaDiff")->setText("x^2");
    QTest::mouseClick(Button("cmdDiff"), Qt::LeftButton);
    ASSERT_FALSE(Box("txtResult")->text().isEmpty());
    QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a formula is no number";
    // OK closed the window, but the object and its boxes live on, so it can be shown again for the
    // second round.
    window->show();
    // The derivative of 5*x is the plain number 5, the kind of result that may be handed over.
    Box("txtFormulaDiff")->setText("5*x");
    QTest::mouseClick(Button("cmdDiff"), Qt::LeftButton);
    ASSERT_EQ(Box("txtResult")->text(), "5");
    QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // The file is compared as a whole, so the key order and the CR LF line ends are part of what
    // the reader is promised.
    EXPECT_EQ(tallix_test::ReadFile(file), "Type=Inspector\r\nResult=5\r\n");
}

// RULED: a count that is no number, or below 1, is refused by the field's name and empties the
// result (done nothing, the box kept 12*x of the formula before for a new x^3).
TEST_F(InspectorWindow, ARefusedCountIsNamedAndEmptiesTheResult) {
    // Each round first makes a good result, 2*x^3 derived twice, and only then enters the bad
    // count. Without that first step an empty result box would prove nothing. "1a" stands for a
    // number with a tail, and "" for a field left blank.
    for (const char* count : {"abc", "0", "1a", ""}) {
        Box("txtFormulaDiff")->setText("2*x^3");
        Box("txtCountDiff")->setText("2");
        QTest::mouseClick(Button("cmdDiff"), Qt::LeftButton);
        ASSERT_FALSE(Box("txtResult")->text().isEmpty());
        // Emptied after the good command, so the single message counted below can come only from
        // the refused count.
        messages.Clear();
        Box("txtFormulaDiff")->setText("x^3");
        Box("txtCountDiff")->setText(count);
        QTest::mouseClick(Button("cmdDiff"), Qt::LeftButton);
        ASSERT_EQ(messages.Messages().size(), 1u) << count;
        EXPECT_EQ(messages.Messages()[0].text, "The field \"Times\" must hold a number, 1 or more.") << count;
        EXPECT_TRUE(Box("txtResult")->text().isEmpty()) << count;
    }
}

TEST_F(RussianInspectorWindow, ARefusedCountIsToldInRussian) {
    Box("txtFormulaDiff")->setText("x^3");
    Box("txtCountDiff")->setText("abc");
    QTest::mouseClick(Button("cmdDiff"), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The field is named by its Russian caption, so a change of that caption in the language file
    // has to be followed in this text.
    EXPECT_EQ(messages.Messages()[0].text, "В поле «Количество» должно быть число не меньше 1.");
}

TEST_F(InspectorWindowWithoutLanguage, TheWindowStillOpensWithItsOwnTexts) {
    // The message was told in the fixture's constructor, while the form loaded; the test body
    // itself has done nothing yet.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].title, "Error!");
    EXPECT_TRUE(window->isVisible());
    // Both operations are there without a language file, with the first one selected, so the
    // window can still be worked with.
    EXPECT_EQ(Operations()->count(), 2);
    EXPECT_EQ(Operations()->currentIndex(), 0);
    QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(InspectorWindow, Screenshot) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Box("txtFormula")->setText("2*x^2+4*x^2-x");
    Box("txtFormulaDiff")->setText("x^3+2*x");
    QTest::mouseClick(Button("cmdDiff"), Qt::LeftButton);
    // Lets the event loop run for a moment, so the new result is painted before the picture is
    // taken.
    QTest::qWait(100);
    ASSERT_TRUE(tallix_test::SaveScreenshot(*window, "inspector"));
}

}  // namespace
