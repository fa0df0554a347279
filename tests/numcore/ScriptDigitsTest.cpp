// The digits of a script function's expressions: the calculator's settings as the components
// read them (the user's, else the machine's), and the settings of the formula that calls it.
// Expected values: python3 fractions and decimal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EvalSupport.h"
#include "ScriptTestSupport.h"
#include "commonkit/registry/Registries.h"
#include "numcore/script/ScriptCollectionsEngine.h"
#include "numcore/eval/ScriptList.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/Conversions.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;
using commonkit::HKEY_CURRENT_USER;
using commonkit::HKEY_LOCAL_MACHINE;

constexpr const char* kScript =
    "/init\n\\init\n"
    "/function Third (a:numeric) :numeric\n/var\n\\var\nreturn $a/3\n\\function\n"
    "/function Mean3 (a:numeric,b:numeric,c:numeric) :numeric\n/var\n\\var\nreturn ($a+$b+$c)/3\n\\function\n"
    "/function HarmSum (n:integer) :extnumber\n/var\ni:integer\ns:extnumber\n\\var\n$s=0\n"
    "/for ($i=1;$i=$n;1)\n$s=$s+1/$i\n\\for $i\nreturn $s\n\\function\n"
    "/function HarmSumNumeric (n:integer) :numeric\n/var\ni:integer\ns:numeric\n\\var\n$s=0\n"
    "/for ($i=1;$i=$n;1)\n$s=$s+1/$i\n\\for $i\nreturn $s\n\\function\n"
    "/function Root (s:numeric) :numeric\n/var\n\\var\nreturn rad($s,2)\n\\function\n"
    "/function SumInvSq (n:integer) :numeric\n/var\ni:integer\ns:numeric\n\\var\n$s=0\n"
    "/for ($i=1;$i=$n;1)\n$s=$s+1/($i*$i)\n\\for $i\nreturn $s\n\\function\n"
    "/function Newton (n:integer) :numeric\n/var\ni:integer\nx:numeric\n\\var\n$x=1\n"
    "/for ($i=1;$i=$n;1)\n$x=$x-($x*$x-2)/(2*$x)\n\\for $i\nreturn $x\n\\function\n"
    "/function SumThird (n:integer) :extnumber\n/var\ni:integer\ns:extnumber\n\\var\n$s=0\n"
    "/for ($i=1;$i=$n;1)\n$s=$s+1/3\n\\for $i\nreturn $s\n\\function\n"
    "/function HalveDouble (n:integer) :numeric\n/var\ni:integer\nx:numeric\n\\var\n$x=0.1\n"
    "/for ($i=1;$i=$n;1)\n$x=$x/2\n\\for $i\n/for ($i=1;$i=$n;1)\n$x=$x*2\n\\for $i\nreturn $x\n\\function\n"
    "/function ShownThird (a:numeric) :string\n/var\nx:numeric\ny:extnumber\n\\var\n$x=$a/3\n$y=$x\n"
    "return concat(\"x=\",$x,\" y=\",$y)\n\\function\n"
    "/function RFact (n:integer) :integer\n/var\nr:integer\n\\var\n$r=1\n/if ($n>1) then\n$r=$n*RFact($n-1)\n"
    "\\if\nreturn $r\n\\function\n"
    "/function EvenSum (n:numeric) :numeric\n/var\nr:numeric\n\\var\n$r=0\nif ($n>0) then $r=$n+OddSum($n-1)\n"
    "return $r\n\\function\n"
    "/function OddSum (n:numeric) :numeric\n/var\nr:numeric\n\\var\n$r=0\nif ($n>0) then $r=$n+EvenSum($n-1)\n"
    "return $r\n\\function\n"
    "/function Tenths (n:integer) :numeric\n/var\ni:integer\ns:numeric\n\\var\n$s=0\n"
    "/for ($i=1;$i=$n;1)\n$s=$s+0.1\n\\for $i\nreturn $s\n\\function\n"
    "/function Quadruple (n:integer) :extnumber\n/var\ni:integer\nx:extnumber\n\\var\n$x=1/3\n"
    "/for ($i=1;$i=$n;1)\n$x=$x*4-1\n\\for $i\nreturn $x\n\\function\n"
    "/function QuadrupleNumeric (n:integer) :numeric\n/var\ni:integer\nx:numeric\n\\var\n$x=1/3\n"
    "/for ($i=1;$i=$n;1)\n$x=$x*4-1\n\\for $i\nreturn $x\n\\function\n";

