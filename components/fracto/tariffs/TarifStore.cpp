/*
 * Reads and writes tariffs as text values and keys of the settings store. A tariff lives in two
 * places: its name in the numbered list, and its bands and dates in a key tree under that name.
 * Append and Replace touch the list alone and SaveTarifTimes the tree alone, so the caller must
 * pair them; Delete handles both. The stored counts decide how many entries are read back.
 */
#include "components/fracto/tariffs/TarifStore.h"

#include <cmath>

#include "commonkit/registry/Registries.h"
#include "components/shared/NumberText.h"
#include "platform/Conversions.h"
#include "platform/settings/SettingsHive.h"
#include "platform/settings/SettingsStore.h"

namespace fracto {

namespace {

using commonkit::HKEY_LOCAL_MACHINE;
constexpr const char* kTarifsKey = "Software\\Tallix\\Pro\\Tarifs";

std::string KindKey(const std::string& name, DayKind kind) {
    return std::string(kTarifsKey) + "\\" + name + "\\" + DayKindName(kind) + "\\Times";
}

std::string DaysKey(const std::string& name) { return std::string(kTarifsKey) + "\\" + name + "\\HolyDay\\Days"; }

// What a missing value reads as: a stored text never holds a NUL.
const std::string kMissing("\0", 1);

}  // namespace

std::optional<std::string> CheckedTarifName(std::string_view typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = typed.find_last_not_of(" \t");
    std::string name(typed.substr(first, last - first + 1));
    if (name.find_first_of("\\/") != std::string::npos || !platform::IsValidKeyName(name)) return std::nullopt;
    return name;
}

namespace {

std::size_t ReadCount(commonkit::Registries& reg, const std::string& key) {
    const double n = platform::Val(reg.GetSettingString(HKEY_LOCAL_MACHINE, key, "Past", ""));
    // A fraction is cut, so 2.7 gives 2. Values below 1 and NaN fail the first test, and infinity
    // is kept from the cast, where the result would be undefined.
    return n >= 1 && std::isfinite(n) ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

std::size_t TarifStore::Count() { return ReadCount(reg_, kTarifsKey); }

std::string TarifStore::Name(std::size_t p) {
    return reg_.GetSettingString(HKEY_LOCAL_MACHINE, kTarifsKey, std::to_string(p), "");
}

std::string TarifStore::DefaultName() { return reg_.GetSettingString(HKEY_LOCAL_MACHINE, kTarifsKey, "Default", ""); }

bool TarifStore::EnsureCount() {
    if (!reg_.GetSettingString(HKEY_LOCAL_MACHINE, kTarifsKey, "Past", "").empty()) return true;
    return Put(kTarifsKey, "Past", "0");
}

std::shared_ptr<TarifItem> TarifStore::Read(const std::string& name) {
    auto tarif = std::make_shared<TarifItem>();
    tarif->NameOf(name);
    // A name that differs from its own checked form is not used as a key; the tariff then keeps
    // its name but has no bands or dates.
    if (!CheckedTarifName(name) || *CheckedTarifName(name) != name) return tarif;
    for (DayKind kind : kDayKinds) {
        const std::string key = KindKey(name, kind);
        const std::size_t m = ReadCount(reg_, key);
        for (std::size_t i = 1; i <= m; ++i) {
            const std::string text = reg_.GetSettingString(HKEY_LOCAL_MACHINE, key, std::to_string(i), "");
            std::size_t at = 1;
            std::string begin = components::GetToken(text, at, "-", true, 0, true);
            std::string ends = components::GetToken(text, at, "-", true, 0, true);
            // The stored text itself names the price key. A text built anew from the two hours
            // might differ from it and miss the price.
            std::string cena = reg_.GetSettingString(HKEY_LOCAL_MACHINE, key + "\\" + text, "Cena", "");
            tarif->Bands(kind).Add(MakeBand(std::move(begin), std::move(ends), std::move(cena)));
        }
    }
    const std::string days = DaysKey(name);
    const std::size_t k = ReadCount(reg_, days);
    for (std::size_t i = 1; i <= k; ++i)
        tarif->AddHolyDay(reg_.GetSettingString(HKEY_LOCAL_MACHINE, days, std::to_string(i), ""));
    return tarif;
}

void TarifStore::LoadAll(TarifCollections& into) {
    into.Clear();
    const std::size_t n = Count();
    // One entry is added for each stored place, even for a name that cannot be a key, so list
    // positions match the places that Replace and Delete are given as p.
    for (std::size_t p = 1; p <= n; ++p) into.Add(Read(Name(p)));
}

bool TarifStore::SaveTarifTimes(const TarifItem& tarif, const std::string& name) {
    if (!CheckedTarifName(name)) return false;
    // The right side of &= runs even when ok is already false, so one failed write does not keep
    // the others from being tried.
    bool ok = true;
    for (DayKind kind : kDayKinds) {
        const std::string key = KindKey(name, kind);
        const auto& bands = tarif.Bands(kind);
        // The count limits what Read takes: going from 3 bands to 2 leaves value 3 in the store,
        // but it is no longer read.
        ok &= Put(key, "Past", std::to_string(bands.Count()));
        for (std::size_t i = 1; i <= bands.Count(); ++i) {
            const TarifBand band = bands.Item(i);
            const std::string text = band ? BandText(*band) : "-";
            ok &= Put(key, std::to_string(i), text);
            // The price key is named after the band's text, which must then be one key name.
            ok &= text.find_first_of("\\/") == std::string::npos &&
                  Put(key + "\\" + text, "Cena", band ? band->Cena() : "");
        }
    }
    const std::string days = DaysKey(name);
    ok &= Put(days, "Past", std::to_string(tarif.HolyDayCount()));
    for (std::size_t i = 1; i <= tarif.HolyDayCount(); ++i)
        ok &= Put(days, std::to_string(i), tarif.HolyDayItem(i));
    return ok;
}

// The store logs a write it could not do and leaves the old value; reading back tells.
bool TarifStore::Put(const std::string& key, const std::string& name, const std::string& value) {
    reg_.SaveSettingString(HKEY_LOCAL_MACHINE, key, name, value);
    // A missing value reads as kMissing, so a failed first write of an empty price is noticed;
    // with "" as the default it would look stored.
    return reg_.GetSettingString(HKEY_LOCAL_MACHINE, key, name, kMissing) == value;
}

bool TarifStore::Append(const std::string& name) {
    return reg_.Store().AppendListed(HKEY_LOCAL_MACHINE, kTarifsKey, "Past", name) != 0;
}

bool TarifStore::Replace(std::size_t p, const std::string& oldName, const std::string& name) {
    return reg_.Store().ReplaceListed(HKEY_LOCAL_MACHINE, kTarifsKey, "Past", p, oldName, name);
}

bool TarifStore::Delete(std::size_t p, const std::string& name) {
    if (p < 1) return false;
    const bool listed = reg_.Store().RemoveListed(HKEY_LOCAL_MACHINE, kTarifsKey, "Past", p, name);
    // RemoveTree stands first in the &&, so the key tree is removed even when the list could not
    // be changed.
    return RemoveTree(name) && listed;
}

bool TarifStore::SetDefault(const std::string& name) {
    return Put(kTarifsKey, "Default", name);
}

bool TarifStore::RemoveTree(const std::string& name) {
    const auto checked = CheckedTarifName(name);
    // A name such as "City\WeekDay" would otherwise lead into the tree of another tariff. Having
    // nothing to remove counts as success.
    if (!checked || *checked != name) return true;
    return RemoveKeyTree(std::string(kTarifsKey) + "\\" + name);
}

bool TarifStore::RemoveKeyTree(const std::string& path) {
    bool ok = true;
    // Subkeys go before their parent, from the deepest up; a failure below is kept in ok while the
    // rest is still tried.
    for (const std::string& sub : reg_.GetAllKeys(HKEY_LOCAL_MACHINE, path)) ok &= RemoveKeyTree(path + "\\" + sub);
    reg_.DeleteKey(HKEY_LOCAL_MACHINE, path);
    // Success is judged by the parent's key list: for a path ending in "Tarifs\City", the keys of
    // "Tarifs" must no longer hold "City" in upper or lower case.
    const std::size_t cut = path.rfind('\\');
    for (const std::string& left : reg_.GetAllKeys(HKEY_LOCAL_MACHINE, path.substr(0, cut)))
        if (platform::SettingsNamesEqual(left, path.substr(cut + 1))) return false;
    return ok;
}

}  // namespace fracto
