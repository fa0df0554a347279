// Determinants of order 2 to 4 and distances of two points in both number modes.
#include "StatsFormulaSupport.h"

namespace numcore::testing {
namespace {

using DeterminantFormulaTest = FormulaTest;

struct TextCase {
    const char* member;
    std::vector<std::string> items;
    const char* expected;  // the same on both paths
};

TEST_F(DeterminantFormulaTest, TableCases) {
    const std::vector<std::string> id3 = {"1", "0", "0", "0", "1", "0", "0", "0", "1"};
    const std::vector<std::string> id4 = {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1"};
    // Only the fourth element of the first row counts: minus sign, minor -1.
    const std::vector<std::string> anti4 = {"0", "0", "0", "1", "0", "0", "1", "0", "0", "1", "0", "0", "1", "0", "0", "0"};
    const TextCase cases[] = {
        {"OpredilDouble", {"1", "2", "3", "4"}, "-2"},
        {"OpredilThird", id3, "1"},
        {"OpredilForeth", id4, "1"},
        {"OpredilForeth", anti4, "1"},
        {"OpredilThird", {"2", "0", "1", "1", "3", "2", "1", "1", "2"}, "6"},
        {"OpredilThird", {"1", "2", "3", "4", "5", "6", "7", "8"}, ""},
        {"OpredilDouble", {"1", "2", "3"}, ""},
        {"OpredilForeth", {}, ""},
        {"SquareLength", {"0", "3", "0", "4"}, "5"},
        {"SquareLength", {"0", "3", "0"}, ""},
        {"ThirdLength", {"1", "2", "1", "3", "1", "3"}, "3"},
        {"ThirdLength", {"1", "2", "1", "3", "1"}, ""},
        {"NMerLength", {"0", "3", "0", "4"}, "5"},
        {"NMerLength", {"1", "2", "3"}, ""},
        {"NMerLength", {"0", "1", "0", "1", "0", "1", "0", "1"}, "2"},
    };
    for (const auto& c : cases) {
        for (fnNumberType mode : {Normal, Extrem10}) {
            SCOPED_TRACE(std::string(c.member) + " of " + std::to_string(c.items.size()) +
                         (mode == Normal ? " double" : " exact"));
            auto e = Engine(mode);
            EXPECT_EQ(CallFormula(*e, c.member, c.items), c.expected);
            EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
        }
    }
}

// The counts a caller refuses before it calls (NumCore::TakesCount) are exactly those the members
// answer with empty text: a count it lets through gets a number, zero written "0" in doubles.
TEST_F(DeterminantFormulaTest, TheCountsTakenAreThoseTheMembersAnswer) {
    auto e = Engine(Normal);
    for (const char* member : {"OpredilDouble", "OpredilThird", "OpredilForeth", "SquareLength", "ThirdLength",
                               "NMerLength", "HyperGeoDest", "AsimetryRasp"}) {
        std::vector<std::string> items;
        for (std::size_t n = 0; n <= 17; items.push_back(std::to_string(n % 5 + n / 5 + 1)), ++n) {
            const std::string r = CallFormula(*e, member, items);
            EXPECT_EQ(r.empty(), !NumCore::TakesCount(member, n)) << member << " of " << n << ": " << r;
        }
    }
    EXPECT_TRUE(NumCore::TakesCount("SummAll", 0));
}

TEST_F(DeterminantFormulaTest, MatchesReference) {
    CheckReference({"OpredilForeth", "OpredilThird", "OpredilDouble", "NMerLength", "ThirdLength", "SquareLength"});
}

TEST_F(DeterminantFormulaTest, EmptyListHasDistanceZero) {
    EXPECT_EQ(Engine(Normal)->NMerLength(List({})), "0");
}

TEST_F(DeterminantFormulaTest, ExactDeterminantOfLongNumbers) {
    // Beyond double precision: the exact path keeps every digit.
    auto e = Engine(Extrem10);
    EXPECT_EQ(e->OpredilDouble(List({"123456789012345678901", "2", "3", "123456789012345678901"})),
              "15241578753238836750437433565526596567795");
}

TEST_F(DeterminantFormulaTest, ListsAreOnlyRead) {
    const std::vector<std::string> items = {"3", "1,5", "-2", "4", "0", "7", "1", "2", "5"};
    for (fnNumberType mode : {Normal, Extrem10}) {
        auto e = Engine(mode);
        commonkit::StringList l = List(items);
        e->OpredilThird(l);
        EXPECT_EQ(Items(l), items);
    }
}

}  // namespace
}  // namespace numcore::testing
