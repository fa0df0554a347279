// The formula line's outcome, the same in both windows: a number for the display, or a message
// that names the function or the item, with the display left as it was.
#include <gtest/gtest.h>

#include "TallixpTestSupport.h"
#include "numcore/eval/EquationCalc.h"
#include "support/RightDigits.h"
#include "tallixp/app/PageMath.h"

using namespace tallixp;
using namespace tallixp::testing;

namespace {

class FormulaLineTest : public TallixpTest {
protected:
    FormulaOutcome Run(const std::string& formula, int mode = numcore::Normal) {
        g().TypeNum = mode;
        g().DevCount = 30;
        numcore::EquationCalc calc(store_);
        // pi and e as the program keeps them: 50 digits and more.
        const std::string pi = "3.14159265358979323846264338327950288419716939937510";
        calc.PiValue(pi);
        calc.Engine().PiValue(pi);
        const std::string e = "2.71828182845904523536028747135266249775724709369995";
        calc.ExpValue(e);
        calc.Engine().ExpValue(e);
        return EvaluateFormula(calc, g(), formula);
    }
};

}  // namespace

TEST_F(FormulaLineTest, ErrorsNameTheFunctionOrTheItemAndLeaveTheDisplay) {
    struct Case {
        const char* formula;
        const char* named;
    } cases[] = {
        {"sqr(16)", "sqr"},
        {"abc", "abc"},
        // Refusals name their place, each box with its title.
        {"sin 30", "sin30"},
        {"2(3)", "2*(3)"},
        {"max(,2)", "max"},
        {"*2", "*"},
        {"2*PI", "PI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        for (int mode : {numcore::Normal, numcore::Extrem10}) {
            const FormulaOutcome out = Run(c.formula, mode);
            EXPECT_FALSE(out.Display);
            ASSERT_TRUE(out.Message);
            EXPECT_NE(out.Message->text.find(c.named), std::string::npos) << out.Message->text;
            EXPECT_FALSE(out.Message->title.empty());
            EXPECT_NE(out.Message->text.substr(0, 1), "\r") << out.Message->text;
        }
    }
}

TEST_F(FormulaLineTest, TheOrdinaryModeShowsConstantsAsDoubles) {
    const FormulaOutcome pi = Run("pi");
    EXPECT_EQ(pi.Display, "3.14159265358979") << (pi.Message ? pi.Message->text : pi.Error);
    EXPECT_EQ(Run("pi*2").Display, "6.28318530717959");
    // The exact modes keep the constant's own digits.
    const FormulaOutcome exact = Run("pi", numcore::Extrem10);
    ASSERT_TRUE(exact.Display);
    EXPECT_GT(exact.Display->size(), 40u);
    EXPECT_FALSE(Run("7*6+1").Message);
    EXPECT_EQ(Run("7*6+1").Display, "43");
}

TEST_F(FormulaLineTest, PiIsTheOneOfTheOptions) {
    // pi kept to 14 decimals in the options: the formula line computes with those digits, as the
    // keys do, whatever its evaluator's engine read when it was made.
    g().PiValue = "3.14159265358979";
    for (int mode : {numcore::Extrem10, numcore::Extrem256}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Run("pi", mode).Display, "3.14159265358979");
        EXPECT_EQ(Run("pi*1000", mode).Display, "3141.59265358979");  // exactly the product
    }
    EXPECT_EQ(Run("pi").Display, "3.14159265358979");
}

TEST_F(FormulaLineTest, EIsTheOneOfTheOptions) {
    // e kept to 14 decimals in the options, rounded up: "e" is those digits, as on the keys, and
    // the hyperbolic functions still take it for e itself and keep the places of their settings.
    g().ExpValue = "2.71828182845905";
    g().RadCount = 30;
    g().LogCount = 30;
    numcore::NumCore judge;
    // sinh(1.5) by mpmath
    const std::string sinh15 = "2.12927945509481749683438749467763164883178911950429386401441";
    for (int mode : {numcore::Extrem10, numcore::Extrem256}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Run("e", mode).Display, "2.71828182845905");
        EXPECT_EQ(Run("e*1000", mode).Display, "2718.28182845905");  // exactly the product
        const std::string sh = Run("sh(1.5)", mode).Display.value_or("");
        EXPECT_TRUE(righttest::RightDigits(judge, sh, sinh15, 28)) << sh;
    }
    EXPECT_EQ(Run("e").Display, "2.71828182845905");
}

TEST_F(FormulaLineTest, LongProductsAreNotCut) {
    // The cut of long products is the keys' setting: the evaluator's engine keeps every digit of
    // a product (bc: 0.1234567890123456789 * 0.9876543210987654321).
    g().DelMoreExist = true;
    g().DelMoreMuch = 30;
    g().DelMoreStep = 30;
    EXPECT_EQ(Run("0.1234567890123456789*0.9876543210987654321", numcore::Extrem10).Display,
              "0.12193263113702179522374638011112635269");
}

