#pragma once
// The bracket list of the root search: pairs of neighbouring scan points between which the
// function changes sign, 1-based. A pair whose two ends are the same text is a scan point where
// the function is exactly zero.
#include <cstddef>
#include <memory>
#include <vector>

#include "commonkit/records/PositD.h"

namespace solver {

class GraphicHistory {
public:
    // Appends the bracket; the index is not used.
    void Add(std::shared_ptr<commonkit::PositD> item, long long = 0) { items_.push_back(std::move(item)); }
    // The bracket at a 1-based index; none outside 1 to Count.
    std::shared_ptr<commonkit::PositD> List(std::size_t index) const {
        return index >= 1 && index <= items_.size() ? items_[index - 1] : nullptr;
    }
    std::size_t Count() const { return items_.size(); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::shared_ptr<commonkit::PositD>> items_;
};

}  // namespace solver
