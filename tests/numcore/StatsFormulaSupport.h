/*
 * Runs a formula chosen by its name in a string, with its operands as text, and judges the text
 * that comes back. CheckReference ties the pieces together: it loads the table, makes a fresh
 * engine for each case and number mode, calls through the map of members, and compares by doubles
 * in Normal or on the digits in Extrem10. The digit comparison needs arithmetic of its own, so the
 * fixture keeps one more engine for it, apart from the engines under test.
 */
#pragma once
// Shared pieces of the formula tests: engines in both number modes, lists, a call by member
// name, and the reference table written by fixtures/make_formula_cases.py.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "commonkit/strings/StringList.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {

// Cut after 60 decimals, 20 more than kDigits, so the error of the constant lies far below the
// digits the engines are set to.
inline constexpr const char* kE60 = "2.718281828459045235360287471352662497757247093699959574966967";
inline constexpr int kDigits = 40;  // DevExact, RadExact and LogrExact of the exact engines

inline commonkit::StringList List(const std::vector<std::string>& items) {
    commonkit::StringList l;
    for (const auto& s : items) l.Add(s);
    return l;
}

// The list counts from 1, not 0: three entries are read at 1, 2 and 3.
inline std::vector<std::string> Items(const commonkit::StringList& l) {
    std::vector<std::string> r;
    for (std::size_t i = 1; i <= l.Count(); ++i) r.push_back(l.Item(static_cast<long long>(i)));
    return r;
}

using FormulaCall = std::function<std::string(NumCore&, const std::vector<std::string>&)>;

// Every formula member by name: list members take the operands as their list, value members
// as their arguments in order.
inline const std::map<std::string, FormulaCall>& FormulaMembers() {
    using A = const std::vector<std::string>&;
    // Wraps a pointer to a list member as a FormulaCall. The pointer is captured by value because
    // the callable outlives this lambda's call.
    auto list = [](std::string (NumCore::*m)(const commonkit::StringList&)) {
        return FormulaCall([m](NumCore& e, A a) {
            const commonkit::StringList l = List(a);
            return (e.*m)(l);
        });
    };
    // A missing operand becomes empty text instead of a read past the end, so a two-value member
    // called with one argument gets "" as its second. The map entries capture this helper by copy,
    // as they live on after the function returns.
    auto arg = [](A a, std::size_t i) { return i < a.size() ? a[i] : std::string(); };
    // Built on the first call and kept, so the reference returned stays valid for later callers.
    static const std::map<std::string, FormulaCall> members = {
        {"DisperceInput", list(&NumCore::DisperceInput)},
        {"DisperceGeneral", list(&NumCore::DisperceGeneral)},
        {"StandartOut", list(&NumCore::StandartOut)},
        {"StandartOutGeneral", list(&NumCore::StandartOutGeneral)},
        {"ExcessDatas", list(&NumCore::ExcessDatas)},
        {"AsimetryRasp", list(&NumCore::AsimetryRasp)},
        {"MiddleOutToMid", list(&NumCore::MiddleOutToMid)},
        {"SummQuadroMiddle", list(&NumCore::SummQuadroMiddle)},
        {"SummQuadro", list(&NumCore::SummQuadro)},
        {"SummCubs", list(&NumCore::SummCubs)},
        {"CentrePowMid", list(&NumCore::CentrePowMid)},
        {"PowMid", list(&NumCore::PowMid)},
        {"Median", list(&NumCore::Median)},
        {"MiddleHarm", list(&NumCore::MiddleHarm)},
        {"InProcent", [arg](NumCore& e, A a) { return e.InProcent(arg(a, 0)); }},
        {"MultiProcent", [arg](NumCore& e, A a) { return e.MultiProcent(arg(a, 0), arg(a, 1)); }},
        {"FactYearProc", [arg](NumCore& e, A a) { return e.FactYearProc(arg(a, 0), arg(a, 1)); }},
        {"CennaNomSkidk", list(&NumCore::CennaNomSkidk)},
        {"CnNarForce", list(&NumCore::CnNarForce)},
        {"CennaNomKazn", [arg](NumCore& e, A a) { return e.CennaNomKazn(arg(a, 0), arg(a, 1)); }},
        {"NormSkid", list(&NumCore::NormSkid)},
        {"SummInCenn", list(&NumCore::SummInCenn)},
        {"CleanInVolumeTeach", list(&NumCore::CleanInVolumeTeach)},
        {"NomonProcStav", [arg](NumCore& e, A a) { return e.NomonProcStav(arg(a, 0), arg(a, 1)); }},
        {"ProcFullInvPpr", list(&NumCore::ProcFullInvPpr)},
        {"DohodKazn", [arg](NumCore& e, A a) { return e.DohodKazn(arg(a, 0), arg(a, 1)); }},
        {"DohodCenn", list(&NumCore::DohodCenn)},
        {"YearAmortMatr", list(&NumCore::YearAmortMatr)},
        {"CountRazmMornAlso",
         [arg](NumCore& e, A a) {
             // A named local is passed, not the caller's argument, so nothing done to m can reach
             // the args of the case.
             std::string m = arg(a, 1);
             return e.CountRazmMornAlso(arg(a, 0), m);
         }},
        {"CountRazmMorn",
         [arg](NumCore& e, A a) {
             std::string m = arg(a, 1);
             return e.CountRazmMorn(arg(a, 0), m);
         }},
        {"Puasson", list(&NumCore::Puasson)},
        {"NRaspComb", list(&NumCore::NRaspComb)},
        {"NInput", list(&NumCore::NInput)},
        {"PerestMuch", list(&NumCore::PerestMuch)},
        {"IntegralRasp", [arg](NumCore& e, A a) { return e.IntegralRasp(arg(a, 0), arg(a, 1)); }},
        {"PVerotn", [arg](NumCore& e, A a) { return e.PVerotn(arg(a, 0), arg(a, 1)); }},
        {"AFiser", [arg](NumCore& e, A a) { return e.AFiser(arg(a, 0)); }},
        {"Fiser", [arg](NumCore& e, A a) { return e.Fiser(arg(a, 0)); }},
        {"HyperGeoDest", list(&NumCore::HyperGeoDest)},
        {"SeriesSumm", list(&NumCore::SeriesSumm)},
        {"OpredilForeth", list(&NumCore::OpredilForeth)},
        {"OpredilThird", list(&NumCore::OpredilThird)},
        {"OpredilDouble", list(&NumCore::OpredilDouble)},
        {"NMerLength", list(&NumCore::NMerLength)},
        {"ThirdLength", list(&NumCore::ThirdLength)},
        {"SquareLength", list(&NumCore::SquareLength)},
    };
    return members;
}

