// The exact modes show only right digits along a chain of results: repeated "=", a result taken
// on by the next function, a memory cell, judged against mpmath values.
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "support/RightDigits.h"

namespace tallixp_test {
namespace {

class ExactChainTest : public DriverTest, public ::testing::WithParamInterface<std::int32_t> {
protected:
    ExactChainTest() {
        g.TypeNum = GetParam();
        program.DevCount = 30;
        Press("Text.New");
    }
    const std::string& Display() const { return g.DisplayText; }
    numcore::NumCore judge;
};

TEST_P(ExactChainTest, RepeatedEqualsKeepOnlyRightDigits) {
    // 6.235 / 3.7^k by mpmath, k = 1 to 4.
    const char* values[] = {
        "1.685135135135135135135135135135135135135135135135135135135135135135135135135135135135135135135135135",
        "0.455441928414901387874360847333820306793279766252739225712198685171658144631117604090577063550036523",
        "0.1230924130851084832092867154956271099441296665547943853276212662626103093597615146190748820405504116",
        "0.03326821975273202248899640959341273241733234231210659062908682871962440793507067962677699514609470584",
    };
    Keys({"6.235", "/", "3.7", "="});
    for (int k = 0; k < 4; ++k) {
        if (k > 0) Keys({"="});
        SCOPED_TRACE(k + 1);
        // Each quotient is cut after 30 places (base-256: 30 bytes), its operand known as well:
        // at least 28 places stay right.
        EXPECT_TRUE(righttest::RightDigits(judge, Display(), values[k], 28)) << Display() << " vs " << values[k];
    }
}

TEST_P(ExactChainTest, ACutQuotientTimesItsDivisorIsWhole) {
    Keys({"1", "/", "3", "=", "*", "3", "="});
    EXPECT_EQ(Display(), "1");
    Keys({"C", "2", "/", "3", "=", "*", "3", "="});
    EXPECT_EQ(Display(), "2");
    Keys({"C", "10", "/", "7", "=", "*", "7", "="});
    EXPECT_EQ(Display(), "10");
}

TEST_P(ExactChainTest, ACutResultHasTheDecimalPlacesOfItsSetting) {
    // The digit settings count decimal places in both exact modes, as on the formula line: a
    // quotient 30 (and the zeros a longer divisor adds), a root one more, a logarithm 30.
    program.RadCount = program.LogCount = 30;
    program.ExpValue = "2.71828182845904523536028747135266249775724709369995";
    struct Row {
        std::vector<std::string> keys;
        const char* truth;  // by mpmath
        long long places;
    };
    const Row rows[] = {
        {{"1", "/", "7", "="}, "0.142857142857142857142857142857142857142857142857", 30},
        {{"2", "/", "3", "="}, "0.666666666666666666666666666666666666666666666667", 30},
        {{"1", "/", "700000", "="}, "0.00000142857142857142857142857142857142857142857142857", 35},
        {{"2", "Radical(X,2)"}, "1.41421356237309504880168872420969807856967187537694807", 31},
        {{"7", "^", "2", "Text.ChangeSign", "="}, "0.0204081632653061224489795918367346938775510204081633", 31},
        {{"2", "^", "0.5", "="}, "1.41421356237309504880168872420969807856967187537694807", 30},
        {{"2", "Ln(X)"}, "0.693147180559945309417232121458176568075500134360255254", 30},
        {{"1", "Mid(List)", "2", "Mid(List)", "2", "="}, "1.66666666666666666666666666666666666666666666666667", 30},
        {{"2", "GMid(List)", "3", "="}, "2.44948974278317809819728407470589139196594748065667", 31},
    };
    for (const Row& row : rows) {
        Press("Text.Clear");
        Keys(row.keys);
        SCOPED_TRACE(row.truth);
        EXPECT_EQ(righttest::LastPlace(Display()), row.places) << Display();
        EXPECT_TRUE(righttest::RightDigits(judge, Display(), row.truth, row.places)) << Display();
    }
}

TEST_P(ExactChainTest, AResultTakenOnKeepsItsBound) {
    program.RadCount = 30;
    // The square of the root shown is 12 within its bound: the factorial takes it whole.
    Keys({"12", "Radical(X,2)", "Step(X,2)"});
    EXPECT_EQ(Display(), "12");
    Keys({"Factorial(X)"});
    EXPECT_EQ(Display(), "479001600");
    // 424 / -238.5 * (-34)^4 by mpmath: the quotient's unit of its 30th place carried through
    // four products leaves 23 places right; the base-256 products are exact, and each goes on
    // as computed, not as shown rounded, so all 23 stay.
    Keys({"C", "424", "/", "238.5", "Text.ChangeSign", "*", "34", "Text.ChangeSign", "=", "=", "=", "="});
    const char* truth = "-2375708.44444444444444444444444444444444444444444444444444444";
    EXPECT_TRUE(righttest::RightDigits(judge, Display(), truth, GetParam() == 2 ? 23 : 21)) << Display();
    // A result turned by the sign key keeps its bound: -1/3 * 3 is -1, not -0.99...9.
    Keys({"C", "1", "/", "3", "=", "Text.ChangeSign", "*", "3", "="});
    EXPECT_EQ(Display(), "-1");
    Keys({"C", "2", "/", "3", "=", "Text.ChangeSign", "Text.ChangeSign", "*", "3", "="});
    EXPECT_EQ(Display(), "2");
}

TEST_P(ExactChainTest, AZeroResultShowsZero) {
    for (const std::vector<std::string>& keys : std::vector<std::vector<std::string>>{
             {"C", "3", "-", "3", "="}, {"C", "0", "/", "5", "="}, {"C", "0", "+", "0", "="}, {"C", "0", "^", "3", "="}}) {
        Keys(keys);
        EXPECT_EQ(Display(), "0") << keys[2];
    }
    // RULED: a power the shipped cut after 30 places would leave nothing of keeps its digits.
    program.DelMoreExist = true;
    program.DelMoreMuch = program.DelMoreStep = 30;
    Keys({"C", "0.1", "^", "31", "="});
    EXPECT_EQ(Display(), "0.0000000000000000000000000000001");
}

TEST_P(ExactChainTest, ACutValueJustBelowARoundOneShowsTheRoundOne) {
    // 452.002^12 cut after 30 places: its cube root is a hair below 452.002^4, and cut after
    // its 31 places a whole unit short of it.
    program.DelMoreExist = true;
    program.DelMoreMuch = program.DelMoreStep = 30;
    program.RadCount = 30;
    Keys({"C", "452.002", "^", "2", "^", "6", "Radical(Num,Deg)", "3", "="});
    EXPECT_EQ(Display(), "41740863184.167310464016");
    // 482.51^15 ends at its 30th place, one before the root's cut: one unit short it ended in 9.
    Keys({"C", "482.51", "^", "9", "^", "5", "Radical(Num,Deg)", "3", "="});
    EXPECT_EQ(Display(), "17889358923420583310767820457622281768619.777279727035636866255150411251");
    // Finance members of two cut quotients whose product ends: 97/3 * 360/128 and the same kind.
    EXPECT_EQ(Run(GetParam(), "DohodKazn", "3", "128"), "90.9375");
    EXPECT_EQ(Run(GetParam(), "ProcFullInvPpr", "", "", {"50", "62.72", "147", "360"}), "-0.0828125");
}

TEST_P(ExactChainTest, AMemoryCellKeepsItsBound) {
    panel->MemCount(2);
    Keys({"1", "/", "3", "=", "Mem.0.AddNum", "Mem.0.AddNum", "Mem.0.AddNum"});
    EXPECT_EQ(panel->MemoryItem(0), "1");
}

TEST_P(ExactChainTest, MemberKeysShowOnlyRightDigits) {
    struct Row {
        const char* name;
        const char* first;
        const char* second;
        std::vector<std::string> list;
        const char* truth;  // by mpmath
        long long least;    // places that must stay right
    };
    const Row rows[] = {
        // Exact engine members: their digit settings leave nearly all 30 places right.
        {"HSinus", "1.5", "", {}, "2.12927945509481749683438749467763164883178911950429386401441", 25},
        {"AFiser", "0.5", "", {}, "0.462117157260009758502318483643672548730289280330113038552732", 25},
        {"MiddleHarm", "", "", {"3", "7", "11"}, "0.189033189033189033189033189033189033189033189033", 25},
        // Circular functions in doubles, in degrees: no wrong 15th digit.
        {"Sinus", "-191.581", "", {}, "0.200753070641807171340877077130276742928770829638456734422484", 10},
        {"ArcCotangens", "10", "", {}, "5.71059313749964251269588134823436011147916106690476296228186", 9},
    };
    // The shipped settings: 30 digits of every cut, 50 of the constants.
    program.RadCount = program.LogCount = 30;
    program.ExpValue = "2.71828182845904523536028747135266249775724709369995";
    program.PiValue = "3.14159265358979323846264338327950288419716939937510";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string r = Run(GetParam(), row.name, row.first, row.second, row.list);
        EXPECT_TRUE(righttest::RightDigits(judge, r, row.truth, row.least)) << r << " vs " << row.truth;
    }
}

TEST_P(ExactChainTest, CircularKeysInDegreesKeepTheirFifteenthDigit) {
    struct Row {
        const char* name;
        const char* angle;
        const char* truth;  // by mpmath
    };
    // Each double lies within a unit of its 15th digit of the value: the key shows all 15, as the
    // ordinary mode does.
    const Row rows[] = {
        {"Cosinus", "98.29", "-0.144183493972652880461530192859640591209377434911463462219846"},
        {"Cotangens", "59.84", "0.581079660726293739141682857062840989734503563688734127316043"},
        {"Sinus", "-167", "-0.22495105434386499805110720834279655863101379922868502151278"},
        {"Tangens", "44", "0.965688774807074045958027299700681393211589817083109462441162"},
        {"Cosinus", "114.7", "-0.417867073801076757129212204250593169777631066813544040736187"},
    };
    program.PiValue = "3.14159265358979323846264338327950288419716939937510";
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.angle);
        const std::string r = Run(GetParam(), row.name, row.angle);
        EXPECT_TRUE(righttest::RightDigits(judge, r, row.truth, 15)) << r << " vs " << row.truth;
    }
}

