// Skin coordinates: the number-reading rule, plain, relative and anchored coordinates, number
// text, and the region lines, at 15 twips per pixel with a panel of 3000 by 2400 twips at
// (150, 600).
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "skinkit/layout/SkinCoordinates.h"

namespace {

using namespace commonkit;

TEST(SkinCoordinates, TextsReadByTheNumberRule) {
    // Spaces are skipped, even between digits, and reading stops at the first character that
    // cannot continue the number: "3,5" gives 3 and "1e" gives 1. A text that starts with no
    // number, such as "*+10", is 0.
    const struct {
        const char* text;
        double value;
    } kCases[] = {
        {"12", 12}, {"", 0}, {"abc", 0}, {"2.5", 2.5}, {"-4", -4}, {" 1 2 ", 12}, {"+7px", 7}, {"3,5", 3},
        {"1.5E2", 150}, {"- 3", -3}, {".5", 0.5}, {"*+10", 0}, {"1e", 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SkinNumber(c.text), c.value);
    }
}

TEST(SkinCoordinates, NumberTextIsTheShortestDecimalWithAPoint) {
    // The sum 0.1 + 0.2 needs all its digits to read back as the same double. The product 1e300 *
    // 1e300 overflows to infinity, which is written "0", and negative zero loses its sign.
    const struct {
        double value;
        const char* text;
    } kCases[] = {
        {180, "180"},       {37.5, "37.5"}, {-60, "-60"},          {0, "0"},       {-0.0, "0"},
        {1e6, "1000000"},   {0.1 + 0.2, "0.30000000000000004"}, {1.0 / 1024, "0.0009765625"},
        {1e300 * 1e300, "0"}, {-2850.25, "-2850.25"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SkinNumberText(c.value), c.text);
        // The "0" rows are left out because infinity does not come back from its text.
        if (std::string(c.text) != "0") {
            EXPECT_EQ(SkinNumber(SkinNumberText(c.value)), c.value);
        }
    }
}

// A locale that writes "," for the decimal point changes nothing.
TEST(SkinCoordinates, NumberTextIgnoresTheLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // Replaces the C++ locale, while setlocale below changes the C one, since number code may
    // depend on either. The locale object owns the new facet and deletes it.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Copied into a string because the next setlocale call may overwrite the buffer it returns.
    const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    // The first installed locale wins. On a machine with none of them only the C++ locale writes a
    // comma.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "de_DE", "ru_RU"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    // Both results are taken under the changed locales but compared after these are restored, so
    // the assertions and later tests run under the original ones.
    const std::string text = SkinNumberText(37.5);
    const double back = SkinNumber("2.5");
    std::setlocale(LC_NUMERIC, cBefore.c_str());
    std::locale::global(before);
    EXPECT_EQ(text, "37.5");
    EXPECT_EQ(back, 2.5);
}

TEST(SkinCoordinates, PlainAndRelativeCoordinates) {
    const double panel = 3000;
    // The panel's offset plus its width, 3150, so "*+10" from here is 3150 + 150 = 3300.
    const double farEdge = 150 + 3000;
    const struct {
        const char* text;
        double base;
        double relative;  // read as a coordinate that takes the relative form
        double plain;     // read as one that takes only the plain form
    } kCases[] = {
        {"12", panel, 180, 180},      {"", panel, 0, 0},          {"abc", panel, 0, 0},
        {"2.5", panel, 37.5, 37.5},   {"-4", panel, -60, -60},    {"*+10", panel, 3150, 0},
        {"*-10", panel, 2850, 0},     {"*+", panel, 3000, 0},     {"*--4", panel, 3060, 0},
        {"*+10", farEdge, 3300, 0},   {"*-10", farEdge, 3000, 0}, {"*+ 1 0", panel, 3150, 0},
        // A sign other than "+" or "-" adds nothing to the base.
        {"*", panel, 3000, 0},        {"*5", panel, 3000, 0},     {"*x10", farEdge, 3150, 0},
        // Only the coordinate's own first character makes it relative.
        {" *+10", panel, 0, 0},       {"+*10", panel, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // The sign after "*" is applied to the number that follows it, which may have a sign of
        // its own: "*--4" is 3000 - (-4 * 15) = 3060.
        EXPECT_EQ(RelativeCoordinate(c.text, 15, c.base), c.relative);
        EXPECT_EQ(PlainCoordinate(c.text, 15), c.plain);
    }
    EXPECT_EQ(RelativeCoordinate("*+10", 12, 3000), 3120);
    EXPECT_EQ(PlainCoordinate("12", 12), 144);
}

TEST(SkinCoordinates, TitleButtonAnchorsAgainstTheWindow) {
    // The window is 4500 by 6000 twips. A coordinate from the far side is subtracted, so "r20" is
    // 4500 - 300 = 4200 and "r-2" lies outside at 4530.
    const struct {
        const char* text;
        bool across;
        // No value differs from 0: "l" alone is 0, while a text with no letter, a capital or a
        // letter of the other axis is not an anchor at all.
        std::optional<double> value;
    } kCases[] = {
        {"l5", true, 75},     {"r20", true, 4200},  {"u3", false, 45},     {"d10", false, 5850},
        {"l", true, 0},       {"r", true, 4500},    {"u", false, 0},       {"d", false, 6000},
        {"7", true, {}},      {"L7", true, {}},     {"R7", true, {}},      {"U3", false, {}},
        {"", true, {}},       {"", false, {}},      {"u3", true, {}},      {"r20", false, {}},
        {"r-2", true, 4530},  {"l2.5", true, 37.5}, {"*+3", true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const auto value = c.across ? AnchoredCoordinate(c.text, 'l', 'r', 15, 4500)
                                    : AnchoredCoordinate(c.text, 'u', 'd', 15, 6000);
        EXPECT_EQ(value, c.value);
    }
}

TEST(SkinCoordinates, RegionLinesConvertTheirPoints) {
    // Points alternate between x and y, so "*+0" is 3000 in the first place of a pair and 2400 in
    // the second, and "*-5" across is 3000 - 75 = 2925. Rect, Round and Elliptic convert four
    // numbers, RoundForm and the polygons only the first two; the rest, such as corner radii, are
    // copied.
    const struct {
        const char* line;
        const char* converted;
    } kCases[] = {
        {"RoundForm=0,0,24,24", "RoundForm=0,0,24,24"},
        {"RoundForm=1,2,24,24", "RoundForm=15,30,24,24"},
        {"Rect=*+0,0,*-5,20", "Rect=3000,0,2925,300"},
        {"Round=1,1,10,10,12,12", "Round=15,15,150,150,12,12"},
        {"Round=1,1,10,10,12,12,9", "Round=15,15,150,150,12,12,9"},
        {"Elliptic=0,*+0,*+0,*-2", "Elliptic=0,2400,3000,2370"},
        {"Polygon=2,3,4,1", "Polygon=30,45,4,1"},
        {"PolyPolygon=2,3,4,1,1", "PolyPolygon=30,45,4,1,1"},
        {"Rect= 1, 2,3 ,4", "Rect=15,30,45,60"},
        {"Rect=2.5,0,0,0", "Rect=37.5,0,0,0"},
        // Other kinds, names compared exactly, stay as written.
        {"Star=1,2,3,4", "Star=1,2,3,4"},
        {"rect=1,2,3,4", "rect=1,2,3,4"},
        {"Rect =1,2,3,4", "Rect =1,2,3,4"},
        // Lines that cannot be converted are copied unchanged.
        {"Rect", "Rect"},
        {"Rect=", "Rect="},
        {"Rect=1,2,3", "Rect=1,2,3"},
        {"RoundForm=5", "RoundForm=5"},
        {"", ""},
        {"=1,2", "=1,2"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ConvertRegionLine(c.line, 15, 15, 3000, 2400), c.converted);
    }
    // Different scales for x and y show that each axis uses its own: 1 becomes 15 across and 12
    // down.
    EXPECT_EQ(ConvertRegionLine("Rect=1,1,*+0,*+0", 15, 12, 3000, 2400), "Rect=15,12,3000,2400");
}

}  // namespace
