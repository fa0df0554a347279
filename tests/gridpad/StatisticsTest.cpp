// The statistics window's logic without widgets: colour texts, the strokes of the column plot,
// the scan that reads a table out of a picture, and stopping a long calculation.
#include <gtest/gtest.h>

#include "GridPadHome.h"
#include "components/gridpad/model/XDataBase.h"
#include "components/gridpad/stats/ColumnPlot.h"
#include "components/gridpad/stats/TableScan.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/MessageSink.h"

namespace {

using gridpad::PlotStroke;

TEST(ColorText, RedGreenBlueFromTheLowByteUp) {
    const struct {
        std::uint32_t colour;
        const char* text;
    } cases[] = {{153 | (102 << 8) | (51 << 16), "996633"}, {0xFF0000, "0000FF"}, {0, "000000"}, {0x0A0B0C, "0C0B0A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(gridpad::ColorToText(c.colour), c.text);
        EXPECT_EQ(gridpad::ColorOfText(std::string("#") + c.text), c.colour) << c.text;
    }
    EXPECT_EQ(gridpad::ColorToText(0xFF0000, false), "16711680");
    EXPECT_EQ(gridpad::ColorOfText("#12345"), std::nullopt);
    EXPECT_EQ(gridpad::ColorOfText("#12345G"), std::nullopt);
}

std::vector<std::pair<double, double>> Starts(const std::vector<PlotStroke>& strokes) {
    std::vector<std::pair<double, double>> out;
    for (const auto& s : strokes) out.emplace_back(s.X1, s.X2);
    return out;
}

TEST(PlotSegment, DashesAreHalfStepsAndDotsAtMostFifteen) {
    std::vector<PlotStroke> dashes;
    gridpad::AddSegment(dashes, 0, 0, 4, 0, 7, 1, 10);
    EXPECT_EQ(Starts(dashes), (std::vector<std::pair<double, double>>{{0, 0.5}, {1, 1.5}, {2, 2.5}, {3, 3.5}}));

    std::vector<PlotStroke> dots;
    gridpad::AddSegment(dots, 0, 0, 30, 0, 7, 2, 180);
    ASSERT_EQ(dots.size(), 15u);  // at 0, 2, ..., 28: the dot at 30 begins the next segment
    EXPECT_TRUE(dots.front().Dot);
    EXPECT_DOUBLE_EQ(dots.back().X1, 28);
    EXPECT_DOUBLE_EQ(dots.front().Radius, 1);

    std::vector<PlotStroke> solid;
    gridpad::AddSegment(solid, 1, 5, 2, 10, 7, 0, 10);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].Colour, 7u);
    // A segment that does not run to the right has nothing to walk.
    std::vector<PlotStroke> none;
    gridpad::AddSegment(none, 2, 0, 2, 5, 7, 1, 10);
    EXPECT_TRUE(none.empty());
}

class Plot : public gridpad_test::GridPadHome {
protected:
    Plot() : model(settings, session), engine(settings) {
        gridpad::db::Connection c;
        c.Create(home / "p.sqlite");
        c.Execute("CREATE TABLE p (a TEXT, b TEXT)");
        c.ExecuteEach("INSERT INTO p VALUES (?, ?)", {{"5", "1"}, {"10", "x"}, {"0", " 20 "}});
        c.Close();
        EXPECT_TRUE(model.OpenDataBase((home / "p.sqlite").string()));
        model.CurrentTable("p");
    }
    platform::MessageRecorder messages;
    gridpad::Session session;
    gridpad::XDataBase model;
    numcore::NumCore engine;
};

