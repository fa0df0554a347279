// The built-in formula functions: the name table, argument counts, the result forms of the
// Normal mode, the exact path, domain errors and the functions handed to the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "EvalSupport.h"
#include "numcore/eval/Builtins.h"
#include "platform/Conversions.h"

#include <algorithm>

namespace {

namespace text = numcore::evaltext;
using numcore::EquationCalc;

// Holds two helpers that the TEST_F cases share. Calculators come from MakeCalc, which this class
// does not define itself, and each test makes its own, so settings changed in one test do not
// reach another.
class Builtins : public evaltest::EvalFixture {
protected:
    // Evaluates the formula with x bound to 0 and returns the result text. The outcome stays on
    // the calculator, so ErrorsMessage, CalcError and Engine().Active() must be read after this
    // call and before the next one on the same object.
    std::string Eval(EquationCalc& calc, const std::string& formula) {
        calc.LoadEquation(formula);
        std::string var = "x", value = "0";
        return calc.CalcEquationEx(var, value);
    }
    // Builds the whole text that a domain error returns in place of a number: the reason, the
    // formula exactly as it was passed, then the variable's binding. The tail "x=0" has to agree
    // with the name and value that Eval uses; changing one without the other breaks each
    // comparison with a reason.
    std::string ErrorOf(const std::string& reason, const std::string& formula) {
        return std::string(text::kErrorOpen) + reason + text::kErrorMid + formula + text::kErrorClose +
               "<Value>x=0</Value>";
    }
};

// The expected value is kept as text. Some tests compare it letter for letter, so the form of the
// number counts; others read both sides as numbers, and then only the value counts.
struct Case {
    const char* formula;
    const char* expected;
};

// The Normal mode, value by value, with the result form each function uses.
TEST_F(Builtins, NormalModeValues) {
    // The comparison is on text, so spelling matters as much as value. max(4.0,4) keeps the first
    // argument's "4.0" on a tie, and arphd(0.25,0.5) gives "-.25" while log(2,8) keeps its leading
    // zero. log takes the number first and the base second, so log(8,2) is 3 and log(2,8) is a
    // third. mod takes the sign of the dividend, so mod(-7,3) is -1, and rad(-8,3) is -2 because
    // an odd root of a negative number exists.
    const Case cases[] = {
        {"log(8,2)", "3"},
        {"log(2,8)", "0.333333333333333"},
        {"ln(1)", "0"},
        {"exp(0)", "1"},
        {"min(3,5)", "3"},
        {"max(3,5)", "5"},
        {"min(5,3)", "3"},
        {"max(-5,3)", "3"},
        {"min(4,4)", "4"},   // equal arguments give their common value
        {"max(4.0,4)", "4.0"},
        {"mid(1,2,3,4)", "2.5"},
        {"mod(7,3)", "1"},
        {"mod(-7,3)", "-1"},
        {"factorial(0)", "1"},
        {"factorial(5)", "120"},
        {"factorialdbl(7)", "105"},
        {"gstep(2,3)", "16"},
        {"multinom(2,1)", "3"},
        {"multinom(4)", "1"},
        {"countcombin(5,2)", "10"},
        {"arphd(0.25,0.5)", "-.25"},
        {"geod(1,4)", ".25"},
        {"geod(1,3)", ".333333333333333"},
        {"rad(-8,3)", "-2"},
        {"rad(0,2)", "0"},
        {"rad(16,4)", "2"},
        {"perest(5,2)", "20"},
        {"2*min(3,pi)", "6"},
        {"max(-1,-2)", "-1"},
        {"circle(2.456,1)", "2.5"},
    };
    // One calculator serves all the rows, so the test also shows that one evaluation does not
    // disturb the next.
    auto calc = MakeCalc();
    for (const auto& c : cases) {
        EXPECT_EQ(Eval(*calc, c.formula), c.expected) << c.formula << ": " << calc->ErrorsMessage();
        // Checked apart from the text because a domain error also comes back as non-empty text;
        // the flag is what tells the two kinds of result apart.
        EXPECT_FALSE(calc->CalcError()) << c.formula;
    }
}

// exp in the Normal mode with e as the program keeps it (50 digits) and as a user may keep it
// (15 digits): the value to the double's precision, mpmath's digits.
TEST_F(Builtins, NormalExpIsTheValueForEAtAnyOfItsLengths) {
    // The arguments reach close to the top of a double's range: e to the 709 is about 8.2e307, and
    // a double ends near 1.8e308. Large exponents also magnify an error in the base the most.
    const struct {
        const char* x;
        double value;
    } cases[] = {
        {"100", 2.6881171418161354484e43}, {"709", 8.2184074615549721892e307}, {"-100", 3.7200759760208359630e-44},
        {"50", 5.1847055285870724641e21},  {"1", 2.7182818284590452354},        {"-0.5", 0.60653065971263342360},
    };
    // The 15-digit e is off by about 1.75e-15 of its value. Raised as it stands to the power 709,
    // that error grows to about 1.2e-12, which would spoil the last of the 15 digits compared
    // below. The short form therefore has to give the value for e itself, not for the rounded
    // base.
    for (const char* e : {"2.71828182845904523536028747135266249775724709369995", "2.71828182845905"}) {
        auto calc = MakeCalc();
        calc->ExpValue(e);
        for (const auto& c : cases) {
            const std::string formula = std::string("exp(") + c.x + ")";
            const std::string shown = Eval(*calc, formula);
            SCOPED_TRACE(formula + " with e " + e + ": " + shown);
            // Its 15 significant digits are the value's.
            char got[32], want[32];
            // "%.14e" prints one digit before the point and 14 after it, so 15 significant digits.
            // Passing both numbers through the same format makes the check independent of how the
            // calculator lays out its text, and 32 characters hold the longest such output, which
            // is 22.
            std::snprintf(got, sizeof got, "%.14e", platform::Val(shown));
            std::snprintf(want, sizeof want, "%.14e", c.value);
            EXPECT_STREQ(got, want);
        }
    }
    // A base of the user's own is raised as given.
    auto calc = MakeCalc();
    calc->ExpValue("3");
    // 3 squared is 9, whereas e squared would be about 7.389, so this shows that a base that is
    // not a form of e is not replaced by it.
    EXPECT_EQ(Eval(*calc, "exp(2)"), "9");
}

// An evaluator whose e is set nowhere (neither on it nor on its engine) takes its own constant
// for exp and ln, in every mode: mpmath's digits.
TEST_F(Builtins, ExpAndLnWithoutASetEUseTheEvaluatorsE) {
    const struct {
        const char* formula;
        const char* shown;  // the ordinary mode's 15 digits
        double value;
    } cases[] = {
        {"exp(1)", "2.71828182845905", 2.7182818284590452354},
        {"exp(2.5)", "12.1824939607035", 12.182493960703473438},
        {"exp(-0.5)", "0.606530659712633", 0.6065306597126334236},
        {"ln(10)", "2.30258509299405", 2.302585092994045684},
    };
    for (const numcore::fnNumberType mode : {numcore::Normal, numcore::Extrem10}) {
        auto calc = MakeCalc(mode);
        calc->Engine().ExpValue("");
        calc->ExpValue("");
        calc->RadExact(20);
        calc->LogExact(20);
        calc->ExpExact(20);
        for (const auto& c : cases) {
            const std::string shown = Eval(*calc, c.formula);
            SCOPED_TRACE(std::string(c.formula) + " in mode " + std::to_string(mode) + ": " + shown);
            EXPECT_FALSE(calc->CalcError()) << calc->ErrorsMessage();
            // In the Normal mode the text itself is fixed, so it is compared whole. The exact mode
            // may show more digits than a double holds, so it goes on to the checks by decimal
            // places.
            if (mode == numcore::Normal) {
                EXPECT_EQ(shown, c.shown);
                continue;
            }
            // The exact modes: at least 14 places, each right (within a unit of the last).
            const std::size_t point = shown.find('.');
            // Each of the four values has a fractional part, so a missing point is already a
            // failure. It must stop the test here: with npos the subtraction below would wrap
            // round and give the full length of the text as the number of places.
            ASSERT_NE(point, std::string::npos);
            // Counts the characters after the point: "12.18" has 5 characters with the point at
            // index 2, so 5 - 2 - 1 = 2 places.
            const int places = static_cast<int>(shown.size() - point - 1);
            EXPECT_GE(places, 14);
            // The allowance is one unit of the last place shown, plus 1e-15 for the rounding of
            // the doubles themselves. With 14 places that is 1.1e-14; with 20 places the first
            // term all but vanishes and the second decides.
            EXPECT_LE(std::fabs(platform::Val(shown) - c.value), std::pow(10.0, -places) + 1e-15);
        }
    }
}

// Calls the formatting functions directly, with no calculator. It uses plain TEST and therefore
// needs a suite name of its own, because GoogleTest does not allow TEST and TEST_F to share one.
TEST(BuiltinsForms, ShortPositionalAndNoLeadingZero) {
    namespace b = numcore::builtins;
    constexpr auto kShown = numcore::bound::DoubleDigits::Shown;
    // Rounding to 15 significant digits turns 1.5511210043330986 into 1.55112100433310, and the
    // trailing zero is then dropped, which leaves 14 digits before the exponent.
    EXPECT_EQ(b::ShortForm(1.5511210043330986e25, kShown), "1.5511210043331E+25");
    // The positional form writes out the zeros of a small number instead of using an exponent.
    EXPECT_EQ(b::PositionalForm(1.5e-7, kShown), "0.00000015");
    EXPECT_EQ(b::ShortForm(0.25, kShown), "0.25");
    EXPECT_EQ(b::NoLeadingZero(b::ShortForm(0.25, kShown)), ".25");
    EXPECT_EQ(b::NoLeadingZero(b::ShortForm(-0.25, kShown)), "-.25");
    // The zero in "10.5" belongs to the whole part, so it must stay. Only a lone zero before the
    // point goes, with or without a minus sign in front of it.
    EXPECT_EQ(b::NoLeadingZero("10.5"), "10.5");
    // Unrounded, as one step hands the next: every digit the double needs to read back.
    EXPECT_EQ(b::ShortForm(1.5511210043330986e25, numcore::bound::DoubleDigits::Unrounded), "1.5511210043330986E+25");
    // The sum of the doubles 0.1 and 0.2 is not the double nearest 0.3, so 17 digits are needed to
    // tell them apart; at 15 digits it would read as 0.3.
    EXPECT_EQ(b::PositionalForm(0.1 + 0.2, numcore::bound::DoubleDigits::Unrounded), "0.30000000000000004");
}

// A domain error is returned as the result text and raises CalcError, and the wording is the same
// in all three modes. This differs from a run-time failure, which leaves the result empty and puts
// its account in ErrorsMessage.
TEST_F(Builtins, DomainErrorsAreInBand) {
    const struct {
        const char* formula;
        const char* reason;
    } cases[] = {
        {"log(0,10)", "Log in Zero & min"},
        {"log(10,-2)", "Log in Zero & min"},
        {"log(8,1)", "Log in Zero & min"},  // the base 1 has no logarithm
        {"ln(0)", "Log in Zero & min"},
        {"ln(-1)", "Log in Zero & min"},
        {"factorial(-3)", "Factorial in Min"},
        {"rad(-9,2)", "Radical In Anti In Two's Steps"},
    };
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        for (const auto& c : cases) {
            EXPECT_EQ(Eval(*calc, c.formula), ErrorOf(c.reason, c.formula)) << c.formula << " mode " << mode;
            EXPECT_TRUE(calc->CalcError()) << c.formula;
        }
    }
}

