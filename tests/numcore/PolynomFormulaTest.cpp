// The evaluator's formulas as polynomials: PolynomFormula, and the derivative, the integral and
// the simplification handed back as new evaluators.
#include <gtest/gtest.h>

#include <string>

#include "PolynomSupport.h"

namespace {

namespace text = numcore::evaltext;

class PolynomFormula : public polytest::PolyFixture {};

TEST_F(PolynomFormula, LoadEquationBuildsThePolynomialOnRequest) {
    auto calc = MakeCalc();
    calc->LoadEquation("x/y*z+2*3*x");
    EXPECT_FALSE(calc->PolynomFormula());  // not asked for
    calc->LoadEquation("x/y*z+2*3*x", true);
    ASSERT_TRUE(calc->PolynomFormula());
    EXPECT_EQ(calc->PolynomFormula()->GetStrFormula(), "1*x*y^-1*z+6*x");

    calc->LoadEquation("(x+1)*2", true);
    ASSERT_TRUE(calc->PolynomFormula());
    EXPECT_EQ(calc->PolynomFormula()->Count(), 0);

    // A load that fails on its brackets keeps the polynomial of the last one.
    calc->LoadEquation("x+1", true);
    calc->LoadEquation("(x", true);
    EXPECT_EQ(calc->PolynomFormula()->GetStrFormula(), "1*x+1");

    // A formula that divides by the number 0 is no polynomial.
    calc->LoadEquation("x/0+1", true);
    EXPECT_EQ(calc->PolynomFormula()->Count(), 0);
}

TEST_F(PolynomFormula, TheExactModesComputeCoefficientsWithTheEngine) {
    auto calc = MakeCalc(numcore::Extrem10);
    calc->LoadEquation("x/3+2*3*y+123456789012345678901*2*z", true);
    EXPECT_EQ(calc->PolynomFormula()->GetStrFormula(),
              "0.333333333333333*x+6*y+246913578024691357802*z");
}

TEST_F(PolynomFormula, CalcDerivativeGivesAnEvaluatorOfTheResult) {
    auto calc = MakeCalc();
    calc->LoadEquation("3*x^2+2*x");
    auto d = calc->CalcDerivative("x");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetStrFormula(""), "6*x+2");
    std::string var = "x", value = "2";
    EXPECT_DOUBLE_EQ(d->CalcEquation(var, value), 14);
    // The evaluator itself is unchanged.
    EXPECT_EQ(calc->GetStrFormula(""), "3*x^2+2*x");

    auto d2 = calc->CalcDerivative("x", 1);
    ASSERT_TRUE(d2);
    EXPECT_EQ(d2->GetStrFormula(""), "6");

    calc->LoadEquation("x/y*z");
    EXPECT_EQ(calc->CalcDerivative("z")->GetStrFormula(""), "1*x*y^-1");
}

TEST_F(PolynomFormula, FormulasWithBracketsGiveNoEvaluator) {
    auto calc = MakeCalc();
    for (const char* formula : {"sin(x)", "(x+1)^2", "2*(x)"}) {
        calc->LoadEquation(formula);
        EXPECT_FALSE(calc->CalcDerivative("x")) << formula;
        EXPECT_FALSE(calc->CalcIntegral("x")) << formula;
        EXPECT_FALSE(calc->Compacting()) << formula;
    }
    // A failed load keeps the bracket count of the last formula that loaded; its items are
    // empty, so the result is an empty formula.
    calc->LoadEquation("x^2");
    calc->LoadEquation("(x");
    auto d = calc->CalcDerivative("x");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetStrFormula(""), "");
}

TEST_F(PolynomFormula, CalcIntegralAndItsUnsupportedCase) {
    auto calc = MakeCalc();
    calc->LoadEquation("3*x^2+4");
    auto r = calc->CalcIntegral("x");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetStrFormula(""), "1*x^3+4*x");
    r = calc->CalcIntegral("x", 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetStrFormula(""), "0.25*x^4+2*x^2");

    calc->LoadEquation("1/x");
    calc->ErrorsMessage("");
    EXPECT_FALSE(calc->CalcIntegral("x"));
    EXPECT_EQ(calc->ErrorsMessage().rfind(text::kFailed, 0), 0u) << calc->ErrorsMessage();
    EXPECT_NE(calc->ErrorsMessage().find("x^-1"), std::string::npos);

    calc->LoadEquation("x/0");
    EXPECT_FALSE(calc->CalcIntegral("x"));
    EXPECT_NE(calc->ErrorsMessage().find("(11"), std::string::npos) << calc->ErrorsMessage();
    // RULED: a sign is read as written, so x^+1 is x^1; a power without its degree is malformed.
    calc->LoadEquation("x^+1");
    EXPECT_TRUE(calc->Compacting());
    calc->LoadEquation("x^");
    EXPECT_FALSE(calc->Compacting());
    EXPECT_EQ(calc->ErrorsMessage(), text::kMalformed);
}

TEST_F(PolynomFormula, CompactingSimplifiesAndDividesByPrimesOnRequest) {
    auto calc = MakeCalc();
    calc->LoadEquation("x+x");
    auto r = calc->Compacting();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetStrFormula(""), "2*x");

    UsePrimes("2\r\n3\r\n5\r\n7\r\n");
    calc->LoadEquation("4*x+6");
    EXPECT_EQ(calc->Compacting()->GetStrFormula(""), "4*x+6");
    calc->UseSimplityByNumber(true);
    EXPECT_EQ(calc->Compacting()->GetStrFormula(""), "2*x+3");

    calc->LoadEquation("-x+1+2*x^3/x");
    calc->UseSimplityByNumber(false);
    EXPECT_EQ(calc->Compacting()->GetStrFormula(""), "-1*x+1+2*x^2");
}

}  // namespace
