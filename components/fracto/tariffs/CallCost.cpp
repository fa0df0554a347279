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

// The seconds of a date a band holds, as one or two [from, to) spans.
struct Span {
    int from, to;
};

int HourSecond(const std::string& text) {
    const double s = platform::RoundHalfEven(platform::Val(text) * 3600);
    return static_cast<int>(std::clamp(s, 0.0, static_cast<double>(kDayEnd)));
}

std::vector<Span> Spans(const commonkit::TimeCenaTarifs& band) {
    const int b = HourSecond(band.BeginTime());
    const int e = HourSecond(band.EndsTime());
    if (b < e) return {{b, e}};
    if (b > e) return {{b, kDayEnd}, {0, e}};
    return {{0, kDayEnd}};
}

float AddPart(float cost, double price, int seconds) {
    const int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    cost = static_cast<float>(cost + price * h);
    cost = static_cast<float>(cost + price / 60 * m);
    return static_cast<float>(cost + price / 3600 * s);
}

std::optional<int> WholeField(std::string_view text, int limit) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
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
    r.Iso[6] = r.Iso[7] = true;
    return r;
}

CallDate NextDay(CallDate date) { return CallDate{sys_days{date} + days{1}}; }

std::string HolidayKey(CallDate date) {
    char key[16];
    std::snprintf(key, sizeof key, "%02u.%02u.", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()));
    return key;
}

DayKind KindOfDate(const TarifItem& tarif, CallDate date, const RestDays& rest) {
    if (rest.Iso[weekday{sys_days{date}}.iso_encoding()]) return DayKind::RestDay;
    const std::string key = HolidayKey(date);
    for (std::size_t i = 1; i <= tarif.HolyDayCount(); ++i)
        if (tarif.HolyDayItem(i) == key) return DayKind::HolyDay;
    return DayKind::WeekDay;
}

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
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i], to = cuts[i + 1];
        const commonkit::TimeCenaTarifs* holder = nullptr;
        for (const auto& [band, ranges] : spans) {
            for (const Span& s : ranges)
                if (s.from <= from && to <= s.to) holder = band;
            if (holder) break;
        }
        if (!holder) {
            result.Status = CostStatus::NoBand;
            result.Second = from;
            return result;
        }
        result.Cost = AddPart(result.Cost, platform::Val(holder->Cena()), to - from);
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
    if (first > last || (first == last && beginSecond > endSecond)) {
        total.Status = CostStatus::EndBeforeBegin;
        return total;
    }
    for (sys_days d = first; d <= last; d += days{1}) {
        const CallCost piece =
            CalcTarifDay(*tarif, d == first ? beginSecond : 0, d == last ? endSecond : kDayEnd, CallDate{d}, rest);
        if (piece.Status != CostStatus::Ok) return piece;
        total.Cost = static_cast<float>(total.Cost + piece.Cost);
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
            if (digits == 0 || ++field > 2) return std::nullopt;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < widths[field]) {
            parts[field] = parts[field] * 10 + (c - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (field != 2 || digits != 4) return std::nullopt;
    const CallDate date{year{parts[2]}, month{static_cast<unsigned>(parts[1])}, day{static_cast<unsigned>(parts[0])}};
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
    return *h * 3600 + *m * 60 + *s;
}

std::string CostText(float cost) {
    std::string text = platform::FormatSingle(cost);
    return components::ToExtNum(components::ToPoint(text));
}

}  // namespace fracto
