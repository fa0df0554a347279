// Base-256 powers, roots, logarithm and hyper-power.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bin256Probe.h"
#include "platform/RuntimeError.h"
#include "support/RuntimeErrorOf.h"

using namespace bin256test;
using V = std::vector<int>;

namespace {

// Both counts start at zero, so a case that names no settings asks for no division digits and
// whole roots. The fields fill in order: {1, 0} asks for one division digit, {0, 1} for one root
// digit.
struct Settings {
    std::int32_t devExact = 0;
    std::int32_t radExact = 0;
};

// A fresh Probe for each call keeps one case's digit settings and operands from reaching the next.
std::string Power(const std::string& a, const std::string& e, Settings s = {}) {
    Probe p;
    p.DevExact(s.devExact);
    p.RadExact(s.radExact);
    p.FirstNum(a);
    p.SecondNum(e);
    return p.StepIn();
}

// The radicand goes in as the first number and the degree as the second. The digit count is an
// argument of the call here, not a setting as in Power.
std::string Root(const std::string& x, const std::string& n, std::int32_t exact) {
    Probe p;
    p.FirstNum(x);
    p.SecondNum(n);
    return p.RadicalIn(exact);
}

std::string Log(const std::string& x, const std::string& b, std::int32_t exact) {
    Probe p;
    p.FirstNum(x);
    p.SecondNum(b);
    return p.LogarifmIn(exact);
}

// A tower without a value does not throw: it gives the text "0" and sets a flag. A real zero, such
// as height 5 on 0, has the same text, so a caller that must tell them apart passes `failed`; null
// skips the check.
std::string Tower(const std::string& a, const std::string& n, bool* failed = nullptr) {
    Probe p;
    p.FirstNum(a);
    p.SecondNum(n);
    std::string r = p.GiperStepIn();
    if (failed) *failed = p.LastFailed();
    return r;
}

}  // namespace

