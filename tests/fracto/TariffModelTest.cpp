// The tariff model and the call cost: band lists, the day kinds, and calls priced across
// midnight, band boundaries, rest days, holidays and leap years.
#include <gtest/gtest.h>

#include "components/fracto/tariffs/CallCost.h"
#include "components/fracto/tariffs/TarifCollections.h"
#include "platform/RuntimeError.h"

using namespace fracto;
using namespace std::chrono;

namespace {

std::shared_ptr<TarifItem> Tarif(std::initializer_list<std::array<const char*, 3>> week,
                                 std::initializer_list<std::array<const char*, 3>> rest = {},
                                 std::initializer_list<std::array<const char*, 3>> holy = {}) {
    auto t = std::make_shared<TarifItem>();
    for (auto& b : week) t->AddWeekHour(MakeBand(b[0], b[1], b[2]));
    for (auto& b : rest) t->AddRestHour(MakeBand(b[0], b[1], b[2]));
    for (auto& b : holy) t->AddHolyHour(MakeBand(b[0], b[1], b[2]));
    return t;
}

CallDate D(int y, unsigned m, unsigned d) { return CallDate{year{y}, month{m}, day{d}}; }
int T(int h, int m, int s) { return h * 3600 + m * 60 + s; }

}  // namespace

TEST(TariffModel, ListsKeepOrderAndIgnoreReadsAndReplacesOutsideThem) {
    TarifItem t;
    EXPECT_EQ(t.NameOf(), "");
    EXPECT_EQ(t.WeekHourCount() + t.RestHourCount() + t.HolyHourCount() + t.HolyDayCount(), 0u);
    for (const char* b : {"A", "B", "C"}) t.AddWeekHour(MakeBand(b, "", ""));
    EXPECT_EQ(t.WeekHourItem(0), nullptr);
    EXPECT_EQ(t.WeekHourItem(4), nullptr);
    t.NewWeekHour(MakeBand("X", "", ""), 4);
    t.RemoveWeekHour(2);
    ASSERT_EQ(t.WeekHourCount(), 2u);
    EXPECT_EQ(t.WeekHourItem(1)->BeginTime() + t.WeekHourItem(2)->BeginTime(), "AC");
    EXPECT_THROW(t.RemoveWeekHour(3), platform::RuntimeError);
    EXPECT_EQ(t.WeekHourCount(), 2u);
    // Each replace acts on its own list; an item is the stored band itself.
    t.AddRestHour(MakeBand("R", "", ""));
    t.AddHolyHour(MakeBand("H", "", ""));
    t.NewHolyHour(MakeBand("H2", "", ""), 1);
    EXPECT_EQ(t.RestHourItem(1)->BeginTime(), "R");
    t.RestHourItem(1)->Cena("5");
    EXPECT_EQ(t.RestHourItem(1)->Cena(), "5");
    EXPECT_EQ(t.HolyHourItem(1)->BeginTime(), "H2");
}

TEST(TariffModel, RemovingAHolidayDropsTheEmptyDatesAndNothingElse) {
    TarifItem t;
    for (int i = 0; i < 5; ++i) t.AddWeekHour(MakeBand("0", "24", "1"));
    for (const char* d : {"01.01.", "", "07.01."}) t.AddHolyDay(d);
    EXPECT_EQ(t.HolyDayItem(0), "");
    t.RemoveHolyDay(1);
    ASSERT_EQ(t.HolyDayCount(), 1u);
    EXPECT_EQ(t.HolyDayItem(1), "07.01.");
    EXPECT_EQ(t.WeekHourCount(), 5u);
}

TEST(TariffModel, ACloneHasBandsOfItsOwn) {
    auto t = Tarif({{"8", "20", "1"}});
    t->NameOf("A");
    auto copy = t->Clone();
    copy->WeekHourItem(1)->Cena("9");
    copy->RemoveWeekHour(1);
    EXPECT_EQ(copy->NameOf(), "A");
    ASSERT_EQ(t->WeekHourCount(), 1u);
    EXPECT_EQ(t->WeekHourItem(1)->Cena(), "1");
}

TEST(TariffModel, TheCollectionRemovesAndFindsByNameWithoutCase) {
    TarifCollections all;
    for (const char* n : {"First", "Second"}) {
        auto t = std::make_shared<TarifItem>();
        t->NameOf(n);
        all.Add(t);
    }
    EXPECT_EQ(all.Find("SECOND"), 2u);
    all.Remove(1);
    EXPECT_EQ(all.Item(1)->NameOf(), "Second");
    EXPECT_EQ(all.Find("First"), 0u);
    EXPECT_EQ(all.Item(2), nullptr);
}

