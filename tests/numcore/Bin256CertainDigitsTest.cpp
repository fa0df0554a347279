// Base-256 answers keep the digits their cut operands and quotients leave certain, and exact
// answers stay whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/bin256/Precision.h"

using numcore::NumCoreBin;
namespace b = numcore::bin256;

namespace {

// An engine set up as the calculator sets it for the division-digits setting 30.
struct Engine : NumCoreBin {
    Engine() {
        DevExact(30);
        RadExact(30);
        MaxDevConv(MaxDevConvFor(30));
    }
    std::string Run(const std::string& a, char op, const std::string& c) {
        FirstNum(a);
        SecondNum(c);
        switch (op) {
            case '+': return SummIn();
            case '-': return MinusIn();
            case '*': return MuchIn();
            case '/': return DevideIn(30);
            case '^': return StepIn();
            case 'r': return RadicalIn(30);
            case '%': return ModIn();
        }
        return {};
    }
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

}  // namespace

TEST(Bin256CertainDigits, CutOperandsRoundToTheirDecimalValue) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"0.1", '+', "0.2", "0.3"},
        {"0.1", '+', "0.0002", "0.1002"},
        {"0.3", '-', "0.1", "0.2"},
        {"-0.1", '+', "0.1", "0"},
        {"0.1", '*', "3", "0.3"},
        {"0.1", '*', "0.1", "0.01"},
        {"0.1", '*', "1000000", "100000"},
        {"1.1", '^', "2", "1.21"},
        {"0.3", '/', "0.1", "3"},
        {"1", '/', "0.1", "10"},
        // The divisor's cut counts at its own scale: 1e-6 is cut, its error weighs 10^12 more.
        {"1", '/', "0.000001", "1000000"},
        {"3", '/', "0.000003", "1000000"},
        {"0.1", '/', "1", "0.1"},
        {"1", '/', "3", "0." + Repeat('3', 71)},
        {"2", '/', "3", "0." + Repeat('6', 70) + "7"},
        {"-1", '/', "3", "-0." + Repeat('3', 71)},
        {"2", 'r', "2", "1.4142135623730950488016887242096980785696718753769480731766797379907324785"},
        {"16", 'r', "2", "4"},
        {"2.25", 'r', "2", "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        Engine e;
        EXPECT_EQ(e.Run(c.a, c.op, c.b), c.expected);
        EXPECT_FALSE(e.LastFailed());
    }
}

TEST(Bin256CertainDigits, AResultReadBackRoundsAsItCame) {
    Engine e;
    // The display's text is the next operand: what it lost in rounding is below what the next
    // operation keeps.
    EXPECT_EQ(e.Run(e.Run("2", '/', "3"), '*', "3"), "2");
    EXPECT_EQ(e.Run(e.Run("1", '/', "3"), '*', "3"), "1");
    const std::string third = e.Run("1", '/', "3");
    EXPECT_EQ(e.Run(e.Run(third, '+', third), '+', third), "1");
    EXPECT_EQ(e.Run(e.Run("0.1", '+', "0.2"), '-', "0.3"), "0");
}

TEST(Bin256CertainDigits, ExactResultsStayWhole) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"0.25", '+', "0.25", "0.5"},
        {"0.5", '*', "0.5", "0.25"},
        {"0.0625", '*', "0.0625", "0.00390625"},
        {"1", '/', "256", "0.00390625"},
        {"1", '/', "65536", "0.0000152587890625"},
        {"7", '/', "2", "3.5"},
        {"123456789012345678901234567890", '*', "987654321098765432109876543210",
         "121932631137021795226185032733622923332237463801111263526900"},
        {"0.5", '^', "40", "0.0000000000009094947017729282379150390625"},
        {"2", '^', "-10", "0.0009765625"},
        {"10", '%', "4", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        Engine e;
        EXPECT_EQ(e.Run(c.a, c.op, c.b), c.expected);
    }
}