TEST_P(ExactChainTest, HyperbolicKeysTakeAShortEForE) {
    // e kept to 15 digits (the fixture's 2.71828182845905): the keys still keep 29 of their 30
    // places. sinh and cosh of 1.5 by mpmath.
    program.RadCount = program.LogCount = 30;
    const std::string sh = Run(GetParam(), "HSinus", "1.5");
    EXPECT_TRUE(righttest::RightDigits(judge, sh, "2.12927945509481749683438749467763164883178911950429386401441", 28)) << sh;
    const std::string ch = Run(GetParam(), "HCosinus", "1.5");
    EXPECT_TRUE(righttest::RightDigits(judge, ch, "2.35240961524324732576766796544164417017396074886537319275824", 28)) << ch;
}

TEST_P(ExactChainTest, MemberKeysShowAnExactZero) {
    EXPECT_EQ(Run(GetParam(), "Fiser", "0"), "0");
    EXPECT_EQ(Run(GetParam(), "AFiser", "0"), "0");
    EXPECT_EQ(Run(GetParam(), "FactYearProc", "0", "147"), "0");
    EXPECT_EQ(Run(GetParam(), "IntegralRasp", "7.19", "0"), "0");
    EXPECT_EQ(Run(GetParam(), "CentrePowMid", "", "", {"2", "-6"}), "0");
}

TEST_P(ExactChainTest, ACancelDuringAMemberKeysBoundEndsTheKeyCancelled) {
    // The member called alone counts the engine's normal ends of its own run; the key then asks
    // for the cancel at the last of them, so the member's result is there and only the bound's
    // reruns can see the cancel.
    numcore::NumCore& e = *panel->func();
    int ends = 0, stopAt = -1;
    const int handler = e.ConnectActiveChange([&](const std::string& value) {
        if (!value.empty()) return;
        if (++ends == stopAt) e.Active("STOP");
    });
    ASSERT_FALSE(Run(GetParam(), "HSinus", "1.5").empty());
    ends = 0;
    ASSERT_FALSE(e.HyperBSinusIn("1.5").empty());
    // The panel clears the engine's word once before the key runs.
    stopAt = ends + 1;
    ends = 0;
    const std::string r = Run(GetParam(), "HSinus", "1.5");
    e.Disconnect(handler);
    EXPECT_EQ(r, "");
    EXPECT_EQ(panel->LastRunStatus(), GroupPanel::RunStatus::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(ExactModes, ExactChainTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace tallixp_test
