// Base-256 functions over number lists, factorials, combinations and progressions.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Bin256Probe.h"
#include "commonkit/strings/StringList.h"
#include "platform/RuntimeError.h"
#include "support/RuntimeErrorOf.h"

using namespace bin256test;

namespace {

commonkit::StringList Items(std::initializer_list<const char*> items) {
    commonkit::StringList list;
    for (const char* item : items) list.Add(item);
    return list;
}

using ListOp = std::string (numcore::NumCoreBin::*)(const commonkit::StringList&);

// The result text, and whether the operation gave no number.
struct Outcome {
    std::string text;
    bool failed;
};

Outcome Calc(ListOp op, std::initializer_list<const char*> items, std::int32_t devExact = 0, std::int32_t radExact = 0) {
    Probe p;
    p.DevExact(devExact);
    p.RadExact(radExact);
    std::string r = (p.*op)(Items(items));
    return {r, p.LastFailed()};
}

using PairOp = std::string (numcore::NumCoreBin::*)();

Outcome Calc(PairOp op, const char* first, const char* second, std::int32_t devExact = 0) {
    Probe p;
    p.DevExact(devExact);
    p.FirstNum(first);
    p.SecondNum(second);
    std::string r = (p.*op)();
    return {r, p.LastFailed()};
}

void ExpectNumber(const Outcome& o, const std::string& text) {
    EXPECT_EQ(o.text, text);
    EXPECT_FALSE(o.failed);
}

void ExpectNoNumber(const Outcome& o) {
    EXPECT_EQ(o.text, "0");
    EXPECT_TRUE(o.failed);
}

}  // namespace

TEST(Bin256Lists, Mean) {
    using numcore::NumCoreBin;
    ExpectNumber(Calc(&NumCoreBin::MidIn, {"1", "2", "4"}), "2");                // 7/3 truncated
    ExpectNumber(Calc(&NumCoreBin::MidIn, {"1", "2", "4"}, 1), "2.33203125");    // 597/256
    ExpectNumber(Calc(&NumCoreBin::MidIn, {"1", "2"}, 1), "1.5");
    ExpectNumber(Calc(&NumCoreBin::MidIn, {"-3", "1.5"}, 2), "-0.75");
    EXPECT_EQ(RuntimeErrorOf([] { Calc(&NumCoreBin::MidIn, {}); }), platform::errDivisionByZero);
}

TEST(Bin256Lists, FactorialsAndCounting) {
    using numcore::NumCoreBin;
    ExpectNumber(Calc(&NumCoreBin::MultinomIn, {"2", "1"}), "3");
    ExpectNumber(Calc(&NumCoreBin::MultinomIn, {"7", "6", "7"}), "133024320");
    ExpectNumber(Calc(&NumCoreBin::MultinomIn, {"9"}), "1");
    ExpectNumber(Calc(&NumCoreBin::MultinomIn, {}), "1");
    ExpectNoNumber(Calc(&NumCoreBin::MultinomIn, {"2", "1.5"}));
    ExpectNoNumber(Calc(&NumCoreBin::MultinomIn, {"2", "-1"}));

    ExpectNumber(Calc(&NumCoreBin::CountCombinationIn, "5", "2"), "10");
    ExpectNumber(Calc(&NumCoreBin::CountCombinationIn, "5", "0"), "1");
    ExpectNumber(Calc(&NumCoreBin::CountCombinationIn, "300", "2"), "44850");
    ExpectNumber(Calc(&NumCoreBin::CountCombinationIn, "100", "50"), "100891344545564193334812497256");
    ExpectNumber(Calc(&NumCoreBin::CountCombinationIn, "2", "5"), "0");
    ExpectNoNumber(Calc(&NumCoreBin::CountCombinationIn, "5.5", "2"));
    ExpectNoNumber(Calc(&NumCoreBin::CountCombinationIn, "5", "-2"));

    ExpectNumber(Calc(&NumCoreBin::PerestIn, "5", "2"), "20");
    ExpectNumber(Calc(&NumCoreBin::PerestIn, "5", "5"), "120");  // all of them, in every order
    ExpectNumber(Calc(&NumCoreBin::PerestIn, "30", "30"), "265252859812191058636308480000000");
    ExpectNumber(Calc(&NumCoreBin::PerestIn, "5", "0"), "1");
    ExpectNoNumber(Calc(&NumCoreBin::PerestIn, "2", "5"));
    ExpectNoNumber(Calc(&NumCoreBin::PerestIn, "3000000000", "1"));  // past a 32-bit count
}

TEST(Bin256Lists, DoubleFactorial) {
    struct Case {
        const char* n;
        const char* result;
    };
    for (const Case& c : std::vector<Case>{{"7", "105"}, {"8", "384"}, {"5", "15"}, {"4", "8"}, {"3", "3"},
                                           {"2", "2"}, {"1", "1"}, {"0", "1"}, {"20", "3715891200"}}) {
        Probe p;
        EXPECT_EQ(p.FactorialDBLIn(c.n), c.result) << c.n;
        EXPECT_FALSE(p.LastFailed());
    }
    for (const char* n : {"-1", "3.5"}) {
        Probe p;
        EXPECT_EQ(p.FactorialDBLIn(n), "0") << n;
        EXPECT_TRUE(p.LastFailed()) << n;
    }
    Probe p;
    ExtremNum nine = p.ConvertExtNum("9");
    const auto r = p.FactorialDBLInBin(nine);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(p.ConvertDecNum(*r), "945");
}

