#pragma once
// The list behind each tariff list: entries kept in the order added, positions from 1. Reading
// or replacing outside 1..Count does nothing; removing there raises error 9.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/RuntimeError.h"

namespace fracto {

template <class T>
class OrderedList {
public:
    void Add(T entry) { items_.push_back(std::move(entry)); }
    std::size_t Count() const { return items_.size(); }
    // The entry itself (a shared reference for bands and tariffs); an empty one outside the list.
    T Item(std::size_t i) const { return InRange(i) ? items_[i - 1] : T{}; }
    void Replace(T entry, std::size_t i) {
        if (InRange(i)) items_[i - 1] = std::move(entry);
    }
    void Remove(std::size_t i) {
        if (!InRange(i)) throw platform::RuntimeError(platform::errSubscript);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    void Clear() { items_.clear(); }
    const std::vector<T>& Entries() const { return items_; }
    std::vector<T>& Entries() { return items_; }

private:
    bool InRange(std::size_t i) const { return i >= 1 && i <= items_.size(); }
    std::vector<T> items_;
};

}  // namespace fracto