// One row per built-in name, in the table's order: its argument count (kAnyCount for list
// functions, kFromThree for one of three or more, 0 for names without a computation), a call
// with its value, and a call outside its domain with the in-band reason (null: the evaluation
// fails as a run-time error).
constexpr int kAnyCount = -1;
// Both markers are negative so that they cannot collide with a real count. Code that reads arity
// has to test for them first: a loop up to a negative count would run zero times and quietly build
// a call with one argument.
constexpr int kFromThree = -2;
// The null pointers carry meaning. A null call marks a name with nothing to compute, and a null
// domain means that no refusal is tested. A null reason says something only when domain is set:
// then the call must fail at run time.
struct NameRow {
    const char* name;
    int arity;
    const char* call;
    double value;
    const char* domain;
    const char* reason;
};

// The same null as in rows without a domain call, given a name so that a row reads clearly. The
// tests look at domain first, so the two uses are not confused.
constexpr const char* kFailsAtRunTime = nullptr;

// A new function needs its row at the same position as in the name table. Sample values:
// arphn(1,2,5) is 1 + 4*2 = 9, geomn(2,3,4) is 2*27 = 54, geosum(1,8,2) is 1+2+4+8 = 15, and
// distance(0,3,0,4) takes its coordinates in pairs by axis, giving 5. Angles are in degrees.
// round(2.675,2) must give 2.68 although the double nearest 2.675 lies just below the half, so
// rounding that double directly would give 2.67.
const NameRow kNames[] = {
    {"log", 2, "log(8,2)", 3, "log(0,10)", "Log in Zero & min"},
    {"ln", 1, "ln(10)", 2.302585092994046, "ln(-1)", "Log in Zero & min"},
    {"exp", 1, "exp(2)", 7.38905609893065, nullptr, nullptr},
    {"min", 2, "min(3,-5)", -5, nullptr, nullptr},
    {"max", 2, "max(3,-5)", 3, nullptr, nullptr},
    {"mid", kAnyCount, "mid(1,2,3,4)", 2.5, nullptr, nullptr},
    {"mod", 2, "mod(7,3)", 1, "mod(7,0)", kFailsAtRunTime},
    {"factorial", 1, "factorial(5)", 120, "factorial(-3)", "Factorial in Min"},
    {"factorialdbl", 1, "factorialdbl(7)", 105, "factorialdbl(2.5)", kFailsAtRunTime},
    {"gstep", 2, "gstep(2,3)", 16, nullptr, nullptr},
    {"unit", 0, nullptr, 0, nullptr, nullptr},
    {"multinom", kAnyCount, "multinom(2,1)", 3, nullptr, nullptr},
    {"countcombin", 2, "countcombin(5,2)", 10, nullptr, nullptr},
    {"arphn", 3, "arphn(1,2,5)", 9, nullptr, nullptr},
    {"geomn", 3, "geomn(2,3,4)", 54, nullptr, nullptr},
    {"arphsum", 3, "arphsum(1,9,5)", 25, nullptr, nullptr},
    {"geosum", 3, "geosum(1,8,2)", 15, nullptr, nullptr},
    {"arphd", 2, "arphd(5,3)", 2, nullptr, nullptr},
    {"geod", 2, "geod(1,4)", 0.25, "geod(1,0)", kFailsAtRunTime},
    {"pi", 0, nullptr, 0, nullptr, nullptr},
    {"e", 0, nullptr, 0, nullptr, nullptr},
    {"rad", 2, "rad(27,3)", 3, "rad(-9,2)", "Radical In Anti In Two's Steps"},
    {"gmid", kAnyCount, "gmid(2,8)", 4, nullptr, nullptr},
    {"noc", kAnyCount, "noc(4,6)", 12, "noc(4,1.5)", kFailsAtRunTime},
    {"nod", kAnyCount, "nod(4,6)", 2, "nod(4,1.5)", kFailsAtRunTime},
    {"perest", 2, "perest(5,2)", 20, nullptr, nullptr},
    {"sin", 1, "sin(30)", 0.5, nullptr, nullptr},
    {"cos", 1, "cos(60)", 0.5, nullptr, nullptr},
    {"tg", 1, "tg(45)", 1, nullptr, nullptr},
    {"ctg", 1, "ctg(45)", 1, nullptr, nullptr},
    {"sec", 1, "sec(60)", 2, nullptr, nullptr},
    {"cosec", 1, "cosec(30)", 2, nullptr, nullptr},
    {"asin", 1, "asin(0.5)", 30, "asin(2)", kFailsAtRunTime},
    {"acos", 1, "acos(0.5)", 60, "acos(-2)", kFailsAtRunTime},
    {"atg", 1, "atg(1)", 45, nullptr, nullptr},
    {"actg", 1, "actg(1)", 45, nullptr, nullptr},
    {"asec", 1, "asec(2)", 60, "asec(0.5)", kFailsAtRunTime},
    {"acosec", 1, "acosec(2)", 30, "acosec(0.5)", kFailsAtRunTime},
    {"sh", 1, "sh(1)", 1.1752011936438014, nullptr, nullptr},
    {"ch", 1, "ch(1)", 1.5430806348152437, nullptr, nullptr},
    {"th", 1, "th(1)", 0.7615941559557649, nullptr, nullptr},
    {"cth", 1, "cth(1)", 1.3130352854993315, "cth(0)", kFailsAtRunTime},
    {"sch", 1, "sch(1)", 0.6480542736638855, nullptr, nullptr},
    {"csch", 1, "csch(1)", 0.8509181282393216, "csch(0)", kFailsAtRunTime},
    {"ash", 1, "ash(1)", 0.881373587019543, nullptr, nullptr},
    {"ach", 1, "ach(2)", 1.3169578969248166, "ach(0.5)", kFailsAtRunTime},
    {"ath", 1, "ath(0.5)", 0.5493061443340548, "ath(2)", kFailsAtRunTime},
    {"acth", 1, "acth(2)", 0.5493061443340548, "acth(0.5)", kFailsAtRunTime},
    {"acsh", 1, "acsh(0.5)", 1.3169578969248166, "acsh(2)", kFailsAtRunTime},
    {"acsch", 1, "acsch(1)", 0.881373587019543, "acsch(0)", kFailsAtRunTime},
    {"standartout", kAnyCount, "standartout(1,2,3,4)", 1.2909944487358056, nullptr, nullptr},
    {"standoutgen", kAnyCount, "standoutgen(1,2,3,4)", 1.118033988749895, nullptr, nullptr},
    {"midinpow", kAnyCount, "midinpow(2,1,2,3)", 14.0 / 3, nullptr, nullptr},
    {"midincentre", kAnyCount, "midincentre(2,1,2,3)", 2.0 / 3, nullptr, nullptr},
    {"hypergeodest", 4, "hypergeodest(1,2,3,5)", 0.6, nullptr, nullptr},
    {"dispersegen", kAnyCount, "dispersegen(1,2,3,4)", 1.25, nullptr, nullptr},
    {"disperse", kAnyCount, "disperse(1,2,3,4)", 5.0 / 3, nullptr, nullptr},
    {"incumdist", 2, "incumdist(1,2)", 0.8646647167633873, nullptr, nullptr},
    {"multinp", kAnyCount, "multinp(1,1,1)", 6, nullptr, nullptr},
    {"mperest", kAnyCount, "mperest(0,0,1)", 2, nullptr, nullptr},
    {"afiser", 1, "afiser(0.5)", 0.46211715726000974, nullptr, nullptr},
    {"multiall", kAnyCount, "multiall(2,3,4)", 24, nullptr, nullptr},
    {"fiser", 1, "fiser(0.5)", 0.5493061443340548, "fiser(1)", kFailsAtRunTime},
    {"puasson", kAnyCount, "puasson(0,2,1)", 0.18393972058572117, nullptr, nullptr},
    {"midout", kAnyCount, "midout(1,2,3,4)", 1, nullptr, nullptr},
    {"midharm", kAnyCount, "midharm(1,2,4)", 1.75 / 3, "midharm(1,0)", kFailsAtRunTime},
    {"midoutqd", kAnyCount, "midoutqd(1,2,3,4)", 5, nullptr, nullptr},
    {"summqd", kAnyCount, "summqd(1,2,3)", 14, nullptr, nullptr},
    {"summcubs", kAnyCount, "summcubs(1,2,3)", 36, nullptr, nullptr},
    {"summdegri", kAnyCount, "summdegri(0,4,1,2,3)", 259, nullptr, nullptr},
    {"dencityprob", 2, "dencityprob(1,2)", 0.2706705664732254, nullptr, nullptr},
    {"multin", 2, "multin(5,2)", 20, nullptr, nullptr},
    {"multinalso", 2, "multinalso(3,2)", 6, nullptr, nullptr},
    {"asimrasp", kFromThree, "asimrasp(1,2,3,10)", 1.7636326148038877, nullptr, nullptr},
    {"exess", kAnyCount, "exess(1,2,3,4,10)", 3.152, nullptr, nullptr},
    {"yearamort", kAnyCount, "yearamort(1000,100,5,1)", 300, nullptr, nullptr},
    {"incvalpap", kAnyCount, "incvalpap(90,10,30,360,1,30,1)", -9.762711864406779, nullptr, nullptr},
    {"incexchcheck", 2, "incexchcheck(95,90)", 5.0 / 95 * 4, "incexchcheck(0,90)", kFailsAtRunTime},
    {"standdiscval", kAnyCount, "standdiscval(110,100,360,90)", 0.4, nullptr, nullptr},
    {"rateinvpap", kAnyCount, "rateinvpap(110,100,360,90)", 0.4, nullptr, nullptr},
    {"actuanrate", 2, "actuanrate(0.12,12)", 0.12682503013196977, nullptr, nullptr},
    {"pricedenomval", kAnyCount, "pricedenomval(0.1,0.05,90,60,30,360)", 100.81955922865014, nullptr, nullptr},
    {"pricenomvalmade", kAnyCount, "pricenomvalmade(100,0.1,90,360)", 97.5, nullptr, nullptr},
    {"pricenomval", 2, "pricenomval(0.1,90)", 97.5, nullptr, nullptr},
    {"currvolcontr", kAnyCount, "currvolcontr(2,4,8)", 1.125, nullptr, nullptr},
    {"distance", kAnyCount, "distance(0,3,0,4)", 5, nullptr, nullptr},
    {"distarea", 4, "distarea(0,3,0,4)", 5, nullptr, nullptr},
    {"distvolume", 6, "distvolume(0,1,0,2,0,2)", 3, nullptr, nullptr},
    {"continuantarea", 4, "continuantarea(1,2,3,4)", -2, nullptr, nullptr},
    {"continuantvol", 9, "continuantvol(2,0,0,0,3,0,0,0,4)", 24, nullptr, nullptr},
    {"continuantfour", 16, "continuantfour(2,0,0,0,0,2,0,0,0,0,2,0,0,0,0,2)", 16, nullptr, nullptr},
    {"circle", 2, "circle(2.456,1)", 2.5, nullptr, nullptr},
    {"summall", kAnyCount, "summall(1,2,3)", 6, nullptr, nullptr},
    {"median", kAnyCount, "median(3,1,2)", 2, nullptr, nullptr},
    {"intrasp", 2, "intrasp(1,2)", 0.8646647167633873, nullptr, nullptr},
    {"nraspcomb", kAnyCount, "nraspcomb(2,3,4)", 40, nullptr, nullptr},
    {"mprocent", 2, "mprocent(200,10)", 20, nullptr, nullptr},
    {"inprocent", 1, "inprocent(5)", 500, nullptr, nullptr},
    {"nomintrate", 2, "nomintrate(0.12,12)", 0.11386551521499655, nullptr, nullptr},
    {"summincenn", 4, "summincenn(100,0.1,90,360)", 102.56410256410257, nullptr, nullptr},
    {"floor", 1, "floor(-2.5)", -3, nullptr, nullptr},
    {"ceil", 1, "ceil(2.1)", 3, nullptr, nullptr},
    {"round", 2, "round(2.675,2)", 2.68, "round(2,0.5)", kFailsAtRunTime},
    {"trunc", 1, "trunc(-2.7)", -2, nullptr, nullptr},
    {"frac", 1, "frac(2.75)", 0.75, nullptr, nullptr},
    // The keys' names (values by mpmath).
    {"tan", 1, "tan(45)", 1, nullptr, nullptr},
    {"cot", 1, "cot(45)", 1, nullptr, nullptr},
    {"sinh", 1, "sinh(1)", 1.1752011936438014, nullptr, nullptr},
    {"cosh", 1, "cosh(1)", 1.5430806348152437, nullptr, nullptr},
    {"tanh", 1, "tanh(1)", 0.7615941559557649, nullptr, nullptr},
    {"coth", 1, "coth(1)", 1.3130352854993315, "coth(0)", kFailsAtRunTime},
    {"atan", 1, "atan(1)", 45, nullptr, nullptr},
    {"asinh", 1, "asinh(1)", 0.881373587019543, nullptr, nullptr},
    {"acosh", 1, "acosh(2)", 1.3169578969248166, "acosh(0.5)", kFailsAtRunTime},
    {"atanh", 1, "atanh(0.5)", 0.5493061443340548, "atanh(2)", kFailsAtRunTime},
    {"sqrt", 1, "sqrt(2)", 1.4142135623730951, "sqrt(-9)", "Radical In Anti In Two's Steps"},
    {"cbrt", 1, "cbrt(-27)", -3, nullptr, nullptr},
    {"log10", 1, "log10(1000)", 3, "log10(0)", "Log in Zero & min"},
    {"abs", 1, "abs(-2.5)", 2.5, nullptr, nullptr},
    {"sgn", 1, "sgn(-2.5)", -1, nullptr, nullptr},
};

