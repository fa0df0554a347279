/*
 * Keeps the in-memory tariff list, the stored tariffs and the calculator's current tariff in step.
 * Load fills the list before the other calls have anything to work on. A new or edited tariff has
 * its name and then its bands checked before anything is written; its key tree is stored next,
 * then the stored list changes, and the in-memory list follows last.
 */
#include "components/fracto/tariffs/TarifBook.h"

#include "platform/Conversions.h"
#include "platform/settings/SettingsHive.h"

namespace fracto {

bool TarifBook::Load() {
    const bool ok = store_.EnsureCount();
    store_.LoadAll(AllTarifs);
    current_ = store_.DefaultName();
    // True even when the stored default names no listed tariff: CalcTarifIndex then returns 0 and
    // Current is null.
    hasCurrent_ = AllTarifs.Count() > 0;
    return ok;
}

std::size_t TarifBook::CalcTarifIndex() const {
    if (!hasCurrent_) return 0;
    for (std::size_t p = 1; p <= AllTarifs.Count(); ++p)
        if (AllTarifs.Item(p)->NameOf() == current_) return p;
    return 0;
}

std::shared_ptr<TarifItem> TarifBook::Current() const { return AllTarifs.Item(CalcTarifIndex()); }

TarifChange TarifBook::SetCurrent(std::size_t p) {
    const auto tarif = AllTarifs.Item(p);
    hasCurrent_ = tarif != nullptr;
    current_ = tarif ? tarif->NameOf() : std::string();
    return store_.SetDefault(current_) ? TarifChange::Done : TarifChange::StoreFailed;
}

TarifChange TarifBook::CheckName(const std::string& typed, std::string& name, std::size_t except) const {
    const auto checked = CheckedTarifName(typed);
    if (!checked) return TarifChange::BadName;
    const std::size_t found = AllTarifs.Find(*checked);
    // Positions start at 1, so the default except of 0 excuses no match; a rename passes its own
    // place, so that its own name does not count as taken.
    if (found && found != except) return TarifChange::DuplicateName;
    name = *checked;
    return TarifChange::Done;
}

TarifChange TarifBook::Save(const TarifItem& tarif) {
    if (HasDuplicateBand(tarif)) return TarifChange::DuplicateBand;
    return store_.SaveTarifTimes(tarif, tarif.NameOf()) ? TarifChange::Done : TarifChange::StoreFailed;
}

TarifChange TarifBook::Add(std::shared_ptr<TarifItem> tarif) {
    std::string name;
    if (const TarifChange c = CheckName(tarif->NameOf(), name); c != TarifChange::Done) return c;
    tarif->NameOf(name);
    // The key tree is written before the name is listed, so a failed write here leaves no listed
    // tariff with half its bands.
    if (const TarifChange c = Save(*tarif); c != TarifChange::Done) return c;
    if (!store_.Append(name)) return TarifChange::StoreFailed;
    AllTarifs.Add(std::move(tarif));
    return TarifChange::Done;
}

// tarif must be another object than the listed one, such as a Clone: it gets its checked name
// before the comparison with the old name, so a rename made on the listed object itself would go
// unseen.
TarifChange TarifBook::Commit(std::size_t p, std::shared_ptr<TarifItem> tarif) {
    const auto old = AllTarifs.Item(p);
    if (!old) return TarifChange::StoreFailed;
    std::string name;
    if (const TarifChange c = CheckName(tarif->NameOf(), name, p); c != TarifChange::Done) return c;
    tarif->NameOf(name);
    if (const TarifChange c = Save(*tarif); c != TarifChange::Done) return c;
    bool ok = true;
    if (name != old->NameOf()) {
        // From "City" to "CITY" is a rename here but the same key to the store: the list entry
        // changes, and the tree just saved must stay.
        ok &= store_.Replace(p, old->NameOf(), name);
        // The replaced tariff's keys would be read by nothing; a later tariff of its name
        // starts clean.
        if (!platform::SettingsNamesEqual(name, old->NameOf())) ok &= store_.RemoveTree(old->NameOf());
        if (hasCurrent_ && current_ == old->NameOf()) hasCurrent_ = false;
    }
    AllTarifs.NewValue(std::move(tarif), p);
    return ok ? TarifChange::Done : TarifChange::StoreFailed;
}

TarifChange TarifBook::Delete(std::size_t p) {
    const auto tarif = AllTarifs.Item(p);
    if (!tarif) return TarifChange::Done;
    const bool ok = store_.Delete(p, tarif->NameOf());
    AllTarifs.Remove(p);
    if (hasCurrent_ && current_ == tarif->NameOf()) hasCurrent_ = false;
    return ok ? TarifChange::Done : TarifChange::StoreFailed;
}

bool BandTaken(const TarifItem& tarif, DayKind kind, const std::string& begin, const std::string& ends,
               std::size_t except) {
    // Hours are compared as numbers, so "08" to "18" equals "8" to "18". Both ends must match: 8
    // to 18 and 8 to 12 may stand together.
    const double b = platform::Val(begin), e = platform::Val(ends);
    const auto& bands = tarif.Bands(kind);
    for (std::size_t i = 1; i <= bands.Count(); ++i) {
        const TarifBand band = bands.Item(i);
        if (i != except && band && platform::Val(band->BeginTime()) == b && platform::Val(band->EndsTime()) == e)
            return true;
    }
    return false;
}

bool HasDuplicateBand(const TarifItem& tarif) {
    for (DayKind kind : kDayKinds) {
        const auto& bands = tarif.Bands(kind);
        for (std::size_t i = 1; i <= bands.Count(); ++i)
            if (const TarifBand band = bands.Item(i);
                band && BandTaken(tarif, kind, band->BeginTime(), band->EndsTime(), i))
                return true;
    }
    return false;
}

}  // namespace fracto
