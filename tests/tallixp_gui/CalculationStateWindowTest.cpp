// Both windows: a digit after a result starts a new number by buttons and by keys, typed
// exponents are numbers, the memory cells stay through a change of panel, failures name the
// operation in words and the histories dialog shows the calculations made.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "SkinnedWindowFixture.h"
#include "commonkit/lang/UserMessages.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/dialogs/gui/frmHistories.h"

namespace tallixp_test {
namespace {

// ---- the classic window ----

class ClassicResultTest : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    // The mode is held in both g and panels, and the two must agree. GetParam can already be used
    // in the constructor.
    ClassicResultTest() : MainWindowTest(false) {
        g.TypeNum = GetParam();
        panels.TypeNum = GetParam();
    }
};

TEST_P(ClassicResultTest, ADigitAfterAResultStartsANewNumber) {
    Click({2, kPlus, 3, kResult});
    EXPECT_EQ(Shown(), "5");
    // If the digit were appended to the result the display would show 57.
    Click({7});
    EXPECT_EQ(Shown(), "7");
    // Going on with + 1 proves that the 7 became the first operand: 7 + 1 is 8, where a kept
    // result would give another sum.
    Click({kPlus, 1, kResult});
    EXPECT_EQ(Shown(), "8");
    EXPECT_EQ(window->Panel()->FirstNum(), "8");

    // Starts the keyboard half from an empty display, so that nothing is left over from the
    // buttons.
    Click({kClear});
    QTest::keyClicks(Display(), "2+3=7");
    EXPECT_EQ(Shown(), "7");
    QTest::keyClicks(Display(), "+1=");
    EXPECT_EQ(Shown(), "8");
    // Typed exponents are numbers, and a result is followed by a new one.
    QTest::keyClicks(Display(), "1e3+1=");
    EXPECT_EQ(Shown(), "1001");
    // No message is expected in the whole run; each one found is a failure reported with its title
    // and text.
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassicResultTest, ::testing::Values(0, 1, 2));

class ClassicPanelsTest : public MainWindowTest {
protected:
    ClassicPanelsTest() : MainWindowTest(false) {}
    // The panel's buttons share one object name, so the caption tells them apart. A missing
    // caption is recorded as a failure and gives null.
    QPushButton* ByCaption(const QString& caption) {
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
            if (b->text() == caption) return b;
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }
    // M+ asks for its cell; the cell menu's entry `cell` (from 0) answers.
    void AddToCell(int cell) {
        // The cell chooser of a right click: M+ acts on the cell picked.
        emit ByCaption(QStringLiteral("M+"))->customContextMenuRequested({});
        // The entries of the cell menu also share a name; their Index property holds the cell,
        // counted from 0.
        for (QAction* a : window->findChildren<QAction*>("mnuMem"))
            if (a->property("Index").toInt() == cell) a->trigger();
        // Triggering the action from code does not close the menu, and an open popup would catch
        // the clicks that follow.
        if (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
    }
    // Goes through the menu's own entry, as a user would. The name need only be a part of the
    // entry's text.
    void ChoosePanel(const QString& name) {
        for (QAction* a : window->PopupMenu("mnuPanels")->actions())
            if (a->objectName() == "mnuPanelName" && a->text().contains(name)) return a->trigger();
        ADD_FAILURE() << "no panel " << name.toStdString();
    }
    // A missing label gives a text instead of a failure, so the comparison in the test shows what
    // was wrong.
    QString MemMark(int cell) {
        for (QLabel* l : window->findChildren<QLabel*>("lblMem"))
            if (l->property("Index").toInt() == cell) return l->text();
        return QStringLiteral("(no label)");
    }
};

TEST_F(ClassicPanelsTest, MemoryCellsStayThroughAChangeOfPanel) {
    // The default panel must be stored before Form_Load, which opens it.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPanelsKey, "Default", "scientific.pnl");
    ASSERT_TRUE(window->Form_Load());
    QTest::mouseClick(ByCaption("9"), Qt::LeftButton);
    AddToCell(0);
    // Clears the 9, or the next digit would be typed after it.
    QTest::mouseClick(ByCaption("C"), Qt::LeftButton);
    QTest::mouseClick(ByCaption("4"), Qt::LeftButton);
    // Cell 8 is the ninth and lies beyond the 7 cells of the Standard panel used next, which is
    // the case this test is after.
    AddToCell(8);
    ASSERT_EQ(window->Panel()->MemoryItem(0), "9");
    ASSERT_EQ(window->Panel()->MemoryItem(8), "4");
    ChoosePanel(QStringLiteral("Standard"));
    ASSERT_EQ(window->Panel()->NameOf(), "Standard");
    EXPECT_EQ(window->Panel()->MemoryItem(0), "9");
    EXPECT_EQ(MemMark(0), QStringLiteral("M+"));
    // Standard has 7 cells; the ninth is held for a panel that has it.
    EXPECT_EQ(window->Panel()->MemCount(), 7);
    // Going back shows that the 4 was kept while no cell could display it.
    ChoosePanel(QStringLiteral("Scientific"));
    EXPECT_EQ(window->Panel()->MemoryItem(8), "4");
    EXPECT_EQ(MemMark(8), QStringLiteral("M+"));
}

TEST_F(ClassicPanelsTest, TheHistoriesDialogShowsTheCalculationsMade) {
    QTest::keyClicks(Display(), "7*6+1");
    QTest::keyClick(Display(), Qt::Key_Return);
    Shown();
    tallixp::frmHistories dialog(window.get(), panels, window->Panel(), nullptr, data.string());
    // The history writes the typed * as x and holds the whole chain on one line: 7 x 6 is 42, plus
    // 1 is 43.
    const QString shown = dialog.findChild<QPlainTextEdit*>("txtActionHistory")->toPlainText();
    EXPECT_EQ(shown, QStringLiteral("7 x 6 + 1 = 43")) << shown.toStdString();
}

// ---- the skinned window ----

class SkinnedResultTest : public SkinnedWindowTest, public ::testing::WithParamInterface<int> {
protected:
    // The keys go to the window itself and not to a display field. Only Latin-1 characters can be
    // typed this way.
    void Type(const QString& keys) {
        for (QChar c : keys) QTest::keyClick(window.get(), c.toLatin1());
    }
};

TEST_P(SkinnedResultTest, ADigitAfterAResultStartsANewNumber) {
    // The mode is set before Open, so that the window starts in it.
    g.TypeNum = GetParam();
    panels.TypeNum = GetParam();
    Open();
    for (const char* c : {"2", "+", "3", "="}) Press(c);
    EXPECT_EQ(Shown(), "5");
    Press("7");
    EXPECT_EQ(Shown(), "7");
    for (const char* c : {"+", "1", "="}) Press(c);
    EXPECT_EQ(Shown(), "8");
    // There is no clearing here: the 8 is still shown, so the 2 must itself start a new number.
    Type("2+3=7");
    EXPECT_EQ(Shown(), "7");
    Type("+1=");
    EXPECT_EQ(Shown(), "8");
    Type("1e3+1=");
    EXPECT_EQ(Shown(), "1001");
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(Modes, SkinnedResultTest, ::testing::Values(0, 1, 2));

class SkinnedStateTest : public SkinnedWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Gives the place in the panel menu, which is what ChangePanel takes. The first file whose
    // name contains the part wins; -1 after a recorded failure.
    int PanelIndex(const std::string& part) {
        const auto files = window->PanelMenuFiles();
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].find(part) != std::string::npos) return static_cast<int>(i);
        ADD_FAILURE() << "no panel " << part;
        return -1;
    }
    // Called before Open, so that the window is built with the table in place. The table is set
    // both in g and as the current one, and the two must be the same.
    void UseLanguage() {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(g.LanguageTable->LanguageLoad(GetParam()));
        commonkit::SetCurrentLanguageTable(g.LanguageTable);
    }
    // Takes the global table away again, so that the tests after this one do not find it.
    void TearDown() override { commonkit::SetCurrentLanguageTable(nullptr); }
    bool English() const { return std::string(GetParam()) == "english.lng"; }
};

