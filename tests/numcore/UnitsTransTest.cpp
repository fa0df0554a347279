// UnitsTrans: every factor of the eight unit matrices, both ways, against the units' definitions,
// and the protocol around the multiplication (iMuch, pause, bad keys and indices).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "numcore/engine/UnitTables.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

// Each unit of a kind by its definition, in the kind's first unit: the factor from one unit to
// another is the quotient of their values, which the table must hold to 15 significant digits.
struct KindUnits {
    const char* key;
    std::vector<long double> values;
};

constexpr long double kPound = 0.45359237L, kGravity = 9.80665L, kFoot = 0.3048L, kInch = 0.0254L;
constexpr long double kPoundForce = kPound * kGravity;
constexpr long double kHorsepower = 550 * kFoot * kPoundForce;
constexpr long double kGallon = 231 * kInch * kInch * kInch * 1000;  // litres

const std::vector<KindUnits> kUnits = {
    // gram, kilogram, slug, pound, ounce, the table's own unit of 16 kg
    {"MASS", {0.001L, 1, kPoundForce / kFoot, kPound, kPound / 16, 16}},
    // metre, mile, nautical mile, inch, foot, yard, point
    {"LONG", {1, 5280 * kFoot, 1852, kInch, kFoot, 3 * kFoot, kInch / 72}},
    // litre, teaspoon, tablespoon, fluid ounce, cup, pint, imperial pint, quart, US gallon
    {"VOLUME",
     {1, kGallon / 768, kGallon / 256, kGallon / 128, kGallon / 16, kGallon / 8, 4.54609L / 8, kGallon / 4,
      kGallon}},
    // joule, erg, two calories, electronvolt, horsepower-hour, watt-hour, foot-poundal, BTU
    {"ENERGY",
     {1, 1E-7L, 4.184L, 4.1868L, 1.602176634E-19L, kHorsepower * 3600, 3600, kFoot * kPound * kFoot,
      1055.05585262L}},
    // pascal, atmosphere, millimetre of mercury
    {"PRESSURE", {1, 101325, 133.322387415L}},
    // newton, dyne, pound-force
    {"STRONG", {1, 1E-5L, kPoundForce}},
    // watt, horsepower
    {"CAPACITY", {1, kHorsepower}},
    // tesla, gauss
    {"MAGNET", {1, 1E-4L}},
};

// The value's 15 significant digits and exponent.
std::string Digits15(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14Le", v);
    return text;
}

class UnitsTransTest : public EngineTest {};

TEST_F(UnitsTransTest, EveryFactorOfEveryKindBothWaysIsItsDefinition) {
    auto e = MakeEngine();
    for (const KindUnits& kind : kUnits) {
        const std::size_t n = kind.values.size();
        for (std::size_t from = 0; from < n; ++from) {
            for (std::size_t to = 0; to < n; ++to) {
                SCOPED_TRACE(std::string(kind.key) + " " + std::to_string(from) + " -> " + std::to_string(to));
                const std::string shown = e->UnitsTrans("1", kind.key, int(from), int(to));
                EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
                EXPECT_EQ(shown.find_first_of("Ee"), std::string::npos) << shown << " is written out in plain digits";
                EXPECT_EQ(Digits15(std::strtold(shown.c_str(), nullptr)), Digits15(kind.values[from] / kind.values[to]))
                    << shown;
            }
        }
    }
}

TEST_F(UnitsTransTest, MatricesHaveTheKindsAndSizesCallersIndex) {
    const UnitMatrices m = BuildUnitMatrices();
    ASSERT_EQ(m.size(), kUnits.size());
    for (std::size_t k = 0; k < m.size(); ++k) {
        EXPECT_EQ(m[k].Key, kUnits[k].key);
        EXPECT_EQ(m[k].Count, kUnits[k].values.size());
        for (std::size_t i = 0; i < m[k].Count; ++i) EXPECT_EQ(m[k].Factor(i, i), 1.0) << m[k].Key;
    }
}

