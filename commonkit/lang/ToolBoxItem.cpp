#include "commonkit/lang/ToolBoxItem.h"

#include "platform/RuntimeError.h"

namespace commonkit {

void ToolBoxItem::Resize(long long Index) {
    if (Index < 0) throw platform::RuntimeError(platform::errSubscript);
    values_.resize(static_cast<std::size_t>(Index) + 1);
    keys_.resize(static_cast<std::size_t>(Index) + 1);
}

void ToolBoxItem::CheckSlot(long long index) const {
    if (values_.empty() || index < 0 || static_cast<std::size_t>(index) >= values_.size())
        throw platform::RuntimeError(platform::errSubscript);
}

std::string ToolBoxItem::Item(std::string_view Key, long long Index) const {
    if (Key.empty()) {
        for (std::size_t i = 1; i < keys_.size(); ++i)
            if (keys_[i].empty()) return values_[i];
        return {};
    }
    CheckSlot(Index);
    return values_[Index];
}

void ToolBoxItem::Item(std::string_view Key, long long Index, std::string Value) {
    CheckSlot(Index);
    if (!Key.empty()) {
        for (std::size_t i = 1; i < keys_.size(); ++i)
            if (keys_[i] == Key) return;
        keys_[Index] = std::string(Key);
    }
    values_[Index] = std::move(Value);
}

const std::string& ToolBoxItem::Key(long long Index) const {
    CheckSlot(Index);
    return keys_[Index];
}

}  // namespace commonkit
