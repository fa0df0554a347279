// The keys a new user presses first, in both windows, by mouse and by keyboard, in every number
// mode, on the shipped Standard panel: each sequence and the number it must leave on the display.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QStyleHints>
#include <QToolTip>
#include <QWindow>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SkinnedWindowFixture.h"
#include "commonkit/lang/UserMessages.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/app/UserSettings.h"

namespace tallixp_test {
namespace {

struct Sequence {
    const char* presses;  // the panel's captions, separated by blanks
    const char* shown;
};

// Checked against python3: 8/2=4 then 5; 6/3=2 then 4/2... each "=" after a new number
// repeats the last operation with that number first: 4*3, 12/3, 4**3.
const Sequence kSequences[] = {
    {"8 ÷ 2 = C 5 =", "5"},
    {"2 × 3 = C 5 =", "5"},
    {"C 5 =", "5"},
    {"8 ÷ 2 CE 4 =", "2"},
    {"8 ÷ CE 4 =", "2"},
    // CE right after a result is C.
    {"2 × 3 = CE 5 =", "5"},
    {"2 × 3 = 4 =", "12"},
    {"6 ÷ 3 = 1 2 =", "4"},
    {"2 xʸ 3 = 4 =", "64"},
    {"2 + 3 = 4 =", "7"},
    {"5 + = =", "15"},
    {"2 + 3 = = =", "11"},
    {"2 × 3 = 4 = =", "36"},
    {"0 − 8 =", "-8"},
    {"− 8 =", "-8"},
    {"2 × 5 = C 0 − 8 =", "-8"},
    {"0 xʸ 0 = 0 − 8 =", "-8"},
    {"8 ± + 2 =", "-6"},
    {"MC 8 M+ 5 M+ MR", "13"},
    {"MC 8 M+ 5 M− MR", "3"},
    {"MC 1 . 5 M+ 2 . 5 M+ MR", "4"},
    {"MC 2 + 3 M+ 4 =", "6"},
    {"MC 9 M+ C 2 × MR =", "18"},
};

// On the Scientific panel: percent with each pending operation and without, and the keys of one
// number alone and in chains; a key of one number shows its result at once and is the operand
// of what follows. Checked with python3 (fractions, mpmath): 50 + 50*10/100 = 55,
// 200 * (5/100) = 10, 200 / (5/100) = 4000, sin(30 deg) = 0.5, ln 2 = 0.693147180559945309...
struct Scientific {
    const char* presses;
    const char* shown;
    bool prefix = false;  // the shown number begins so (the modes keep different digit counts)
};
const Scientific kScientific[] = {
    {"5 0 + 1 0 %", "5"},
    {"5 0 + 1 0 % =", "55"},
    {"5 0 − 1 0 % =", "45"},
    {"2 0 0 × 5 % =", "10"},
    {"2 0 0 ÷ 5 % =", "4000"},
    {"2 0 0 % 5 =", "10"},
    {"8 0 + 2 5 % + 1 =", "101"},
    // A new number after a percent's result is the first number of what follows.
    {"5 0 + 1 0 % = 2 0 0 + 5 =", "205"},
    {"5 0 + 1 0 % = 2 0 0 × 5 % =", "10"},
    {"2 ln", "0.693147180559945", true},
    {"2 √x", "1.414213562373", true},
    {"1 0 0 √x", "10"},
    {"3 0 sin", "0.5"},
    {"1 eˣ", "2.71828182845", true},
    {"2 x² √x", "2"},
    {"5 n!", "120"},
    {"3 n! + 1 =", "7"},
    {"4 1/x", "0.25"},
    {"2 x²", "4"},
    {"4 √x + 1 =", "3"},
    {"2 + 3 0 sin =", "2.5"},
    {"9 × 4 √x =", "18"},
    {"2 + 3 n! =", "8"},
    {"1 6 √x √x", "2"},
    {"2 + 3 = 1 6 √x", "4"},
    {"2 ln =", "0.693147180559945", true},
    // RULED: log is the common logarithm, a key of one number (mpmath: log10 2 = 0.30102999566398119...)
    {"1 0 0 log", "2"},
    {"2 + 1 0 0 log =", "4"},
    {"2 log", "0.301029995663981", true},
    // The memory keys act at once on the current cell: no chooser in between.
    {"MC 8 M+ 5 M+ MR", "13"},
    {"MC 9 M+ 4 M− MR", "5"},
    {"MC 2 + 3 M+ 4 = MR", "3"},
};

// The base-256 mode has no factorial.
bool FitsScientific(const Scientific& s, int mode) { return mode != 2 || std::string(s.presses).find("n!") == std::string::npos; }

bool ShowsAsExpected(const QString& shown, const Scientific& s) {
    return s.prefix ? shown.toStdString().starts_with(s.shown) : shown.toStdString() == s.shown;
}

// The key that types a caption, or nothing for a caption no key has.
std::optional<int> KeyOf(const QString& caption) {
    static const std::vector<std::pair<QString, int>> keys = {
        {"÷", '/'}, {"×", '*'}, {"−", '-'}, {"+", '+'}, {"=", '='}, {"xʸ", '^'}, {".", '.'}, {"C", Qt::Key_Escape}};
    if (caption.size() == 1 && caption[0].isDigit()) return caption[0].toLatin1();
    for (const auto& [c, k] : keys)
        if (c == caption) return k;
    return std::nullopt;
}

// The base-256 mode calculates in whole numbers.
bool Fits(const Sequence& s, int mode) { return mode != 2 || std::string(s.presses).find(" . ") == std::string::npos; }

bool Typeable(const Sequence& s) {
    for (const QString& p : Presses(s.presses))
        if (!KeyOf(p)) return false;
    return true;
}

enum class Road { Mouse, Keys };

struct Case {
    int mode;
    Road road;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.road == Road::Mouse ? "Mouse" : "Keys") + "Mode" + std::to_string(info.param.mode);
}

const Case kCases[] = {{0, Road::Mouse}, {1, Road::Mouse}, {2, Road::Mouse},
                       {0, Road::Keys},  {1, Road::Keys},  {2, Road::Keys}};

// ---- the classic window ----

class ClassicSequenceTest : public MainWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    ClassicSequenceTest() : MainWindowTest(false) {
        g.TypeNum = GetParam().mode;
        panels.TypeNum = GetParam().mode;
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPanelsKey, "Default", "standard.pnl");
        EXPECT_TRUE(window->Form_Load());
    }
    QPushButton* ByCaption(const QString& caption) {
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
            if (b->text() == caption) return b;
        return nullptr;
    }
    void Do(const QString& press) {
        if (GetParam().road == Road::Keys) {
            const int key = *KeyOf(press);
            if (key == Qt::Key_Escape) QTest::keyClick(Display(), Qt::Key_Escape);
            else QTest::keyClick(Display(), static_cast<char>(key));
            return;
        }
        QPushButton* b = ByCaption(press);
        ASSERT_NE(b, nullptr) << press.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        if (press.startsWith('M')) {
            // A command on the chosen cell asks for the cell: the first one.
            for (QAction* a : window->findChildren<QAction*>("mnuMem"))
                if (a->property("Index").toInt() == 0) a->trigger();
            if (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
        }
    }
};