// RULED: a call is cut at every band edge and every second is priced by the band that holds it
// (07:30 to 08:30 costs 30 minutes at 60 and 30 at 120, 90, where the whole hour went at 60), and
// a whole date runs to 24:00:00 (the second after 23:59:59 was never priced).
TEST(CallCost, CallsArePricedPartByPartOverBandsAndDates) {
    // Week days 0-8 at 60, 8-20 at 120, 20-24 at 60; rest days 0-24 at 30 before 8-20 at 90;
    // holidays 0-24 at 10. 2024-05-15 is a Wednesday; 2024-05-17 a Friday.
    auto t = Tarif({{"0", "8", "60"}, {"8", "20", "120"}, {"20", "24", "60"}},
                   {{"0", "24", "30"}, {"8", "20", "90"}}, {{"0", "24", "10"}});
    t->AddHolyDay("14.05.");
    const struct {
        CallDate bd;
        int b;
        CallDate ed;
        int e;
        double cost;
    } cases[] = {
        {D(2024, 5, 15), T(10, 0, 0), D(2024, 5, 15), T(10, 30, 0), 60},
        {D(2024, 5, 15), T(7, 30, 0), D(2024, 5, 15), T(9, 30, 0), 210},
        {D(2024, 5, 15), T(7, 30, 0), D(2024, 5, 15), T(8, 30, 0), 90},
        {D(2024, 5, 15), T(8, 30, 0), D(2024, 5, 15), T(9, 30, 0), 120},
        {D(2024, 5, 15), T(6, 0, 0), D(2024, 5, 15), T(21, 0, 0), 1620},
        {D(2024, 5, 15), T(12, 0, 0), D(2024, 5, 15), T(12, 0, 0), 0},
        // A whole date runs to 24:00:00.
        {D(2024, 5, 15), 0, D(2024, 5, 15), kDayEnd, 2160},
        {D(2024, 5, 14), 0, D(2024, 5, 16), 0, 240 + 2160},
        // Friday 23:00 to Saturday 01:00: an hour at the week price, an hour of a rest day.
        {D(2024, 5, 17), T(23, 0, 0), D(2024, 5, 18), T(1, 0, 0), 60 + 30},
        // On a rest day the first band that holds a part prices it.
        {D(2024, 5, 18), T(9, 0, 0), D(2024, 5, 18), T(10, 0, 0), 30},
        // The holiday 14.05. on a Tuesday; on a Sunday (2023-05-14) the rest day wins.
        {D(2024, 5, 14), T(9, 0, 0), D(2024, 5, 14), T(10, 0, 0), 10},
        {D(2023, 5, 14), T(9, 0, 0), D(2023, 5, 14), T(10, 0, 0), 30},
        // 31 January 2024 (Wednesday) to 2 February (Friday): three dates.
        {D(2024, 1, 31), T(23, 0, 0), D(2024, 2, 2), T(0, 30, 0), 60 + 2160 + 30},
        // 29 February 2000 is a whole date (a Tuesday); 1900 has none (28.02.1900 is a Wednesday).
        {D(2000, 2, 28), T(23, 0, 0), D(2000, 3, 1), T(1, 0, 0), 60 + 2160 + 60},
        {D(1900, 2, 28), T(23, 0, 0), D(1900, 3, 1), T(1, 0, 0), 60 + 60},
    };
    for (const auto& c : cases) {
        const CallCost r = CalcTarifCall(t.get(), c.bd, c.b, c.ed, c.e, RestDays::Weekend());
        EXPECT_EQ(r.Status, CostStatus::Ok) << FormatCallDate(c.bd) << " " << c.b;
        EXPECT_EQ(CostValue(r.Cost), c.cost) << FormatCallDate(c.bd) << " " << c.b;
    }
}

