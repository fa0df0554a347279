// The exact decimal mode shows only right digits: every result of fixtures/eval/shown_digits.txt
// lies less than one unit of its last digit from its mpmath value, and carries at least the
// digits its bound justifies; exact results stay whole.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EvalSupport.h"
#include "support/RightDigits.h"
#include "numcore/bound/Bound.h"

namespace {

constexpr const char* kPi50 = "3.14159265358979323846264338327950288419716939937510";
constexpr const char* kE50 = "2.71828182845904523536028747135266249775724709369995";

struct Row {
    std::string formula;
    long long least = 0;
    std::string value;
    int line = 0;
};

std::vector<Row> ReadRows() {
    std::vector<Row> rows;
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/eval/shown_digits.txt");
    if (!in) {
        ADD_FAILURE() << "fixtures/eval/shown_digits.txt is missing";
        return rows;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const auto a = line.find(" ; "), b = line.find(" ; ", a + 3);
        if (a == std::string::npos || b == std::string::npos) {
            ADD_FAILURE() << "shown_digits.txt:" << number << ": not formula ; digits ; value";
            continue;
        }
        rows.push_back({line.substr(0, a), std::stoll(line.substr(a + 3, b - a - 3)), line.substr(b + 3), number});
    }
    return rows;
}

class ShownDigits : public evaltest::EvalFixture {};

TEST_F(ShownDigits, EveryShownDigitIsRight) {
    const auto rows = ReadRows();
    ASSERT_FALSE(rows.empty());
    numcore::NumCore judge;
    for (const auto& r : rows) {
        SCOPED_TRACE("shown_digits.txt:" + std::to_string(r.line) + " " + r.formula);
        auto calc = MakeCalc(numcore::Extrem10);
        calc->PiValue(kPi50);
        calc->Engine().PiValue(kPi50);
        calc->ExpValue(kE50);
        calc->Engine().ExpValue(kE50);
        calc->DevExact(30);
        calc->LogExact(30);
        calc->RadExact(30);
        calc->ExpExact(30);
        calc->Engine().NumberType(numcore::Extrem10);
        calc->Engine().DevExact(30);
        calc->Engine().LogrExact(30);
        calc->Engine().RadExact(30);
        calc->LoadEquation(r.formula);
        const std::string shown = calc->EvaluateExpression();
        ASSERT_TRUE(calc->ErrorsMessage().empty()) << calc->ErrorsMessage();
        const long long last = righttest::LastPlace(shown);
        EXPECT_TRUE(righttest::Within(judge, shown, r.value, std::max(last, r.least)))
            << shown << " is not within one unit of its last digit (or of 10^-" << r.least << ") of " << r.value;
    }
}

TEST(ShownDigitsRule, RoundsToTheDigitsTheBoundJustifies) {
    namespace s = numcore::bound;
    struct Case {
        const char* text;
        double log10;  // the bound, 10^log10
        const char* shown;
    };
    const std::vector<Case> cases = {
        // Within the last digit: as it stands.
        {"0.333333333333333333333333333333", -30, "0.333333333333333333333333333333"},
        {"0.12", -2, "0.12"},
        {"3.000", -3, "3"},
        {"-0.000", -3, "0"},
        // Rounded half up where the bound reaches, trailing zeros gone.
        {"0.999999999999999999999999999999", -29.5, "1"},
        {"6.234999999999999999999999999998", -29.4, "6.235"},
        {"1.23456", -3.5, "1.235"},
        {"-1.23456", -3.5, "-1.235"},
        {"1.23456", -3.2, "1.23"},  // 10^-3.2 + what rounding at 3 places moves exceeds 10^-3
        {"0.0000000000000000000000000000000000033", -30, "0"},
        // A carry through nines adds a place.
        {"-9.9996", -3.5, "-10"},
        {"0.0999996", -6.5, "0.1"},
        // The last right digit left of the point.
        {"123456789.5", 2.5, "1.23457E+8"},
        {"12345.6", 1.2, "1.23E+4"},
        {"99999999.7", 1.5, "1E+8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(s::Shown(c.text, s::Bound::Below(c.log10)), c.shown);
    }
    EXPECT_EQ(s::Shown("0.1", {}), "0.1");  // exact
}

}  // namespace
