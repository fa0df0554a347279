// The built-in functions of the panel in every number mode, through the calculation driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/NumCore.h"

namespace tallixp_test {
namespace {

const char* const kLimitText = "Превышен предел обычного числа, используйте точные числа!";

struct FunctionCase {
    std::int32_t mode;
    const char* name;
    const char* first;
    const char* second;
    std::vector<std::string> list;
    const char* expected;  // nullptr: the run fails with a message and gives no result
};

class PanelFunctions : public DriverTest, public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(PanelFunctions, ComputesTheTableRow) {
    const FunctionCase& c = GetParam();
    const std::string result = Run(c.mode, c.name, c.first, c.second, c.list);
    if (c.expected) {
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(Ok());
        EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
        EXPECT_EQ(panel->CalculateResult(), c.expected);
    } else {
        EXPECT_EQ(result, "");
        EXPECT_EQ(panel->LastRunStatus(), GroupPanel::RunStatus::Failed);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(panel->CalculateResult(), "");
        if (c.mode == 0) {
            // One message naming the kind: past the doubles, a zero divisor, or outside the domain.
            const std::string& text = host.messages[0].text;
            const bool named = text == kLimitText || text.ends_with("Деление на ноль.") ||
                               text.ends_with("Аргумент вне области определения функции.");
            EXPECT_TRUE(named) << text;
            EXPECT_EQ(host.messages[0].title, text == kLimitText ? "Предел" : "Ошибка вычисления");
            EXPECT_EQ(host.messages[0].icon, platform::MessageIcon::Warning);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ordinary, PanelFunctions, ::testing::Values(
    FunctionCase{0, "Summ", "0.1", "0.2", {}, "0.3"},
    FunctionCase{0, "Summ", "12abc", "", {}, "12"},
    FunctionCase{0, "Minus", "5", "5", {}, "0"},
    FunctionCase{0, "ArifmeticProgrecyRZ", "10", "4", {}, "6"},
    FunctionCase{0, "Multi", "100000000", "100000000", {}, "1E+16"},
    FunctionCase{0, "Devide", "1", "3", {}, "0.333333333333333"},
    FunctionCase{0, "Devide", "7", "0", {}, nullptr},
    FunctionCase{0, "GeometricProgrecyRZ", "1", "0", {}, nullptr},
    FunctionCase{0, "Mod", "-7", "3", {}, "-1"},
    FunctionCase{0, "Mod", "7.5", "2", {}, "0"},
    FunctionCase{0, "Mod", "7", "0.4", {}, nullptr},
    FunctionCase{0, "Mod", "1E+12", "7", {}, nullptr},
    FunctionCase{0, "Step", "2", "0.5", {}, "1.4142135623731"},
    FunctionCase{0, "Step", "-8", "0.5", {}, nullptr},
    FunctionCase{0, "Step", "10", "400", {}, nullptr},
    FunctionCase{0, "Step", "0.0001", "2", {}, "1E-08"},
    FunctionCase{0, "Radical", "27", "3", {}, "3"},
    FunctionCase{0, "Radical", "-8", "3", {}, "-2"},
    FunctionCase{0, "Radical", "-16", "4", {}, nullptr},
    FunctionCase{0, "Radical", "8", "0", {}, nullptr},
    FunctionCase{0, "Logarifm", "8", "2", {}, "3"},
    FunctionCase{0, "Logarifm", "8", "1", {}, nullptr},
    FunctionCase{0, "Ln", "0", "", {}, nullptr},
    FunctionCase{0, "Ln", "2.71828182845905", "", {}, "1"},
    FunctionCase{0, "Exp", "1", "", {}, "2.71828182845905"},
    FunctionCase{0, "Max", "5", "3", {}, "5"},
    FunctionCase{0, "Min", "5", "3", {}, "3"},
    FunctionCase{0, "Max", "10", "9.5", {}, "10"},
    FunctionCase{0, "Min", "4", "4.0", {}, "4"},
    FunctionCase{0, "Max", " 4,5 ", "3", {}, "4.5"},  // the operand text, normalised
    FunctionCase{0, "ToHex", "255", "", {}, "HEX:FF"},
    FunctionCase{0, "Factorial", "5", "", {}, "120"},
    FunctionCase{0, "Factorial", "2.5", "", {}, nullptr},
    // RULED: a whole factorial of more digits than the doubles keep is the exact engine's, shown
    // to its 15 digits (mpmath: 170! = 7.25741561530799896739672821112926311471699168129645E+306),
    // one past the doubles refused.
    FunctionCase{0, "Factorial", "170", "", {}, "7.257415615308E+306"},
    FunctionCase{0, "Factorial", "25", "", {}, "1.5511210043331E+25"},
    FunctionCase{0, "Factorial", "171", "", {}, nullptr},
    FunctionCase{0, "DblFactorial", "300", "", {}, "8.15441406938059E+307"},
    FunctionCase{0, "DblFactorial", "7", "", {}, "105"},
    FunctionCase{0, "CountCombin", "5", "2", {}, "10"},
    FunctionCase{0, "Perest", "5", "2", {}, "20"},
    FunctionCase{0, "Circle", "3.14159", "2", {}, "3.14"},
    FunctionCase{0, "Circle", "3", "2", {}, "3"},  // no fraction to round: the whole number
    FunctionCase{0, "Circle", "-7", "1", {}, "-7"},
    FunctionCase{0, "Circle", "3.0", "2", {}, "3.0"},
    FunctionCase{0, "Mid", "", "", {"1", "2", "3"}, "2"},
    FunctionCase{0, "GMid", "", "", {"2", "8"}, "4"},
    FunctionCase{0, "CalcNOD", "", "", {"12", "18"}, "6"},
    FunctionCase{0, "CalcNOC", "", "", {"4", "6"}, "12"},
    FunctionCase{0, "ArifmeticProgrecyNum", "", "", {"1", "2", "4"}, "7"},
    FunctionCase{0, "GeometricProgrecyNum", "", "", {"1", "2", "4"}, "8"},
    FunctionCase{0, "ArifmeticProgrecySum", "", "", {"1", "7", "4"}, "16"},
    FunctionCase{0, "Sinus", "30", "", {}, "0.5"},
    // RULED: whole multiples of 90 degrees take their exact values, or none.
    FunctionCase{0, "Sinus", "180", "", {}, "0"},
    FunctionCase{0, "Cosinus", "90", "", {}, "0"},
    FunctionCase{0, "Tangens", "90", "", {}, nullptr},
    FunctionCase{0, "Cotangens", "180", "", {}, nullptr},
    FunctionCase{0, "Logarifm", "2", "0.5", {}, "-1"},
    FunctionCase{0, "Mod", "-74423", "55", {}, "-8"},
    FunctionCase{0, "HSinus", "0", "", {}, "0"},
    FunctionCase{0, "SummAll", "", "", {"1", "2", "3.5"}, "6.5"},
    FunctionCase{0, "MuchAll", "", "", {"2", "3", "4"}, "24"},
    FunctionCase{0, "SummCube", "", "", {"1", "2"}, "9"},
    FunctionCase{0, "Median", "", "", {"5", "1", "3"}, "3"},
    FunctionCase{0, "InProcent", "0.25", "", {}, "25"},
    FunctionCase{0, "MultiProcent", "200", "15", {}, "30"},
    FunctionCase{0, "NoSuchFunction", "1", "2", {}, ""}
));

INSTANTIATE_TEST_SUITE_P(ExactDecimal, PanelFunctions, ::testing::Values(
    FunctionCase{1, "Summ", "0.1", "0.2", {}, "0.3"},
    FunctionCase{1, "Summ", "99999999999999999999", "1", {}, "100000000000000000000"},
    FunctionCase{1, "Minus", "1", "0.0001", {}, "0.9999"},
    FunctionCase{1, "Multi", "123456789012345678901234567890", "10", {}, "1234567890123456789012345678900"},
    FunctionCase{1, "Devide", "1", "4", {}, "0.25"},
    FunctionCase{1, "Step", "2", "100", {}, "1267650600228229401496703205376"},
    FunctionCase{1, "Radical", "-8", "3", {}, "-2"},
    // RULED: cut after LogCount digits, the logarithm shows its right digits without the
    // trailing zeros.
    FunctionCase{1, "Logarifm", "8", "2", {}, "3"},
    FunctionCase{1, "Max", "10", "9.5", {}, "10"},
    FunctionCase{1, "Min", "10", "9.5", {}, "9.5"},
    FunctionCase{1, "Max", "4", "4.0", {}, "4"},
    FunctionCase{1, "Mod", "7", "3", {}, "1"},
    FunctionCase{1, "Mod", "-74423", "55", {}, "-8"},
    // RULED: a base between 0 and 1, and whole multiples of 90 degrees, as in the ordinary mode;
    // the cut logarithm shows no trailing zeros, whichever side of 1 its base lies.
    FunctionCase{1, "Logarifm", "2", "0.5", {}, "-1"},
    FunctionCase{1, "Sinus", "180", "", {}, "0"},
    FunctionCase{1, "Secant", "180", "", {}, "-1"},
    FunctionCase{1, "Secant", "90", "", {}, nullptr},
    FunctionCase{1, "Factorial", "25", "", {}, "15511210043330985984000000"},
    FunctionCase{1, "DblFactorial", "7", "", {}, "105"},
    FunctionCase{1, "CountCombin", "50", "25", {}, "126410606437752"},
    FunctionCase{1, "ToHex", "255", "", {}, "FF"},
    FunctionCase{1, "ToHex", "-26", "", {}, "1A"},  // the digits of the magnitude's whole part
    FunctionCase{1, "ToHex", "256.9", "", {}, "100"},
    FunctionCase{1, "ToHex", "0", "", {}, "0"},
    FunctionCase{1, "ToHex", ".5", "", {}, "0"},
    FunctionCase{1, "Mid", "", "", {"1", "2"}, "1.5"},
    FunctionCase{1, "CalcNOD", "", "", {"12", "18"}, "6"},
    FunctionCase{1, "SummAll", "", "", {"0.1", "0.2"}, "0.3"},
    FunctionCase{1, "Circle", "2.345", "2", {}, "2.35"},
    FunctionCase{1, "Circle", "3", "2", {}, "3"},
    FunctionCase{1, "Circle", "2.999", "2", {}, "3.00"},
    FunctionCase{1, "Circle", "2.5", "0", {}, "3"},
    FunctionCase{1, "Circle", "2.345", "1E+20", {}, nullptr}
));

INSTANTIATE_TEST_SUITE_P(ExactBase256, PanelFunctions, ::testing::Values(
    FunctionCase{2, "Summ", "0.5", "0.25", {}, "0.75"},
    FunctionCase{2, "Summ", "99999999999999999999", "1", {}, "100000000000000000000"},
    FunctionCase{2, "Minus", "2", "5", {}, "-3"},
    FunctionCase{2, "Multi", "65536", "65536", {}, "4294967296"},
    FunctionCase{2, "Devide", "1", "0", {}, nullptr},
    FunctionCase{2, "Summ", "12abc", "1", {}, nullptr},
    FunctionCase{2, "Step", "2", "100", {}, "1267650600228229401496703205376"},
    FunctionCase{2, "Mod", "7", "3", {}, "1"},
    // RULED: the remainder takes the dividend's sign, as in the other modes, not |x| mod |y|.
    FunctionCase{2, "Mod", "-74423", "55", {}, "-8"},
    FunctionCase{2, "Mod", "74423", "-55", {}, "8"},
    // RULED: a whole result shows no zero fraction ("1", not "1.0").
    FunctionCase{2, "Multi", "0.5", "2", {}, "1"},
    FunctionCase{2, "Summ", "0.75", "0.25", {}, "1"},
    FunctionCase{2, "Multi", "0.5", "0.5", {}, "0.25"},
    FunctionCase{2, "Sinus", "180", "", {}, "0"},
    FunctionCase{2, "Logarifm", "2", "0.5", {}, "-1"},
    FunctionCase{2, "Logarifm", "0.25", ".5", {}, "2"},
    FunctionCase{2, "DblFactorial", "7", "", {}, "105"},
    FunctionCase{2, "CountCombin", "5", "2", {}, "10"},
    FunctionCase{2, "Mid", "", "", {"1", "2"}, "1.5"},
    FunctionCase{2, "CalcNOD", "", "", {"12", "18"}, "6"},
    FunctionCase{2, "SummAll", "", "", {"1", "2"}, "3"},
    // no base-256 form: the exact decimal numbers give them
    FunctionCase{2, "Min", "5", "3", {}, "3"},
    FunctionCase{2, "Max", "5", "3", {}, "5"},
    FunctionCase{2, "Factorial", "5", "", {}, "120"},
    FunctionCase{2, "GiperStep", "2", "3", {}, "16"},
    FunctionCase{2, "Circle", "2.5", "0", {}, "3"},
    FunctionCase{2, "Circle", "3", "2", {}, "3"},
    FunctionCase{2, "Multinom", "", "", {"1", "2"}, "3"},
    FunctionCase{2, "ToHex", "255", "", {}, "FF"},
    FunctionCase{2, "ToHex", "-26", "", {}, "1A"},
    FunctionCase{2, "ToHex", "256.9", "", {}, "100"},
    FunctionCase{2, "ToHex", "0", "", {}, "0"},
    FunctionCase{2, "ToHex", "-0.5", "", {}, "0"}
));
// clang-format on

// A number typed or pasted in exponent form is written out when it ends: the exact modes keep
// its leading zero and take a small "e" as well.
TEST_F(DriverTest, ExponentFormEndsAsAPlainNumberWithItsLeadingZero) {
    const struct {
        std::int32_t mode;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, "2.5E-1", "0.25"}, {2, "2.5e-1", "0.25"}, {1, "0.5E0", "0.5"}, {2, "-1.6E-19", "-0.00000000000000000016"},
        {1, "1E+3", "1000"},   {0, "2.5e-1", "0.25"},
        // An exponent mark without its digits stands for 10^0: the mantissa alone.
        {1, "2.5E", "2.5"},    {2, ".5E", "0.5"},     {1, "-.5E-", "-0.5"},
    };
    for (const auto& c : cases) {
        g.TypeNum = c.mode;
        g.DisplayText = c.typed;
        panel->EndTypedNumber();
        EXPECT_EQ(g.DisplayText, c.shown) << c.typed << " in mode " << c.mode;
    }
}

TEST_F(DriverTest, SinusIsTheDecimalEnginesInBothExactModes) {
    const std::string decimal = Run(1, "Sinus", "30");
    EXPECT_FALSE(decimal.empty());
    EXPECT_EQ(Run(2, "Sinus", "30"), decimal);
}

// A panel made after the options were saved (at start-up, or on a change of panel) takes the
// exact trigonometry from them: the series in exact numbers.
TEST_F(DriverTest, ANewPanelTakesTheSavedExactTrigonometry) {
    program.UsingTrigonometryExact = true;
    program.TrigonometryExact = 12;
    panel = std::make_unique<GroupPanel>(g);
    EXPECT_TRUE(panel->UsingTrigonometryExact());
    EXPECT_EQ(panel->TrigonometryExact(), 12);
    // More digits than a double holds. RULED: only the right ones are shown, so the options give
    // a 50-digit pi (with the 15-digit one every digit past the 15th would move with pi); sin 1
    // degree by mpmath is 0.01745240643728351281941897851631619247225272030713964268.
    program.PiValue = "3.14159265358979323846264338327950288419716939937510";
    const std::string exact = Run(1, "Sinus", "1");
    EXPECT_GT(exact.size(), 20u) << exact;
    EXPECT_TRUE(exact.starts_with("0.0174524064372835128")) << exact;
}

// The yield of a list too short for its divisors (0 / 0 on the double path) is one division by
// zero in every mode.
TEST_F(DriverTest, AYieldOfTooFewItemsIsADivisionByZeroInEveryMode) {
    for (std::int32_t mode = 0; mode < 3; ++mode) {
        host.messages.clear();
        EXPECT_EQ(Run(mode, "DohodCenn", "", "", {"1", "2"}), "") << mode;
        EXPECT_EQ(panel->LastRunStatus(), GroupPanel::RunStatus::Failed) << mode;
        ASSERT_EQ(host.messages.size(), 1u) << mode;
        EXPECT_EQ(host.messages[0].title, "Ошибка вычисления") << mode;
        EXPECT_EQ(host.messages[0].text, "Вычисление incvalpap не выполнено:\r\nДеление на ноль.") << mode;
    }
}

TEST_F(DriverTest, LnAndExpTakeTheValueOfEInEveryMode) {
    program.LogCount = 5;
    // RULED: trailing zeros of the cut logarithm are not shown.
    EXPECT_EQ(Run(1, "Ln", program.ExpValue), "1");
    // RULED: e set to 14 places is known to 1E-14, so e^2 has 13 right places (e^2 =
    // 7.389056098930650227... by mpmath); the same power of the typed digits is exact.
    EXPECT_EQ(Run(1, "Exp", "2"), "7.3890560989307");
    EXPECT_EQ(Run(1, "Step", program.ExpValue, "2"), "7.3890560989306761304975269025");
    // base-256: the engine's operands are replaced, e then the exponent
    EXPECT_EQ(Run(2, "Exp", "2"), "7.3890560989307");
    EXPECT_EQ(panel->BinEngine()->FirstNum(), program.ExpValue);
    Run(2, "Ln", "7");
    EXPECT_EQ(panel->BinEngine()->FirstNum(), "7");
    EXPECT_EQ(panel->BinEngine()->SecondNum(), program.ExpValue);
}

// With the cut of long products, a power's products are cut after guard digits beyond the cut, so
// that the power keeps the places DelMoreStep asks; only right digits are shown (true values by
// python fractions).
TEST_F(DriverTest, CutPowersShowOnlyTheirRightDigits) {
    program.DevCount = 30;
    program.DelMoreExist = true;
    program.DelMoreMuch = 30;
    program.DelMoreStep = 30;
    program.ExpValue = "2.71828182845904523536028747135266249775724709369995";
    // 122462.4718^9 = 6194798570319234891784688272425763806136987452.48764267009444294959375913679...
    EXPECT_EQ(Run(1, "Step", "122462.4718", "9"),
              "6194798570319234891784688272425763806136987452.487642670094442949593759136793");
    // e^18 = 65659969.137330511138786503259060033569216...
    EXPECT_EQ(Run(1, "Exp", "18"), "65659969.13733051113878650325906003357");
    // A power whose products stay within the cut is exact.
    EXPECT_EQ(Run(1, "Step", "1.5", "3"), "3.375");
    // A result shown in the exponent form is written out when it is an operand.
    EXPECT_EQ(Run(1, "Summ", "8.25E+3", "1"), "8251");
    EXPECT_EQ(Run(2, "Summ", "8.25E+3", "1"), "8251");
}

// Without an e of the settings, Exp and Ln take the engine's own, as the constant key does; an
// e set between 0 and 1 has its base-256 logarithm from the decimal engine.
TEST_F(DriverTest, ExpAndLnWithoutTheSettingTakeTheEnginesE) {
    program.ExpValue.clear();
    panel->func()->ExpValue("2.71828182845905");
    for (std::int32_t mode : {1, 2}) {
        EXPECT_EQ(Run(mode, "Exp", "2"), "7.3890560989307") << mode;
        EXPECT_EQ(Run(mode, "Ln", "2.71828182845905"), "1") << mode;
    }
    program.ExpValue = "0.5";
    program.LogCount = 5;
    EXPECT_EQ(Run(2, "Ln", "0.25"), "2");
}

// The flags of the operation in progress, seen from the engine's progress events.
TEST_F(DriverTest, StepRaisesTheFlagOfItsExponentAndDropsItAfterwards) {
    struct Seen {
        bool step = false, stepDec = false;
    } seen;
    numcore::NumCore& e = *panel->func();
    e.ConnectProgressChange([&](float) {
        seen.step |= e.iStep;
        seen.stepDec |= e.iStepDec;
    });
    Run(1, "Step", "3", "300");
    EXPECT_TRUE(seen.step);
    EXPECT_FALSE(seen.stepDec);
    seen = {};
    Run(1, "Step", "2", "0.5");
    EXPECT_FALSE(seen.step);
    EXPECT_TRUE(seen.stepDec);
    EXPECT_FALSE(e.iStep);
    EXPECT_FALSE(e.iStepDec);
    EXPECT_EQ(e.iStepFS, "");
}

TEST_F(DriverTest, BaseTwoFiftySixFlagsAreDownAfterTheCall) {
    EXPECT_EQ(Run(2, "Multi", "3", "4"), "12");
    EXPECT_FALSE(panel->BinEngine()->iMuch());
    EXPECT_FALSE(panel->BinEngine()->iSumm());
    EXPECT_FALSE(panel->func()->iMuch);
    // The engine made by the first run is kept.
    numcore::NumCoreBin* first = panel->BinEngine();
    Run(2, "Summ", "1", "1");
    EXPECT_EQ(panel->BinEngine(), first);
}

TEST_F(DriverTest, ArrangementsMayRewriteTheirOperands) {
    // "," in the second operand is the engine's to normalise, in the panel's own field.
    Run(0, "CountRazmMorn", "5", "2,0");
    EXPECT_EQ(panel->SecondNum(), "2.0");
}

// In radians an angle this near a right angle (1.5707963267948966 is 1.9E-17 below it, its double
// 6.1E-17 above) has its tangent from the typed digits, its quarter turn taken off exactly:
// 51998506188720270.66 (mpmath), every digit of which the decimal computation keeps.
// RULED: the angle's double lay on the other side of the pole and left no digit; the typed angle
// has its value. An angle of more whole digits than are reduced has none, and the key tells so.
TEST_F(DriverTest, ATangentWithNoKnownDigitIsRefusedWithAMessage) {
    program.DegreezType = numcore::fvRadians;
    panel = std::make_unique<GroupPanel>(g);
    for (std::int32_t mode = 1; mode < 3; ++mode) {
        host.messages.clear();
        EXPECT_EQ(Run(mode, "Tangens", "1.5707963267948966"), "51998506188720271") << mode;
        EXPECT_EQ(Run(mode, "Tangens", "1E40"), "0.693069922058096") << mode;
        EXPECT_EQ(Run(mode, "Tangens", "1E5000"), "") << mode;
        EXPECT_EQ(panel->LastRunStatus(), GroupPanel::RunStatus::Failed) << mode;
        EXPECT_EQ(host.messages.size(), 1u) << mode;
        EXPECT_EQ(Run(mode, "Tangens", "1"), "1.5574077246549") << mode;
        EXPECT_EQ(panel->LastRunStatus(), GroupPanel::RunStatus::Ok) << mode;
    }
}

}  // namespace
}  // namespace tallixp_test