TEST_F(Builtins, TheRowsFollowTheNameTable) {
    const auto& names = numcore::BuiltinFunctionNames();
    // The table's entry 0 has no row here, hence the minus one and the i + 1 below. The sizes must
    // match before the loop starts, as a shorter table would otherwise be read past its end.
    ASSERT_EQ(std::size(kNames), names.size() - 1);
    for (std::size_t i = 0; i < std::size(kNames); ++i) EXPECT_EQ(kNames[i].name, names[i + 1]) << i + 1;
}

// Every name gives its value and refuses its domain, in every mode; the exact modes go through
// the engine's text members.
TEST_F(Builtins, EveryNameComputesAndRefusesItsDomain) {
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        // The evaluator's mode and the engine's mode are separate settings. MakeCalc receives the
        // first, and this line sets the second to match.
        calc->Engine().NumberType(mode);
        calc->RadExact(20);
        calc->ExpExact(20);
        calc->Engine().RadExact(20);
        calc->Engine().LogrExact(20);
        calc->Engine().DevExact(20);
        for (const auto& row : kNames) {
            SCOPED_TRACE(std::string(row.name) + " mode " + std::to_string(mode));
            if (!row.call) continue;
            const std::string got = Eval(*calc, row.call);
            EXPECT_EQ(calc->ErrorsMessage(), "");
            // Ends the whole test, not just this row, so later rows and modes are not reported
            // after an empty result.
            ASSERT_FALSE(got.empty()) << row.call;
            // The tolerance is relative for values above 1 and absolute below: 1.2e-7 for
            // factorial(5) = 120, but 1e-9 for geod(1,4) = 0.25. Without the floor of 1, results
            // near zero would be held to an impossibly small margin.
            EXPECT_NEAR(platform::Val(got), row.value, 1e-9 * std::max(1.0, std::abs(row.value)))
                << row.call << " gave " << got;
            if (row.arity == kAnyCount) {
                // Any count is accepted, none included.
                Eval(*calc, std::string(row.name) + "()");
                // Asks only that the empty list is not refused for its count. The call may still
                // fail for another reason, such as having no data to average.
                EXPECT_NE(calc->Engine().Active(), "ERROR_ARG") << row.name << "()";
            }
            if (!row.domain) continue;
            const std::string outside = Eval(*calc, row.domain);
            // The two kinds of refusal are told apart here. With a reason, the result must be the
            // full in-band text and CalcError must be set; without one, the result must be empty
            // and the message must begin with the failure prefix. Only the beginning is compared
            // because details of the failure can follow it.
            if (row.reason) {
                EXPECT_EQ(outside, ErrorOf(row.reason, row.domain));
                EXPECT_TRUE(calc->CalcError()) << row.domain;
            } else {
                EXPECT_EQ(outside, "") << row.domain;
                EXPECT_TRUE(calc->ErrorsMessage().starts_with(text::kFailed))
                    << row.domain << ": " << calc->ErrorsMessage();
            }
        }
    }
}

