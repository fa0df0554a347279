// Polynomials: reading from formula text, the text form, terms, evaluation and simplification.
#include <gtest/gtest.h>

#include <string>

#include "PolynomSupport.h"
#include "commonkit/strings/StringList.h"
#include "platform/Conversions.h"
#include "support/RuntimeErrorOf.h"

namespace {

using numcore::Polynom;
using numcore::PolynomItem;
using numcore::VarItem;

class PolynomText : public polytest::PolyFixture {};

TEST_F(PolynomText, FormulasReadAsTermsAndWriteBack) {
    struct Case {
        const char* formula;
        const char* text;
    };
    const Case cases[] = {
        {"3*x^2-2*x+1", "3*x^2+-2*x+1"},
        {"3*x^2+-2*x+1", "3*x^2+-2*x+1"},  // the written form reads back as itself
        {"-x+1", "-1*x+1"},
        {"5", "5"},
        {"5--3", "5+3"},
        {"x/y", "1*x*y^-1"},
        // Each factor takes the sign of the operator just before it, as the evaluator reads it.
        {"x/y*z", "1*x*y^-1*z"},
        {"x/y/z", "1*x*y^-1*z^-1"},
        {"x\\y*z", "1*x*y^-1*z"},
        {"x/y^-1", "1*x*y"},
        // Numbers multiply into the coefficient, whatever their place.
        {"2*3*x", "6*x"},
        {"x*2*y*3", "6*x*y"},
        {"12*x/4*y", "3*x*y"},
        {"x/2", "0.5*x"},
        {"2*-3*x", "-6*x"},
        // A joined negative operand is a negative factor: (-x)^2 is x^2, (-x)^3 is -x^3.
        {"2*-x", "-2*x"},
        {"2*-x^2", "2*x^2"},
        {"2*-x^3-y", "-2*x^3+-1*y"},
        // (x^2)^3, as the evaluator reduces x^2^3.
        {"x^2^3", "1*x^6"},
        {"x^-2", "1*x^-2"},
        {"2^3*x", "1*2^3*x"},
        {"x*x", "1*x*x"},
    };
    for (const auto& c : cases) {
        auto p = Load(c.formula);
        EXPECT_EQ(p->GetStrFormula(), c.text) << c.formula;
    }
}

TEST_F(PolynomText, TermsHoldCoefficientsAndFactorsAsText) {
    auto p = Load("-x+1");
    ASSERT_EQ(p->Count(), 2);
    EXPECT_EQ(p->Item(1)->Number(), "-1");
    ASSERT_EQ(p->Item(1)->Count(), 1);
    EXPECT_EQ(p->Item(1)->Item(1)->Variable(), "x");
    EXPECT_EQ(p->Item(1)->Item(1)->Degree(), "1");
    EXPECT_EQ(p->Item(2)->Number(), "1");
    EXPECT_EQ(p->Item(2)->Count(), 0);
    EXPECT_EQ(p->Variable(), "");
}

TEST_F(PolynomText, FormulasThatAreNoPolynomialAddNothing) {
    auto p = Load("x+1");
    for (const char* formula : {"(x+1)^2", "sin(x)", "x/0", "x^", ""}) {
        EXPECT_FALSE(p->LoadStrFormula(formula)) << formula;
        EXPECT_EQ(p->GetStrFormula(), "1*x+1") << formula;
    }
    // Another formula appends its terms.
    EXPECT_TRUE(p->LoadStrFormula("2*y"));
    EXPECT_EQ(p->GetStrFormula(), "1*x+1+2*y");
    EXPECT_EQ(Polynom().GetStrFormula(), "");
}

TEST_F(PolynomText, AddItemCopiesAndItemStoresTheObject) {
    PolynomItem term;
    term.Number("4");
    auto x = std::make_shared<VarItem>("x", "2");
    term.Add(x);
    Polynom p;
    p.AddItem(term);
    x->Degree("5");
    term.Number("7");
    EXPECT_EQ(p.GetStrFormula(), "4*x^2");
    // The term itself: later changes show.
    auto own = std::make_shared<PolynomItem>();
    own->Number("1");
    p.Item(1, own);
    own->Add(x);
    EXPECT_EQ(p.GetStrFormula(), "1*x^5");

    EXPECT_EQ(RuntimeErrorOf([&] { p.Item(2); }), 9);
    EXPECT_EQ(RuntimeErrorOf([&] { p.Item(0, own); }), 9);
    EXPECT_EQ(RuntimeErrorOf([&] { p.Item(1, nullptr); }), 5);
    EXPECT_EQ(RuntimeErrorOf([&] { own->Item(2); }), 9);
    EXPECT_EQ(RuntimeErrorOf([&] { own->Add(nullptr); }), 5);
    own->Clear();
    EXPECT_EQ(own->Count(), 0);
}

TEST_F(PolynomText, DegreesByVariable) {
    PolynomItem t;
    t.Add(std::make_shared<VarItem>("x", "2.5"));
    t.Add(std::make_shared<VarItem>("X", "3"));
    t.Add(std::make_shared<VarItem>("x", "7"));
    EXPECT_EQ(t.GetDegreeByVariable("x"), 2);  // the first factor, halves to even
    EXPECT_EQ(t.GetDegreeByVariable("X"), 3);
    EXPECT_EQ(t.GetDegreeByVariable("y"), 0);

    EXPECT_EQ(Load("x^3+x")->GetMaxDegree("x"), 3);
    EXPECT_EQ(Load("5")->GetMaxDegree("x"), 0);
    EXPECT_EQ(Polynom().GetMaxDegree("x"), 0);
    EXPECT_EQ(Load("x^-2+x^-3")->GetMaxDegree("x"), -2);
    // Repeated factors of one variable are one power.
    EXPECT_EQ(Load("x*x*x+y^7")->GetMaxDegree("x"), 3);
}

class PolynomValue : public polytest::PolyFixture {};

TEST_F(PolynomValue, NormalModeEvaluatesInDoubles) {
    struct Case {
        const char* formula;
        const char* value;
        const char* result;
    };
    const Case cases[] = {
        {"3*x^2+1", "2", "13"},
        {"x*y+1", "3", "4"},          // other variables count as 1
        {"x^0.5", "4", "2"},          // the degree as written, not rounded
        {"x*x", "3", "9"},            // every factor of the variable
        {"x^-2", "2", "0.25"},
        {"1*x^20", "10", "100000000000000000000"},  // plain digits, never exponent form
        {"0.5*x^-30", "10", "0.0000000000000000000000000000005"},
        {"-3", "5", "-3"},
    };
    for (const auto& c : cases) {
        auto p = Load(c.formula);
        EXPECT_EQ(p->CalcFunction("x", c.value), c.result) << c.formula;
    }
    EXPECT_EQ(Load("x")->CalcMultiFunction(commonkit::StringList()), "");
}

TEST_F(PolynomValue, ExactModesEvaluateWithTheEngine) {
    struct Case {
        const char* formula;
        const char* value;
        const char* result;
    };
    const Case cases[] = {
        {"3*x^2+1", "2", "13"},
        {"x*y+1", "3", "4"},
        {"x*x", "3", "9"},
        {"2*x^3-x", "0", "0"},
        {"123456789012345678901*x^2", "10", "12345678901234567890100"},
        {"x^-2", "4", "0.0625"},
    };
    for (const auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        for (const auto& c : cases) {
            auto p = Load(c.formula);
            p->NumberType(mode);
            EXPECT_EQ(p->CalcFunction("x", c.value), c.result) << c.formula << " mode " << mode;
        }
        // A fractional degree goes to the engine as written; its roots are approximations.
        auto p = Load("4*x^0.5");
        p->NumberType(mode);
        EXPECT_NEAR(platform::Val(p->CalcFunction("x", "9")), 12, 1e-12);
    }
}

class PolynomSimplity : public polytest::PolyFixture {};

TEST_F(PolynomSimplity, MergesFactorsAndCombinesLikeTerms) {
    struct Case {
        const char* formula;
        const char* text;
    };
    const Case cases[] = {
        {"x*x", "1*x^2"},
        {"3*x*x", "3*x^2"},
        {"2*x*y+3*y*x", "5*x*y"},
        {"2*x^3/x", "2*x^2"},
        {"x*y*x", "1*x^2*y"},  // the merged factor first
        {"2*x+3*y+4*x+x", "7*x+3*y"},
        {"1+x+2", "3+1*x"},
        {"x^2+x", "1*x^2+1*x"},  // not alike: other degree
        {"x-x", "0"},
        {"x-x+y", "1*y"},
        {"x/x", "1"},
        {"0.5*x+0.25*x", "0.75*x"},
        {"x^n*x^n", "1*x^n*x^n"},  // degrees that are no numbers stay apart
    };
    for (const auto& c : cases) {
        auto p = Load(c.formula);
        EXPECT_EQ(p->Simplity().GetStrFormula(), c.text) << c.formula;
    }
    Polynom empty;
    EXPECT_EQ(empty.Simplity().GetStrFormula(), "");
}

TEST_F(PolynomSimplity, ByNumberDividesOutCommonPrimes) {
    UsePrimes("2\r\n3\r\n5\r\n7\r\n");
    struct Case {
        const char* formula;
        const char* text;
    };
    const Case cases[] = {
        {"4*x+6", "2*x+3"},
        {"2*x+2*x+6", "2*x+3"},  // after Simplity: 4*x+6
        {"12*x+18", "2*x+3"},    // 2, then 3
        {"8*x+4", "4*x+2"},      // each prime once
        {"3*x+5", "3*x+5"},
        {"14*x+21", "2*x+3"},
    };
    for (const auto& c : cases) {
        auto p = Load(c.formula);
        EXPECT_EQ(p->SimplityByNumber().GetStrFormula(), c.text) << c.formula;
    }
    EXPECT_EQ(Load("x")->SimplityByNumber().PrimeFile(), (dir_ / "primes.txt").string());

    // The exact modes through the shared engine.
    engine_->NumberType(numcore::Extrem10);
    for (const auto& c : cases) {
        auto p = Load(c.formula);
        EXPECT_EQ(p->SimplityByNumber().GetStrFormula(), c.text) << c.formula << " (exact)";
    }
    EXPECT_EQ(Load("123456789012345678902*x+4")->SimplityByNumber().GetStrFormula(),
              "61728394506172839451*x+2");
}

TEST_F(PolynomSimplity, TheGeneratedPrimeFileServes) {
    UsePrimeFile(std::string(TALLIX_TEST_FIXTURES) + "/poly/primes.txt");
    EXPECT_EQ(Load("4*x+6")->SimplityByNumber().GetStrFormula(), "2*x+3");
    EXPECT_EQ(Load("2002*x+1001")->SimplityByNumber().GetStrFormula(), "2*x+1");  // 7, 11, 13
    EXPECT_EQ(Load("9973*x+19946")->SimplityByNumber().GetStrFormula(), "1*x+2");
}

TEST_F(PolynomSimplity, AMissingOrOddPrimeFileOnlySimplifies) {
    EXPECT_EQ(Load("4*x+6+x-x")->SimplityByNumber().GetStrFormula(), "4*x+6");  // no setting
    UsePrimeFile((dir_ / "none.txt").string());
    EXPECT_EQ(Load("4*x+6")->SimplityByNumber().GetStrFormula(), "4*x+6");
    // Blank, non-numeric, 0 and 1 lines are passed over; blanks around a number do not count.
    UsePrimes("\r\nabc\r\n0\r\n1\n 3 \r2.5\r\n2");
    EXPECT_EQ(Load("6*x+12")->SimplityByNumber().GetStrFormula(), "1*x+2");
    // A coefficient beyond 32 bits is tried on by no prime in the Normal mode.
    EXPECT_EQ(Load("30000000000*x+6")->SimplityByNumber().GetStrFormula(), "30000000000*x+6");
}

}  // namespace
