#pragma once
// The call stack of the script engine: FunctionItem references from position 1; the last entry
// is the top, the function now running.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numcore/script/FunctionItem.h"

namespace numcore {

class FunctionsSteck {
public:
    // NameOf of the entry at Index; empty text where there is no entry. The let renames that
    // entry and does nothing where there is none.
    std::string FuncName(long long Index) const;
    void FuncName(long long Index, std::string Value);

    // The entry at Index; nothing where there is no entry. The set replaces an entry and adds none.
    std::shared_ptr<FunctionItem> Item(long long Index) const;
    void Item(long long Index, std::shared_ptr<FunctionItem> Value);

    void Clear() { entries_.clear(); }
    // Removes the entry at Index; the others keep their order.
    void Remove(long long Index);
    // Removes the top entry.
    void RemovePast();
    std::size_t Count() const { return entries_.size(); }

    // Pushes FunctionValue as the new top. FuncName is not used: the entry's name is the
    // item's own NameOf.
    void Add(std::string_view FuncName, std::shared_ptr<FunctionItem> FunctionValue);

private:
    bool Holds(long long Index) const {
        return Index >= 1 && static_cast<unsigned long long>(Index) <= entries_.size();
    }

    std::vector<std::shared_ptr<FunctionItem>> entries_;
};

}  // namespace numcore
