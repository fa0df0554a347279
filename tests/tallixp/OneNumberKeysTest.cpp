// Keys of one number (n!, ln, eˣ, x², √, 1/x, sin) in chains of function keys, on the real
// calculation driver in every number mode, judged against mpmath values.
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "support/RightDigits.h"

namespace tallixp_test {
namespace {

class OneNumberKeysTest : public DriverTest, public ::testing::WithParamInterface<std::int32_t> {
protected:
    OneNumberKeysTest() {
        g.TypeNum = GetParam();
        // The shipped settings: 30 digits of every cut, 50 of the constants.
        program.DevCount = program.RadCount = program.LogCount = 30;
        program.ExpValue = "2.71828182845904523536028747135266249775724709369995";
        program.PiValue = "3.14159265358979323846264338327950288419716939937510";
        Press("Text.Clear");
    }
    // Every message the run showed: the driver's own and the engines'.
    std::vector<std::string> Told() const {
        std::vector<std::string> out;
        for (const auto& m : host.messages) out.push_back(m.text);
        for (const auto& m : engineMessages.Messages()) out.push_back(m.text);
        return out;
    }
    void Forget() {
        host.messages.clear();
        engineMessages.Clear();
    }
    numcore::NumCore judge;
};

TEST_P(OneNumberKeysTest, NoPressedFunctionIsDropped) {
    const char* const fact = "Factorial(X)";
    const char* const ln = "Ln(X)";
    const char* const sqrt = "Radical(X,2)";
    const char* const square = "Step(X,2)";
    const char* const recip = "Devide(1,X)";
    const char* const pct = "MultiProcent(Num,Proc)";
    const struct {
        std::vector<std::string> keys;
        const char* truth;  // by mpmath
        bool bin256;        // the base-256 mode has the keys (it has no factorial)
        bool doubles = false;  // calculated in doubles in every mode (the circular functions)
    } cases[] = {
        {{"100", fact, "/", "98", fact, "="}, "9900", false},
        {{"2", "+", "3", fact, "="}, "8", false},
        {{"10", fact, ln, "="}, "15.1044125730755152952257093292510703718822507442919364721889033433830639867993783893892958900005086040808862646776792156", false},
        {{"2", ln, "+", "3", ln, "="}, "1.79175946922805500081247735838070227272299069218300470585537434313088791518830368247947908181015077632997151008652855148", true},
        {{"5", square, "+", "12", square, "=", sqrt, "="}, "13", true},
        {{"1", "Exp(X)", "*", "2", "="}, "5.43656365691809047072057494270532499551449418739991914993393525544815326070709518914276435705033285485493278386400611984", true},
        {{"4", recip, "+", "8", recip, "="}, "0.375", true},
        {{"7", "-", "2", sqrt, "="}, "5.58578643762690495119831127579030192143032812462305192682332026200926752153789296114961246567235842726498615376908770298", true},
        // RULED: a key of one number acts at once on the number it is pressed on (sin 30 is
        // 0.5 at once); a number typed after it is a new number: 45 + 1 = gives 46.
        {{"30", "Sinus(X)", "45", "+", "1", "="}, "46", true, true},
        {{"30", "Sinus(X)", "+", "1", "="}, "1.5", true, true},
        // RULED: percent with a sum or difference waiting is that percent of the first number,
        // with a product or quotient a hundredth; the operation waits (python3 fractions:
        // 50 + 50*10/100 = 55, 200 * 5/100 = 10, 200 / (5/100) = 4000).
        {{"50", "+", "10", pct}, "5", true},
        {{"50", "+", "10", pct, "="}, "55", true},
        {{"50", "-", "10", pct, "="}, "45", true},
        {{"200", "*", "5", pct, "="}, "10", true},
        {{"200", "/", "5", pct, "="}, "4000", true},
        {{"80", "+", "25", pct, "+", "1", "="}, "101", true},
    };
    // Doubles keep 14 digits right, the exact modes all but the last few of their 30 places.
    const long long least = GetParam() == numcore::Normal ? 13 : 25;
    for (const auto& c : cases) {
        if (GetParam() == numcore::Extrem256 && !c.bin256) continue;
        std::string keys;
        for (const auto& k : c.keys) keys += k + " ";
        SCOPED_TRACE(keys);
        Press("Text.Clear");
        Forget();
        Keys(c.keys);
        EXPECT_EQ(Told(), std::vector<std::string>{});
        EXPECT_TRUE(righttest::RightDigits(judge, g.DisplayText, c.truth, c.doubles ? 13 : least))
            << g.DisplayText << " vs " << c.truth;
    }
}

TEST_P(OneNumberKeysTest, TheSecondNumberShowsItsFunctionAndKeepsItsFormula) {
    program.CalcFormulaRepeat = true;
    Keys({"7", "-", "2", "Radical(X,2)"});
    // √2 is shown and the difference still waits for it.
    EXPECT_TRUE(righttest::RightDigits(judge, g.DisplayText, "1.41421356237309504880168872420969807856967187537694807317667973799073247846210703885038753432764157273501384623091229702",
                                       GetParam() == numcore::Normal ? 13 : 25))
        << g.DisplayText;
    EXPECT_EQ(panel->FunctionName(), "Minus");
    EXPECT_EQ(panel->FirstNum(), "7");
    Keys({"="});
    EXPECT_EQ(panel->FormulaText(), "7-rad(2,2)");
    // A digit typed after it starts a new number.
    Keys({"C", "7", "-", "2", "Radical(X,2)", "3", "="});
    EXPECT_EQ(g.DisplayText, "4");
}

TEST_P(OneNumberKeysTest, AFailedFunctionOfTheSecondNumberKeepsItAndThePendingOne) {
    // ln 0 is refused with its message; the difference still waits, on the 0 typed.
    Keys({"7", "-", "0", "Ln(X)"});
    EXPECT_FALSE(Told().empty());
    EXPECT_EQ(g.DisplayText, "0");
    EXPECT_EQ(panel->FunctionName(), "Minus");
    Forget();
    Keys({"1", "="});
    EXPECT_EQ(g.DisplayText, "6");
}

INSTANTIATE_TEST_SUITE_P(AllModes, OneNumberKeysTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace tallixp_test
