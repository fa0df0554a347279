/*
 * Prices a call from the time bands of a tariff. CalcTarifCall splits the call into dates, and
 * CalcTarifDay picks the bands for the kind of date, cuts the time at their edges and adds price
 * times seconds for each piece. The sum stays in exact integer units until CostText rounds it once
 * for display or CostValue turns it into a double. A piece that cannot be priced ends the
 * calculation with a status. The remaining functions read and write the dates and times that
 * callers pass in.
 */
#include "components/fracto/tariffs/CallCost.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "components/shared/NumberText.h"
#include "platform/Conversions.h"

namespace fracto {

namespace {

using namespace std::chrono;

// Units of a cost in one currency unit: a CostSum is Units / kCostScale.
constexpr __int128 kCostScale = [] {
    // Costs are summed as price units times seconds, so a price stands for 3600 seconds: a price
    // of 2 held for 1800 seconds gives exactly kCostScale units, a cost of 1.
    __int128 scale = 3600;
    for (int i = 0; i < kPriceDigits; ++i) scale *= 10;
    return scale;
}();

// The seconds of a date a band holds, as one or two [from, to) spans.
struct Span {
    int from, to;
};

// Reads hours as a decimal number: "8.5" gives 30600. Values outside the day are clamped to its
// ends.
int HourSecond(const std::string& text) {
    const double s = platform::RoundHalfEven(platform::Val(text) * 3600);
    return static_cast<int>(std::clamp(s, 0.0, static_cast<double>(kDayEnd)));
}

std::vector<Span> Spans(const commonkit::TimeCenaTarifs& band) {
    const int b = HourSecond(band.BeginTime());
    const int e = HourSecond(band.EndsTime());
    if (b < e) return {{b, e}};
    // A band that ends before it begins runs over midnight: 22 to 6 holds 79200 to the day's end
    // and 0 to 21600 of the same date.
    if (b > e) return {{b, kDayEnd}, {0, e}};
    // Equal ends mean the whole day, not an empty band.
    return {{0, kDayEnd}};
}

// A price as typed (a leading decimal number, as the band dialog reads it) in units of
// 10^-kPriceDigits; nothing when it has more digits than that or is too large to sum.
std::optional<__int128> PriceUnits(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    __int128 digits = 0;
    int fraction = 0, count = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            // Leading zeros are not counted. At most 31 digits get in, which a 128-bit integer
            // holds without overflow.
            if (count > 30) return std::nullopt;
            digits = digits * 10 + (c - '0');
            if (digits != 0) ++count;
            if (point) ++fraction;
        } else {
            break;
        }
    }
    int exponent = 0;
    // An "e" with no digits after it is ignored, so "2e-" reads as 2.
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool minus = false;
        if (text[j] == '-' || text[j] == '+') minus = text[j++] == '-';
        int e = 0;
        bool any = false;
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
            // The cap keeps a long exponent from overflowing the int.
            e = std::min(e * 10 + (text[j] - '0'), 1000);
            any = true;
        }
        if (any) exponent = minus ? -e : e;
    }
    // Moves the decimal point so that the result counts units of 10^-kPriceDigits: "1.25" is
    // digits 125 with fraction 2, so it still needs kPriceDigits - 2 more tens.
    int shift = kPriceDigits - fraction + exponent;
    for (; shift < 0; ++shift) {
        // Only zeros may be dropped; a price finer than the unit is refused, not rounded.
        if (digits % 10 != 0) return std::nullopt;
        digits /= 10;
    }
    for (; shift > 0; --shift) {
        // Tested before each multiplication, so a large exponent stops here instead of
        // overflowing.
        if (digits > kPriceLimit) return std::nullopt;
        digits *= 10;
    }
    if (digits > kPriceLimit) return std::nullopt;
    // Text without any digit arrives here as 0 and counts as a price of zero, not as a failure.
    return negative ? -digits : digits;
}

std::optional<int> WholeField(std::string_view text, int limit) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // One or two digits are required, so an empty field is refused, not read as 0.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > limit) return std::nullopt;
    return v;
}

}  // namespace

RestDays RestDays::Weekend() {
    RestDays r;
    // Indexed by ISO weekday, Monday 1 to Sunday 7, so these are Saturday and Sunday.
    r.Iso[6] = r.Iso[7] = true;
    return r;
}

