// Numbers into and out of both main windows: base-256 results as the digits they justify, the
// calculator's own exponent form pasted back, and the formula line refusing what is no number,
// in the user's language, with the display kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "SkinnedWindowFixture.h"
#include "commonkit/lang/UserMessages.h"

using namespace tallixp;
using namespace tallixp_test;

namespace {

constexpr const char* kOwnResult = "1.60693804425899E+60";
// The same number written out. The mantissa has 14 decimals, so E+60 leaves 60 - 14 = 46 zeros
// after its 15 digits, 61 digits in all.
const std::string kOwnResultDigits = "160693804425899" + std::string(46, '0');

struct LanguageCase {
    const char* file;
    const char* noNumber;     // the formula "abc"
    const char* notDefined;   // the formula "sqr(16)"
    const char* empty;        // the formula "max(,2)"
};
// The messages are compared whole, line breaks included, so a change of wording in a language file
// has to be made here too.
const LanguageCase kLanguages[] = {
    {"english.lng", "abc has no value", "The function is not defined!\r\nFunction: sqr\r\nDid you mean sqrt?",
     "The argument 1 of max is empty"},
    {"russian.lng", "У имени abc нет значения", "Функция не определена!\r\nФункция: sqr\r\nМожет быть, имелась в виду sqrt?",
     "Аргумент 1 функции max пуст"},
};

class ClassicNumbers : public MainWindowTest {
protected:
    ClassicNumbers() : MainWindowTest(false) {
        // The number mode is kept in both g and panels, and the two must agree. DevCount is the 30
        // behind the thirty threes expected of 1/3.
        g.TypeNum = 2;
        panels.TypeNum = 2;
        g.DevCount = 30;
        panels.Program = &g;
    }
    // The current language table is set outside the fixture, so it is taken back here. Otherwise
    // the next test would start with this one's language.
    void TearDown() override { commonkit::SetCurrentLanguageTable(nullptr); }
    void Keys(const char* keys) {
        QTest::keyClicks(Display(), keys);
        Shown();
    }
    // The formula line is on the second tab, which is brought up first. Return in the line starts
    // the calculation.
    void Formula(const char* text) {
        window->findChild<QTabWidget*>("sstMain")->setCurrentIndex(1);
        auto* line = window->findChild<QLineEdit*>("txtMAct");
        line->setText(QString::fromUtf8(text));
        QTest::keyClick(line, Qt::Key_Return);
        Shown();
    }
};

TEST_F(ClassicNumbers, Base256ResultsShowTheDigitsTheyJustifyAndAreTheNextOperand) {
    // Neither 0.1 nor 0.2 has a finite form in base 256, so the plain 0.3 depends on the result
    // being cut to the digits it justifies.
    Keys("0.1+0.2=");
    EXPECT_EQ(panels.DisplayText, "0.3");
    EXPECT_EQ(Display()->text(), "0.3");
    // What the display shows is what the next operation takes, and what Copy gives.
    Keys("-0.3=");
    EXPECT_EQ(panels.DisplayText, "0");
    QTest::keyClick(Display(), Qt::Key_Escape);
    Keys("1/3=");
    // The division digits count decimal places, as in exact decimal and on the formula line:
    // 30 threes, not the 71 the engine's 30 base-256 digits reach.
    EXPECT_EQ(panels.DisplayText, "0." + std::string(30, '3'));
    Trigger("mnuCopy");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), panels.DisplayText);
    // Escape clears the last result, so the next keys begin a new calculation.
    QTest::keyClick(Display(), Qt::Key_Escape);
    // 2/3 has no finite form either. Multiplied back by 3 it must show 2 and not a row of nines.
    Keys("2/3*3=");
    EXPECT_EQ(panels.DisplayText, "2");
    // Reports each message by its text, which says more on failure than a wrong count.
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.text;
}

