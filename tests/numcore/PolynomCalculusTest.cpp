// Derivatives and integrals of polynomials, term by term.
#include <gtest/gtest.h>

#include <string>

#include "PolynomSupport.h"
#include "support/RuntimeErrorOf.h"

namespace {

class PolynomCalculus : public polytest::PolyFixture {};

TEST_F(PolynomCalculus, DeriveGivesANewPolynomial) {
    struct Case {
        const char* formula;
        const char* variable;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {"3*x^2-2*x+1", "x", 0, "6*x+-2"},
        {"3*x^2-2*x+1", "x", 1, "6"},
        {"3*x^2-2*x+1", "x", 2, ""},
        {"x^4", "x", 2, "24*x"},
        // Degree 1 removes only that factor; other degrees go down by one.
        {"x*y", "x", 0, "1*y"},
        {"x^-1", "x", 0, "-1*x^-2"},
        {"2*x^3*y^2", "y", 0, "4*x^3*y"},
        {"x^0.5", "x", 0, "0.5*x^-0.5"},
        {"5+y", "x", 0, ""},
        {"x^0*y", "x", 0, ""},
        // Repeated factors of the variable are one power.
        {"x*x", "x", 0, "2*x"},
        {"3*y*x^3/x", "x", 0, "6*y*x"},
        {"x/3", "x", 0, "0.333333333333333"},
        {"X+x", "x", 0, "1"},  // names are case-sensitive
    };
    for (const auto& c : cases) {
        auto p = Load(c.formula);
        const std::string before = p->GetStrFormula();
        auto d = p->Derive(c.variable, c.count);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetStrFormula(), c.text) << c.formula << " d/d" << c.variable << " order " << c.count + 1;
        EXPECT_EQ(p->GetStrFormula(), before) << c.formula;
    }
}

TEST_F(PolynomCalculus, GetIntegralAppliesThePowerRuleInPlace) {
    struct Case {
        const char* formula;
        const char* variable;
        int count;
        const char* text;
    };
    const Case cases[] = {
        {"3*x^2", "x", 0, "1*x^3"},
        {"5", "x", 0, "5*x"},
        {"2*x+1", "x", 0, "1*x^2+1*x"},
        {"x^-2", "x", 0, "-1*x^-1"},
        {"x*y", "x", 0, "0.5*x^2*y"},
        {"y", "x", 0, "1*y*x"},
        {"x", "x", 1, "0.166666666666667*x^3"},
        {"6", "x", 2, "1*x^3"},
        {"x^0.5", "x", 0, "0.666666666666667*x^1.5"},
        {"x*x", "x", 0, "0.333333333333333*x^3"},
        {"x^0", "x", 0, "1*x"},
    };
    for (const auto& c : cases) {
        auto p = Load(c.formula);
        EXPECT_EQ(&p->GetIntegral(c.variable, c.count), p.get());
        EXPECT_EQ(p->GetStrFormula(), c.text) << c.formula << " integral d" << c.variable << " x" << c.count + 1;
    }
    // A held term sees the change.
    auto p = Load("4*x^3");
    auto term = p->Item(1);
    p->GetIntegral("x");
    EXPECT_EQ(term->Number(), "1");
    EXPECT_EQ(term->Item(1)->Degree(), "4");
}

TEST_F(PolynomCalculus, TheIntegralOfAReciprocalIsNoPowerAndChangesNothing) {
    for (const char* formula : {"2*x+x^-1", "x/x^2", "x^-2+1"}) {
        auto p = Load(formula);
        const std::string before = p->GetStrFormula();
        // x^-2+1 reaches x^-1 only at the second step.
        const int count = std::string(formula) == "x^-2+1" ? 1 : 0;
        EXPECT_EQ(RuntimeErrorOf([&] { p->GetIntegral("x", count); }), 5) << formula;
        EXPECT_EQ(p->GetStrFormula(), before) << formula;
    }
}

TEST_F(PolynomCalculus, ADegreeThatIsNoNumberIsAnError) {
    auto p = Load("x^n+1");
    EXPECT_EQ(RuntimeErrorOf([&] { p->Derive("x"); }), 13);
    EXPECT_EQ(RuntimeErrorOf([&] { p->GetIntegral("x"); }), 13);
    EXPECT_EQ(p->GetStrFormula(), "1*x^n+1");
    // Another variable's degree does not matter.
    EXPECT_EQ(p->Derive("y")->GetStrFormula(), "");
}

}  // namespace