// The lookup uses find, so a misspelled name throws here rather than calling an empty function.
inline std::string CallFormula(NumCore& e, const std::string& member, const std::vector<std::string>& args) {
    const auto& m = FormulaMembers();
    const auto it = m.find(member);
    if (it == m.end()) throw std::invalid_argument("no formula member " + member);
    return it->second(e, args);
}

struct ReferenceCase {
    std::string member;
    std::vector<std::string> args;
    std::string value;  // "-" where the formula has no value
};

// A lower bound, not an exact count: added rows pass without touching it, but it must be raised
// with them if the loss of those rows is to be noticed.
inline constexpr std::size_t kReferenceCases = 128;  // the lines of formula_cases.txt

// Each line holds the member, its operands joined by "|" and the value, parted by tabs. For Median
// with 5|1|3 and 3, args becomes 5, 1, 3 and value 3.
inline std::vector<ReferenceCase> LoadReferenceCases() {
    std::vector<ReferenceCase> cases;
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/formula_cases.txt");
    // Not fatal, since a function that returns a value cannot use ASSERT. The loop then reads
    // nothing and the count check below fails too.
    if (!in) ADD_FAILURE() << "formula_cases.txt is missing";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        ReferenceCase c;
        std::string args;
        std::getline(fields, c.member, '\t');
        std::getline(fields, args, '\t');
        std::getline(fields, c.value, '\t');
        std::istringstream parts(args);
        // getline yields no item after a final "|", so "2|1|" gives two operands, while "2||1"
        // keeps the empty one in the middle.
        for (std::string a; std::getline(parts, a, '|');) c.args.push_back(a);
        cases.push_back(std::move(c));
    }
    // A truncated table fails, not only a missing one.
    EXPECT_GE(cases.size(), kReferenceCases) << "formula_cases.txt holds too few cases";
    return cases;
}