class ScriptDigits : public evaltest::EvalFixture {
protected:
    ScriptDigits() {
        fs::create_directories(dir_ / "scripts");
        EXPECT_TRUE(platform::WriteFileAtomic(dir_ / "scripts" / "digits.tds", kScript));
        reg_.SaveSettingString(HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Scripts", "", (dir_ / "scripts").string());
        const std::string key = numcore::ScriptList::KeyFromSettings(*store_);
        EXPECT_TRUE(numcore::ScriptList::Save(dir_ / "digits.lbf",
                                              {{"digits.tds", "Third"}, {"digits.tds", "Mean3"}, {"digits.tds", "HarmSum"},
                                               {"digits.tds", "HarmSumNumeric"}, {"digits.tds", "Root"},
                                               {"digits.tds", "SumInvSq"}, {"digits.tds", "Newton"},
                                               {"digits.tds", "SumThird"}, {"digits.tds", "HalveDouble"},
                                               {"digits.tds", "ShownThird"}, {"digits.tds", "RFact"},
                                               {"digits.tds", "EvenSum"}, {"digits.tds", "Tenths"},
                                               {"digits.tds", "Quadruple"}, {"digits.tds", "QuadrupleNumeric"}},
                                              key));
        list_ = std::make_shared<numcore::ScriptList>(dir_ / "digits.lbf", key);
    }
    void Pro(std::uint32_t root, const char* name, const char* value) {
        reg_.SaveSettingString(root, "Software\\Tallix\\Pro", name, value);
    }
    // A run of the engine alone, through the formulas' adapter.
    std::string Run(numcore::fnNumberType mode, const std::string& call) {
        auto engine = std::make_shared<numcore::ScriptCollections>(store_);
        numcore::ScriptCollectionsEngine adapter(engine);
        adapter.NumberType(mode);
        adapter.LoadScript("digits.tds");
        const std::size_t open = call.find('(');
        std::string r = adapter.Call(call.substr(0, open), {call.substr(open + 1, call.size() - open - 2)});
        EXPECT_FALSE(adapter.ErrorExist()) << call;
        return r;
    }
    // The formula line: an evaluator with its own digits calls the function.
    std::string Formula(numcore::fnNumberType mode, std::int32_t places, const std::string& formula) {
        auto calc = MakeCalc(mode);
        calc->DevExact(places);
        calc->RadExact(places);
        calc->Scripts(list_);
        calc->LoadEquation(formula);
        std::string var = "x", value = "0";
        std::string r = calc->CalcEquationEx(var, value);
        EXPECT_EQ(calc->ErrorsMessage(), "") << formula;
        return r;
    }

    commonkit::Registries reg_{store_};
    std::shared_ptr<numcore::ScriptList> list_;
};

// RULED: the engine's evaluator takes the calculator's digits; with none (0 places) 1/3 was 0 in
// the exact modes.
TEST_F(ScriptDigits, TheEnginesExpressionsTakeTheMachinesDigitsWhenTheUserHasNone) {
    Pro(HKEY_LOCAL_MACHINE, "DevCount", "30");
    Pro(HKEY_LOCAL_MACHINE, "RadCount", "30");
    for (auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        EXPECT_EQ(Run(mode, "Third(1)"), "0." + std::string(30, '3')) << mode;
        EXPECT_EQ(Run(mode, "Mean3(1)").substr(0, 2), "0.") << mode;
    }
    // The user's value wins over the machine's.
    Pro(HKEY_CURRENT_USER, "DevCount", "5");
    EXPECT_EQ(Run(numcore::Extrem10, "Third(2)"), "0.66666");
    // The ordinary mode computes in doubles. RULED: a formula's call gets the unrounded value the
    // return line computed, not its 15 digits shown, and rounds once at its own end: Third(1)*3
    // was 0.999999999999999.
    EXPECT_EQ(Run(numcore::Normal, "Third(1)"), "0.33333333333333333334");
    EXPECT_EQ(Formula(numcore::Normal, 0, "Third(1)"), "0.333333333333333");
    EXPECT_EQ(Formula(numcore::Normal, 0, "Third(1)*3"), "1");
    EXPECT_EQ(Formula(numcore::Normal, 0, "Mean3(1,2,2)*3"), "5");
}

TEST_F(ScriptDigits, AValuesBoundGoesThroughTheVariablesAndBackToTheFormula) {
    // How far a value may lie from the value meant comes in with an argument, stays with each
    // variable the lines store it in, and goes back with the result: only right digits show.
    struct Case {
        const char* formula;
        const char* shown;
    } cases[] = {
        // 1/7 as a numeric is its double (0.14285714285714285); 1/21 = 0.04761904761904761904...
        // RULED: the double's own digits, no longer its 15-digit text's 0.0476190476190477.
        {"Third(1/7)", "0.0476190476190476"},
        {"Mean3(1/3,1/7,2/9)", "0.232804232804233"},  // 44/189 = 0.23280423280423280423...
        {"Third(3)", "1"},
        // twelve cut quotients summed in an extnumber: 3.10321067821067821067821067821067...
        // RULED: the sum keeps the digits its twelve cuts leave (29 places, no longer 28).
        {"HarmSum(12)", "3.10321067821067821067821067821"},
        {"HarmSum(7)*7", "18.15"},
    };
    for (auto mode : {numcore::Extrem10, numcore::Extrem256})
        for (const auto& c : cases) EXPECT_EQ(Formula(mode, 30, c.formula), c.shown) << c.formula << " " << mode;
    // The engine's own run cuts its lines as well.
    Pro(HKEY_CURRENT_USER, "DevCount", "30");
    EXPECT_EQ(Run(numcore::Extrem10, "HarmSum(12)"), "3.10321067821067821067821067821");
}

TEST_F(ScriptDigits, AFunctionCalledFromAFormulaComputesWithTheFormulasDigits) {
    // The settings say 3 places; the formula line's 20 hold.
    Pro(HKEY_CURRENT_USER, "DevCount", "3");
    Pro(HKEY_CURRENT_USER, "RadCount", "3");
    for (auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        EXPECT_EQ(Formula(mode, 20, "Third(1)"), "0." + std::string(20, '3')) << mode;
        EXPECT_EQ(Formula(mode, 20, "Mean3(1,2,4)"), "2." + std::string(20, '3')) << mode;
        // python3: Decimal(2).sqrt() = 1.41421356237309504880168...: every digit right.
        EXPECT_EQ(Formula(mode, 20, "Root(2)"), "1.414213562373095048801") << mode;
        // python3: sum(Fraction(1, i) for i in range(1, 11)) = 7381/2520 = 2.928968253968253968...
        EXPECT_TRUE(Formula(mode, 20, "HarmSum(10)").starts_with("2.9289682539682539")) << mode;
        // A numeric variable holds a double, rounded again on each pass; its ten roundings stay
        // below half a unit of the 15th digit. RULED: no longer 2.9289682539683, the 15-digit
        // text's roundings.
        EXPECT_EQ(Formula(mode, 20, "HarmSumNumeric(10)"), "2.92896825396825") << mode;
    }
}

// A loop's value keeps the digits its passes' roundings leave: each pass adds its own rounding
// to the bound, and a Newton step, which takes back what an error of x puts in, keeps x's.
TEST_F(ScriptDigits, LoopsKeepTheDigitsTheirRoundingsLeave) {
    // mpmath: sum(1/i^2, i=1..100) = 1.63498390018489286507716949818..., sum(1/i) = 5.18737751763962026080...
    const struct {
        const char* formula;
        const char* truth;
        std::size_t least;  // significant digits at the least
    } cases[] = {
        {"SumInvSq(100)", "1.6349839001848928650771694981803", 13},  // a hundred doubles
        {"HarmSum(100)", "5.1873775176396202608051176756583", 29},   // a hundred 30-place quotients
        {"Newton(100)", "1.4142135623730950488016887242097", 15},    // a hundred Newton steps
    };
    for (auto mode : {numcore::Extrem10, numcore::Extrem256})
        for (const auto& c : cases) {
            const std::string shown = Formula(mode, 30, c.formula);
            SCOPED_TRACE(std::string(c.formula) + " shows " + shown);
            const std::size_t point = shown.find('.');
            ASSERT_NE(point, std::string::npos);
            EXPECT_GE(shown.size() - 1, c.least);
            // Right to its last digit: the truth's digits, the last one rounded either way.
            const std::string prefix = shown.substr(0, shown.size() - 1);
            EXPECT_EQ(std::string(c.truth).substr(0, prefix.size()), prefix);
            const int last = shown.back() - '0', next = c.truth[shown.size() - 1] - '0';
            EXPECT_TRUE(last == next || last == next + 1);
        }
}

// The ordinary mode's variables keep the unrounded double of their line from pass to pass, and show
// 15 digits of it (python3: 1/3 added 300 times is 100; 0.1 halved and doubled 50 times is 0.1).
TEST_F(ScriptDigits, TheOrdinaryModesVariablesGoOnWithTheirWholeDouble) {
    EXPECT_EQ(Formula(numcore::Normal, 30, "SumThird(300)"), "100");
    EXPECT_EQ(Formula(numcore::Normal, 30, "HalveDouble(50)"), "0.1");
    EXPECT_EQ(Formula(numcore::Normal, 30, "HalveDouble(50)*3"), "0.3");
    EXPECT_EQ(Run(numcore::Normal, "ShownThird(2)"), "x=0.666666666666667 y=0.666666666666667");
}

// The ordinary mode's variables keep their value and its bound from line to line: a loop whose
// doubles lose digits shows the 15 right ones, and a value whose bound grows past them (x*4-1
// quadruples x's error on each pass, 1/3 stays 1/3) shows only the digits its bound proves,
// from the exact road, which takes the variable's bound with it (truths: python3 fractions).
TEST_F(ScriptDigits, TheOrdinaryModesVariablesKeepTheirBoundFromLineToLine) {
    const struct {
        const char* formula;
        const char* truth;
        std::size_t least, most;  // significant digits shown
    } cases[] = {
        {"Tenths(1000)", "100", 1, 15},  // plain doubles: 99.9999999999986
        {"SumInvSq(100)", "1.6349839001848928650771694981803", 15, 15},
        {"Newton(100)", "1.4142135623730950488016887242097", 14, 15},
        {"Quadruple(10)", "0.33333333333333333333333333333333", 15, 15},
        // Past the digits its bound proves: the exact road computes the call again exactly.
        {"Quadruple(30)", "0.33333333333333333333333333333333", 15, 15},
        {"Quadruple(30)*3", "1", 1, 15},
        // A numeric is a double on every pass, in the exact modes too: the digits it keeps.
        {"QuadrupleNumeric(20)", "0.33333333333333333333333333333333", 3, 14},
    };
    for (const auto& c : cases) {
        const std::string shown = Formula(numcore::Normal, 0, c.formula);
        SCOPED_TRACE(std::string(c.formula) + " shows " + shown);
        std::string digits = shown;
        std::erase(digits, '.');
        digits.erase(0, digits.find_first_not_of('0'));
        EXPECT_GE(digits.size(), c.least);
        EXPECT_LE(digits.size(), c.most);
        // Right to its last digit: within a unit of it of the truth.
        const std::size_t point = shown.find('.');
        const int places = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
        EXPECT_LE(std::fabs(platform::Val(shown) - platform::Val(c.truth)), std::pow(10.0, -places) * 1.0001);
    }
}

// A function that calls itself, directly or through another, runs each call on variables of its
// own: on the function's one set the inner call overwrote the outer one's $n, and RFact(5) was 1.
TEST_F(ScriptDigits, AFunctionThatCallsItselfRunsEachCallOnItsOwnVariables) {
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        EXPECT_EQ(Formula(mode, 30, "RFact(5)"), "120") << mode;
        EXPECT_EQ(Formula(mode, 30, "RFact(12)+RFact(3)"), "479001606") << mode;
        EXPECT_EQ(Formula(mode, 30, "EvenSum(6)"), "21") << mode;  // 6 + 5 + ... + 1, by turns
    }
}

}  // namespace
