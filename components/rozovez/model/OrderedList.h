#pragma once
// The 1-based, dense list behind the field and graph lists: positions run 1 to Count in the
// order of adding; a removal closes the gap, and a position outside 1 to Count reaches nothing.
#include <cstddef>
#include <memory>
#include <vector>

namespace rozovez {

template <class T>
class OrderedList {
public:
    void Add(std::shared_ptr<T> item) { items_.push_back(std::move(item)); }
    void Remove(long long position) {
        if (!Inside(position)) return;
        items_.erase(items_.begin() + (position - 1));
        // An element emptied through assignment goes too, so positions stay dense.
        std::erase(items_, nullptr);
    }
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    std::shared_ptr<T> Item(long long position) const {
        return Inside(position) ? items_[static_cast<std::size_t>(position - 1)] : nullptr;
    }
    // Replaces the element at a position inside 1 to Count; does nothing elsewhere.
    void Item(long long position, std::shared_ptr<T> item) {
        if (Inside(position)) items_[static_cast<std::size_t>(position - 1)] = std::move(item);
    }

private:
    bool Inside(long long position) const {
        return position >= 1 && position <= static_cast<long long>(items_.size());
    }
    std::vector<std::shared_ptr<T>> items_;
};

}  // namespace rozovez
