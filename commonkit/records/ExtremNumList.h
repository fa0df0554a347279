#pragma once
// A list of shared ExtremNum objects numbered from 1.
#include <cstddef>
#include <memory>
#include <vector>

#include "commonkit/records/ExtremNum.h"

namespace commonkit {

class ExtremNumList {
public:
    using Ref = std::shared_ptr<ExtremNum>;

    // Index must lie in 1 to Count; anything else raises error 9.
    Ref Item(long long Index) const;
    void Item(long long Index, Ref Value);
    // As Item (set), but an index outside the list is ignored.
    void NewValue(Ref Value, long long Index);
    void Clear() { items_.clear(); }
    // Drops item Index; the others close up in order, and slots holding no object go too.
    // An index outside 1 to Count raises error 9 and changes nothing.
    void Remove(long long Index);
    void Add(Ref Value) { items_.push_back(std::move(Value)); }
    std::size_t Count() const { return items_.size(); }
    // Accepted and ignored: the count follows the items.
    void Count(long long) {}

private:
    bool Inside(long long index) const {
        return index >= 1 && static_cast<unsigned long long>(index) <= items_.size();
    }
    std::vector<Ref> items_;  // item i in items_[i - 1]
};

}  // namespace commonkit