TEST_F(UnitsTransTest, KnownConversions) {
    struct Case {
        const char* value;
        const char* kind;
        int from, to;
        const char* expected;
    };
    const Case cases[] = {
        {"5", "MASS", 1, 0, "5000"},                       // kilogram to gram
        {"5", "MASS", 0, 1, "0.005"},                      // gram to kilogram
        // RULED: the point and the yard from their definitions (1/72 in, 0.9144 m), no longer
        // 0.999999999671978592, nor the 15-digit factor's 0.999999999999998784: the exact quotient.
        {"2592", "LONG", 6, 5, "1"},                       // point to yard
        {"72", "LONG", 6, 0, "0.0254"},                    // RULED: point to metre, not 0.025400000000000016
        {"3", "VOLUME", 8, 7, "12"},                       // gallon to quart
        {"123.45", "LONG", 3, 3, "123.45"},                // same unit multiplies by 1
        // RULED: joule to eV of 1.602176634E-19 J, truncated at 20 digits (the 15-digit factor
        // gave 12483018148921520000, wrong from its 16th digit).
        {"2", "ENERGY", 0, 4, "12483018148921525215.5"},
        // RULED: atmosphere 101325 Pa to the millimetre of mercury 133.322387415 Pa, no longer 760
        // nor the 15-digit factor's -1139.9998375884165.
        {"-1.5", "PRESSURE", 1, 2, "-1139.99983758841692056"},  // atmosphere to mm of mercury
        {"123456.789", "LONG", 0, 1, "76.712492170722977809"},  // metre to mile
        {"3.7", "ENERGY", 0, 8, "0.00350692334515927364004"},    // joule to BTU
        {"10", "MAGNET", 0, 1, "100000"},                  // tesla to gauss
    };
    auto e = MakeEngine();
    for (const Case& c : cases) {
        EXPECT_EQ(e->UnitsTrans(c.value, c.kind, c.from, c.to), c.expected)
            << c.kind << " " << c.from << " -> " << c.to << " of " << c.value;
    }
}

TEST_F(UnitsTransTest, DefinedValuesComeOutExactly) {
    // One of each unit in the unit it is defined by: the factor is that definition, digit for digit.
    struct Case {
        const char* kind;
        int from, to;
        const char* expected;
    };
    const Case cases[] = {
        {"MASS", 3, 1, "0.45359237"},          // pound in kilograms
        {"MASS", 4, 0, "28.349523125"},        // ounce in grams
        {"MASS", 5, 1, "16"},                  // the table's own unit of 16 kg
        {"LONG", 5, 0, "0.9144"},              // yard in metres
        {"LONG", 1, 5, "1760"},                // mile in yards
        {"VOLUME", 8, 0, "3.785411784"},       // US gallon (231 cubic inches) in litres
        {"VOLUME", 6, 0, "0.56826125"},        // imperial pint (4.54609 L / 8)
        {"ENERGY", 4, 0, "0.0000000000000000001602176634"},  // electronvolt in joules
        {"ENERGY", 2, 0, "4.184"},             // the calorie of 4.184 J
        {"ENERGY", 3, 0, "4.1868"},            // the calorie of 4.1868 J
        {"ENERGY", 0, 1, "10000000"},          // joule in ergs
        {"ENERGY", 6, 0, "3600"},              // watt-hour in joules
        {"PRESSURE", 1, 0, "101325"},          // atmosphere in pascals
        {"STRONG", 2, 0, "4.4482216152605"},   // pound-force in newtons
    };
    auto e = MakeEngine();
    for (const Case& c : cases)
        EXPECT_EQ(e->UnitsTrans("1", c.kind, c.from, c.to), c.expected) << c.kind << " " << c.from << " -> " << c.to;
}

TEST_F(UnitsTransTest, TheOrdinaryModeShowsTheNearestDoubleOfTheExactQuotient) {
    auto e = MakeEngine();
    e->NumberType(Normal);
    EXPECT_EQ(e->UnitsTrans("123456.789", "LONG", 0, 1), "76.712492170723");
    EXPECT_EQ(e->UnitsTrans("123456.789", "MASS", 0, 2), "8.45947718928934");
    EXPECT_EQ(e->UnitsTrans("1", "ENERGY", 4, 5), "0.0000000000000000000000000596820627118613");
    EXPECT_EQ(e->UnitsTrans("2592", "LONG", 6, 5), "1");
    // Past the doubles' range there is no value.
    EXPECT_EQ(e->UnitsTrans("1E+300", "ENERGY", 0, 4), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Error);
    EXPECT_EQ(e->LastErrorNumber(), platform::errOverflow);
}