TEST(Bin256Lists, Progressions) {
    using numcore::NumCoreBin;
    ExpectNumber(Calc(&NumCoreBin::ArifmeticProgrecyNum, {"1", "2", "10"}), "19");
    ExpectNumber(Calc(&NumCoreBin::ArifmeticProgrecyNum, {"0.5", "-1", "4"}), "-2.5");
    ExpectNumber(Calc(&NumCoreBin::GeometricProgrecyNum, {"3", "2", "4"}), "24");
    ExpectNumber(Calc(&NumCoreBin::GeometricProgrecyNum, {"3", "2", "0"}, 1), "1.5");  // q^-1 divides
    ExpectNumber(Calc(&NumCoreBin::ArifmeticProgrecySum, {"1", "19", "10"}), "100");
    ExpectNumber(Calc(&NumCoreBin::ArifmeticProgrecySum, {"1", "2", "3"}, 1), "4.5");
    ExpectNumber(Calc(&NumCoreBin::GeometricProgrecySum, {"3", "24", "2"}), "45");
    ExpectNumber(Calc(&NumCoreBin::GeometricProgrecySum, {"1", "0.25", "0.5"}, 1), "1.75");
    EXPECT_EQ(RuntimeErrorOf([] { Calc(&NumCoreBin::GeometricProgrecySum, {"3", "3", "1"}); }),
              platform::errDivisionByZero);
    for (ListOp op : {&NumCoreBin::ArifmeticProgrecyNum, &NumCoreBin::GeometricProgrecyNum,
                      &NumCoreBin::ArifmeticProgrecySum, &NumCoreBin::GeometricProgrecySum}) {
        ExpectNoNumber(Calc(op, {"1", "2"}));
        ExpectNoNumber(Calc(op, {"1", "2", "3", "4"}));
    }
}

TEST(Bin256Lists, GeometricMean) {
    using numcore::NumCoreBin;
    ExpectNumber(Calc(&NumCoreBin::GeoMIDIn, {"2", "8"}), "4");
    ExpectNumber(Calc(&NumCoreBin::GeoMIDIn, {"2", "3"}), "2");  // sqrt 6 with whole-number roots
    ExpectNumber(Calc(&NumCoreBin::GeoMIDIn, {"1", "2"}, 0, 1), "1.4141998291015625");
    ExpectNumber(Calc(&NumCoreBin::GeoMIDIn, {"-2", "-8", "-4"}), "-4");
    ExpectNoNumber(Calc(&NumCoreBin::GeoMIDIn, {"-2", "8"}));  // no even root of a negative product
    EXPECT_EQ(RuntimeErrorOf([] { Calc(&NumCoreBin::GeoMIDIn, {}); }), platform::errDivisionByZero);
}

TEST(Bin256Lists, CommonDivisorAndMultiple) {
    using numcore::NumCoreBin;
    ExpectNumber(Calc(&NumCoreBin::CalcNODIn, {"12", "18"}), "6");
    ExpectNumber(Calc(&NumCoreBin::CalcNODIn, {"12", "24"}), "12");
    ExpectNumber(Calc(&NumCoreBin::CalcNODIn, {"7", "13"}), "1");
    ExpectNumber(Calc(&NumCoreBin::CalcNODIn, {"1000000000000000000000000", "25000000000000000000000000000040"}),
                 "40");
    ExpectNoNumber(Calc(&NumCoreBin::CalcNODIn, {}));
    ExpectNumber(Calc(&NumCoreBin::CalcNOCIn, {"4", "6"}), "12");
    ExpectNumber(Calc(&NumCoreBin::CalcNOCIn, {"1", "1"}), "1");
    ExpectNumber(Calc(&NumCoreBin::CalcNOCIn, {"7"}), "7");
    ExpectNumber(Calc(&NumCoreBin::CalcNOCIn, {"4294967296", "6", "10"}), "64424509440");
    ExpectNoNumber(Calc(&NumCoreBin::CalcNOCIn, {}));
    for (ListOp op : {&NumCoreBin::CalcNODIn, &NumCoreBin::CalcNOCIn}) {
        ExpectNoNumber(Calc(op, {"4", "0"}));
        ExpectNoNumber(Calc(op, {"4", "-6"}));
        ExpectNoNumber(Calc(op, {"4", "2.5"}));
    }

    Probe p;
    commonkit::ExtremNumList list = p.ConvertExtremNumList(Items({"84", "126", "210"}));
    ASSERT_EQ(list.Count(), 3u);
    const auto r = p.CalcNODInBin(list);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(p.ConvertDecNum(*r), "42");
    EXPECT_EQ(p.ConvertDecNum(*list.Item(1)), "84");  // the list is not changed
}
