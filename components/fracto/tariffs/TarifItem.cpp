/*
 * Picks a tariff's band list by day kind, copies tariffs for editing, and builds bands and their
 * texts. The lists hold shared references, so a change to a band shows in every tariff that holds
 * it.
 */
#include "components/fracto/tariffs/TarifItem.h"

#include <algorithm>

namespace fracto {

const char* DayKindName(DayKind kind) {
    switch (kind) {
        case DayKind::WeekDay: return "WeekDay";
        case DayKind::RestDay: return "RestDay";
        case DayKind::HolyDay: return "HolyDay";
    }
    return "";
}

void TarifItem::RemoveHolyDay(std::size_t i) {
    // Date i goes first, while i still counts the empty dates. Later positions can then shift by
    // more than one: removing 1 from "01.01.", "", "07.01." leaves "07.01." at 1.
    holyDays_.Remove(i);
    auto& dates = holyDays_.Entries();
    dates.erase(std::remove(dates.begin(), dates.end(), std::string()), dates.end());
}

OrderedList<TarifBand>& TarifItem::Bands(DayKind kind) {
    return kind == DayKind::WeekDay ? week_ : kind == DayKind::RestDay ? rest_ : holy_;
}

const OrderedList<TarifBand>& TarifItem::Bands(DayKind kind) const {
    return const_cast<TarifItem*>(this)->Bands(kind);
}

std::shared_ptr<TarifItem> TarifItem::Clone() const {
    // The copied lists still point to the old bands; the loop gives the copy its own.
    auto copy = std::make_shared<TarifItem>(*this);
    for (DayKind kind : kDayKinds)
        for (TarifBand& band : copy->Bands(kind).Entries())
            if (band) band = std::make_shared<commonkit::TimeCenaTarifs>(*band);
    return copy;
}

TarifBand MakeBand(std::string begin, std::string ends, std::string cena) {
    auto band = std::make_shared<commonkit::TimeCenaTarifs>();
    band->BeginTime(std::move(begin));
    band->EndsTime(std::move(ends));
    band->Cena(std::move(cena));
    return band;
}

std::string BandText(const commonkit::TimeCenaTarifs& band) { return band.BeginTime() + "-" + band.EndsTime(); }

}  // namespace fracto
