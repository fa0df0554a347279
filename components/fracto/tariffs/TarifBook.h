#pragma once
// What the tariff windows share: the list of all tariffs as the store holds it, the current
// tariff of the calculator (kept by name, so deleting another tariff leaves it right and
// deleting it leaves none), and the changes that go to the list and the store together. A
// change that is refused or that the store could not take says so.
#include <cstddef>
#include <memory>
#include <string>

#include "components/fracto/tariffs/TarifCollections.h"
#include "components/fracto/tariffs/TarifStore.h"

namespace commonkit {
class Registries;
}

namespace fracto {

enum class TarifChange {
    Done,
    BadName,        // empty, or holding "\" or "/"
    DuplicateName,  // another tariff has this name
    DuplicateBand,  // two bands of one day kind with the same begin and end
    StoreFailed,    // the store could not take the change
};

class TarifBook {
public:
    explicit TarifBook(commonkit::Registries& settings) : store_(settings) {}

    TarifCollections AllTarifs;

    // Fills AllTarifs from the store (a missing count is written as 0) and makes the stored
    // default the current tariff; false when the count could not be written.
    bool Load();

    // The calculator's tariff; null when there is none.
    std::shared_ptr<TarifItem> Current() const;
    // Position of the current tariff, 0 for none.
    std::size_t CalcTarifIndex() const;
    // Makes tariff p current (0: none) and stores its name as the default.
    TarifChange SetCurrent(std::size_t p);

    // A name for a new tariff (or for tariff `except` renamed): checked, trimmed, not taken.
    TarifChange CheckName(const std::string& typed, std::string& name, std::size_t except = 0) const;

    // Appends the tariff under its name (NameOf) to the list and the store.
    TarifChange Add(std::shared_ptr<TarifItem> tarif);
    // Puts the tariff in place of tariff p, in the list and the store.
    TarifChange Commit(std::size_t p, std::shared_ptr<TarifItem> tarif);
    TarifChange Delete(std::size_t p);

    TarifStore& Store() { return store_; }

private:
    TarifChange Save(const TarifItem& tarif);
    TarifStore store_;
    std::string current_;
    bool hasCurrent_ = false;
};

// Whether two bands of one day kind of the tariff have the same begin and end hours.
bool HasDuplicateBand(const TarifItem& tarif);
// Whether band (begin, end) is already among the bands of kind, the one at position except
// left out.
bool BandTaken(const TarifItem& tarif, DayKind kind, const std::string& begin, const std::string& ends,
               std::size_t except = 0);

}  // namespace fracto