TEST_F(FormulaLineTest, RoundingShowsNoBarePointNorARowOfZeros) {
    for (const auto& [formula, shown] : {std::pair{"circle(5,2)", "5"}, {"circle(-5,2)", "-5"}, {"circle(2*3,1)", "6"},
                                         {"circle(12,-3)", "0"}, {"circle(2.456,1)", "2.5"}, {"circle(1.9996,3)", "2.000"}}) {
        for (int mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
            SCOPED_TRACE(std::string(formula) + " in mode " + std::to_string(mode));
            EXPECT_EQ(Run(formula, mode).Display, shown);
        }
    }
}

TEST_F(FormulaLineTest, ArgumentsOutsideAFunctionsDomainAreToldInWords) {
    // As the even root of a negative number is: the formula, then the reason in the table's words.
    const FormulaOutcome root = Run("rad(-4,2)");
    ASSERT_TRUE(root.Message);
    for (const char* formula : {"ln(0)", "log(-1,10)", "factorial(-1)"}) {
        for (int mode : {numcore::Normal, numcore::Extrem10}) {
            SCOPED_TRACE(std::string(formula) + " in mode " + std::to_string(mode));
            const FormulaOutcome out = Run(formula, mode);
            EXPECT_FALSE(out.Display);
            ASSERT_TRUE(out.Message);
            EXPECT_NE(out.Message->text.find(formula), std::string::npos) << out.Message->text;
            EXPECT_EQ(out.Message->text.find(" in "), std::string::npos) << out.Message->text;  // no in-band words
            const std::string reason = root.Message->text.substr(root.Message->text.find("rad(-4,2)") + 9);
            EXPECT_NE(out.Message->text.find(reason), std::string::npos) << out.Message->text;
        }
    }
}

// The option "calculate the trigonometric functions exactly" reaches the ordinary mode's formula
// line as it reaches its keys: the series of as many terms as set, summed in doubles. Two terms
// give x - x^3/6 and 1 - x^2/2 of x = pi/180 (0.0174524064237876 and 0.999847691290107, where
// sin 1 degree is 0.0174524064372835 and cos 0.999847695156391); a quarter turn stays exact.
TEST_F(FormulaLineTest, TheSeriesOptionReachesTheFormulaLine) {
    g().DegreezType = numcore::fvDegreez;
    g().UsingTrigonometryExact = true;
    g().TrigonometryExact = 2;
    for (const auto& [mode, formula, shown] :
         {std::tuple{numcore::Normal, "sin(1)", "0.0174524064237876"}, {numcore::Normal, "cos(1)", "0.999847691290107"},
          {numcore::Normal, "cos(90)", "0"}}) {
        SCOPED_TRACE(std::string(formula) + " in mode " + std::to_string(mode));
        const FormulaOutcome out = Run(formula, mode);
        ASSERT_TRUE(out.Display) << (out.Message ? out.Message->text : out.Error);
        EXPECT_EQ(*out.Display, shown);
    }
}

// The same in the exact modes, with the digits the quotients' places ask for, whatever the places
// of the roots and logarithms (0 here): 20 terms give sin 1 degree to all 30 places, rounded, as
// the keys do (mpmath: 0.01745240643728351281941897851632..., cos 0.99984769515639123915701155881391...).
TEST_F(FormulaLineTest, TheSeriesOptionReachesTheExactModesFormulaLine) {
    g().DegreezType = numcore::fvDegreez;
    g().UsingTrigonometryExact = true;
    g().TrigonometryExact = 20;
    for (const auto& [mode, formula, shown] :
         {std::tuple{numcore::Extrem10, "sin(1)", "0.017452406437283512819418978516"},
          {numcore::Extrem10, "cos(1)", "0.999847695156391239157011558814"},
          {numcore::Extrem256, "sin(1)", "0.017452406437283512819418978516"}, {numcore::Extrem10, "cos(90)", "0"}}) {
        SCOPED_TRACE(std::string(formula) + " in mode " + std::to_string(mode));
        const FormulaOutcome out = Run(formula, mode);
        ASSERT_TRUE(out.Display) << (out.Message ? out.Message->text : out.Error);
        EXPECT_EQ(*out.Display, shown);
    }
}

