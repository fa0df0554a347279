#include "commonkit/lang/MessageCollections.h"

namespace commonkit {

void MessageCollections::Clear() {
    items_.clear();
    keys_.clear();
    index_.Clear();
}

void MessageCollections::Add(std::shared_ptr<MessageItem> Value, std::string Key) {
    if (!index_.Add(Key, keys_.size())) return;
    items_.push_back(std::move(Value));
    keys_.push_back(std::move(Key));
}

std::shared_ptr<MessageItem> MessageCollections::Item(std::string_view Key) const {
    const long long i = Find(Key);
    return i >= 0 ? items_[i] : nullptr;
}

void MessageCollections::Item(std::string_view Key, std::shared_ptr<MessageItem> Value) {
    const long long i = Find(Key);
    if (i >= 0) items_[i] = std::move(Value);
    else Add(std::move(Value), std::string(Key));
}

}  // namespace commonkit