TEST(Bin256CertainDigits, ListsRoundTheirMeans) {
    Engine e;
    commonkit::StringList list;
    list.Add("0.1");
    list.Add("0.2");
    list.Add("0.3");
    EXPECT_EQ(e.MidIn(list), "0.2");
    commonkit::StringList whole;
    whole.Add("1");
    whole.Add("2");
    EXPECT_EQ(e.MidIn(whole), "1.5");
}

TEST(Bin256CertainDigits, WithoutASettingTheDefaultCutHolds) {
    // The engine on its own converts with its default 125 digits: 301 certain decimals, one kept
    // back for the two cuts of a sum.
    NumCoreBin e;
    e.FirstNum("0.1");
    e.SecondNum("0.2");
    EXPECT_EQ(e.SummIn(), "0.3");
    EXPECT_EQ(NumCoreBin::MaxDevConvFor(0), NumCoreBin::kDefaultMaxDevConv);
    EXPECT_EQ(NumCoreBin::MaxDevConvFor(30), 29u);
    EXPECT_EQ(NumCoreBin::MaxDevConvFor(2), std::size_t(NumCoreBin::kMinConversionDigits - 1));
}

TEST(Bin256CertainDigits, ConvertDecNumStillWritesEveryDigit) {
    NumCoreBin e;
    const std::string all = e.ConvertDecNum(e.ConvertExtNum("0.1"));
    EXPECT_EQ(all.size(), 1002u);  // "0." and the 1000 decimals of the 125 cut digits
    EXPECT_EQ(all.substr(0, 6), "0.0999");
}

TEST(Bin256CertainDigits, RoundingAndPlaces) {
    // The certain places are the engine's; the rounding at them is the one Shown makes.
    namespace bd = numcore::bound;
    EXPECT_EQ(bd::RoundedAt("0.29999999", 5), "0.3");
    EXPECT_EQ(bd::RoundedAt("9.9996", 3), "10");
    EXPECT_EQ(bd::RoundedAt("-0.0004", 3), "0");
    EXPECT_EQ(bd::RoundedAt("-1.2345", 3), "-1.235");
    EXPECT_EQ(bd::RoundedAt("5.0", 3), "5");
    EXPECT_EQ(bd::RoundedAt("12", 0), "12");
    EXPECT_EQ(bd::RoundedAt("-.5", 0), "-1");
    EXPECT_EQ(bd::RoundedAt("0012.300", 9), "12.3");
    EXPECT_EQ(b::Justified("0.2999999999", b::Uncertainty::Below(-6.5)), "0.3");
    EXPECT_EQ(b::Justified("0.2999999999", b::Uncertainty{}), "0.2999999999");
    EXPECT_EQ(b::CertainPlaces(b::Uncertainty::CutAt(30)), 71u);   // 256^-30 = 5.6e-73
    EXPECT_EQ(b::CertainPlaces(b::Uncertainty::CutAt(30) + b::Uncertainty::CutAt(30)), 70u);
    EXPECT_EQ(b::CertainPlaces(b::Uncertainty::CutAt(0)), 0u);
    EXPECT_NEAR(b::Log10Of("-1234.5"), 3.09149, 1e-5);
    EXPECT_NEAR(b::Log10Of("0.00025"), -3.60206, 1e-5);
    EXPECT_TRUE(std::isinf(b::Log10Of("0.000")));
}

TEST(Bin256CertainDigits, TheCoarsestCutOfAnOperationCounts) {
    // A negative fractional power cuts its roots after RadExact + 1 base-256 digits and its
    // reciprocal after DevExact: with few root digits only their ~14 decimals are certain.
    Engine e;
    e.RadExact(5);
    const std::string r = e.Run("2", '^', "-0.5");
    // 2^-0.5 = 0.70710678118654752440084436210484903928483593768847 (mpmath)
    const std::string expected = "0.70710678118654752440084436210484903928483593768847";
    ASSERT_GE(r.size(), 12u);
    EXPECT_LE(r.size(), 18u) << r;
    // Every digit shown is right: rounded at its last place, the value agrees.
    const std::size_t places = r.size() - 2;
    EXPECT_EQ(r, numcore::bound::RoundedAt(expected, static_cast<std::int64_t>(places))) << r;
}
