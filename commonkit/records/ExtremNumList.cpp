#include "commonkit/records/ExtremNumList.h"

#include "platform/RuntimeError.h"

namespace commonkit {

ExtremNumList::Ref ExtremNumList::Item(long long Index) const {
    if (!Inside(Index)) throw platform::RuntimeError(platform::errSubscript);
    return items_[static_cast<std::size_t>(Index - 1)];
}

void ExtremNumList::Item(long long Index, Ref Value) {
    if (!Inside(Index)) throw platform::RuntimeError(platform::errSubscript);
    items_[static_cast<std::size_t>(Index - 1)] = std::move(Value);
}

void ExtremNumList::NewValue(Ref Value, long long Index) {
    if (Inside(Index)) items_[static_cast<std::size_t>(Index - 1)] = std::move(Value);
}

void ExtremNumList::Remove(long long Index) {
    if (!Inside(Index)) throw platform::RuntimeError(platform::errSubscript);
    std::vector<Ref> kept;
    kept.reserve(items_.size() - 1);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (i != static_cast<std::size_t>(Index - 1) && items_[i]) kept.push_back(std::move(items_[i]));
    items_ = std::move(kept);
}

}  // namespace commonkit