// Goes through a day count, so month and year ends carry over: 31.12.2023 gives 01.01.2024.
CallDate NextDay(CallDate date) { return CallDate{sys_days{date} + days{1}}; }

// Day and month without the year, as "01.05." for 1 May, so a holiday entry holds for every year.
// The comparison in KindOfDate is exact and needs the leading zeros and the final point.
std::string HolidayKey(CallDate date) {
    char key[16];
    std::snprintf(key, sizeof key, "%02u.%02u.", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()));
    return key;
}

DayKind KindOfDate(const TarifItem& tarif, CallDate date, const RestDays& rest) {
    // Rest days are tested first, so a holiday that falls on one is priced as a rest day.
    if (rest.Iso[weekday{sys_days{date}}.iso_encoding()]) return DayKind::RestDay;
    const std::string key = HolidayKey(date);
    for (std::size_t i = 1; i <= tarif.HolyDayCount(); ++i)
        if (tarif.HolyDayItem(i) == key) return DayKind::HolyDay;
    return DayKind::WeekDay;
}

// Prices the seconds from begin up to, but not including, end on one date. With begin equal to end
// there is no piece to price and nothing is added.
CallCost CalcTarifDay(const TarifItem& tarif, int begin, int end, CallDate date, const RestDays& rest) {
    CallCost result;
    result.Date = date;
    if (end < begin) {
        result.Status = CostStatus::EndBeforeBegin;
        return result;
    }
    const auto& bands = tarif.Bands(KindOfDate(tarif, date, rest)).Entries();
    std::vector<std::pair<const commonkit::TimeCenaTarifs*, std::vector<Span>>> spans;
    std::vector<int> cuts{begin, end};
    for (const TarifBand& band : bands) {
        if (!band) continue;
        spans.emplace_back(band.get(), Spans(*band));
        for (const Span& s : spans.back().second)
            for (int at : {s.from, s.to})
                if (at > begin && at < end) cuts.push_back(at);
    }
    // With every band edge inside the call among the cuts, a band holds a piece either wholly or
    // not at all. A call from 28000 to 30000 with an edge at 28800 becomes two pieces.
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i], to = cuts[i + 1];
        const commonkit::TimeCenaTarifs* holder = nullptr;
        for (const auto& [band, ranges] : spans) {
            for (const Span& s : ranges)
                if (s.from <= from && to <= s.to) holder = band;
            // Where bands overlap, the first in the list sets the price.
            if (holder) break;
        }
        if (!holder) {
            result.Status = CostStatus::NoBand;
            // Second tells where the uncovered time starts. Cost holds only the pieces before it,
            // so callers must look at Status first.
            result.Second = from;
            return result;
        }
        // Read only for a band that holds a piece, so an unreadable price elsewhere in the tariff
        // does not stop the call.
        const auto price = PriceUnits(holder->Cena());
        if (!price) {
            result.Status = CostStatus::BadPrice;
            result.Second = from;
            return result;
        }
        result.Cost.Units += *price * (to - from);
    }
    return result;
}

CallCost CalcTarifCall(const TarifItem* tarif, CallDate beginDate, int beginSecond, CallDate endDate,
                       int endSecond, const RestDays& rest) {
    CallCost total;
    if (!tarif) {
        total.Status = CostStatus::NoTariff;
        return total;
    }
    const sys_days first{beginDate}, last{endDate};
    // The seconds are compared only within one date; a call from 23:00 to 01:00 on the next date
    // is in order.
    if (first > last || (first == last && beginSecond > endSecond)) {
        total.Status = CostStatus::EndBeforeBegin;
        return total;
    }
    // The first date runs from beginSecond, the last up to endSecond, and dates between them are
    // whole. Each date gets its own kind, so a call over midnight can change from weekday to
    // rest-day bands.
    for (sys_days d = first; d <= last; d += days{1}) {
        const CallCost piece =
            CalcTarifDay(*tarif, d == first ? beginSecond : 0, d == last ? endSecond : kDayEnd, CallDate{d}, rest);
        // The failing date's result is returned as it is, with its date and second; the sum of the
        // earlier dates is dropped.
        if (piece.Status != CostStatus::Ok) return piece;
        total.Cost.Units += piece.Cost.Units;
    }
    return total;
}