TEST_P(SkinnedStateTest, MemoryCellsStayThroughAChangeOfPanel) {
    UseLanguage();
    Open();
    ASSERT_TRUE(window->ChangePanel(PanelIndex("scientific")));
    // Selects the first cell beforehand, so that M+ has a cell to add to.
    window->Panel()->CurrentMemIndex(0);
    Press("9");
    Press("M+");
    // M+ may leave its cell menu open; it is closed before the panel is changed.
    if (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
    ASSERT_EQ(window->Panel()->MemoryItem(0), "9");
    ASSERT_TRUE(window->ChangePanel(PanelIndex("standard")));
    EXPECT_EQ(window->Panel()->NameOf(), "Standard");
    EXPECT_EQ(window->Panel()->MemoryItem(0), "9");
    const auto labels = window->findChildren<QLabel*>("lblMem");
    auto it = std::find_if(labels.begin(), labels.end(), [](QLabel* l) { return l->property("Index") == 0; });
    ASSERT_NE(it, labels.end());
    EXPECT_EQ((*it)->text(), QStringLiteral("M+"));
}

TEST_P(SkinnedStateTest, ADivisionByZeroNamesTheDivision) {
    UseLanguage();
    Open();
    // Drops whatever was reported while the window opened, so the count below concerns the
    // division alone.
    messages.Clear();
    // The button carries the division sign, not a slash, so that one key is translated on the way.
    // The keys make 10 ÷ 0.
    for (const char* c : {"1", "0", "/", "0", "="}) Press(c == std::string("/") ? "÷" : c);
    Shown();
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The first line names the operation and the second the cause, in the language of the loaded
    // table.
    EXPECT_EQ(messages.Messages()[0].text, English() ? "Division was not calculated:\r\nDivision by zero."
                                                     : "Вычисление частного не выполнено:\r\nДеление на ноль.");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SkinnedStateTest, ::testing::Values("english.lng", "russian.lng"));

}  // namespace
}  // namespace tallixp_test