TEST_P(ClassicSequenceTest, EachSequenceShowsItsNumber) {
    for (const Sequence& s : kSequences) {
        if ((GetParam().road == Road::Keys && !Typeable(s)) || !Fits(s, GetParam().mode)) continue;
        // Each sequence starts from a clear display, as a user's first keys do.
        Do(QStringLiteral("C"));
        for (const QString& p : Presses(s.presses)) Do(p);
        EXPECT_EQ(Shown().toStdString(), s.shown) << s.presses;
    }
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(Roads, ClassicSequenceTest, ::testing::ValuesIn(kCases), Name);

class ClassicScientificTest : public ShippedPanelWindowTest, public ::testing::WithParamInterface<int> {
protected:
    ClassicScientificTest() : ShippedPanelWindowTest(GetParam(), "scientific.pnl") {}
};

TEST_P(ClassicScientificTest, PercentAndTheKeysOfOneNumberAct) {
    for (const Scientific& s : kScientific) {
        if (!FitsScientific(s, GetParam())) continue;
        Do(QStringLiteral("C"));
        std::string trail;
        for (const QString& p : Presses(s.presses)) {
            Do(p);
            trail += " [" + Shown().toStdString() + "]";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << s.presses << ": a menu opened at " << p.toStdString();
        }
        const QString shown = Shown();
        EXPECT_TRUE(ShowsAsExpected(shown, s)) << s.presses << ": " << shown.toStdString() << trail;
    }
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

// The cell chooser opens on purpose: a right click on a key of the current cell.
TEST_P(ClassicScientificTest, ARightClickOnAMemoryKeyOpensTheCellChooser) {
    if (GetParam() != 0) GTEST_SKIP() << "one mode is enough";
    for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
        if (b->text() == QStringLiteral("M+")) emit b->customContextMenuRequested(b->rect().center());
    QMenu* chooser = window->findChild<QMenu*>("mnuMemNum");
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    chooser->close();
}

INSTANTIATE_TEST_SUITE_P(Modes, ClassicScientificTest, ::testing::Values(0, 1, 2));

// ---- limits, brackets: in both languages ----

class ClassicWordsTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    ClassicWordsTest() : MainWindowTest(false) {}
    void SetUp() override {
        g.LanguageTable = Language(GetParam());
        commonkit::SetCurrentLanguageTable(g.LanguageTable);
    }
    void TearDown() override { commonkit::SetCurrentLanguageTable(nullptr); }
    bool English() const { return std::string(GetParam()) == "english.lng"; }
    std::string Limit() const {
        return English() ? "The limit of an ordinary number is exceeded; use exact numbers!"
                         : "Превышен предел обычного числа, используйте точные числа!";
    }
};

// One limit, one message: the keys and the formula line name the exact modes alike.
TEST_P(ClassicWordsTest, APastTheDoublesResultGetsOneMessage) {
    QTest::keyClicks(Display(), "10^400=");
    Shown();
    ASSERT_EQ(messages.Messages().size(), 1u) << "keys";
    EXPECT_EQ(messages.Messages()[0].text, Limit());
    messages.Clear();
    window->findChild<QTabWidget*>("sstMain")->setCurrentIndex(1);
    auto* line = window->findChild<QLineEdit*>("txtMAct");
    line->setText("10^400");
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(messages.Messages().size(), 1u) << "formula line";
    EXPECT_EQ(messages.Messages()[0].text, Limit());
}

// After a refused result the display shows the number the operation was asked of, and the
// next digit starts a new number.
TEST_P(ClassicWordsTest, ARefusedResultLeavesTheOperandShown) {
    QTest::keyClick(Display(), Qt::Key_Escape);
    QTest::keyClicks(Display(), "1e308*10=");
    EXPECT_EQ(Shown(), "1E+308");
    QTest::keyClicks(Display(), "2+3=");
    EXPECT_EQ(Shown(), "5");
    // A refused result after a good one shows the good one: it is the operand.
    QTest::keyClicks(Display(), "*1e308=");
    EXPECT_EQ(Shown(), "5");
    ASSERT_EQ(messages.Messages().size(), 2u);
}

// Numbers below the smallest normal double are still numbers (checked with python3:
// '%.15g' % 1e-320 is 9.99988867182683e-321).
TEST_P(ClassicWordsTest, TinyNumbersAreKept) {
    QTest::keyClick(Display(), Qt::Key_Escape);
    QTest::keyClicks(Display(), "1e-320=");
    EXPECT_EQ(Shown(), "9.99988867182683E-321");
    QTest::keyClick(Display(), Qt::Key_Escape);
    QTest::keyClicks(Display(), "1e-320+0=");
    EXPECT_EQ(Shown(), "9.99988867182683E-321");
    QTest::keyClicks(Display(), "*2=");
    EXPECT_EQ(Shown(), "1.99997773436537E-320");
    EXPECT_TRUE(messages.Messages().empty());
}

// A pasted number past the doubles' range is refused at the paste with the limit's message;
// the exact modes take it whole.
TEST_P(ClassicWordsTest, APastedNumberPastTheLimitIsRefusedAtThePaste) {
    QTest::keyClick(Display(), Qt::Key_Escape);
    QTest::keyClicks(Display(), "12");
    QApplication::clipboard()->setText(QStringLiteral("1e999"));
    Trigger("mnuPaste");
    EXPECT_EQ(Shown(), "12");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, Limit());
    messages.Clear();
    // Within the range it comes in, written out.
    QApplication::clipboard()->setText(QStringLiteral("1.7e308"));
    Trigger("mnuPaste");
    EXPECT_EQ(panels.DisplayText.size(), 309u);
    g.TypeNum = panels.TypeNum = 1;
    QApplication::clipboard()->setText(QStringLiteral("1e999"));
    Trigger("mnuPaste");
    EXPECT_EQ(panels.DisplayText.size(), 1000u);
    EXPECT_TRUE(messages.Messages().empty());
}

