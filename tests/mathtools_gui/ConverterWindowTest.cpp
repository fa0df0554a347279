// The number-base converter window: texts, the four directions, the refused numbers, Apply.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLocale>

#include "MathToolsFixture.h"
#include "components/mathtools/gui/frmDecNumConverter.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "support/Centred.h"
#include "support/Screenshot.h"

using namespace mathtools_test;

namespace {

// Drives the converter window through its controls and checks the result box, the recorded
// messages and the text handed back to the calculator. The fixture loads and shows one window per
// test; Convert sets the direction, types a number and returns what is shown, after which Apply or
// OK acts on that result. Number reading depends on Qt's default locale, which is shared by the
// whole process, so tests that convert set it first.
class ConverterWindow : public MathToolsTest {
protected:
    explicit ConverterWindow(const char* language = "english.lng") : MathToolsTest(language) {
        window = std::make_unique<mathtools::frmDecNumConverter>(*program);
        // Ending is only counted here, so a test can tell a refused OK from an accepted one and go
        // on using the window.
        window->EndProgram = [this] { ++ends; };
        window->Form_Load();
        window->show();
    }
    // Entry 0 is base 16 and entry 1 is base 2. Ticked converts decimal to that base, unticked
    // converts from it: (0, true, "485") gives "1E5", as 256 + 224 + 5 = 485, and (1, false,
    // "101") gives "5". The text returned is whatever the box holds after the click, so it is
    // empty after a refusal.
    QString Convert(int entry, bool ticked, const char* text) {
        Find<QComboBox>(window.get(), "cboNumSystem")->setCurrentIndex(entry);
        Find<QCheckBox>(window.get(), "chkConvertTo")->setChecked(ticked);
        Type(window.get(), "txtNumTo", text);
        Click(window.get(), "cmdConvert");
        return Find<QLineEdit>(window.get(), "txtNumFrom")->text();
    }
    std::unique_ptr<mathtools::frmDecNumConverter> window;
    int ends = 0;
};

class ConverterWindowRussian : public ConverterWindow {
protected:
    ConverterWindowRussian() : ConverterWindow("russian.lng") {}
};

TEST_F(ConverterWindowRussian, TakesItsTexts) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Преобразование десятичных чисел"));
    EXPECT_EQ(Find<imagectl::XPFrame>(window.get(), "fraNumSystem")->Caption(),
              QString::fromUtf8("Настройки преобразования числа"));
    auto* list = Find<QComboBox>(window.get(), "cboNumSystem");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->itemText(1), QString::fromUtf8("Двоичная"));
    EXPECT_EQ(Find<QGroupBox>(window.get(), "fraNumTo")->title(), QString::fromUtf8("Число для преобразования"));
    EXPECT_FALSE(Find<QCheckBox>(window.get(), "chkConvertTo")->isChecked());
}

TEST_F(ConverterWindow, ConvertsBothWays) {
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Convert(0, true, "485"), "1E5");
    EXPECT_EQ(Convert(1, true, "5"), "101");
    EXPECT_EQ(Convert(1, true, "0"), "0");
    // A fraction part of zero still counts as a whole number.
    EXPECT_EQ(Convert(1, true, "4.0"), "100");
    EXPECT_EQ(Convert(0, false, "ff"), "255");
    EXPECT_EQ(Convert(1, false, "101"), "5");
    // The largest 64-bit unsigned value, 2^64 - 1.
    EXPECT_EQ(Convert(0, false, "FFFFFFFFFFFFFFFF"), "18446744073709551615");
    EXPECT_TRUE(messages.Messages().empty());
}

// RULED: bases 2 and 16 convert whole numbers of any length exactly; through doubles the hex
// 12345678901234567890 came out as 85968058271978800000000 and went back so to the calculator.
// Expected values: python3 int(text, 16) and format(n, "X").
TEST_F(ConverterWindow, LongNumbersConvertDigitForDigitAndGoBackSo) {
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Convert(0, false, "12345678901234567890"), "85968058271978839505040");
    Click(window.get(), "cmdApply");
    EXPECT_EQ(HandBack(), "Type=FromPlugins\r\nResult=85968058271978839505040\r\n");
    // Going from decimal to a base, what is handed back is the decimal number, not the digits
    // shown.
    EXPECT_EQ(Convert(0, true, "1234567890123456789012345678901234567890"), "3A0C92075C0DBF3B8ACBC5F96CE3F0AD2");
    Click(window.get(), "cmdApply");
    EXPECT_EQ(HandBack(), "Type=FromPlugins\r\nResult=1234567890123456789012345678901234567890\r\n");
    // Exponent form is accepted where the value is whole, and is worked out exactly.
    EXPECT_EQ(Convert(0, true, "1e20"), "56BC75E2D63100000");
    EXPECT_EQ(Convert(1, true, "2147483648"), "10000000000000000000000000000000");
    EXPECT_TRUE(messages.Messages().empty());
    // Digit groups of the user's format are the same digits.
    EXPECT_EQ(Convert(0, true, "12,345,678,901,234,567,890"), "AB54A98CEB1F0AD2");
    EXPECT_EQ(Convert(0, true, "1,234,567,890,123,456"), "462D53C8ABAC0");
    // This is 2^53 + 1, the first whole number a double cannot hold; rounding would lose the final
    // 1.
    EXPECT_EQ(Convert(0, true, "9,007,199,254,740,993"), "20000000000001");
    Click(window.get(), "cmdApply");
    // The separators typed are gone from the value handed over.
    EXPECT_EQ(HandBack(), "Type=FromPlugins\r\nResult=9007199254740993\r\n");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ConverterWindow, TheDecimalNumberIsReadInTheUsersLocale) {
    QLocale::setDefault(QLocale(QLocale::German));
    // In German the comma is the decimal sign and the point separates groups, the reverse of the C
    // locale, so "4,0" is 4.
    EXPECT_EQ(Convert(1, true, "4,0"), "100");
    EXPECT_EQ(Convert(0, true, "1.234.567.890.123.456"), "462D53C8ABAC0");
    // Groups set off by the locale's no-break space, or typed with a plain one.
    QLocale::setDefault(QLocale(QLocale::Russian));
    EXPECT_EQ(Convert(0, true, "9\u00A0007\u00A0199\u00A0254\u00A0740\u00A0993"), "20000000000001");
    EXPECT_EQ(Convert(0, true, "9 007 199 254 740 993"), "20000000000001");
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, "mathtools-converter-grouped"));
    // The default locale outlives the test, so it is put back for those that follow.
    QLocale::setDefault(QLocale::c());
}