TEST_F(UnitsTransTest, CutOfLongProductsKeepsTheConversionsDigits) {
    auto e = MakeEngine();
    e->DelMoreExist(true);
    e->DelMoreMuch(30);
    // Electronvolt to horsepower-hour and to watt-hour: past 30 fraction digits, 20 significant.
    EXPECT_EQ(e->UnitsTrans("1", "ENERGY", 4, 5), "0.000000000000000000000000059682062711861341081");
    EXPECT_EQ(e->UnitsTrans("2", "ENERGY", 4, 6), "0.000000000000000000000089009813");
    EXPECT_TRUE(e->DelMoreExist());
}

TEST_F(UnitsTransTest, ThereAndBackGivesOneToFifteenDigits) {
    auto e = MakeEngine();
    for (const KindUnits& kind : kUnits) {
        const int n = static_cast<int>(kind.values.size());
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                const std::string there = e->UnitsTrans("1", kind.key, a, b);
                const std::string back = e->UnitsTrans(there, kind.key, b, a);
                // Within one unit of the 15th digit of 1.
                EXPECT_NEAR(platform::Val(back), 1.0, 1e-14)
                    << kind.key << " " << a << " -> " << b << " -> " << a << ": " << back;
            }
    }
}

TEST_F(UnitsTransTest, UnknownKindGivesEmptyTextAndNoResult) {
    auto e = MakeEngine();
    for (const char* key : {"mass", "Mass", "LENGTH", "", " MASS"}) {
        e->iMuch = true;
        EXPECT_EQ(e->UnitsTrans("5", key, 0, 1), "") << key;
        EXPECT_FALSE(e->iMuch) << key;
        // Empty text is also zero, so the status must say nothing was converted.
        EXPECT_EQ(e->LastStatus(), OperationStatus::Error) << key;
    }
}

TEST_F(UnitsTransTest, IndexOutsideTheMatrixIsRejected) {
    auto e = MakeEngine();
    const struct {
        const char* kind;
        int from, to;
    } bad[] = {{"MASS", 6, 0}, {"MASS", 0, 6}, {"MAGNET", -1, 0}, {"CAPACITY", 0, 2}, {"VOLUME", 9, 9}};
    for (const auto& b : bad) {
        try {
            e->UnitsTrans("1", b.kind, b.from, b.to);
            ADD_FAILURE() << b.kind << " " << b.from << " -> " << b.to << " was accepted";
        } catch (const platform::RuntimeError& err) {
            EXPECT_EQ(err.Number(), platform::errSubscript);
        }
        EXPECT_FALSE(e->iMuch);
    }
}

TEST_F(UnitsTransTest, MultiplicationReportsProgressAndClearsItsFlag) {
    auto e = MakeEngine();
    EventLog events;
    events.Attach(*e);
    EXPECT_EQ(e->UnitsTrans("72", "LONG", 6, 0), "0.0254");
    // iMuch was set around the product: it reported progress; the flag is down again.
    EXPECT_FALSE(events.progress.empty());
    EXPECT_FALSE(e->iMuch);
    ASSERT_FALSE(events.active.empty());
    EXPECT_EQ(events.active.back(), "");
}

TEST_F(UnitsTransTest, PauseRecordNamesTheProductWithTheDefinedSize) {
    auto e = MakeEngine();
    e->Commands("SAVE_MID_RESULT");
    EXPECT_EQ(e->UnitsTrans("72", "LONG", 6, 0), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Paused);
    EXPECT_EQ(e->Active(), "STOP");
    EXPECT_FALSE(e->iMuch);
    const auto lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("MuchIn (", 0), 0u) << lines[0];
    // The point is 0.0254 m / 72: the value times the inch first.
    EXPECT_NE(lines[0].find("0.0254"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("72"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace numcore::testing