// Every computed name refuses a wrong count before reading an argument, in every mode; names
// without a computation are unknown.
TEST_F(Builtins, EveryNameChecksItsArgumentCount) {
    for (auto mode : {numcore::Normal, numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        for (const auto& row : kNames) {
            const std::string n = row.name;
            if (row.arity == 0) {
                // A name with no computation is rejected as unknown and not for its argument
                // count, so the engine must show ERROR_FUNC here and not ERROR_ARG.
                EXPECT_EQ(Eval(*calc, n + "(5)"), "") << n;
                EXPECT_EQ(calc->ErrorsMessage(), text::kUnknownFunction) << n;
                EXPECT_EQ(calc->Engine().Active(), "ERROR_FUNC") << n;
                continue;
            }
            // There is no wrong count to try for these; that an empty list is accepted is checked
            // in EveryNameComputesAndRefusesItsDomain.
            if (row.arity == kAnyCount) continue;
            if (row.arity == kFromThree) {
                // Two arguments are one short of the minimum. No upper limit is tried, since
                // longer lists are valid for this kind.
                EXPECT_EQ(Eval(*calc, n + "(1,2)"), "") << n;
                EXPECT_EQ(calc->Engine().Active(), "ERROR_ARG") << n << "(1,2)";
                continue;
            }
            std::string args = "1";
            // The text already holds one argument, so adding arity more gives arity + 1: for log,
            // with 2, the call becomes log(1,1,1).
            for (int k = 0; k < row.arity; ++k) args += ",1";  // one too many
            EXPECT_EQ(Eval(*calc, n + "(" + args + ")"), "") << n;
            EXPECT_EQ(calc->ErrorsMessage(), text::kArgumentCount) << n << " mode " << mode;
            EXPECT_EQ(calc->Engine().Active(), "ERROR_ARG") << n;
            // round takes its places or not: round(1) is 1.
            if (row.arity > 1 && n != "round") {
                // The call with too few arguments applies only to names that take two or more,
                // because a single argument is the right count for the others.
                EXPECT_EQ(Eval(*calc, n + "(1)"), "") << n;
                EXPECT_EQ(calc->Engine().Active(), "ERROR_ARG") << n << "(1)";
            }
        }
    }
}

TEST_F(Builtins, GstepAndSummincennNeedTheirCount) {
    auto calc = MakeCalc();
    // Includes calls that are short by exactly one, arphn(1,2) and summincenn(1,2,3), which the
    // table-driven test does not try for functions of three or more fixed arguments: it uses one
    // argument or one too many.
    for (const char* f : {"gstep(5)", "gstep(1,2,3)", "summincenn(1,2,3)", "arphn(1,2)", "ln(2,3)", "sh(1,2)",
                          "ash(1,2)"}) {
        EXPECT_EQ(Eval(*calc, f), "") << f;
        EXPECT_EQ(calc->ErrorsMessage(), text::kArgumentCount) << f;
        EXPECT_EQ(calc->Engine().Active(), "ERROR_ARG") << f;
    }
}

TEST_F(Builtins, NamesAreMatchedWithTheirCase) {
    auto calc = MakeCalc();
    // sin and min are valid names, so only the capital letter can be what makes these two calls
    // fail.
    EXPECT_EQ(Eval(*calc, "Sin(30)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), text::kUnknownFunction);
    EXPECT_EQ(Eval(*calc, "Min(1,2)"), "");
    EXPECT_EQ(calc->ErrorsMessage(), text::kUnknownFunction);
}

// The exact modes, the base-256 mode included, take the engine's text members.
TEST_F(Builtins, ExactModesUseTheEngineMembers) {
    const Case cases[] = {
        {"min(3,5)", "3"},  {"max(3,5)", "5"},          {"min(4,4)", "4"},     {"mid(1,2)", "1.5"},
        {"mod(7,3)", "1"},  {"arphd(0.25,0.5)", "-0.25"}, {"geod(1,4)", "0.25"}, {"max(10,9)", "10"},
        {"factorial(0)", "1"}, {"factorial(25)", "15511210043330985984000000"}, {"exp(0)", "1"},
        {"log(8,2)", "3"}, {"rad(-8,3)", "-2"}, {"gstep(2,3)", "16"}, {"arphd(1,1)", "0"},
    };
    for (auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        auto calc = MakeCalc(mode);
        for (const auto& c : cases) {
            const std::string got = Eval(*calc, c.formula);
            // arphd(1,1) is expected to be 0, so an empty result is ruled out first and not left
            // to the numeric comparison, where missing text could be taken for zero.
            EXPECT_NE(got, "") << c.formula << " mode " << mode << ": " << calc->ErrorsMessage();
            // Compared as numbers, because the exact modes may spell a value differently from the
            // Normal mode, as with "-0.25" against "-.25". For a long integer such as
            // factorial(25) this confirms only the leading digits, so its text is compared
            // separately below.
            EXPECT_EQ(platform::Val(got), platform::Val(c.expected)) << c.formula << " mode " << mode;
        }
        // Exact beyond the digits of a double.
        EXPECT_EQ(Eval(*calc, "factorial(25)"), "15511210043330985984000000");
        // gstep(3,3) is the tower 3^(3^3) = 3^27 = 7625597484987, doubled here. Grouped from the
        // left it would be 27^3 = 19683, a difference that gstep(2,3) = 16 cannot show, since both
        // groupings give 16 there.
        EXPECT_EQ(Eval(*calc, "2*gstep(3,3)"), "15251194969974");
    }
}

// The delegated functions pass their arguments on as read: signs, constants and empty lists.
TEST_F(Builtins, FunctionsHandedToTheEngine) {
    const Case cases[] = {
        {"sin(30)", "0.5"},      {"median(-1,-2,3)", "-1"}, {"mprocent(200,10)", "20"}, {"tg(-45)", "-1"},
        {"sin(pi)", "0"},        {"inprocent(5)", "500"},
    };
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        auto calc = MakeCalc(mode);
        calc->Engine().NumberType(mode);
        for (const auto& c : cases) {
            // The unit is set for every row because the setting stays on the calculator between
            // evaluations. Wrapping the formula in a string_view compares characters; a plain ==
            // on the two pointers would compare addresses.
            calc->DegrType(std::string_view(c.formula) == "sin(pi)" ? numcore::fvRadians : numcore::fvDegreez);
            const std::string got = Eval(*calc, c.formula);
            EXPECT_EQ(calc->ErrorsMessage(), "") << c.formula;
            EXPECT_NEAR(platform::Val(got), platform::Val(c.expected), 1e-12) << c.formula << " gave " << got;
        }
    }
}

// The engine writes zero as the empty text; in a formula it is the number 0 in both modes.
TEST_F(Builtins, AZeroFromTheEngineIsZero) {
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        auto calc = MakeCalc(mode);
        calc->Engine().NumberType(mode);
        for (const char* f : {"summall(1,-1)", "sh(0)", "arphd(2,2)", "mod(6,3)", "midout(1,1)"}) {
            // The exact text "0" is required, since a numeric check might not tell it from an
            // empty result. Each formula reaches zero by its own route, such as 1 + (-1), 2 - 2 or
            // a remainder of 6 by 3.
            EXPECT_EQ(Eval(*calc, f), "0") << f << " mode " << mode;
            EXPECT_EQ(calc->ErrorsMessage(), "") << f;
        }
    }
}

TEST_F(Builtins, TheAngleUnitReachesOnlyTheCircularFunctions) {
    auto calc = MakeCalc();
    calc->DegrType(numcore::fvRadians);
    // 30 radians give about -0.988, well away from the 0.5 of 30 degrees, so a unit that was
    // ignored would show at once.
    EXPECT_NEAR(platform::Val(Eval(*calc, "sin(30)")), std::sin(30.0), 1e-14);
    EXPECT_NEAR(platform::Val(Eval(*calc, "sh(1)")), std::sinh(1.0), 1e-14);
    calc->DegrType(numcore::fvDegreez);
    EXPECT_NEAR(platform::Val(Eval(*calc, "sh(1)")), std::sinh(1.0), 1e-14);
    // For an inverse function the unit applies to the result: the arctangent of 1 is 45 in
    // degrees, not 0.785.
    EXPECT_NEAR(platform::Val(Eval(*calc, "atg(1)")), 45, 1e-12);
}

TEST_F(Builtins, IncumdistAndIntraspAreOneComputation) {
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        auto calc = MakeCalc(mode);
        calc->Engine().NumberType(mode);
        const std::string a = Eval(*calc, "incumdist(1,2)");
        // Without this check two failed calls would both give empty text and pass the comparison
        // below as equal.
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(Eval(*calc, "intrasp(1,2)"), a);
    }
}

