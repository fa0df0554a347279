// Base-256 answers keep the digits their cut operands and quotients leave certain, and exact
// answers stay whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/bin256/Precision.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"

using numcore::NumCoreBin;
namespace b = numcore::bin256;

namespace {

// An engine set up as the calculator sets it for the division-digits setting 30.
struct Engine : NumCoreBin {
    // DevExact and RadExact set the length of quotients and roots, MaxDevConv the length to which
    // operand fractions are converted; MaxDevConvFor derives it, giving 29 for 30.
    Engine() {
        DevExact(30);
        RadExact(30);
        MaxDevConv(MaxDevConvFor(30));
    }
    // Division and root are handed 30 as an argument, while a power takes none and depends on the
    // stored DevExact and RadExact, so the constructor has to set them. For 'r', a is the number
    // and c the degree. An unknown op returns an empty text.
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
    // A decimal such as 0.1 has no finite base-256 fraction, so it is cut slightly low, and the
    // answer is rounded at the last place its error bound leaves certain. In 0.1 * 1000000 an
    // error of 5.6e-73 grows to 5.6e-67, still small enough to round to 100000.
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
    // The 71 threes fall short of 1/3 by a third of 1e-71, so the exact product is 1 - 1e-71,
    // which rounds up to 1. The rounded-up 2/3 above errs the other way and gives 2 + 1e-71.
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
    // A fraction whose denominator divides a power of 256 is converted without a cut if it is
    // short enough, and a result that also ends needs no rounding. 0.5 ^ 40 is 2^-40 = 256^-5,
    // five base-256 digits, and all its 40 decimals are written.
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
    // A setting of 0 selects the default. For 30 the value is one less than the setting, but a
    // setting as small as 2 is held at the minimum.
    EXPECT_EQ(NumCoreBin::MaxDevConvFor(0), NumCoreBin::kDefaultMaxDevConv);
    EXPECT_EQ(NumCoreBin::MaxDevConvFor(30), 29u);
    EXPECT_EQ(NumCoreBin::MaxDevConvFor(2), std::size_t(NumCoreBin::kMinConversionDigits - 1));
}

TEST(Bin256CertainDigits, ConvertDecNumStillWritesEveryDigit) {
    NumCoreBin e;
    const std::string all = e.ConvertDecNum(e.ConvertExtNum("0.1"));
    // Each base-256 digit adds eight binary places and so eight decimals. Nothing is rounded here:
    // 0.1 was cut toward zero, so it shows as 0.0999 and on.
    EXPECT_EQ(all.size(), 1002u);  // "0." and the 1000 decimals of the 125 cut digits
    EXPECT_EQ(all.substr(0, 6), "0.0999");
}

TEST(Bin256CertainDigits, RoundingAndPlaces) {
    // The certain places are the engine's; the rounding at them is the one Shown makes.
    namespace bd = numcore::bound;
    // Ties go away from zero, as the -1.2345 row shows. A carry may add a whole digit, a value
    // rounded to nothing loses its sign, and surplus zeros at either end are dropped.
    EXPECT_EQ(bd::RoundedAt("0.29999999", 5), "0.3");
    EXPECT_EQ(bd::RoundedAt("9.9996", 3), "10");
    EXPECT_EQ(bd::RoundedAt("-0.0004", 3), "0");
    EXPECT_EQ(bd::RoundedAt("-1.2345", 3), "-1.235");
    EXPECT_EQ(bd::RoundedAt("5.0", 3), "5");
    EXPECT_EQ(bd::RoundedAt("12", 0), "12");
    EXPECT_EQ(bd::RoundedAt("-.5", 0), "-1");
    EXPECT_EQ(bd::RoundedAt("0012.300", 9), "12.3");
    // An error bound of 10^-6.5 leaves enough places for the nines to round up to 0.3. A default
    // Bound means exact, so the same text comes back untouched on the next line.
    EXPECT_EQ(b::Shown("0.2999999999", numcore::bound::Bound::Below(-6.5)), "0.3");
    EXPECT_EQ(b::Shown("0.2999999999", numcore::bound::Bound{}), "0.2999999999");
    EXPECT_EQ(b::CertainPlaces(numcore::bound::Bound::CutAt(30)), 71u);   // 256^-30 = 5.6e-73
    // Two cuts add up to about 1.1e-72, past the next power of ten, which costs one place.
    EXPECT_EQ(b::CertainPlaces(numcore::bound::Bound::CutAt(30) + numcore::bound::Bound::CutAt(30)), 70u);
    EXPECT_EQ(b::CertainPlaces(numcore::bound::Bound::CutAt(0)), 0u);
    EXPECT_NEAR(b::Log10Of("-1234.5"), 3.09149, 1e-5);
    EXPECT_NEAR(b::Log10Of("0.00025"), -3.60206, 1e-5);
    EXPECT_TRUE(std::isinf(b::Log10Of("0.000")));
}

TEST(Bin256CertainDigits, TheCoarsestCutOfAnOperationCounts) {
    // A negative fractional power cuts its roots after RadExact + 1 base-256 digits and its
    // reciprocal after DevExact: with few root digits only their ~14 decimals are certain.
    Engine e;
    // This coarsens the roots alone: 256^-6 is about 3.6e-15, while the reciprocal still runs to
    // DevExact 30. The larger error has to set the length of the answer.
    e.RadExact(5);
    const std::string r = e.Run("2", '^', "-0.5");
    // 2^-0.5 = 0.70710678118654752440084436210484903928483593768847 (mpmath)
    const std::string expected = "0.70710678118654752440084436210484903928483593768847";
    // With the leading "0." taken off, the two limits allow 10 to 16 decimals. An answer that
    // counted the reciprocal's finer cut alone would be far longer and break the upper one.
    ASSERT_GE(r.size(), 12u);
    EXPECT_LE(r.size(), 18u) << r;
    // Every digit shown is right: rounded at its last place, the value agrees.
    const std::size_t places = r.size() - 2;
    EXPECT_EQ(r, numcore::bound::RoundedAt(expected, static_cast<std::int64_t>(places))) << r;
}

// Given the places through GiveCutPlaces, the engine cuts its quotients, roots, logarithms,
// negative and fractional powers and means after the fraction digits exact decimal gives them,
// toward zero, and its bound covers the value meant (true values by python fractions and mpmath).
TEST(Bin256CertainDigits, GivenCutPlacesTheAnswerHasTheDecimalPlacesAndItsBound) {
    struct Case {
        const char* what;
        std::string (*run)(NumCoreBin&);
        const char* shown;
        const char* truth;
    };
    // Static, so that the lambdas in the table can name it without capturing; a capturing lambda
    // would not convert to the plain function pointer in Case.
    static const auto list = [](std::initializer_list<const char*> items) {
        commonkit::StringList l;
        for (const char* i : items) l.Add(i);
        return l;
    };
    // Leading zeros of a quotient do not count: 1 / 700000 has five, then 30 digits, so 35
    // decimals. Answers are cut, not rounded, so 2 / 3 ends in 6. The geometric sum takes first
    // term, last term and ratio: (2 * 1.3 - 0.01) / 0.3 = 8.6333 and on.
    const Case cases[] = {
        {"1 / 7", [](NumCoreBin& e) { e.FirstNum("1"); e.SecondNum("7"); return e.DevideIn(e.DevExact()); },
         "0.142857142857142857142857142857", "0.1428571428571428571428571428571428571428571428571428571428571428571428"},
        {"2 / 3", [](NumCoreBin& e) { e.FirstNum("2"); e.SecondNum("3"); return e.DevideIn(e.DevExact()); },
         "0.666666666666666666666666666666", "0.6666666666666666666666666666666666666666666666666666666666666666666666"},
        {"1 / 700000", [](NumCoreBin& e) { e.FirstNum("1"); e.SecondNum("700000"); return e.DevideIn(e.DevExact()); },
         "0.00000142857142857142857142857142857", "0.0000014285714285714285714285714285714285714285714285714285714285714285"},
        {"123.456 / 0.007", [](NumCoreBin& e) { e.FirstNum("123.456"); e.SecondNum("0.007"); return e.DevideIn(e.DevExact()); },
         "17636.571428571428571428571428571428", "17636.5714285714285714285714285714285714285714285714285714285714285714285714"},
        {"7 ^ -2", [](NumCoreBin& e) { e.FirstNum("7"); e.SecondNum("-2"); return e.StepIn(); },
         "0.0204081632653061224489795918367", "0.0204081632653061224489795918367346938775510204081632653061224489795918"},
        {"2 ^ 0.5", [](NumCoreBin& e) { e.FirstNum("2"); e.SecondNum("0.5"); return e.StepIn(); },
         "1.414213562373095048801688724209", "1.41421356237309504880168872420969807856967187537694807317667973799073247846"},
        {"root 2", [](NumCoreBin& e) { e.FirstNum("2"); e.SecondNum("2"); return e.RadicalIn(e.RadExact()); },
         "1.4142135623730950488016887242096", "1.41421356237309504880168872420969807856967187537694807317667973799073247846"},
        {"root 2, column method", [](NumCoreBin& e) { e.IsQuickRadical(true); e.FirstNum("2"); e.SecondNum("2"); return e.RadicalIn(e.RadExact()); },
         "1.414213562373095048801688724209", "1.41421356237309504880168872420969807856967187537694807317667973799073247846"},
        {"log 2 base 10", [](NumCoreBin& e) { e.FirstNum("2"); e.SecondNum("10"); return e.LogarifmIn(e.LogExact()); },
         "0.301029995663981195213738894724", "0.301029995663981195213738894724493026768189881462108541310427461127108189274"},
        {"mean 0.1 0.2 0.4", [](NumCoreBin& e) { return e.MidIn(list({"0.1", "0.2", "0.4"})); },
         "0.2333333333333333333333333333333", "0.2333333333333333333333333333333333333333333333333333333333333333333333"},
        {"mean 1.5 2.25", [](NumCoreBin& e) { return e.MidIn(list({"1.5", "2.25"})); }, "1.875", "1.875"},
        {"geometric mean 2 3", [](NumCoreBin& e) { return e.GeoMIDIn(list({"2", "3"})); },
         "2.4494897427831780981972840747058", "2.44948974278317809819728407470589139196594748065667012843269256725096037746"},
        {"geometric sum 0.01 2 1.3", [](NumCoreBin& e) { return e.GeometricProgrecySum(list({"0.01", "2", "1.3"})); },
         "8.6333333333333333333333333333333", "8.6333333333333333333333333333333333333333333333333333333333333333333333"},
    };
    numcore::NumCore judge;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NumCoreBin e;
        // This has to come before the run, since several of the lambdas read DevExact, RadExact or
        // LogExact back from e.
        numcore::GiveCutPlaces({30, 30, 30}, e);
        const std::string r = c.run(e);
        EXPECT_EQ(r, c.shown);
        const numcore::bound::Bound u = e.LastBound();
        std::string off = judge.MinusIn(r, c.truth);
        if (!off.empty() && off[0] == '-') off.erase(0, 1);
        // An exact answer has no error to measure: the difference must be zero, which DelNull
        // strips to an empty text.
        if (u.exact) {
            EXPECT_TRUE(numcore::NumCore::DelNull(off).empty()) << off;
        } else {
            EXPECT_LT(b::Log10Of(off), u.log10) << off;
            // The check above proves the bound wide enough, this one that it is not needlessly
            // wide. 10^0.31 is about 2, so the bound may reach about two units of the last place
            // shown; with 30 decimals its log10 must be at most -29.69.
            EXPECT_LE(u.log10, -static_cast<double>(numcore::bound::FractionDigits(r)) + 0.31);
        }
    }
    // Without the places the engine keeps every place its bound leaves certain (71 of 1 / 7).
    NumCoreBin plain;
    // DevExact alone counts base-256 digits, and 30 of those reach 71 certain decimals rather than
    // 30.
    plain.DevExact(30);
    plain.FirstNum("1");
    plain.SecondNum("7");
    EXPECT_EQ(numcore::bound::FractionDigits(plain.DevideIn(30)), 71);
}
