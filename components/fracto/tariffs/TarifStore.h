#pragma once
// The tariff store in the machine hive under Software\Tallix\Pro\Tarifs: "Past" (the number
// of tariffs), values 1 … n (their names, in list order) and "Default" (the current tariff's
// name); below it one key tree per tariff name with, per day kind, <kind>\Times ("Past", values
// 1 … m "begin-end", and a key "begin-end" holding the price "Cena") and HolyDay\Days ("Past",
// values 1 … k, the holiday dates as typed). Every value is text; counts are read as leading
// numbers. The writers say whether everything was stored.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "components/fracto/tariffs/TarifCollections.h"

namespace commonkit {
class Registries;
}

namespace fracto {

// A tariff name as it may become a key: trimmed of blanks, not empty, without "\" or "/" and
// without line breaks; nothing when the typed name cannot be one.
std::optional<std::string> CheckedTarifName(std::string_view typed);

class TarifStore {
public:
    explicit TarifStore(commonkit::Registries& settings) : reg_(settings) {}

    std::size_t Count();
    std::string Name(std::size_t p);
    std::string DefaultName();
    // Writes "0" into a missing or empty count.
    bool EnsureCount();
    // Every tariff in list order (a listed name that cannot be a key reads without bands).
    void LoadAll(TarifCollections& into);
    // The bands and dates stored under name.
    std::shared_ptr<TarifItem> Read(const std::string& name);

    // Writes the tariff's bands and holiday dates under name; the list stays as it is.
    bool SaveTarifTimes(const TarifItem& tarif, const std::string& name);
    // The list changes in one step under the store's lock, on the list as stored at that moment:
    // another editor may add, rename or delete at the same time. Replace and Delete find the
    // named tariff nearest to its place p.
    bool Append(const std::string& name);
    bool Replace(std::size_t p, const std::string& oldName, const std::string& name);
    // Takes tariff p (named name) out of the list and its key tree away.
    bool Delete(std::size_t p, const std::string& name);
    bool SetDefault(const std::string& name);
    // Removes a tariff's key tree (names that cannot be keys are left alone).
    bool RemoveTree(const std::string& name);

private:
    bool Put(const std::string& key, const std::string& name, const std::string& value);
    bool RemoveKeyTree(const std::string& path);
    commonkit::Registries& reg_;
};

}  // namespace fracto