// Brackets typed on the display are refused with a word that sends them to the Formula page,
// and the formula with them: nothing is calculated from its rest.
TEST_P(ClassicWordsTest, BracketsOnTheDisplayAreRefusedWithAWord) {
    const std::string word = English() ? "Brackets are not typed here: the Formula page calculates a formula with brackets."
                                       : "Скобки здесь не набираются: формулу со скобками вычисляет страница «Формула».";
    QTest::keyClick(Display(), Qt::Key_Escape);
    QTest::keyClicks(Display(), "(8");
    EXPECT_EQ(QToolTip::text().toStdString(), word);
    QToolTip::hideText();
    QTest::keyClicks(Display(), ")");
    EXPECT_FALSE(QToolTip::text().isEmpty());
    EXPECT_EQ(Shown(), "0");
    QTest::keyClick(Display(), Qt::Key_Return);

    // A formula typed after a pending sum: the display keeps the 5, the hint stays, and once
    // Enter has ended the formula the sum takes its number.
    QTest::keyClicks(Display(), "5+");
    QToolTip::hideText();
    QTest::keyClicks(Display(), "(-8)^(1/3)");
    QTest::keyClick(Display(), Qt::Key_Return);
    EXPECT_EQ(Shown(), "5");
    EXPECT_EQ(QToolTip::text().toStdString(), word);
    QTest::keyClicks(Display(), "3=");
    EXPECT_EQ(Shown(), "8");
    // Esc ends a formula too, clearing as always.
    QTest::keyClicks(Display(), "2*(4");
    QTest::keyClick(Display(), Qt::Key_Escape);
    QTest::keyClicks(Display(), "6=");
    EXPECT_EQ(Shown(), "6");
    EXPECT_TRUE(messages.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ClassicWordsTest, ::testing::Values("english.lng", "russian.lng"));

// ---- the skinned window ----

class SkinnedSequenceTest : public SkinnedWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        g.TypeNum = GetParam().mode;
        panels.TypeNum = GetParam().mode;
        Open();
        window->Panel()->CurrentMemIndex(0);
    }
    void Do(const QString& press) {
        if (GetParam().road == Road::Keys) {
            const int key = *KeyOf(press);
            if (key == Qt::Key_Escape) QTest::keyClick(window.get(), Qt::Key_Escape);
            else QTest::keyClick(window.get(), static_cast<char>(key));
            return;
        }
        Press(press);
        if (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
    }
};

