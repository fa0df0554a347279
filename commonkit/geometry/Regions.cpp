#include "commonkit/geometry/Regions.h"

namespace commonkit {

std::string Regions::Item(long long Index) const {
    if (Index < 1 || static_cast<std::size_t>(Index) > lines_.size()) return {};
    return lines_[static_cast<std::size_t>(Index) - 1];
}

void Regions::Add(std::string Value) { lines_.push_back(std::move(Value)); }

}  // namespace commonkit
