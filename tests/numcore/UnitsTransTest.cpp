// UnitsTrans: every factor of the eight unit matrices, both ways, and the protocol around the
// multiplication (iMuch, pause, bad keys and indices).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "numcore/engine/UnitTables.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore::testing {
namespace {

struct KindFactors {
    const char* key;
    // Row = unit converted from, column = unit converted to; each the factor written out in plain
    // digits, as the product of 1 with it must read.
    std::vector<std::vector<std::string>> rows;
};

// clang-format off
const std::vector<KindFactors> kFactors = {
    {"MASS",
     {
         // RULED: columns 2, 3, 4 from the defined values.
         {"1", "0.001", "0.0000685217658567918", "0.00220462262184878", "0.0352739619495804",
          "0.0000625"},
         // RULED: columns 2, 3, 4 from the defined values.
         {"1000", "1", "0.0685217658567918", "2.20462262184878", "35.2739619495804", "0.0625"},
         // RULED: columns 0, 1, 3, 4, 5 from the defined values.
         {"14593.9029372064", "14.5939029372064", "1", "32.1740485564304", "514.784776902887",
          "0.912118933575398"},
         // RULED: columns 0, 1, 2, 4, 5 from the defined values.
         {"453.59237", "0.45359237", "0.0310809501715673", "1", "16", "0.028349523125"},
         // RULED: columns 0, 1, 2, 3, 5 from the defined values.
         {"28.349523125", "0.028349523125", "0.00194255938572295", "0.0625", "1", "0.0017718451953125"},
         // RULED: columns 2, 3, 4 from the defined values.
         {"16000", "16", "1.09634825370867", "35.2739619495804", "564.383391193287", "1"},
     }},
    {"LONG",
     {
         // RULED: columns 5, 6 from the defined values.
         {"1", "0.000621371192237334", "0.000539956803455724", "39.3700787401575", "3.28083989501312",
          "1.09361329833771", "2834.64566929134"},
         // RULED: columns 5, 6 from the defined values.
         {"1609.344", "1", "0.868976241900648", "63360", "5280", "1760", "4561920"},
         // RULED: columns 5, 6 from the defined values.
         {"1852", "1.15077944802354", "1", "72913.3858267717", "6076.1154855643", "2025.37182852143",
          "5249763.77952756"},
         // RULED: columns 5, 6 from the defined values.
         {"0.0254", "0.0000157828282828283", "0.0000137149028077754", "1", "0.0833333333333333",
          "0.0277777777777778", "72"},
         // RULED: columns 5, 6 from the defined values.
         {"0.3048", "0.000189393939393939", "0.000164578833693305", "12", "1", "0.333333333333333",
          "864"},
         // RULED: columns 0, 1, 2, 3, 4, 6 from the defined values.
         {"0.9144", "0.000568181818181818", "0.000493736501079914", "36", "3", "1", "2592"},
         // RULED: columns 0, 1, 2, 3, 4, 5 from the defined values.
         {"0.000352777777777778", "0.000000219205948372615", "0.000000190484761219102",
          "0.0138888888888889", "0.00115740740740741", "0.000385802469135802", "1"},
     }},
    {"VOLUME",
     {
         // RULED: columns 1, 2, 3, 4, 5, 6, 7, 8 from the defined values.
         {"1", "202.884136211058", "67.628045403686", "33.814022701843", "4.22675283773037",
          "2.11337641886519", "1.7597539863927", "1.05668820943259", "0.264172052358148"},
         // RULED: columns 0, 6 from the defined values.
         {"0.00492892159375", "1", "0.333333333333333", "0.166666666666667", "0.0208333333333333",
          "0.0104166666666667", "0.00867368942321863", "0.00520833333333333", "0.00130208333333333"},
         // RULED: columns 0, 6 from the defined values.
         {"0.01478676478125", "3", "1", "0.5", "0.0625", "0.03125", "0.0260210682696559", "0.015625",
          "0.00390625"},
         // RULED: columns 0, 6 from the defined values.
         {"0.0295735295625", "6", "2", "1", "0.125", "0.0625", "0.0520421365393118", "0.03125",
          "0.0078125"},
         // RULED: columns 0, 6 from the defined values.
         {"0.2365882365", "48", "16", "8", "1", "0.5", "0.416337092314494", "0.25", "0.0625"},
         // RULED: columns 0, 6 from the defined values.
         {"0.473176473", "96", "32", "16", "2", "1", "0.832674184628989", "0.5", "0.125"},
         // RULED: columns 0, 1, 2, 3, 4, 5, 7, 8 from the defined values.
         {"0.56826125", "115.291192848466", "38.4303976161554", "19.2151988080777", "2.40189985100971",
          "1.20094992550485", "1", "0.600474962752427", "0.150118740688107"},
         // RULED: columns 0, 6 from the defined values.
         {"0.946352946", "192", "64", "32", "4", "2", "1.66534836925798", "1", "0.25"},
         // RULED: columns 0, 6 from the defined values.
         {"3.785411784", "768", "256", "128", "16", "8", "6.66139347703191", "4", "1"},
     }},
    {"ENERGY",
     {
         // RULED: columns 1, 2, 3, 4, 5, 6, 7, 8 from the defined values.
         {"1", "10000000", "0.239005736137667", "0.238845896627496", "6241509074460760000",
          "0.000000372506135998619", "0.000277777777777778", "23.7303604042319", "0.000947817120313317"},
         // RULED: columns 0, 2, 3, 4, 5, 6, 7, 8 from the defined values.
         {"0.0000001", "1", "0.0000000239005736137667", "0.0000000238845896627496", "624150907446.076",
          "0.0000000000000372506135998619", "0.0000000000277777777777778", "0.00000237303604042319",
          "0.0000000000947817120313317"},
         // RULED: columns 0, 1, 3, 4, 5, 6, 7, 8 from the defined values.
         {"4.184", "41840000", "1", "0.999331231489443", "26114473967543800000",
          "0.00000155856567301822", "0.00116222222222222", "99.2878279313064", "0.00396566683139092"},
         // RULED: columns 0, 1, 2, 4, 5, 6, 7, 8 from the defined values.
         {"4.1868", "41868000", "1.00066921606119", "1", "26131950192952300000",
          "0.00000155960869019902", "0.001163", "99.3542729404383", "0.0039683207193278"},
         // RULED: columns 0, 1, 2, 3, 5, 6, 7, 8 from the defined values.
         {"0.0000000000000000001602176634", "0.000000000001602176634",
          "0.000000000000000000038292940583174", "0.0000000000000000000382673314703353", "1",
          "0.0000000000000000000000000596820627118613", "0.0000000000000000000000445049065",
          "0.00000000000000000380202289560592", "0.000000000000000000000151857044347116"},
         // RULED: columns 0, 1, 2, 3, 4, 6, 7, 8 from the defined values.
         {"2684519.53769617", "26845195376961.7", "641615.568283024", "641186.475995073",
          "16755453055097900000000000", "1", "745.69987158227", "63704616.1417323", "2544.43357764402"},
         // RULED: columns 0, 1, 2, 3, 4, 5, 7, 8 from the defined values.
         {"3600", "36000000000", "860.420650095602", "859.845227858985", "22469432668058700000000",
          "0.00134102208959503", "1", "85429.297455235", "3.41214163312794"},
         // RULED: columns 0, 1, 2, 3, 4, 5, 6, 8 from the defined values.
         {"0.0421401100938048", "421401.100938048", "0.0100717280338922", "0.0100649923793362",
          "263017879549258000", "0.0000000156974495815996", "0.000011705586137168", "1",
          "0.0000399411177987962"},
         // RULED: columns 0, 1, 2, 3, 4, 5, 6, 7 from the defined values.
         {"1055.05585262", "10550558526.2", "252.164400721797", "251.995761111111",
          "6585140678190670000000", "0.000393014778922205", "0.293071070172222", "25036.8556292668", "1"},
     }},
    {"PRESSURE",
     {
         // RULED: columns 1, 2 from the defined values.
         {"1", "0.00000986923266716013", "0.00750061575845656"},
         // RULED: columns 0, 2 from the defined values.
         {"101325", "1", "759.999891725611"},
         // RULED: columns 0, 1 from the defined values.
         {"133.322387415", "0.0013157896611399", "1"},
     }},
    {"STRONG",
     {
         // RULED: columns 2 from the defined values.
         {"1", "100000", "0.22480894309971"},
         // RULED: columns 2 from the defined values.
         {"0.00001", "1", "0.0000022480894309971"},
         // RULED: columns 0, 1 from the defined values.
         {"4.4482216152605", "444822.16152605", "1"},
     }},
    {"CAPACITY",
     {
         // RULED: columns 1 from the defined values.
         {"1", "0.00134102208959503"},
         // RULED: columns 0 from the defined values.
         {"745.69987158227", "1"},
     }},
    {"MAGNET",
     {
         {"1", "10000"},
         {"0.0001", "1"},
     }},
};
// clang-format on

class UnitsTransTest : public EngineTest {};

TEST_F(UnitsTransTest, EveryFactorOfEveryKindBothWays) {
    auto e = MakeEngine();
    for (const KindFactors& kind : kFactors) {
        const std::size_t n = kind.rows.size();
        for (std::size_t from = 0; from < n; ++from) {
            ASSERT_EQ(kind.rows[from].size(), n) << kind.key;
            for (std::size_t to = 0; to < n; ++to) {
                SCOPED_TRACE(std::string(kind.key) + " " + std::to_string(from) + " -> " + std::to_string(to));
                EXPECT_EQ(e->UnitsTrans("1", kind.key, int(from), int(to)), kind.rows[from][to]);
                EXPECT_EQ(e->LastStatus(), OperationStatus::Ok);
            }
        }
    }
}

TEST_F(UnitsTransTest, MatricesHaveTheKindsAndSizesCallersIndex) {
    const UnitMatrices m = BuildUnitMatrices();
    ASSERT_EQ(m.size(), kFactors.size());
    for (std::size_t k = 0; k < m.size(); ++k) {
        EXPECT_EQ(m[k].Key, kFactors[k].key);
        EXPECT_EQ(m[k].Count, kFactors[k].rows.size());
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
        // 0.999999999671978592; the 15-digit factor leaves the last digits.
        {"2592", "LONG", 6, 5, "0.999999999999998784"},    // point to yard
        {"72", "LONG", 6, 0, "0.025400000000000016"},      // RULED: point to metre, factor 0.000352777777777778
        {"3", "VOLUME", 8, 7, "12"},                       // gallon to quart
        {"123.45", "LONG", 3, 3, "123.45"},                // same unit multiplies by 1
        {"2", "ENERGY", 0, 4, "12483018148921520000"},     // RULED: joule to eV of 1.602176634E-19 J
        // RULED: atmosphere 101325 Pa to the millimetre of mercury 133.322387415 Pa, no longer 760.
        {"-1.5", "PRESSURE", 1, 2, "-1139.9998375884165"},  // atmosphere to mm of mercury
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

TEST_F(UnitsTransTest, CutOfLongProductsKeepsTheConversionsDigits) {
    auto e = MakeEngine();
    e->DelMoreExist(true);
    e->DelMoreMuch(30);
    // Electronvolt to horsepower-hour and to watt-hour: past 30 fraction digits.
    EXPECT_EQ(e->UnitsTrans("1", "ENERGY", 4, 5), "0.0000000000000000000000000596820627118613");
    EXPECT_EQ(e->UnitsTrans("2", "ENERGY", 4, 6), "0.000000000000000000000089009813");
    EXPECT_TRUE(e->DelMoreExist());
}

TEST_F(UnitsTransTest, ThereAndBackGivesOneToFifteenDigits) {
    auto e = MakeEngine();
    for (const KindFactors& kind : kFactors) {
        const int n = static_cast<int>(kind.rows.size());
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
    EXPECT_EQ(e->UnitsTrans("72", "LONG", 6, 0), "0.025400000000000016");
    // iMuch was set around the product: it reported progress; the flag is down again.
    EXPECT_FALSE(events.progress.empty());
    EXPECT_FALSE(e->iMuch);
    ASSERT_FALSE(events.active.empty());
    EXPECT_EQ(events.active.back(), "");
}

TEST_F(UnitsTransTest, PauseRecordNamesTheProductWithTheFactorText) {
    auto e = MakeEngine();
    e->Commands("SAVE_MID_RESULT");
    EXPECT_EQ(e->UnitsTrans("72", "LONG", 6, 0), "");
    EXPECT_EQ(e->LastStatus(), OperationStatus::Paused);
    EXPECT_EQ(e->Active(), "STOP");
    EXPECT_FALSE(e->iMuch);
    const auto lines = PauseFileLines(*e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("MuchIn (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("0.000352777777777778"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("72"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace numcore::testing
