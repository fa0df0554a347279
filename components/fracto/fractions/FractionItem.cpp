/*
 * Maps positions counted from 1 onto the vectors and lets out-of-range access pass quietly, as
 * empty text, a null pointer or no change.
 */
#include "components/fracto/fractions/FractionItem.h"

#include <algorithm>

namespace fracto {

// Later items move down, so positions taken before this call no longer hold.
void FractionItem::Refresh() { std::erase_if(items_, [](const std::string& s) { return s.empty(); }); }

std::string FractionItem::ItemFraction(std::size_t index) const {
    return index >= 1 && index <= items_.size() ? items_[index - 1] : std::string();
}

void FractionItem::ItemFraction(std::size_t index, std::string value) {
    if (index >= 1 && index <= items_.size()) items_[index - 1] = std::move(value);
}

void FractionsCollection::NewValue(std::shared_ptr<FractionItem> task, std::size_t index) {
    if (index >= 1 && index <= tasks_.size()) tasks_[index - 1] = std::move(task);
}

// The returned pointer shares the task, so edits reach the project.
std::shared_ptr<FractionItem> FractionsCollection::Item(std::size_t index) const {
    return index >= 1 && index <= tasks_.size() ? tasks_[index - 1] : nullptr;
}

}  // namespace fracto