// RULED: a line starts at the column's first number.
TEST_F(Plot, TickedColumnsBecomeLinesFromTheirFirstNumberOverTheConfiguredRange) {
    gridpad::PlotColumn a{"a", 0xFF, 0, model.MaxValueOfField("a"), model.MinValueOfField("a"), true};
    gridpad::PlotRefusal why;
    auto picture = gridpad::PlanPlot(model, engine, {a}, why);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Top, 10);
    EXPECT_EQ(picture->Bottom, 0);
    EXPECT_EQ(picture->Records, 3);
    ASSERT_EQ(picture->Strokes.size(), 2u);
    const double expected[][4] = {{1, 5, 2, 10}, {2, 10, 3, 0}};
    for (int i = 0; i < 2; ++i) {
        const PlotStroke& s = picture->Strokes[i];
        EXPECT_EQ((std::vector<double>{s.X1, s.Y1, s.X2, s.Y2}),
                  (std::vector<double>(expected[i], expected[i] + 4)))
            << i;
    }

    // An unticked column widens the range without being drawn; "x" is passed over.
    gridpad::PlotColumn b{"b", 0xFF00, 0, model.MaxValueOfField("b"), model.MinValueOfField("b"), false};
    picture = gridpad::PlanPlot(model, engine, {a, b}, why);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Top, 20);
    EXPECT_EQ(picture->Strokes.size(), 2u);
    ASSERT_EQ(picture->Legend.size(), 1u);  // the drawn column only
    EXPECT_EQ(picture->Legend[0].Name, "a");
    EXPECT_EQ(picture->Legend[0].Colour, 0xFFu);
    a.Checked = false;
    b.Checked = true;
    picture = gridpad::PlanPlot(model, engine, {a, b}, why);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Strokes.size(), 1u);
    EXPECT_EQ(picture->Strokes[0].X1, 1);  // from record 1 straight on to record 3
    EXPECT_EQ(picture->Strokes[0].Y1, 1);
    EXPECT_EQ(picture->Strokes[0].X2, 3);
    EXPECT_EQ(picture->Strokes[0].Y2, 20);  // the blanks around the number are trimmed
    ASSERT_EQ(picture->Legend.size(), 1u);
    EXPECT_EQ(picture->Legend[0].Name, "b");
}

TEST_F(Plot, NoColumnsOrNoRangeIsRefused) {
    gridpad::PlotRefusal why;
    EXPECT_FALSE(gridpad::PlanPlot(model, engine, {}, why));
    EXPECT_EQ(why, gridpad::PlotRefusal::NoColumns);
    EXPECT_FALSE(gridpad::PlanPlot(model, engine, {{"a", 1, 0, "4", "4", true}}, why));
    EXPECT_EQ(why, gridpad::PlotRefusal::NoRange);
}

// A 100 x 100 picture: red across at row 50, blue at row 20 only left of column 50.
constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
std::uint32_t Lines(int x, int y) {
    if (y == 50) return kRed;
    if (y == 20 && x < 50) return kBlue;
    return kWhite;
}

std::vector<std::string> Texts(const gridpad::TableRow& row) {
    std::vector<std::string> out;
    for (const auto& v : row) out.push_back(v.value_or("<null>"));
    return out;
}

TEST(TableScan, EachColumnTakesTheFirstPixelOfItsColourFromTheTop) {
    gridpad::ScanRefusal why;
    const auto table = gridpad::ScanPicture({{"b", "a"}, {kBlue, kRed}, 0, 10, 1}, 100, 100, Lines, why);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Names, (std::vector<std::string>{"b", "a"}));
    ASSERT_EQ(table->Rows.size(), 11u);  // x = 0, 1, ..., 10
    for (int x = 0; x <= 10; ++x) {
        // A colour missing at an x leaves its field empty in place; the others keep theirs.
        const std::vector<std::string> expected{x < 5 ? "2" : "", "5"};
        EXPECT_EQ(Texts(table->Rows[x]), expected) << x;
    }
    // An x where no colour occurs gives no record at all.
    const auto none = gridpad::ScanPicture({{"g"}, {0x00FF00}, 0, 10, 1}, 100, 100, Lines, why);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Rows.empty());
    // A backward step gives a table without records.
    const auto back = gridpad::ScanPicture({{"a"}, {kRed}, 0, 10, -1}, 100, 100, Lines, why);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Rows.empty());
}

TEST(TableScan, ImpossibleScansAreRefused) {
    const struct {
        gridpad::ScanSettings settings;
        gridpad::ScanRefusal why;
    } cases[] = {
        {{{}, {}, 0, 10, 1}, gridpad::ScanRefusal::NoColumns},
        {{{"a"}, {kRed}, 0, 10, 0}, gridpad::ScanRefusal::NoStep},
        {{{"a"}, {kRed}, 3, 3, 1}, gridpad::ScanRefusal::NoRange},
    };
    for (const auto& c : cases) {
        gridpad::ScanRefusal why;
        EXPECT_FALSE(gridpad::ScanPicture(c.settings, 100, 100, Lines, why));
        EXPECT_EQ(why, c.why);
    }
}

class ScanFile : public gridpad_test::GridPadHome {};