TEST_F(ClassicNumbers, ItsOwnExponentFormIsPastedBackInEveryMode) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        g.TypeNum = mode;
        panels.TypeNum = mode;
        QApplication::clipboard()->setText(QString::fromLatin1(kOwnResult));
        Trigger("mnuPaste");
        Shown();
        EXPECT_EQ(panels.DisplayText, kOwnResultDigits);
        // and is a number to calculate with
        Keys("*2=");
        // Twice 160693804425899 is 321387608851798, still 15 digits, so the 46 zeros stay. Mode 0
        // shows the result in exponent form and the other two modes write it out.
        EXPECT_EQ(panels.DisplayText, mode == 0 ? "3.21387608851798E+60" : "321387608851798" + std::string(46, '0'));
        // Clears the result before the next mode pastes the same text.
        QTest::keyClick(Display(), Qt::Key_Escape);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ClassicNumbers, TheFormulaLineRefusesWhatIsNoNumberInTheUsersLanguage) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.file);
        g.LanguageTable = Language(c.file);
        // The table goes to the program's state and to the current table as well, so both hold the
        // same language in each round.
        commonkit::SetCurrentLanguageTable(g.LanguageTable);
        for (int mode : {0, 1, 2}) {
            g.TypeNum = mode;
            panels.TypeNum = mode;
            // Set again in every round, so that a refused formula which changed the display is
            // noticed.
            panels.DisplayText = "5";
            // Each formula starts with no messages recorded, so the count of one is its own.
            messages.Clear();
            Formula("abc");
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, c.noNumber);
            EXPECT_EQ(panels.DisplayText, "5") << "the display keeps its number";
            messages.Clear();
            Formula("sqr(16)");
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, c.notDefined);
            EXPECT_EQ(panels.DisplayText, "5");
            messages.Clear();
            // The first argument is missing and the second is there, which is why the message
            // names argument 1.
            Formula("max(,2)");
            ASSERT_EQ(messages.Messages().size(), 1u);
            EXPECT_EQ(messages.Messages()[0].text, c.empty);
            EXPECT_FALSE(messages.Messages()[0].title.empty());
            EXPECT_EQ(panels.DisplayText, "5");
        }
    }
}

class SkinnedNumbers : public SkinnedWindowTest {
protected:
    SkinnedNumbers() {
        // Set in the constructor, before a test calls Open, so the window finds the mode and
        // digits in place.
        g.TypeNum = 2;
        panels.TypeNum = 2;
        g.DevCount = 30;
    }
    void TearDown() override { commonkit::SetCurrentLanguageTable(nullptr); }
    void Type(const char* keys) {
        // The keys go to the window itself, one at a time up to the closing zero, and not to a
        // text box as in the classic window.
        for (const char* k = keys; *k; ++k) QTest::keyClick(window.get(), *k);
        Shown();
    }
    // Turns to the formula page, fills the line and calls the handler of the calculate button
    // directly instead of pressing Return.
    void Formula(const char* text) {
        window->imbPages_Click(1);
        auto* line = Child<QLineEdit>("txtMAct");
        line->setText(QString::fromUtf8(text));
        window->cmdCalc_Click();
        Shown();
    }
    // The folder is stored before the table is loaded, since the load is given a bare file name.
    // If loading fails, the ASSERT returns before the current table is changed.
    void Language(const char* file) {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(g.LanguageTable->LanguageLoad(file));
        commonkit::SetCurrentLanguageTable(g.LanguageTable);
    }
};

TEST_F(SkinnedNumbers, Base256ResultsShowTheDigitsTheyJustify) {
    Open();
    Type("0.1+0.2=");
    EXPECT_EQ(panels.DisplayText, "0.3");
    EXPECT_EQ(Child<QLineEdit>("txtResult")->text(), "0.3");
    Type("-0.3=");
    EXPECT_EQ(panels.DisplayText, "0");
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.text;
}

TEST_F(SkinnedNumbers, ItsOwnExponentFormIsPastedBack) {
    Open();
    QApplication::clipboard()->setText(QString::fromLatin1(kOwnResult));
    // The paste command is looked up by name in the skinned window's menu and triggered without
    // showing that menu.
    QAction* paste = menu.Item(QStringLiteral("mnuPaste1"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    Shown();
    EXPECT_EQ(panels.DisplayText, kOwnResultDigits);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SkinnedNumbers, TheFormulaLineRefusesWhatIsNoNumberInTheUsersLanguage) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.file);
        // The language is set before Open, so that the window is built with it.
        Language(c.file);
        Open();
        panels.DisplayText = "5";
        messages.Clear();
        Formula("abc");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, c.noNumber);
        EXPECT_EQ(panels.DisplayText, "5");
        messages.Clear();
        Formula("sqr(16)");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, c.notDefined);
        messages.Clear();
        Formula("max(,2)");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, c.empty);
        EXPECT_FALSE(messages.Messages()[0].title.empty());
        EXPECT_EQ(panels.DisplayText, "5");
        // Destroys the window, so that the next round opens a fresh one in its own language.
        window.reset();
    }
}

}  // namespace