TEST_F(FormulaLineTest, NoValueIsShownWhereItsBoundLeavesNoDigitOfIt) {
    // In radians the angles below lie within their bounds of a pole (pi is known to its last
    // digit), or have more whole digits than are reduced, and the divisors lie within their
    // bounds of zero: any size is within reach, and a cut to the bound showed 0.
    g().DegreezType = numcore::fvRadians;
    const FormulaOutcome byZero = Run("1/0", numcore::Extrem10);
    ASSERT_TRUE(byZero.Message);
    const std::string zeroReason = byZero.Message->text.substr(byZero.Message->text.find("1/0") + 3);
    struct Case {
        const char* formula;
        bool divides;
    } cases[] = {
        {"tg(pi/2)", false},    {"tg(-pi/2)", false},    {"sec(pi/2)", false},
        {"ctg(pi)", false},     {"sin(1E5000)", false},    {"1/cos(pi/2)", true},
        {"1/cos(pi/2)+5", true}, {"cos(pi/2)^-1", true},
    };
    for (int mode : {numcore::Extrem10, numcore::Extrem256}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.formula) + " in mode " + std::to_string(mode));
            const FormulaOutcome out = Run(c.formula, mode);
            EXPECT_FALSE(out.Display) << *out.Display;
            ASSERT_TRUE(out.Message);
            if (c.divides) EXPECT_NE(out.Message->text.find(zeroReason), std::string::npos) << out.Message->text;
        }
        // Near the zeros and poles, and away from them, the values stand.
        // RULED: a typed angle is taken as typed, its quarter turn off exactly: the cosine of
        // 1.5707963267948966 is 1.9E-17, not its double's 6.1E-17 within the bound of zero; its
        // 15 digits leave the reciprocal 13.
        for (const auto& [formula, shown] : {std::pair{"cos(pi/2)", "0"}, {"tg(pi/4)", "1"}, {"tg(1)", "1.5574077246549"},
                                             {"1/cos(1)", "1.85081571768092"}, {"1/cos(1.5707963267948966)", "5.199850618872E+16"}}) {
            SCOPED_TRACE(std::string(formula) + " in mode " + std::to_string(mode));
            const FormulaOutcome out = Run(formula, mode);
            ASSERT_TRUE(out.Display) << (out.Message ? out.Message->text : out.Error);
            EXPECT_EQ(*out.Display, shown);
        }
    }
}

// The ordinary mode shows only the digits its bound proves; where it proves fewer than 15 the
// formula is the exact engine's, rounded to 15 digits (mpmath for each row).
TEST_F(FormulaLineTest, TheOrdinaryModeShowsOnlyProvenDigits) {
    const auto tiny = [](std::size_t zeros, const char* digits) { return "0." + std::string(zeros, '0') + digits; };
    const std::pair<const char*, std::string> rows[] = {
        {"frac(-325.9)", "-0.9"},
        {"frac(614.315)", "0.315"},
        {"round(1.005,2)", "1.01"},  // halves away from zero, of the typed decimal
        {"round(0.285,2)", "0.29"},
        {"round(-2.5,0)", "-3"},
        {"1e16+1-1e16", "1"},
        {"3.1e17+25.60-3.1e17", "25.6"},
        {"3e15+72.4081-3e15", "72.4081"},
        {"111700668.76+19.34+88.501-111700668.76", "107.841"},
        {"geomn(11.43,2.26,29)", "93990189783.4409"},  // 93990189783.44093...
        {"exp(-745)", tiny(323, "282235073047194")},  // 2.8223507304719354...E-324
        {"exp(-800)", tiny(347, "366787458417769")},  // 3.6678745841776932...E-348
        {"1e-300*1e-300", tiny(599, "1")},
        {"2^60", "1.15292150460685E+18"},  // 1152921504606846976
        {"3^40", "1.21576654590569E+19"},  // 12157665459056928801
        {"factorial(170)", "7.257415615308E+306"},  // 7.25741561530799896739...E+306
        {"factorial(25)", "1.5511210043331E+25"},
        {"123456789012345", "123456789012345"},  // 15 whole digits stay plain
        {"1/3-0.333333333333333", tiny(15, "333333333333333")},
        {"0.1+0.2-0.3", "0"},
    };
    for (const auto& [formula, shown] : rows) {
        SCOPED_TRACE(formula);
        const FormulaOutcome out = Run(formula);
        ASSERT_TRUE(out.Display) << (out.Message ? out.Message->text : out.Error);
        EXPECT_EQ(*out.Display, shown);
    }
    // Beside a half of the 15th digit a circular function's digits are the exact engine's, from
    // its digits past the 15th (mpmath: -0.96232724705530551347..., -0.09670236405400934805...).
    g().DegreezType = numcore::fvRadians;
    for (const auto& [formula, shown] : {std::pair{"sin(444.26)", "-0.962327247055306"}, {"cos(228.65)/8", "-0.0967023640540093"}}) {
        SCOPED_TRACE(formula);
        const FormulaOutcome out = Run(formula);
        ASSERT_TRUE(out.Display) << (out.Message ? out.Message->text : out.Error);
        EXPECT_EQ(*out.Display, shown);
    }
    // Past the largest double the result is refused, with the message that names the exact modes.
    const FormulaOutcome past = Run("1e308*10");
    EXPECT_FALSE(past.Display);
    ASSERT_TRUE(past.Message);
    EXPECT_NE(past.Message->text.find("точные"), std::string::npos) << past.Message->text;
}