std::optional<CallDate> ReadCallDate(std::string_view text) {
    // Day and month of one or two digits, the year of four.
    int parts[3] = {0, 0, 0};
    const std::size_t widths[3] = {2, 2, 4};
    std::size_t field = 0, digits = 0;
    for (char c : text) {
        if (c == '.') {
            // A point needs a digit before it, and a third point is refused; this also keeps field
            // within the arrays.
            if (digits == 0 || ++field > 2) return std::nullopt;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < widths[field]) {
            parts[field] = parts[field] * 10 + (c - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    // digits now counts the last field, so "1.5.2024" passes and "1.5.24" does not.
    if (field != 2 || digits != 4) return std::nullopt;
    const CallDate date{year{parts[2]}, month{static_cast<unsigned>(parts[1])}, day{static_cast<unsigned>(parts[0])}};
    // Refuses dates that the calendar lacks, such as 31.02.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string FormatCallDate(CallDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

std::optional<int> ReadTimeOfDay(std::string_view hours, std::string_view minutes, std::string_view seconds) {
    const auto h = WholeField(hours, 23), m = WholeField(minutes, 59), s = WholeField(seconds, 59);
    if (!h || !m || !s) return std::nullopt;
    // 7, 05 and 30 give 25530; the limits on the fields keep the result at 86399 or less.
    return *h * 3600 + *m * 60 + *s;
}

std::string CostText(CostSum cost) {
    // The exact sum is Units / (3600 * 10^kPriceDigits); it is rounded once, half to even, to
    // kCostDigits significant digits and written in plain digits.
    __int128 units = cost.Units;
    const bool negative = units < 0;
    if (negative) units = -units;
    if (units == 0) return "0";
    constexpr __int128 scale = kCostScale;
    // The digits of units / scale from the first that is not zero, with the place of the first.
    const __int128 whole = units / scale;
    __int128 rest = units % scale;
    std::string digits;
    int point = 0;  // digits before the decimal point
    if (whole != 0) {
        for (__int128 w = whole; w != 0; w /= 10) digits.insert(digits.begin(), static_cast<char>('0' + w % 10));
        point = static_cast<int>(digits.size());
    }
    // Long division, one digit a turn. Zeros before the first significant digit are not stored but
    // move point below 0: for 0.05 it ends at -1 with "5" first. The sum is not zero here, so such
    // a digit does come.
    while (static_cast<int>(digits.size()) < kCostDigits) {
        rest *= 10;
        const int d = static_cast<int>(rest / scale);
        rest %= scale;
        if (digits.empty() && d == 0) {
            --point;
            continue;
        }
        digits.push_back(static_cast<char>('0' + d));
    }
    // Digits past the kept ones: the remainder of the whole part, then rest.
    __int128 below = 0, of = 1;
    if (static_cast<int>(digits.size()) > kCostDigits) {
        const std::size_t cut = digits.size() - kCostDigits;
        // Collects the digits to be cut as a number, with of as the power of ten they are measured
        // against.
        for (std::size_t i = digits.size() - cut; i < digits.size(); ++i) {
            below = below * 10 + (digits[i] - '0');
            of *= 10;
        }
        digits.resize(kCostDigits);
    }
    // Compare what is cut, (below + rest / scale) / of, with one half.
    const __int128 twice = 2 * (below * scale + rest), unit = of * scale;
    // An exact half goes up only when the last kept digit is odd, which leaves that digit even.
    const bool up = twice > unit || (twice == unit && (digits.back() - '0') % 2 == 1);
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        // All digits were nines, so 999 becomes 100 with the point one place further right.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++point;
        } else {
            ++digits[i];
        }
    }
    // Zeros of the whole part that were cut stay as zeros.
    std::string text;
    if (point <= 0) {
        text = "0." + std::string(-point, '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        text = digits + std::string(point - digits.size(), '0');
    } else {
        text = digits.substr(0, point) + "." + digits.substr(point);
    }
    // Zeros are stripped only after a decimal point; those of a whole number such as 100 belong to
    // its value.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return negative ? "-" + text : text;
}

double CostValue(CostSum cost) {
    // An approximate value, since Units can have more digits than a double holds.
    return static_cast<double>(static_cast<long double>(cost.Units) / static_cast<long double>(kCostScale));
}

}  // namespace fracto