TEST_P(SkinnedSequenceTest, EachSequenceShowsItsNumber) {
    for (const Sequence& s : kSequences) {
        if ((GetParam().road == Road::Keys && !Typeable(s)) || !Fits(s, GetParam().mode)) continue;
        Do(QStringLiteral("C"));
        for (const QString& p : Presses(s.presses)) Do(p);
        EXPECT_EQ(Shown().toStdString(), s.shown) << s.presses;
    }
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

TEST_P(SkinnedSequenceTest, BracketsOnTheDisplayAreRefusedWithAWord) {
    if (GetParam().road != Road::Keys || GetParam().mode != 0) GTEST_SKIP() << "one case is enough";
    QToolTip::hideText();
    QTest::keyClick(window.get(), '(');
    const QString said = QToolTip::text();
    EXPECT_TRUE(said.contains(QStringLiteral("Formula")) || said.contains(QStringLiteral("Формула"))) << said.toStdString();
    // The formula is refused whole: its rest is not calculated, Backspace takes nothing back.
    QTest::keyClicks(window.get(), "7");
    EXPECT_EQ(Shown(), "0");
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClicks(window.get(), "5+");
    QToolTip::hideText();
    QTest::keyClicks(window.get(), "(-8)^(1/3)");
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(Shown(), "5");
    EXPECT_EQ(QToolTip::text(), said);
    QTest::keyClicks(window.get(), "3=");
    EXPECT_EQ(Shown(), "8");
    // A click on the panel ends it as well.
    QTest::keyClicks(window.get(), "(2");
    Press(QStringLiteral("C"));
    QTest::keyClicks(window.get(), "4=");
    EXPECT_EQ(Shown(), "4");
}

// Clicks as a user's hand gives them, through the window system with their times: quick pairs
// on one key reach the button as a double click, and each click is still one press.
class SkinnedQuickClickTest : public SkinnedWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void Click(const QString& caption) {
        imagebtn::ImageButton* b = nullptr;
        for (auto* each : window->findChildren<imagebtn::ImageButton*>("imbButtons"))
            if (QString::fromStdString(each->Core().Caption()) == caption) b = each;
        ASSERT_NE(b, nullptr) << caption.toStdString();
        const QPoint centre = b->rect().center();
        const QPointF local = b->mapTo(window.get(), centre);
        const QPointF global = b->mapToGlobal(centre);
        clock_ += GetParam();
        qt_handleMouseEvent(window->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, clock_);
        qt_handleMouseEvent(window->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, clock_ + 10);
    }
    int clock_ = QTest::lastMouseTimestamp + 10'000;
};

