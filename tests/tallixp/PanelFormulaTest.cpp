// The formula text of the panel's calculations: the four forms, chaining, the brackets a
// chain needs, and a formula the formula line reads back to the panel's own result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "numcore/eval/EquationCalc.h"
#include "panelkit/FunctionClasses.h"

namespace tallixp_test {
namespace {

// Presses key sequences on a panel, or sets its state directly, and compares the formula text it
// builds with the expected one. Where a case allows, the text is then handed to the formula line's
// own calculator, whose answer has to match the panel's result, so text and number cannot drift
// apart. A chain lives in two pieces of panel state, the formula text and the flag that a formula
// has been started, and several tests depend on what earlier presses left in them. The last test
// ties the panel's function names to the names the calculator knows.
class PanelFormula : public DriverTest {
protected:
    PanelFormula() {
        // With this setting off, calculations leave the formula text as it was, so the comparisons
        // below need it on.
        program.CalcFormulaRepeat = true;
        // The formula line's value of e, as the settings give it.
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "ExpValue",
                                        program.ExpValue);
    }

    // What the formula line computes from the formula text, in doubles.
    static std::string Evaluate(const std::string& formula) {
        // A fresh calculator for each text keeps one formula from affecting the next. The formulas
        // evaluated here have no free variable, so x = 0 merely fills the call.
        numcore::EquationCalc calc;
        calc.LoadEquation(formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    }
};

// Operators apply in the order pressed, not by precedence, and the brackets must preserve that.
// For 2-5=^2 the panel squares -3 and shows 9, while an unbracketed 2-5^2 would give -23. 2^3^2
// needs no brackets because powers group from the left: 8^2 = 64, not 2^9 = 512.
TEST_F(PanelFormula, OperatorsChainAndAWeakerChainIsBracketed) {
    const struct {
        std::vector<std::string> keys;
        const char* formula;
        const char* display;
    } cases[] = {
        {{"7", "+", "5", "="}, "7+5", "12"},
        {{"7", "+", "5", "=", "*", "2", "="}, "(7+5)*2", "24"},
        {{"7", "+", "5", "*", "2", "="}, "(7+5)*2", "24"},  // chained on the second press
        {{"2", "*", "3", "+", "4", "="}, "2*3+4", "10"},
        {{"7", "-", "5", "-", "2", "="}, "7-5-2", "0"},
        {{"8", "/", "2", "/", "2", "="}, "8/2/2", "2"},
        {{"1", "+", "2", "^", "2", "="}, "(1+2)^2", "9"},
        {{"2", "^", "3", "^", "2", "="}, "2^3^2", "64"},
        {{"2", "-", "5", "=", "^", "2", "="}, "(2-5)^2", "9"},
    };
    for (const auto& c : cases) {
        // The cases share one panel, so clearing first keeps a case from chaining onto the
        // previous result.
        Keys({"C"});
        Keys(c.keys);
        EXPECT_EQ(panel->FormulaText(), c.formula);
        EXPECT_EQ(g.DisplayText, c.display) << c.formula;
        // The formula line computes what the panel did.
        EXPECT_EQ(Evaluate(panel->FormulaText()), c.display) << c.formula;
    }
}

TEST_F(PanelFormula, OneArgumentListAndTwoArgumentForms) {
    Keys({"C", "30", "Sinus(X)", "="});
    EXPECT_EQ(panel->FormulaText(), "sin(30)");
    // No clear comes before this press, so the previous formula, not its numeric result, becomes
    // the argument.
    Keys({"Sinus(X)", "="});
    EXPECT_EQ(panel->FormulaText(), "sin(sin(30))");

    Keys({"C", "1", "Mid(List)", "2", "Mid(List)", "3", "="});
    EXPECT_EQ(panel->FormulaText(), "mid(1,2,3)");
    EXPECT_EQ(g.DisplayText, "2");
    // Chaining from a result gives three items, not two: the earlier formula standing for its
    // value 2, that 2 again as a plain number, and the new 4.
    Keys({"Mid(List)", "4", "="});
    EXPECT_EQ(panel->FormulaText(), "mid(mid(1,2,3),2,4)");
    EXPECT_EQ(g.DisplayText, "2.66666666666667");  // the mean of 2, 2 and 4

    Keys({"C", "8", "Logarifm(Num,Base)", "2", "="});
    EXPECT_EQ(panel->FormulaText(), "log(8,2)");
    // The number comes first and the base second: 2^3 = 8 gives 3, while swapped arguments would
    // give a third.
    EXPECT_EQ(Evaluate(panel->FormulaText()), "3");

    Keys({"C", "5", "Factorial(Num)", "="});
    EXPECT_EQ(panel->FormulaText(), "factorial(5)");
}

TEST_F(PanelFormula, LnAndExpTakeOneArgument) {
    Keys({"C", "5", "Ln(Num)", "="});
    EXPECT_EQ(panel->FormulaText(), "ln(5)");
    // Both sides are compared as text, so the two calculations must agree in every digit shown.
    EXPECT_EQ(Evaluate(panel->FormulaText()), g.DisplayText);
    Keys({"C", "2", "Exp(Num)", "="});
    EXPECT_EQ(panel->FormulaText(), "exp(2)");
    EXPECT_EQ(Evaluate(panel->FormulaText()), g.DisplayText);
}

// Clearing ends the chain but keeps the last text, which is why 7+5 is still there after a
// function that has no token.
TEST_F(PanelFormula, ANameWithoutTokenLeavesTheTextButStartsTheChain) {
    Keys({"C", "7", "+", "5", "="});
    Keys({"C", "255", "ToHex(Num)", "="});
    EXPECT_EQ(panel->FormulaText(), "7+5");
    EXPECT_TRUE(panel->FormulaStarted());
    // Without the setting nothing is written.
    program.CalcFormulaRepeat = false;
    Keys({"C", "1", "+", "1", "="});
    EXPECT_EQ(panel->FormulaText(), "7+5");
    EXPECT_FALSE(panel->FormulaStarted());
}

TEST_F(PanelFormula, ScriptAndLibraryRunsLeaveTheFormula) {
    Keys({"C", "7", "+", "5", "="});
    // A non-zero button type selects the included function instead of a panel function. The state
    // is set by hand and the calculation called directly, with no key press.
    panel->CurrentButtonType(1);
    panel->IncludeFunction("NotListed");
    panel->Calculate();
    EXPECT_EQ(panel->FormulaText(), "7+5");
    EXPECT_TRUE(panel->FormulaStarted());
}

// Only operators outside brackets and outside numbers count. The plus in 1E+16 belongs to the
// number and the one in (7+5)*2 is already enclosed, but the +3 after min(1,2) is exposed and
// forces brackets before a multiplication. A leading minus matters for a power, not for a product.
// The second operand is appended as it stands, giving 7+5+-1.
TEST_F(PanelFormula, ChainedTextsAreBracketedOnlyWhereTheyBindWeaker) {
    const struct {
        const char* chained;
        const char* name;
        const char* second;
        const char* formula;
    } cases[] = {
        {"-3", "Step", "2", "(-3)^2"},
        {"-3", "Multi", "2", "-3*2"},
        {"1E+16", "Multi", "2", "1E+16*2"},
        {"1.5E-05", "Step", "2", "1.5E-05^2"},
        {"min(1,2)+3", "Multi", "2", "(min(1,2)+3)*2"},
        {"2*-5", "Multi", "3", "2*-5*3"},
        {"(7+5)*2", "Minus", "1", "(7+5)*2-1"},
        {"7+5", "Summ", "-1", "7+5+-1"},
        {"7-5", "Devide", "2", "(7-5)/2"},
        {"7*5", "Step", "2", "(7*5)^2"},
        {"sin(30)", "Step", "2", "sin(30)^2"},
    };
    for (const auto& c : cases) {
        panel->FormulaText(c.chained);
        // The started flag makes the seeded text count as the left operand, so it has to be set
        // before the build.
        panel->FormulaStarted(true);
        panel->SecondNum(c.second);
        panel->BuildFormulaText(c.name);
        EXPECT_EQ(panel->FormulaText(), c.formula) << c.chained << " " << c.name;
    }
}

TEST_F(PanelFormula, EveryFunctionTokenIsANameOfTheFormulaLine) {
    const auto& names = numcore::BuiltinFunctionNames();
    const char* panelNames[] = {
        "Mod", "CountCombin", "GeometricProgrecySum", "GeometricProgrecyRZ", "Mid", "ArifmeticProgrecyNum",
        "Perest", "Circle", "Radical", "Exp", "GeometricProgrecyNum", "GMid", "Logarifm", "ArifmeticProgrecySum",
        "CalcNOC", "Ln", "Multinom", "CalcNOD", "Min", "Max", "Factorial", "GiperStep", "DblFactorial",
        "ArifmeticProgrecyRZ", "Sinus", "Cosinus", "Tangens", "Cotangens", "Secant", "Cosecant", "ArcSinus",
        "ArcCosinus", "ArcTangens", "ArcCotangens", "ArcSecant", "ArcCosecant", "HSinus", "HCosinus",
        "HTangens", "HCotangens", "HSecant", "HCosecant", "HArcSinus", "HArcCosinus", "HArcTangens",
        "HArcCotangens", "HArcSecant", "HArcCosecant", "SummCube", "SeriesSumm", "HyperGeoDest", "MiddleHarm",
        "SquareLength", "SummQuadro", "ThirdLength", "SummAll", "MuchAll", "DisperceInput", "DisperceGeneral",
        "StandartOut", "StandartOutGeneral", "Fiser", "AFiser", "Median", "PowMid", "IntegralRasp",
        "CentrePowMid", "NMerLength", "PerestMuch", "NInput", "NRaspComb", "AsimetryRasp", "MiddleOutToMid",
        "SummQuadroMiddle", "Puasson", "CountRazmMorn", "CountRazmMornAlso", "OpredilDouble", "OpredilThird",
        "OpredilForeth", "ExcessDatas", "YearAmortMatr", "DohodCenn", "MultiProcent", "InProcent", "DohodKazn",
        "ProcFullInvPpr", "NomonProcStav", "CleanInVolumeTeach", "SummInCenn", "NormSkid", "CennaNomKazn",
        "CnNarForce", "CennaNomSkidk", "FactYearProc", "PVerotn"};
    for (const char* n : panelNames) {
        const std::string token = GroupPanel::FormulaSymbol(n);
        // A token absent from the calculator's names would give a formula text that the formula
        // line could not read back.
        EXPECT_NE(std::find(names.begin(), names.end(), token), names.end()) << n << " -> " << token;
    }
    // Exact spellings are pinned too, since the membership check above would still pass if two
    // functions had their tokens swapped.
    EXPECT_EQ(GroupPanel::FormulaSymbol("HArcSecant"), "acsh");
    EXPECT_EQ(GroupPanel::FormulaSymbol("StandartOutGeneral"), "standoutgen");
    EXPECT_EQ(GroupPanel::FormulaSymbol("Summ"), "+");
    // An empty token means the function has no formula form, the case that leaves the text
    // untouched.
    EXPECT_EQ(GroupPanel::FormulaSymbol("ToHex"), "");
    // The lookup is case-sensitive: Summ gives a plus, summ gives nothing.
    EXPECT_EQ(GroupPanel::FormulaSymbol("summ"), "");
}

}  // namespace
}  // namespace tallixp_test
