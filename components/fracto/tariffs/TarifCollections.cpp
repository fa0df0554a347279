/*
 * Finds a tariff by a linear scan from position 1, so the first of several equal names wins.
 */
#include "components/fracto/tariffs/TarifCollections.h"

#include "platform/settings/SettingsHive.h"

namespace fracto {

std::size_t TarifCollections::Find(std::string_view name) const {
    for (std::size_t p = 1; p <= Count(); ++p)
        if (auto t = Item(p); t && platform::SettingsNamesEqual(t->NameOf(), name)) return p;
    return 0;
}

}  // namespace fracto