TEST_F(ScanFile, TheTableFileReadsBackAsScanned) {
    gridpad::ScanRefusal why;
    const auto table = gridpad::ScanPicture({{"b", "a"}, {kBlue, kRed}, 0, 10, 2.5}, 100, 100, Lines, why);
    ASSERT_TRUE(table);
    const auto bytes = gridpad::WriteScannedTable(*table);
    ASSERT_TRUE(bytes);
    const std::string head = "<?xml version=\"1.0\"?>\r\n<table type=\"list\" sep=\";\" >\r\n";
    EXPECT_EQ(bytes->substr(0, head.size()), head);
    Write(home / "t.xml", *bytes);
    gridpad::TableText back;
    std::string whyNot;
    ASSERT_EQ(gridpad::ReadXmlTable(home / "t.xml", back, whyNot), gridpad::XmlTableRead::Read) << whyNot;
    EXPECT_EQ(back.Names, table->Names);
    ASSERT_EQ(back.Rows.size(), table->Rows.size());
    for (std::size_t r = 0; r < back.Rows.size(); ++r) EXPECT_EQ(Texts(back.Rows[r]), Texts(table->Rows[r]));

    // Names holding the separator, a quote or markup still read back unchanged.
    gridpad::TableText odd{{"a;b", "\"<&>\""}, {{std::string("1"), std::string("2")}}};
    const auto oddBytes = gridpad::WriteScannedTable(odd);
    ASSERT_TRUE(oddBytes);
    Write(home / "odd.xml", *oddBytes);
    ASSERT_EQ(gridpad::ReadXmlTable(home / "odd.xml", back, whyNot), gridpad::XmlTableRead::Read) << whyNot;
    EXPECT_EQ(back.Names, odd.Names);
}

class LongCalculation : public gridpad_test::GridPadHome {
protected:
    LongCalculation() : model(settings, session) {}
    void Open(const std::vector<std::string>& values) {
        gridpad::db::Connection c;
        c.Create(home / "g.sqlite");
        c.Execute("CREATE TABLE g (v TEXT)");
        std::vector<gridpad::db::Row> rows;
        for (const auto& v : values) rows.push_back({v});
        c.ExecuteEach("INSERT INTO g VALUES (?)", rows);
        c.Close();
        ASSERT_TRUE(model.OpenDataBase((home / "g.sqlite").string()));
        model.CurrentTable("g");
        model.func().NumberType(numcore::Extrem10);
    }
    platform::MessageRecorder messages;
    gridpad::Session session;
    gridpad::XDataBase model;
};

TEST_F(LongCalculation, LargeIntegersFinish) {
    const std::string zeros(400, '0');
    Open({"6" + zeros, "4" + zeros});
    const std::vector<gridpad::CellRange> both{{1, 1, 2, 1}};
    EXPECT_EQ(model.Calculate(both, 2), "2" + zeros);
    EXPECT_EQ(model.Calculate(both, 1), "12" + zeros);
    EXPECT_FALSE(model.LastCalculationCancelled());
}

TEST_F(LongCalculation, AGreatestCommonDivisorOfHugeNumbersCanBeCancelled) {
    // Two numbers of 60 000 digits whose divisor takes Euclid tens of thousands of divisions.
    std::string a(60000, '0'), b(60000, '0');
    unsigned seed = 12345;
    for (std::size_t i = 0; i < a.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        a[i] = static_cast<char>('0' + (seed >> 16) % 10);
        seed = seed * 1103515245u + 12345u;
        b[i] = static_cast<char>('0' + (seed >> 16) % 10);
    }
    a[0] = '7';
    b[0] = '3';
    Open({a, b, "12", "18"});
    // A clock that runs fast, so that the engine's pacing lets events run at every chance;
    // the first event the user sends is the cancel.
    std::uint32_t now = 0;
    int events = 0;
    const auto oldClock = platform::SetClock([&now] { return now += 1000; });
    const auto oldHook = platform::SetYieldHook([&] {
        if (++events == 3) model.CancelCalculation();
    });
    EXPECT_EQ(model.Calculate({{1, 1, 2, 1}}, 2), "");
    EXPECT_TRUE(model.LastCalculationCancelled());
    EXPECT_GE(events, 3);
    platform::SetYieldHook(oldHook);
    platform::SetClock(oldClock);
    // The cancel ended that calculation only.
    EXPECT_EQ(model.Calculate({{3, 1, 4, 1}}, 2), "6");
    EXPECT_FALSE(model.LastCalculationCancelled());
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