TEST(Bin256Powers, WholeAndNegativeExponents) {
    struct Case {
        const char* base;
        const char* exponent;
        Settings settings;
        const char* result;
    };
    // A negative exponent is a quotient and depends on the division digits. For 3^-2 with two
    // digits, 1/9 * 256 = 28.44 gives 28, the rest * 256 = 113.8 gives 113, and 28/256 + 113/65536
    // = 0.1110992431640625. The base 256 needs no such digits: its inverse is exact at the default
    // setting. 0^0 counts as 1.
    const std::vector<Case> cases = {
        {"0", "5", {}, "0"},           {"0", "0", {}, "1"},          {"5", "0", {}, "1"},
        {"-3", "0", {}, "1"},          {"-2", "3", {}, "-8"},        {"-2", "2", {}, "4"},
        {"1.5", "2", {}, "2.25"},      {"0.5", "3", {}, "0.125"},    {"-0.5", "3", {}, "-0.125"},
        {"3.25", "1", {}, "3.25"},     {"256", "3", {}, "16777216"}, {"10", "30", {}, "1000000000000000000000000000000"},
        {"2", "-1", {}, "0"},          // no division digits asked for
        {"2", "-1", {1, 0}, "0.5"},    // the division-digit setting
        {"256", "-1", {}, "0.00390625"},
        {"3", "-2", {2, 0}, "0.1110992431640625"},  // 1/9 truncated to 2 base-256 digits
        {"-2", "-3", {1, 0}, "-0.125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " ^ " + c.exponent);
        EXPECT_EQ(Power(c.base, c.exponent, c.settings), c.result);
    }
}

// A decimal fraction without a finite base-256 form to a whole power is exact: its base-256
// value would carry its cut into the whole digits (true values by python fractions).
TEST(Bin256Powers, WholePowersOfDecimalFractionsAreExact) {
    // Three decimal places to the ninth power give 27 places, and all of them are expected.
    EXPECT_EQ(Power("200682.794", "9"), "527948122345660382343011779870877386141213186638.829070697418963284269525504");
    EXPECT_EQ(Power("611.3", "8"), "19500024917755076655059.52280321");
    EXPECT_EQ(Power("-0.3", "3"), "-0.027");
    Probe p;
    p.FirstNum("611.3");
    p.SecondNum("8");
    p.StepIn();
    // The right text alone is not enough: the bound must also say that nothing was cut. It belongs
    // to the last operation, so it is read after StepIn.
    EXPECT_TRUE(p.LastBound().exact);
}

// The answer rounded to its certain places carries that rounding in its bound.
TEST(Bin256Powers, RoundedAnswerKeepsItsRoundingInItsBound) {
    Probe p;
    p.DevExact(30);
    p.FirstNum("1");
    p.SecondNum("3");
    const std::string q = p.DevideIn(30);
    // Counts the digits after the point: "0.333" has size 5 and its point at 1, so 5 - 1 - 1 = 3.
    const std::size_t places = q.size() - q.find('.') - 1;
    ASSERT_FALSE(p.LastBound().exact);
    // Half a unit of the last place is 10^(-places - 0.301), as log10(0.5) = -0.301. The limit
    // lies just under that, so a bound that leaves out the rounding to these places falls below
    // it.
    EXPECT_GE(p.LastBound().log10, -static_cast<double>(places) - 0.31);
}

TEST(Bin256Powers, NoExponentLimit) {
    const std::string r = Power("2", "40000");
    // 40000 * log10(2) = 12041.2, hence 12042 digits. The two checks below compare both ends of
    // the number without storing all of it.
    EXPECT_EQ(r.size(), 12042u);
    EXPECT_EQ(r.substr(0, 20), "15842603725730786800");
    EXPECT_EQ(r.substr(r.size() - 20), "53334711885025509376");
}

TEST(Bin256Powers, FractionalExponentsUseTheRootDigits) {
    // With RadExact 0 the roots are whole numbers: 2^0.5 truncates to 1.
    EXPECT_EQ(Power("2", "0.5"), "1");
    EXPECT_EQ(Power("10", "0.5"), "3");
    // With RadExact r the power has r + 1 fraction digits, as the root has.
    Probe p;
    p.RadExact(1);
    ExtremNum two = p.ConvertExtNum("2");
    ExtremNum half = p.ConvertExtNum("0.5");
    // The worker is called directly because the decimal text would hide how many base-256 digits
    // were computed.
    const ExtremNum r = p.PowerExtrem(two, half);
    EXPECT_EQ(List(r.IntNum()), (V{1}));
    // The fraction of 2^0.5 is 0.41421356; times 256 it is 106.04, and the rest times 256 is 9.9.
    // The second digit is 9 and not 10, which shows truncation and not rounding.
    EXPECT_EQ(List(r.Devided()), (V{106, 9}));
    EXPECT_EQ(Power("2", "0.5", {0, 1}), Root("2", "2", 1));

    EXPECT_EQ(Power("4", "0.5", {0, 3}), "2");     // an exact power lands on its digits
    EXPECT_EQ(Power("16", "0.25", {0, 5}), "2");
    EXPECT_EQ(Power("8", "1.5", {0, 2}), "22.62741696834564208984375");  // 3 fraction digits
    // 0.70710678 * 256 = 181.02 and the rest * 256 = 4.9, so the digits are 181 and 4: 181/256 +
    // 4/65536 = 0.70709228515625.
    EXPECT_EQ(Power("2", "-0.5", {2, 6}), "0.70709228515625");           // 1 / 2^0.5, 2 digits
    EXPECT_EQ(Power("0.25", "0.5", {0, 1}), "0.5");
}

TEST(Bin256Powers, PowerErrors) {
    EXPECT_EQ(RuntimeErrorOf([] { Power("0", "-1"); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([] { Power("-8", "0.5", {0, 2}); }), platform::errInvalidArgument);
    // The exponent itself has no fixed limit, as 2^40000 above shows; this result would need 10^11
    // bits, about 12.5 GB.
    EXPECT_EQ(RuntimeErrorOf([] { Power("2", "100000000000"); }), platform::errOverflow);
}

TEST(Bin256Powers, SignatureOfTheWatchedPower) {
    Probe p;
    // Watching must be on before the power runs, since the signature is read back after it.
    p.iStep(true);
    p.FirstNum("3");
    p.SecondNum("4");
    EXPECT_EQ(p.StepIn(), "81");
    const std::string signature = p.iStepFS();
    EXPECT_EQ(signature, std::string("\3") + char(128) + "\4");
    // Only the first number is replaced. The exponent 4 is still held from the first power, which
    // gives 5^4 = 625.
    p.FirstNum("5");
    EXPECT_EQ(p.StepIn(), "625");
    EXPECT_EQ(p.iStepFS(), signature);  // kept until the caller empties it
}

TEST(Bin256Roots, Cases) {
    struct Case {
        const char* x;
        const char* n;
        std::int32_t exact;
        const char* result;
    };
    // The results are compared as text, so the zero in "2.0" counts. Whole roots drop their
    // fraction: the cube root of 26 is 2.96 and gives 2, that of -9 is -2.08 and gives -2.
    const std::vector<Case> cases = {
        {"65536", "2", 3, "256"},  // a power of 256: no fraction digits
        {"1", "3", 4, "1"},       {"0", "5", 2, "0"},      {"27", "3", 0, "3"},
        {"26", "3", 0, "2"},      {"-8", "3", 0, "-2"},    {"-9", "3", 0, "-2"},   // toward zero
        {"0.25", "2", 0, "0"},    {"0.25", "2", 1, "0.5"}, {"4", "2", 1, "2.0"},
        {"1000000000000", "4", 0, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.n) + "-th root of " + c.x);
        EXPECT_EQ(Root(c.x, c.n, c.exact), c.result);
    }
    Probe p;
    ExtremNum two = p.ConvertExtNum("2");
    ExtremNum degree = p.ConvertExtNum("2");
    const ExtremNum r = p.RootExtrem(two, degree, 1);
    EXPECT_EQ(List(r.IntNum()), (V{1}));
    EXPECT_EQ(List(r.Devided()), (V{106, 9}));  // Exact + 1 digits, truncated
}

// Degree zero would mean the exponent 1/0 and so has its own error. Fractional and negative
// degrees are refused here, although Power takes exponents such as -0.5.
TEST(Bin256Roots, Errors) {
    EXPECT_EQ(RuntimeErrorOf([] { Root("8", "0", 2); }), platform::errDivisionByZero);
    EXPECT_EQ(RuntimeErrorOf([] { Root("8", "2.5", 2); }), platform::errInvalidArgument);
    EXPECT_EQ(RuntimeErrorOf([] { Root("8", "-3", 2); }), platform::errInvalidArgument);
    EXPECT_EQ(RuntimeErrorOf([] { Root("-4", "2", 2); }), platform::errInvalidArgument);
}

TEST(Bin256Log, Cases) {
    struct Case {
        const char* x;
        const char* b;
        std::int32_t exact;
        const char* result;
    };
    // Exact counts the fraction digits themselves here, while a root has one more. For log_2(3) =
    // 1.58496, 0.58496 * 256 = 149.7 gives the single digit 149. For log_2(0.75) = -0.41504 the
    // digit is 106, and -106/256 = -0.4140625.
    const std::vector<Case> cases = {
        {"1024", "2", 0, "10"},
        {"1000", "2", 0, "9"},
        {"65536", "256", 0, "2"},
        {"3", "5", 0, "0"},
        {"1", "2", 0, "0"},
        {"1", "2", 3, "0"},
        {"7", "7", 0, "1"},                   // a number equal to its base
        {"7", "7", 2, "1"},
        {"3", "2", 1, "1.58203125"},          // 1 + 149/256
        {"1024", "2", 1, "10"},
        {"8", "4", 1, "1.5"},                 // exactly on a digit
        {"2", "4", 2, "0.5"},
        {"0.5", "2", 0, "-1"},                // below one: negative, truncated toward zero
        {"0.75", "2", 0, "0"},
        {"0.75", "2", 1, "-0.4140625"},
        {"2.718281828459045", "2.718281828459045", 4, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("log_") + c.b + "(" + c.x + ") exact " + std::to_string(c.exact));
        EXPECT_EQ(Log(c.x, c.b, c.exact), c.result);
    }
    // 2^257, past the largest exponent a 16-bit count could hold.
    const std::string big = Power("2", "257");
    // The answer 257 takes two base-256 digits itself, 1 and 1, so the whole part must grow past
    // one digit.
    EXPECT_EQ(Log(big, "2", 0), "257");
    EXPECT_EQ(Log(big, "2", 2), "257");
}

TEST(Bin256Log, DomainErrors) {
    for (const char* x : {"0", "-2", "-0.5"}) {
        EXPECT_EQ(RuntimeErrorOf([&] { Log(x, "2", 1); }), platform::errInvalidArgument) << x;
    }
    // A base must be above one, so 0.5 is refused although mathematics allows it. "1.0" must be
    // judged by its value, not its spelling.
    for (const char* b : {"1", "0.5", "0", "-2", "1.0"}) {
        EXPECT_EQ(RuntimeErrorOf([&] { Log("5", b, 1); }), platform::errInvalidArgument) << b;
    }
}

TEST(Bin256HyperPower, Heights) {
    // Starts as true so that the check after the first tower proves the flag was written.
    bool failed = true;
    EXPECT_EQ(Tower("2", "0", &failed), "1");  // the empty tower
    EXPECT_FALSE(failed);
    EXPECT_EQ(Tower("7", "1"), "7");
    EXPECT_EQ(Tower("2", "3"), "16");
    EXPECT_EQ(Tower("2", "4"), "65536");
    const std::string five = Tower("2", "5", &failed);  // 2^65536
    EXPECT_FALSE(failed);
    // 65536 * log10(2) = 19728.3, hence 19729 digits.
    EXPECT_EQ(five.size(), 19729u);
    EXPECT_EQ(five.substr(0, 20), "20035299304068464649");
    EXPECT_EQ(Tower("3", "2"), "27");
    EXPECT_EQ(Tower("1", "1000000000000"), "1");  // a tower that stops changing is done
    // With 0^0 = 1 the towers of 0 alternate 0, 1, 0, 1, 0, so an odd height ends at 0.
    EXPECT_EQ(Tower("0", "5"), "0");
}

TEST(Bin256HyperPower, NoNumber) {
    for (auto [a, n] : std::vector<std::pair<const char*, const char*>>{
             {"2", "6"},  // 2^(2^65536) cannot be held
             {"2", "2.5"},
             {"-2", "3"},
             {"2", "-1"}}) {
        // Reset for each pair, so a failure left from the pair before cannot pass for this one.
        bool failed = false;
        EXPECT_EQ(Tower(a, n, &failed), "0") << a << "^^" << n;
        EXPECT_TRUE(failed) << a << "^^" << n;
    }
    Probe p;
    ExtremNum a = p.ConvertExtNum("3");
    ExtremNum n = p.ConvertExtNum("2");
    auto r = p.GiperStepInBin(a, n);
    // Must stop the test when empty, because the next check dereferences the optional.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(p.ConvertDecNum(*r), "27");
    ExtremNum half = p.ConvertExtNum("0.5");
    EXPECT_FALSE(p.GiperStepInBin(a, half).has_value());
}
