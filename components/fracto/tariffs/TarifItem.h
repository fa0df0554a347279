#pragma once
// One telephone tariff: its name, its time bands for week days, rest days and holidays (each
// band a shared TimeCenaTarifs, kept in the order added), and its holiday dates as typed
// ("07.01." for the seventh of January). Nothing here checks hours, prices or overlaps.
#include <cstddef>
#include <memory>
#include <string>

#include "commonkit/records/TimeCenaTarifs.h"
#include "components/fracto/tariffs/OrderedList.h"

namespace fracto {

using TarifBand = std::shared_ptr<commonkit::TimeCenaTarifs>;

enum class DayKind { WeekDay, RestDay, HolyDay };

// "WeekDay", "RestDay", "HolyDay": the kind's key and file section name.
const char* DayKindName(DayKind kind);
inline constexpr DayKind kDayKinds[] = {DayKind::WeekDay, DayKind::RestDay, DayKind::HolyDay};

class TarifItem {
public:
    void NewHolyDay(std::string date, std::size_t i) { holyDays_.Replace(std::move(date), i); }
    void NewWeekHour(TarifBand band, std::size_t i) { week_.Replace(std::move(band), i); }
    void NewRestHour(TarifBand band, std::size_t i) { rest_.Replace(std::move(band), i); }
    void NewHolyHour(TarifBand band, std::size_t i) { holy_.Replace(std::move(band), i); }
    void ClearWeekHour() { week_.Clear(); }
    void ClearRestHour() { rest_.Clear(); }
    void ClearHolyDay() { holyDays_.Clear(); }
    std::string HolyDayItem(std::size_t i) const { return holyDays_.Item(i); }
    // Removes date i and every empty date.
    void RemoveHolyDay(std::size_t i);
    std::size_t HolyDayCount() const { return holyDays_.Count(); }
    void AddHolyDay(std::string date) { holyDays_.Add(std::move(date)); }
    void RemoveWeekHour(std::size_t i) { week_.Remove(i); }
    void RemoveRestHour(std::size_t i) { rest_.Remove(i); }
    std::size_t WeekHourCount() const { return week_.Count(); }
    std::size_t RestHourCount() const { return rest_.Count(); }
    TarifBand WeekHourItem(std::size_t i) const { return week_.Item(i); }
    TarifBand RestHourItem(std::size_t i) const { return rest_.Item(i); }
    void AddRestHour(TarifBand band) { rest_.Add(std::move(band)); }
    void AddWeekHour(TarifBand band) { week_.Add(std::move(band)); }
    const std::string& NameOf() const { return name_; }
    void NameOf(std::string name) { name_ = std::move(name); }
    void ClearHolyHour() { holy_.Clear(); }
    void RemoveHolyHour(std::size_t i) { holy_.Remove(i); }
    void AddHolyHour(TarifBand band) { holy_.Add(std::move(band)); }
    std::size_t HolyHourCount() const { return holy_.Count(); }
    TarifBand HolyHourItem(std::size_t i) const { return holy_.Item(i); }

    // The band list of one day kind.
    OrderedList<TarifBand>& Bands(DayKind kind);
    const OrderedList<TarifBand>& Bands(DayKind kind) const;

    // A copy with bands of its own, for editing that may be cancelled.
    std::shared_ptr<TarifItem> Clone() const;

private:
    std::string name_;
    OrderedList<TarifBand> week_, rest_, holy_;
    OrderedList<std::string> holyDays_;
};

// A new band of the three texts.
TarifBand MakeBand(std::string begin, std::string ends, std::string cena);
// "begin-end", the band's text in lists and in the store.
std::string BandText(const commonkit::TimeCenaTarifs& band);

}  // namespace fracto