TEST_P(SkinnedQuickClickTest, EachClickIsAPress) {
    SCOPED_TRACE("double click interval " + std::to_string(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    Open();
    std::vector<Sequence> sequences = {{"C 7 7 + 7 7 =", "154"}, {"C 1 1 1 1", "1111"}, {"C 2 + 3 = = =", "11"}};
    for (const Sequence& s : kSequences)
        if (std::string(s.presses).find('M') == std::string::npos) sequences.push_back(s);
    for (const Sequence& s : sequences) {
        Click(QStringLiteral("C"));
        for (const QString& p : Presses(s.presses)) Click(p);
        EXPECT_EQ(Shown().toStdString(), s.shown) << s.presses;
    }
    QTest::lastMouseTimestamp = clock_ + 10'000;
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(PressToPressMs, SkinnedQuickClickTest, ::testing::Values(50, 80, 150, 250, 600));

INSTANTIATE_TEST_SUITE_P(Roads, SkinnedSequenceTest, ::testing::ValuesIn(kCases), Name);

class SkinnedScientificTest : public SkinnedWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { OpenOnPanel(GetParam(), "scientific.pnl"); }
};

TEST_P(SkinnedScientificTest, PercentAndTheKeysOfOneNumberAct) {
    for (const Scientific& s : kScientific) {
        if (!FitsScientific(s, GetParam())) continue;
        Press(QStringLiteral("C"));
        for (const QString& p : Presses(s.presses)) {
            Press(p);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << s.presses << ": a menu opened at " << p.toStdString();
        }
        const QString shown = Shown();
        EXPECT_TRUE(ShowsAsExpected(shown, s)) << s.presses << ": " << shown.toStdString();
    }
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(Modes, SkinnedScientificTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace tallixp_test
