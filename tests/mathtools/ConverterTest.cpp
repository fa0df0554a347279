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
        // RULED: a fraction is refused; rounded, 0.5 went into the base as 0 without a word.
        {OtherBase::Binary, 2.5, false, ""},
        {OtherBase::Hexadecimal, 0.5, false, ""},
        {OtherBase::Binary, 4.0, true, "100"},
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
        // What the calculator is handed: the decimal value of the number converted.
        if (r.ok) EXPECT_EQ(*c.number, std::stod(r.decimal)) << r.decimal;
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
        {OtherBase::Hexadecimal, " 1f ", "31"},
        // RULED: an empty text and characters that are no digits of the base are refused (they
        // were read as 0).
        {OtherBase::Hexadecimal, "", nullptr},
        {OtherBase::Hexadecimal, "xyz", nullptr},
        {OtherBase::Hexadecimal, "1G", nullptr},
        {OtherBase::Binary, "102", nullptr},
        {OtherBase::Binary, "1.1", nullptr},
    };
    for (const Case& c : cases) {
        numcore::NumCore engine;
        const Conversion r = FromBase(engine, c.base, c.digits);
        EXPECT_EQ(r.ok, c.text != nullptr) << c.digits;
        if (!c.text) continue;
        EXPECT_EQ(r.text, c.text) << c.digits;
        EXPECT_EQ(r.decimal, c.text) << c.digits;
    }
}

}  // namespace
