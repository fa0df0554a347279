#pragma once
// The cost of a telephone call under a tariff. The call is cut at each midnight into pieces of
// one date (a date runs from 00:00:00 to 24:00:00); the date's kind chooses the band list (a
// rest day before a holiday before a week day); each piece is cut at every band boundary and
// each part is priced by the first band, in list order, that holds it: whole hours at the
// hourly price for its seconds' share of an hour.
//
// RULED: the cost is summed exactly (prices and seconds are exact decimals) and rounded once, to
// 7 significant digits, for the display; sums kept in single precision put wrong cents into a
// price (547.2001 for 547.2).
//
// A band from B to E o'clock holds [B, E); one whose begin lies after its end runs across
// midnight and holds [B, 24) and [0, E); one whose begin equals its end holds the whole day
// (the band dialog's hours run from 0 to 23, so midnight to midnight is 0 to 0).
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "components/fracto/tariffs/TarifItem.h"

namespace fracto {

using CallDate = std::chrono::year_month_day;

// Seconds in a date: 24:00:00, the end of every date.
inline constexpr int kDayEnd = 24 * 3600;

enum class CostStatus {
    Ok,
    NoTariff,        // there is no current tariff to price with
    NoBand,          // no band of the date's kind holds a part of the call
    EndBeforeBegin,  // the call ends before it begins
    BadPrice,        // the band's price has more than kPriceDigits decimals or is too large
};

// Prices are summed in units of 10^-kPriceDigits per hour; a price is at most kPriceLimit units.
inline constexpr int kPriceDigits = 12;
inline constexpr __int128 kPriceLimit = static_cast<__int128>(1'000'000'000'000'000'000) * 1'000'000'000;
// Significant digits of a cost as shown.
inline constexpr int kCostDigits = 7;

// An exact cost: Units / (3600 * 10^kPriceDigits).
struct CostSum {
    __int128 Units = 0;
    bool operator==(const CostSum&) const = default;
};

struct CallCost {
    CostStatus Status = CostStatus::Ok;
    CostSum Cost;
    // With NoBand and BadPrice: the date and the second of that date that no band holds or
    // whose band's price cannot be summed.
    CallDate Date{};
    int Second = 0;
};

// The week days that are rest days, by ISO number (1 Monday … 7 Sunday).
struct RestDays {
    std::array<bool, 8> Iso{};
    static RestDays Weekend();  // Saturday and Sunday
};

CallDate NextDay(CallDate date);

// "dd.mm." with the final dot: the holiday key of a date.
std::string HolidayKey(CallDate date);
DayKind KindOfDate(const TarifItem& tarif, CallDate date, const RestDays& rest);

// The part of a call on one date, from second begin to second end of it (0 … kDayEnd).
CallCost CalcTarifDay(const TarifItem& tarif, int begin, int end, CallDate date, const RestDays& rest);
// The whole call; a null tariff is NoTariff.
CallCost CalcTarifCall(const TarifItem* tarif, CallDate beginDate, int beginSecond, CallDate endDate,
                       int endSecond, const RestDays& rest);

// A date typed as day, month and year separated by dots ("14.12.2007"); nothing when it is not
// a valid date.
std::optional<CallDate> ReadCallDate(std::string_view text);
std::string FormatCallDate(CallDate date);
// Hours (0 … 23), minutes and seconds (0 … 59) as typed in the time fields, as seconds of the
// date; nothing when a field holds no such whole number.
std::optional<int> ReadTimeOfDay(std::string_view hours, std::string_view minutes, std::string_view seconds);
// The cost as the calculator shows it: rounded once, half to even, to 7 significant digits, in
// plain digits.
std::string CostText(CostSum cost);
// The cost as a double (tests and pictures, not the display).
double CostValue(CostSum cost);

}  // namespace fracto
