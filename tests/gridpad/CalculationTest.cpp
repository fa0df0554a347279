// Statistics over selected cells through the table model's engine, in both number modes.
#include <gtest/gtest.h>

#include "GridPadHome.h"
#include "components/gridpad/model/XDataBase.h"
#include "numcore/bound/Bound.h"
#include "numcore/engine/NumCore.h"
#include "platform/MessageSink.h"

using gridpad::CellRange;

namespace {

// a / b written out by long division and cut after digits fraction digits (a, b > 0).
std::string TruncatedQuotient(long long a, long long b, int digits) {
    std::string out = std::to_string(a / b);
    long long rest = a % b;
    for (int i = 0; i < digits && rest != 0; ++i, rest = rest * 10 % b) out += (i == 0 ? "." : "") + std::to_string(rest * 10 / b);
    // Trailing zeros of the fraction are not written.
    if (out.find('.') != std::string::npos) out.erase(out.find_last_not_of("0.") + 1);
    return out;
}

class Calculation : public gridpad_test::GridPadHome {
protected:
    Calculation() : model(settings, session) {
        gridpad::db::Connection c;
        c.Create(home / "n.sqlite");
        c.Execute("CREATE TABLE n (a TEXT, b TEXT)");
        c.ExecuteEach("INSERT INTO n VALUES (?, ?)", {{"3", "4"}, {"10", "5"}, {"7", "6"}});
        c.Close();
        EXPECT_TRUE(model.OpenDataBase((home / "n.sqlite").string()));
    }
    // Changes the table's cells with the statement given and shows the table again.
    void Update(const char* statement) {
        gridpad::db::Connection c;
        c.Open(home / "n.sqlite");
        c.Execute(statement);
        c.Close();
        model.CurrentTable("n");
    }
    platform::MessageRecorder messages;
    gridpad::Session session;
    gridpad::XDataBase model;
};

TEST_F(Calculation, EveryStatisticAgreesWithTheEnginesOwnMember) {
    const std::vector<CellRange> column{{1, 1, 3, 1}};
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        model.func().NumberType(mode);
        numcore::NumCore engine(settings);
        engine.InitSettings();
        gridpad_test::TakeShippedDigits(engine);
        engine.NumberType(mode);
        EXPECT_EQ(model.func().DevExact(), 30);
        EXPECT_EQ(model.func().RadExact(), 30);
        commonkit::StringList list;
        for (const char* v : {"3", "10", "7"}) list.Add(v);
        const bool exact = mode != numcore::Normal;
        const std::string expected[] = {
            exact ? engine.CalcNOCIn(list) : engine.CalcNOC(list),
            exact ? engine.CalcNODIn(list) : engine.CalcNOD(list),
            exact ? engine.GeoMIDIn(list) : engine.GeoMid(list),
            "10",
            engine.MidIn(list),
            "3",
            engine.MuchAll(list),
            exact ? engine.MultinomIn(list) : engine.Multinom(list),
            engine.SummAll(list),
            engine.SummQuadroMiddle(list),
            engine.Median(list),
            "",  // the harmonic mean: below
            engine.StandartOutGeneral(list),
            engine.MiddleOutToMid(list),
        };
        for (int index = 1; index <= 14; ++index) {
            if (index == 12) continue;
            const std::string got = model.Calculate(column, index);
            std::string want = expected[index - 1];
            // RULED: the exact modes show the member's text rounded to the digits its bound leaves
            // right, as the formula line does (the raw texts of the sum of squares, the standard
            // deviation and the mean deviation end in wrong digits), and at least 28 places.
            if (exact && got != want) {
                const auto places = static_cast<std::size_t>(numcore::bound::FractionDigits(got));
                EXPECT_GE(places, 28u) << got;
                want = numcore::bound::RoundedAt(want, static_cast<std::int64_t>(places));
            }
            EXPECT_EQ(got, want) << "index " << index << " mode " << mode;
        }
        // RULED: the harmonic mean is n / sum(1/x) (python3: 3 / (1/3 + 1/10 + 1/7) = 630/121),
        // not the engine's mean of the reciprocals; the exact modes cut it after DevExact digits.
        EXPECT_EQ(model.Calculate(column, 12), exact ? TruncatedQuotient(630, 121, engine.DevExact()) : "5.20661157024793")
            << mode;
        EXPECT_EQ(model.Calculate(column, 9), "20");
        EXPECT_EQ(model.Calculate(column, 1), "210");
        EXPECT_EQ(model.Calculate(column, 2), "1");
        // The mean 20/3 with the shipped 30 places (python3 fractions), not the whole part.
        if (exact) EXPECT_EQ(model.Calculate(column, 5), "6." + std::string(30, '6'));
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(Calculation, CellsAreGatheredColumnByColumn) {
    // Two columns: 3, 10, 7, then 4, 5, 6; the largest by number is 10, written as it is.
    EXPECT_EQ(model.Calculate({{1, 1, 3, 2}}, 4), "10");
    EXPECT_EQ(model.LastGathered(), 6u);
    EXPECT_EQ(model.Calculate({{1, 1, 3, 2}}, 9), "35");
    // A range reaching past the table takes the cells that are there.
    EXPECT_EQ(model.Calculate({{2, 2, 9, 9}}, 9), "11");
    EXPECT_EQ(model.Calculate({}, 9), "0");
    EXPECT_EQ(model.Calculate({}, 7), "1");
    EXPECT_EQ(model.Calculate({{1, 1, 3, 1}}, 15), "");
    model.CurrentTable("");
    EXPECT_EQ(model.Calculate({{1, 1, 3, 1}}, 9), "");
}

TEST_F(Calculation, AFailureInsideTheEngineGivesNoResult) {
    Update("UPDATE n SET a = '0'");
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        model.func().NumberType(mode);
        // The harmonic mean divides by every value; here each is 0.
        const std::string r = model.Calculate({{1, 1, 3, 1}}, 12);
        // Either the engine traps it (its status is not Ok) or the model catches it: never a number.
        EXPECT_EQ(r, "") << mode;
    }
}

TEST_F(Calculation, ColumnExtremesCompareNumbersAndTexts) {
    gridpad::db::Connection c;
    c.Open(home / "n.sqlite");
    c.Execute("INSERT INTO n VALUES ('9', NULL)");
    c.Execute("CREATE TABLE m (mixed TEXT, word TEXT, mark TEXT)");
    c.ExecuteEach("INSERT INTO m VALUES (?, ?, ?)",
                  {{"105", "pear", "10.0"}, {"26.25", "apple", "10"}, {"3", "", " 2 "}, {"4", "fig", ""}});
    c.Close();
    model.CurrentTable("n");
    // RULED: a column of numbers is ordered by number; the minimum of 3, 10, 7, 9 was "10" when
    // the minimum was taken in text order.
    EXPECT_EQ(model.MaxValueOfField("a"), "10");
    EXPECT_EQ(model.MinValueOfField("a"), "3");
    EXPECT_EQ(model.MinValueOfField("b"), "4");  // the null is skipped
    EXPECT_EQ(model.MaxValueOfField("b"), "6");
    EXPECT_EQ(model.MaxValueOfField("nosuch"), "");
    model.CurrentTable("m");
    EXPECT_EQ(model.MaxValueOfField("mixed"), "105");
    EXPECT_EQ(model.MinValueOfField("mixed"), "3");
    // The smallest text in text order, the largest by leading number (all 0 here: the first
    // stays); of numbers alike the first stays; blank cells are no value.
    EXPECT_EQ(model.MaxValueOfField("word"), "pear");
    EXPECT_EQ(model.MinValueOfField("word"), "");
    EXPECT_EQ(model.MaxValueOfField("mark"), "10.0");
    EXPECT_EQ(model.MinValueOfField("mark"), " 2 ");
}

TEST_F(Calculation, AResultOfZeroIsTheNumberZero) {
    Update("UPDATE n SET a = '7', b = '-7'");
    // Row 1 holds 7 and -7: their sum, mean and median are 0; column a holds 7, 7, 7: its
    // deviations are 0.
    const std::vector<CellRange> row{{1, 1, 1, 2}}, column{{1, 1, 3, 1}};
    const struct {
        const std::vector<CellRange>& cells;
        int index;
    } cases[] = {{row, 9}, {row, 5}, {row, 11}, {column, 10}, {column, 13}, {column, 14}};
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        model.func().NumberType(mode);
        for (const auto& k : cases) {
            EXPECT_EQ(model.Calculate(k.cells, k.index), "0") << "index " << k.index << " mode " << mode;
            EXPECT_EQ(model.LastCalculationError(), 0);
        }
    }
}

TEST_F(Calculation, TheSumAndProductOfNoCellsAreZeroAndOne) {
    for (auto mode : {numcore::Normal, numcore::Extrem10}) {
        model.func().NumberType(mode);
        EXPECT_EQ(model.Calculate({}, 9), "0") << mode;
        EXPECT_EQ(model.Calculate({}, 7), "1") << mode;
        EXPECT_EQ(model.LastGathered(), 0u);
    }
}

}  // namespace
