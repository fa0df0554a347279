// The number-base converter's table, both directions, and the numbers it refuses.
#include <gtest/gtest.h>

#include <optional>

#include "components/mathtools/convert/NumberConverter.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

using namespace mathtools;

namespace {

TEST(Converter, IntoTheBase) {
    struct Case {
        OtherBase base;
        std::optional<double> number;
        bool ok;
        const char* text;
    } cases[] = {
        {OtherBase::Hexadecimal, 485, true, "1E5"},
        {OtherBase::Binary, 5, true, "101"},
        {OtherBase::Binary, 0, true, "0"},
        {OtherBase::Binary, 2.5, true, "10"},
        {OtherBase::Binary, 3.5, true, "100"},
        {OtherBase::Hexadecimal, 2147483647, true, "7FFFFFFF"},
        {OtherBase::Hexadecimal, std::nullopt, false, ""},
        {OtherBase::Hexadecimal, -1, false, ""},
        {OtherBase::Binary, -7.25, false, ""},
        {OtherBase::Hexadecimal, 2147483648.0, false, ""},
        {OtherBase::Hexadecimal, 1e300, false, ""},
    };
    for (const Case& c : cases) {
        numcore::NumCore engine;
        const Conversion r = ToBase(engine, c.base, c.number);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(r.text, c.text);
        // What the calculator is handed: the decimal value of the number converted, rounded.
        if (r.ok) EXPECT_EQ(platform::RoundHalfEven(*c.number), std::stod(r.decimal)) << r.decimal;
    }
}

TEST(Converter, OutOfTheBase) {
    struct Case {
        OtherBase base;
        const char* digits;
        const char* text;
    } cases[] = {
        {OtherBase::Hexadecimal, "ff", "255"},
        {OtherBase::Hexadecimal, "FF", "255"},
        {OtherBase::Hexadecimal, "1E5", "485"},
        {OtherBase::Binary, "101", "5"},
        {OtherBase::Hexadecimal, "FFFFFFFFFFFFFFFF", "18446744073709600000"},
        {OtherBase::Hexadecimal, "", "0"},
    };
    for (const Case& c : cases) {
        numcore::NumCore engine;
        const Conversion r = FromBase(engine, c.base, c.digits);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.text, c.text) << c.digits;
        EXPECT_EQ(r.decimal, c.text) << c.digits;
    }
}

}  // namespace
