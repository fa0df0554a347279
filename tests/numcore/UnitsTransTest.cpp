// UnitsTrans: every factor of the eight unit matrices, both ways, and the protocol around the
// multiplication (iMuch, pause, bad keys and indices).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "numcore/engine/UnitTables.h"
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
         {"1", "0.001", "0.0000685220500053478", "0.00220462291469134", "0.0352739718003627",
          "0.0000625"},
         {"1000", "1", "0.0685220500053478", "2.20462291469134", "35.2739718003627", "0.0625"},
         {"14593.8424189287", "14.5938424189287", "1", "32.1739194101647", "514.782785944229",
          "0.912115151183045"},
         {"453.592309748811", "0.453592309748811", "0.0310810749306493", "1", "16.000002342941",
          "0.0283495193593007"},
         {"28.3495152079732", "0.0283495152079732", "0.00194256689870811", "0.0624999908478882", "1",
          "0.00177184470049833"},
         {"16000", "16", "1.09635280008556", "35.2739666350614", "564.383548805803", "1"},
     }},
    {"LONG",
     {
         {"1", "0.000621371192237334", "0.000539956803455724", "39.3700787401575", "3.28083989501312",
          "1.09361329797891", "2834.64566929116"},
         {"1609.344", "1", "0.868976241900648", "63360", "5280", "1759.99999942257", "4561919.99999971"},
         {"1852", "1.15077944802354", "1", "72913.3858267717", "6076.1154855643", "2025.37182785694",
          "5249763.77952723"},
         {"0.0254", "0.0000157828282828283", "0.0000137149028077754", "1", "0.0833333333333333",
          "0.0277777777686643", "71.9999999999955"},
         {"0.3048", "0.000189393939393939", "0.000164578833693305", "12", "1", "0.333333333223972",
          "863.999999999946"},
         {"0.9144000003", "0.00056818181836823", "0.000493736501241901", "36.000000011811",
          "3.00000000098425", "1", "2592.00000085023"},
         {"0.0003527777777778", "0.000000219205948372629", "0.000000190484761219114",
          "0.0138888888888898", "0.00115740740740748", "0.000385802469009251", "1"},
     }},
    {"VOLUME",
     {
         {"1", "202.84", "67.6133333333333", "33.8066666666667", "4.22583333333333", "2.11291666666667",
          "1.75975569552166", "1.05645833333333", "0.264114583333333"},
         {"0.0049299940840071", "1", "0.333333333333333", "0.166666666666667", "0.0208333333333333",
          "0.0104166666666667", "0.0086755851682196", "0.00520833333333333", "0.00130208333333333"},
         {"0.0147899822520213", "3", "1", "0.5", "0.0625", "0.03125", "0.0260267555046588", "0.015625",
          "0.00390625"},
         {"0.0295799645040426", "6", "2", "1", "0.125", "0.0625", "0.0520535110093176", "0.03125",
          "0.0078125"},
         {"0.236639716032341", "48", "16", "8", "1", "0.5", "0.416428088074541", "0.25", "0.0625"},
         {"0.473279432064682", "96", "32", "16", "2", "1", "0.832856176149081", "0.5", "0.125"},
         {"0.568260698087162", "115.266", "38.422", "19.211", "2.401375", "1.2006875", "1", "0.60034375",
          "0.1500859375"},
         {"0.946558864129363", "192", "64", "32", "4", "2", "1.66571235229816", "1", "0.25"},
         {"3.78623545651746", "768", "256", "128", "16", "8", "6.66284940919265", "4", "1"},
     }},
    {"ENERGY",
     {
         {"1", "9999995.19343231", "0.239006249473467", "0.238846190642017", "6241457000000000000",
          "0.000000372506430801", "0.000277777916238711", "23.7304222192651", "0.000947815067349015"},
         {"0.0000001000000480657", "1", "0.0000000239006364353494", "0.0000000238846305445111",
          "624146000000", "0.0000000000000372506609848824", "0.0000000000277778049754611",
          "0.00000237304336254586", "0.0000000000947815522922962"},
         {"4.18399101363672", "41839890.0257312", "1", "0.999330315287563", "26114200000000000000",
          "0.00000155856355899327", "0.0011622203053295", "99.2878733152102", "0.00396564972437776"},
         {"4.18679484613929", "41867928.3372801", "1.00067013349059", "1", "26131700000000000000",
          "0.00000155960800463137", "0.00116299914807955", "99.3544094443283", "0.00396830723907002"},
         {"0.000000000000000000160219000146921", "0.00000000000160218923136574",
          "0.0000000000000000000382933423195043", "0.0000000000000000000382676978535648", "1",
          "0.0000000000000000000000000596826078912344", "0.0000000000000000000000445053000026614",
          "0.00000000000000000380206452103492", "0.000000000000000000000151857982414846"},
         {"2684517.4131617", "26845161228302.4", "641616.438565991", "641186.757845835",
          "16755300000000000000000000", "1", "745.699653134593", "63704731.6692964", "2544.42605275546"},
         {"3599.9982055472", "35999964751.8369", "860.422069219046", "859.845857713046",
          "22469234000000000000000", "0.00134102248243839", "1", "85429.4774062316", "3.41213254164705"},
         {"0.0421400003236424", "421399.80068766", "0.0100717234301644", "0.0100649785509554",
          "263015000000000000", "0.000000015697421114513", "0.0000117055614802", "1",
          "0.0000399409272448406"},
         {"1055.05813786749", "10550576307.4665", "252.165488508168", "251.99661713551",
          "6585100000000000000000", "0.000393015941224568", "0.293071851047526", "25036.9750774671", "1"},
     }},
    {"PRESSURE",
     {
         {"1", "0.00000986923299998193", "0.00750061707998627"},
         {"101324.996583", "1", "760"},
         {"133.322363925", "0.00131578947368421", "1"},
     }},
    {"STRONG",
     {
         {"1", "100000", "0.224808923655339"},
         {"0.00001", "1", "0.00000224808923655339"},
         {"4.448222", "444822.2", "1"},
     }},
    {"CAPACITY",
     {
         {"1", "0.00134102006031908"},
         {"745.701", "1"},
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
        {"2592", "LONG", 6, 5, "0.999999999671978592"},    // point to yard
        {"72", "LONG", 6, 0, "0.0254000000000016"},        // point to metre, factor 0.0003527777777778
        {"3", "VOLUME", 8, 7, "12"},                       // gallon to quart
        {"123.45", "LONG", 3, 3, "123.45"},                // same unit multiplies by 1
        {"2", "ENERGY", 0, 4, "12482914000000000000"},     // joule to electronvolt, an E+18 factor
        {"-1.5", "PRESSURE", 1, 2, "-1140"},               // atmosphere to mm of mercury
        {"10", "MAGNET", 0, 1, "100000"},                  // tesla to gauss
    };
    auto e = MakeEngine();
    for (const Case& c : cases) {
        EXPECT_EQ(e->UnitsTrans(c.value, c.kind, c.from, c.to), c.expected)
            << c.kind << " " << c.from << " -> " << c.to << " of " << c.value;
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
    EXPECT_EQ(e->UnitsTrans("72", "LONG", 6, 0), "0.0254000000000016");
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
    EXPECT_NE(lines[0].find("0.0003527777777778"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("72"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace numcore::testing