TEST_F(Builtins, NormalModeRunTimeErrorsFailTheEvaluation) {
    auto calc = MakeCalc();
    // Division by zero in two forms, and a result too large for a double: e to the 1000 is near
    // 2e434.
    for (const char* f : {"mod(7,0)", "geod(1,0)", "exp(1000)"}) {
        EXPECT_EQ(Eval(*calc, f), "") << f;
        EXPECT_NE(calc->ErrorsMessage(), "") << f;
    }
}

// A member that fails gives no number: its empty text must not count as zero in the formula.
TEST_F(Builtins, AFailedEngineMemberFailsTheFormula) {
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        auto calc = MakeCalc(mode);
        calc->Engine().NumberType(mode);
        // The failing call stands on either side of the operator. If its empty text counted as
        // zero, the results would be a plausible 1, 0 and 1 instead of a failure.
        for (const char* f : {"1+asin(2)", "2*factorial(2.5)", "noc(4,1.5)+1"}) {
            EXPECT_EQ(Eval(*calc, f), "") << f << " mode " << mode;
            EXPECT_TRUE(calc->ErrorsMessage().starts_with(text::kFailed)) << f << ": " << calc->ErrorsMessage();
        }
    }
    // Beyond the range of a double the engine refuses the factorial (and says so), never
    // reporting a cancel.
    auto calc = MakeCalc();
    // The first factorial that does not fit: 170! is about 7.3e306, while 171! is about 1.2e309,
    // past the limit near 1.8e308.
    EXPECT_EQ(Eval(*calc, "factorial(171)"), "");
    // Here the whole message is compared, so the error number and its description are fixed as
    // well as the prefix.
    EXPECT_EQ(calc->ErrorsMessage(), "Ошибка вычисления (6: Overflow)");
}

}  // namespace
