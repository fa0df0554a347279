#include "commonkit/lang/MessageCollections.h"

namespace commonkit {

long long MessageCollections::Find(std::string_view key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return static_cast<long long>(i);
    return -1;
}

void MessageCollections::Clear() {
    items_.clear();
    keys_.clear();
}

void MessageCollections::Add(std::shared_ptr<MessageItem> Value, std::string Key) {
    if (Find(Key) >= 0) return;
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