// RULED: a refused number leaves no result shown (the "FF" of the number before stayed, and Apply
// handed it back); a fraction is refused too (0.5 went into the base as 0).
TEST_F(ConverterWindow, NumbersTheEngineCannotTakeAreRefused) {
    QLocale::setDefault(QLocale::c());
    for (const char* text : {"abc", "-5", "", "0.5", "2.5", "1.5e-1", "12a"}) {
        // A good conversion first puts "FF" in the box; an empty box afterwards then proves that
        // the refusal cleared it.
        EXPECT_EQ(Convert(0, true, "255"), "FF");
        // Starting from no messages lets the counts below show one message from Convert and a
        // second from Apply.
        messages.Clear();
        EXPECT_EQ(Convert(0, true, text), "") << text;
        ASSERT_EQ(messages.Messages().size(), 1u) << text;
        EXPECT_EQ(messages.Messages()[0].text, "Enter a whole number, 0 or more.");
        Click(window.get(), "cmdApply");
        ASSERT_EQ(messages.Messages().size(), 2u) << text;
        EXPECT_EQ(messages.Messages()[1].text, "There is no result to hand over: press Convert first.");
    }
    // From a base to decimal the digits are checked against that base: 2 is no binary digit, and
    // the point in "1.1" is no digit either.
    for (const auto& [entry, text] : {std::pair{0, "xyz"}, std::pair{1, "102"}, std::pair{1, "1.1"}}) {
        EXPECT_EQ(Convert(0, true, "255"), "FF");
        messages.Clear();
        EXPECT_EQ(Convert(entry, false, text), "") << text;
        ASSERT_EQ(messages.Messages().size(), 1u) << text;
        EXPECT_EQ(messages.Messages()[0].text,
                  std::string("\"") + text + "\" holds characters that are not digits of the chosen number system.");
    }
    // Blanks alone count as no number and get their own message, not the one about wrong digits.
    EXPECT_EQ(Convert(0, false, "  "), "");
    EXPECT_EQ(messages.Messages().back().text, "Enter the number to convert.");
}

TEST_F(ConverterWindowRussian, ARefusedNumberIsToldInRussian) {
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Convert(0, true, "0.5"), "");
    EXPECT_EQ(Convert(0, false, "xyz"), "");
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, "Введите целое число не меньше 0.");
    EXPECT_EQ(messages.Messages()[0].title, "Преобразование десятичных чисел");
    EXPECT_EQ(messages.Messages()[1].text,
              "В тексте «xyz» есть знаки, которые не являются цифрами выбранной системы счисления.");
    EXPECT_TRUE(tallix_test::SaveScreenshot(*window, "mathtools-converter-refused-ru"));
}

// Centred on the screen, the whole window within it.
TEST_F(ConverterWindow, OpensCentredAndWhole) {
    // The frame's size and place are dependable only once the window system has shown the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    tallix_test::ExpectCentredOnScreen(*window);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << area.height();
    // The frame must stay lower than 768 pixels, whatever the height of the screen the test runs
    // on.
    EXPECT_LT(window->frameGeometry().height(), 768);
}

TEST_F(ConverterWindow, ApplyHandsTheDecimalValueOfTheResultBack) {
    QLocale::setDefault(QLocale::c());
    // The calculator reads decimal numbers only: "1E5" would be 100000 to it, and "FF" nothing.
    const struct {
        int entry;
        bool ticked;
        const char* number;
        const char* shown;
        const char* handed;
    } cases[] = {{0, true, "485", "1E5", "485"}, {0, true, "255", "FF", "255"}, {1, true, "6", "110", "6"},
                 {0, false, "ff", "255", "255"}, {1, false, "101", "5", "5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Convert(c.entry, c.ticked, c.number), c.shown);
        Click(window.get(), "cmdApply");
        EXPECT_EQ(HandBack(), std::string("Type=FromPlugins\r\nResult=") + c.handed + "\r\n") << c.number;
    }
    EXPECT_TRUE(messages.Messages().empty());
    // Apply hands over without ending; OK and Escape below each end once.
    EXPECT_EQ(ends, 0);
    Click(window.get(), "cmdOK");
    EXPECT_EQ(ends, 1);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(ends, 2);
}

TEST_F(ConverterWindow, ApplyWithoutAResultShownIsRefused) {
    QLocale::setDefault(QLocale::c());
    Convert(0, true, "485");
    Click(window.get(), "cmdApply");
    // Kept to show that the refused Apply leaves the earlier hand-back unchanged.
    const std::string before = HandBack();
    // The result box changed by hand no longer shows what was converted.
    Type(window.get(), "txtNumFrom", "1F5");
    Click(window.get(), "cmdApply");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "There is no result to hand over: press Convert first.");
    EXPECT_EQ(HandBack(), before);
    // OK refused in the same way keeps the window.
    Click(window.get(), "cmdOK");
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(messages.Messages().size(), 2u);
}

}  // namespace