// Costs against exact fractions (python3 fractions, one rounding to 7 significant digits half to
// even) under the standard tariff: week days 0-8 at 0.6, 8-20 at 1.2, 20-24 at 0.6; rest days and
// the holiday 01.01. at 0.6. Sums kept in single precision gave 547.2001, 7128.01, 14256.56 and
// 35633.6 for the first four.
TEST(CallCost, CostsAreSummedExactlyAndRoundedOnce) {
    auto t = Tarif({{"0", "8", "0.6"}, {"8", "20", "1.2"}, {"20", "24", "0.6"}}, {{"0", "24", "0.6"}},
                   {{"0", "24", "0.6"}});
    t->AddHolyDay("01.01.");
    const struct {
        CallDate bd;
        int b;
        CallDate ed;
        int e;
        const char* cost;
    } cases[] = {
        {D(2026, 2, 1), 0, D(2026, 3, 1), 0, "547.2"},                          // 2736/5
        {D(2026, 1, 1), 0, D(2027, 1, 1), 0, "7128"},                           // 7128
        {D(2026, 1, 1), T(7, 30, 0), D(2028, 1, 1), T(8, 30, 0), "14256.6"},    // 71283/5
        {D(2026, 1, 1), T(7, 30, 0), D(2030, 12, 31), T(8, 30, 0), "35633.7"},  // 356337/10
        {D(2026, 2, 2), 0, D(2026, 2, 3), 0, "21.6"},                           // a Monday
        {D(2026, 2, 2), 0, D(2026, 2, 9), 0, "136.8"},                          // a week
        // Across midnight and two band edges: 10801/1500 = 7.2006666…
        {D(2026, 2, 2), T(19, 59, 59), D(2026, 2, 3), T(8, 0, 1), "7.200667"},
        {D(2026, 2, 2), T(12, 0, 0), D(2026, 2, 2), T(12, 0, 1), "0.0003333333"},
        // One second at the tariff's smallest price, 0.6 an hour: 1/6000.
        {D(2026, 2, 2), T(3, 0, 0), D(2026, 2, 2), T(3, 0, 1), "0.0001666667"},
    };
    for (const auto& c : cases) {
        const CallCost r = CalcTarifCall(t.get(), c.bd, c.b, c.ed, c.e, RestDays::Weekend());
        ASSERT_EQ(r.Status, CostStatus::Ok) << FormatCallDate(c.bd);
        EXPECT_EQ(CostText(r.Cost), c.cost) << FormatCallDate(c.bd) << " " << c.b;
    }
}