class FormulaTest : public EngineTest {
protected:
    // Sets the same precision in both modes. The caller owns the engine, and a new one per run
    // keeps status and settings from carrying over.
    std::unique_ptr<NumCore> Engine(fnNumberType mode) {
        auto e = MakeEngine();
        e->NumberType(mode);
        e->DevExact(kDigits);
        e->RadExact(kDigits);
        e->LogrExact(kDigits);
        e->ExpValue(kE60);
        return e;
    }

    // |got - want| within tolerance * max(1, |want|), measured on number text by the engine's
    // own subtraction and comparison, which their tests cover.
    ::testing::AssertionResult ExactNear(const std::string& got, const std::string& want, int digits) {
        auto& c = Calculator();
        const std::string diff = NumCore::AbsIn(c.MinusIn(got, want));
        std::string scale = NumCore::PointLeft(NumCore::AbsIn(want));
        // The length of the integer part stands for the size of want. With digits 30, want 123.45
        // has 3 integer digits, so places is 27 and the tolerance 1E-27; 0.5 counts as 1 digit and
        // gets 1E-29.
        const int intDigits = scale.empty() || scale == "0" ? 1 : static_cast<int>(scale.size());
        const int places = digits - intDigits;
        // With more integer digits than asked for, the tolerance is a whole number: 32 against 30
        // gives places -2 and "100".
        const std::string tolerance = places > 0 ? "0." + std::string(places - 1, '0') + "1" : "1" + std::string(-places, '0');
        // Only a greater difference fails; one equal to the tolerance passes.
        if (c.CompareIt(diff, tolerance) != MaxToFirst) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << got << " differs from " << want << " by " << diff;
    }

    static ::testing::AssertionResult DoubleNear(const std::string& got, const std::string& want, double rel) {
        const double g = platform::Val(got), w = platform::Val(want);
        // Relative above 1 and absolute below it: with rel 1e-11, want 200 allows 2e-9 and want
        // 0.001 allows 1e-11. IsNumber is asked too, so text that is no number cannot pass on the
        // value Val gives it.
        if (NumCore::IsNumber(got) && std::fabs(g - w) <= rel * std::max(1.0, std::fabs(w)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << got << " is not " << want;
    }

    // Runs the reference cases of the members given, in both modes.
    // Every member named must have cases in the file, so a member dropped from the fixture fails.
    void CheckReference(const std::set<std::string>& members) {
        int checked = 0;
        std::set<std::string> seen;
        for (const auto& c : LoadReferenceCases()) {
            if (!members.count(c.member)) continue;
            seen.insert(c.member);
            std::string shown = c.member + "(";
            for (const auto& a : c.args) shown += a + ";";
            shown += ")";
            for (fnNumberType mode : {Normal, Extrem10}) {
                SCOPED_TRACE(shown + (mode == Normal ? " double" : " exact"));
                auto e = Engine(mode);
                const std::string got = CallFormula(*e, c.member, c.args);
                ++checked;
                // Holds for cases without a value as well: they must return empty text with status
                // Ok, not fail.
                EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
                if (c.value == "-") {
                    EXPECT_EQ(got, "");
                } else if (mode == Normal) {
                    EXPECT_TRUE(DoubleNear(got, c.value, 1e-11));
                } else {
                    // The engines work to 40 fraction digits and 30 are compared, which leaves
                    // room for rounding that builds up over several steps.
                    EXPECT_TRUE(ExactNear(got, c.value, 30));
                }
            }
        }
        EXPECT_GT(checked, 0);
        for (const auto& m : members) EXPECT_TRUE(seen.count(m)) << "no reference case for " << m;
    }

private:
    // Made on first use and kept for the test. It must be in an exact mode, because CompareIt
    // compares doubles in Normal and would miss small differences.
    NumCore& Calculator() {
        if (!calculator_) calculator_ = Engine(Extrem10);
        return *calculator_;
    }
    std::unique_ptr<NumCore> calculator_;
};

}  // namespace numcore::testing