// The ordinary mode in radians: a pole within the bound of the angle's double is outside the
// domain, not past the doubles (that message would tell the user to take exact numbers, which
// refuse it too); a divisor within its bound of zero is a zero divisor, and a value within its
// bound of zero is 0.
TEST_F(FormulaLineTest, TheOrdinaryModeRefusesAPoleAsOutsideTheDomain) {
    g().DegreezType = numcore::fvRadians;
    const FormulaOutcome byZero = Run("1/0");
    ASSERT_TRUE(byZero.Message);
    const std::string zeroReason = byZero.Message->text.substr(byZero.Message->text.find("1/0") + 3);
    const std::string domain = "Аргумент вне области определения";
    struct Case {
        const char* formula;
        bool divides;
    } cases[] = {
        {"tg(pi/2)", false},     {"tg(-pi/2)", false},     {"sec(pi/2)", false},
        {"ctg(pi)", false},      {"sin(1E5000)", false},   {"1/cos(pi/2)", true},
        {"1/cos(pi/2)+5", true}, {"cos(pi/2)^-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const FormulaOutcome out = Run(c.formula);
        EXPECT_FALSE(out.Display) << *out.Display;
        ASSERT_TRUE(out.Message);
        const std::string& text = out.Message->text;
        EXPECT_EQ(text.find("точные"), std::string::npos) << text;  // not "use exact numbers"
        EXPECT_NE(text.find(c.divides ? zeroReason : domain), std::string::npos) << text;
    }
    // mpmath: 1/cos(1) = 1.85081571768092561791175324139...; a typed angle is its decimal, not
    // pi/2's double: RULED: 1/cos(1.5707963267948966) = 5.19985061887202706…E+16, which was refused
    // as a division by zero.
    for (const auto& [formula, shown] :
         {std::pair{"cos(pi/2)", "0"}, {"sin(pi)", "0"}, {"cos(pi)", "-1"}, {"tg(pi/4)", "1"},
          {"tg(1)", "1.5574077246549"}, {"1/cos(1)", "1.85081571768093"},
          {"1/cos(1.5707963267948966)", "5.19985061887203E+16"}}) {
        SCOPED_TRACE(formula);
        const FormulaOutcome out = Run(formula);
        ASSERT_TRUE(out.Display) << (out.Message ? out.Message->text : out.Error);
        EXPECT_EQ(*out.Display, shown);
    }
}

TEST_F(FormulaLineTest, AFormulaAfterAnOverflowIsCalculated) {
    // One evaluator for all formulas, as each window keeps one.
    g().TypeNum = numcore::Normal;
    numcore::EquationCalc calc(store_);
    const FormulaOutcome overflow = EvaluateFormula(calc, g(), "factorial(171)");
    EXPECT_FALSE(overflow.Display);
    EXPECT_TRUE(overflow.Message);
    for (const auto& [formula, shown] : {std::pair{"1+1", "2"}, {"factorial(5)", "120"}}) {
        const FormulaOutcome out = EvaluateFormula(calc, g(), formula);
        EXPECT_EQ(out.Display, shown) << formula << ": " << (out.Message ? out.Message->text : out.Error);
    }
}

TEST_F(FormulaLineTest, TextOutsideTheFormulaLanguageIsOneMessageThatNamesIt) {
    for (const auto& [formula, named] : {std::pair{"100!/98!", "!"}, {"2+3!", "!"}, {"2#3", "#"}, {"1..2", ".."}}) {
        for (int mode : {numcore::Normal, numcore::Extrem10}) {
            SCOPED_TRACE(std::string(formula) + " in mode " + std::to_string(mode));
            const FormulaOutcome out = Run(formula, mode);
            EXPECT_FALSE(out.Display);
            ASSERT_TRUE(out.Message);
            const std::string& text = out.Message->text;
            const bool quoted = text.find(std::string("\u00ab") + named + "\u00bb") != std::string::npos ||
                                text.find(std::string("\"") + named + "\"") != std::string::npos;
            EXPECT_TRUE(quoted) << text;
            EXPECT_EQ(text.find('\n'), std::string::npos) << text;  // one message, no second line
        }
    }
}