TEST(CallCost, TheShownCostIsRoundedHalfToEvenInPlainDigits) {
    // Units are 10^-12 / 3600 of a price unit.
    const auto units = [](const char* decimal) {
        __int128 v = 0;
        int fraction = -1;
        for (const char* p = decimal; *p; ++p) {
            if (*p == '.') {
                fraction = 0;
                continue;
            }
            v = v * 10 + (*p - '0');
            if (fraction >= 0) ++fraction;
        }
        for (int i = std::max(fraction, 0); i < 12; ++i) v *= 10;
        return CostSum{v * 3600};
    };
    const struct {
        const char* exact;
        const char* shown;
    } cases[] = {
        {"2159.9833", "2159.983"}, {"0.00001", "0.00001"},     {"1234567.5", "1234568"}, {"1234566.5", "1234566"},
        {"9999999.5", "10000000"}, {"99999995", "100000000"}, {"12345678", "12345680"}, {"0.12345675", "0.1234568"},
        {"0.1234565", "0.1234565"}, {"0", "0"},                 {"3.0000001", "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(CostText(units(c.exact)), c.shown) << c.exact;
    EXPECT_EQ(CostText(CostSum{-units("2.5").Units}), "-2.5");
}

TEST(CallCost, PricesAreReadExactlyOrRefused) {
    const auto cost = [](const char* price) {
        auto t = Tarif({{"0", "24", price}});
        return CalcTarifCall(t.get(), D(2024, 5, 15), 0, D(2024, 5, 15), T(0, 10, 30), RestDays::Weekend());
    };
    EXPECT_EQ(CostText(cost("1.5").Cost), "0.2625");
    EXPECT_EQ(CostText(cost("15E-1").Cost), "0.2625");
    EXPECT_EQ(CostText(cost("0.000000000001").Cost), "0.000000000000175");
    for (const char* bad : {"0.0000000000001", "1E16"}) {
        const CallCost r = cost(bad);
        EXPECT_EQ(r.Status, CostStatus::BadPrice) << bad;
        EXPECT_EQ(r.Second, 0) << bad;
    }
}

TEST(CallCost, BandsAcrossMidnight) {
    // A band from 22 to 6 holds the night on both sides of midnight.
    auto night = Tarif({{"22", "6", "10"}, {"6", "22", "100"}});
    EXPECT_EQ(CostText(CalcTarifCall(night.get(), D(2024, 5, 15), T(21, 0, 0), D(2024, 5, 16), T(7, 0, 0),
                                     RestDays::Weekend())
                           .Cost),
              "280");
    // From 0 to 0 is the whole day.
    auto day = Tarif({{"0", "0", "1"}});
    EXPECT_EQ(CostText(CalcTarifCall(day.get(), D(2024, 5, 15), 0, D(2024, 5, 15), kDayEnd, RestDays::Weekend()).Cost),
              "24");
}

// A band edge given in hours falls on the nearest second: 4.35 hours is 15660 s, though
// 4.35 * 3600 in doubles lies just below it.
TEST(CallCost, BandEdgesInHoursFallOnTheNearestSecond) {
    auto t = Tarif({{"0", "4.35", "3600"}, {"4.35", "24", "7200"}});
    const struct {
        int b, e;
        double cost;
    } cases[] = {
        {T(4, 20, 59), T(4, 21, 0), 1},
        {T(4, 21, 0), T(4, 21, 1), 2},
        {T(4, 20, 0), T(4, 22, 0), 60 + 120},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CostValue(CalcTarifCall(t.get(), D(2024, 5, 15), c.b, D(2024, 5, 15), c.e, RestDays::Weekend()).Cost),
                  c.cost)
            << c.b;
}

TEST(CallCost, CallsThatCannotBePricedSaySo) {
    auto t = Tarif({{"8", "20", "120"}});
    const auto rest = RestDays::Weekend();
    // The end before the begin, on one date or across dates.
    EXPECT_EQ(CalcTarifCall(t.get(), D(2024, 5, 15), T(10, 0, 0), D(2024, 5, 15), T(9, 0, 0), rest).Status,
              CostStatus::EndBeforeBegin);
    EXPECT_EQ(CalcTarifCall(t.get(), D(2024, 5, 15), T(21, 0, 0), D(2024, 5, 15), T(7, 0, 0), rest).Status,
              CostStatus::EndBeforeBegin);
    EXPECT_EQ(CalcTarifCall(t.get(), D(2024, 5, 16), 0, D(2024, 5, 15), T(1, 0, 0), rest).Status,
              CostStatus::EndBeforeBegin);
    EXPECT_EQ(CalcTarifCall(nullptr, D(2024, 5, 15), 0, D(2024, 5, 15), 60, rest).Status, CostStatus::NoTariff);
    // 07:30 lies in no band; a rest day without bands has none at all.
    CallCost r = CalcTarifCall(t.get(), D(2024, 5, 15), T(7, 30, 0), D(2024, 5, 15), T(9, 0, 0), rest);
    EXPECT_EQ(r.Status, CostStatus::NoBand);
    EXPECT_EQ(r.Second, T(7, 30, 0));
    r = CalcTarifCall(t.get(), D(2024, 5, 17), T(19, 0, 0), D(2024, 5, 18), T(1, 0, 0), rest);
    EXPECT_EQ(r.Status, CostStatus::NoBand);
    EXPECT_EQ(r.Date, D(2024, 5, 17));
    EXPECT_EQ(r.Second, T(20, 0, 0));
}

TEST(CallCost, DatesAndTimesAreReadStrictly) {
    EXPECT_EQ(ReadCallDate("14.12.2007"), D(2007, 12, 14));
    EXPECT_EQ(ReadCallDate("1.2.2024"), D(2024, 2, 1));
    EXPECT_EQ(ReadCallDate("29.02.2000"), D(2000, 2, 29));
    for (const char* bad : {"", "29.02.1900", "32.01.2024", "14.12.07", "14-12-2007", "14.12.2007 ", "a.1.2024"})
        EXPECT_FALSE(ReadCallDate(bad)) << bad;
    EXPECT_EQ(FormatCallDate(D(2024, 1, 7)), "07.01.2024");
    EXPECT_EQ(HolidayKey(D(2024, 1, 7)), "07.01.");
    EXPECT_EQ(NextDay(D(1999, 12, 31)), D(2000, 1, 1));
    EXPECT_EQ(ReadTimeOfDay("07", "05", "00"), T(7, 5, 0));
    EXPECT_FALSE(ReadTimeOfDay("24", "00", "00"));
    EXPECT_FALSE(ReadTimeOfDay("ab", "00", "00"));
    EXPECT_FALSE(ReadTimeOfDay("07", "60", "00"));
}
