#pragma once
// The ordered list of all tariffs; entries are shared references to the tariffs themselves.
#include <cstddef>
#include <memory>
#include <string_view>

#include "components/fracto/tariffs/OrderedList.h"
#include "components/fracto/tariffs/TarifItem.h"

namespace fracto {

class TarifCollections {
public:
    void NewValue(std::shared_ptr<TarifItem> tarif, std::size_t i) { list_.Replace(std::move(tarif), i); }
    void Clear() { list_.Clear(); }
    void Remove(std::size_t i) { list_.Remove(i); }
    std::shared_ptr<TarifItem> Item(std::size_t i) const { return list_.Item(i); }
    void Add(std::shared_ptr<TarifItem> tarif) { list_.Add(std::move(tarif)); }
    std::size_t Count() const { return list_.Count(); }

    // Position (from 1) of the tariff of this name, compared as the store compares key names
    // (without case); 0 when there is none.
    std::size_t Find(std::string_view name) const;

private:
    OrderedList<std::shared_ptr<TarifItem>> list_;
};

}  // namespace fracto
