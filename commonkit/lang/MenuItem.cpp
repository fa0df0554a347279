#include "commonkit/lang/MenuItem.h"

namespace commonkit {

void MenuItem::Add(std::string Value, std::string Key) {
    if (!index_.Add(Key, keys_.size())) return;
    values_.push_back(std::move(Value));
    keys_.push_back(std::move(Key));
}

std::string MenuItem::Item(std::string_view Key) const {
    const long long i = Find(Key);
    return i >= 0 ? values_[i] : std::string();
}

void MenuItem::Item(std::string_view Key, std::string Value) {
    const long long i = Find(Key);
    if (i >= 0) values_[i] = std::move(Value);
    else Add(std::move(Value), std::string(Key));
}

std::string MenuItem::Key(long long Index) const {
    return Index >= 1 && static_cast<std::size_t>(Index) <= keys_.size() ? keys_[Index - 1] : std::string();
}

}  // namespace commonkit
