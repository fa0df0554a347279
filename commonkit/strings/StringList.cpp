#include "commonkit/strings/StringList.h"

#include <new>
#include <stdexcept>

#include "platform/RuntimeError.h"

namespace commonkit {

namespace {

// A slot index that exists in seq, or npos.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

constexpr int errOutOfMemory = 7;

// Growing to an absurd index is a numbered error like any other, not a stray exception.
template <class Grow>
void GrowOrRaise(Grow&& grow) {
    try {
        grow();
    } catch (const std::bad_alloc&) {
        throw platform::RuntimeError(errOutOfMemory, "Out of memory");
    } catch (const std::length_error&) {
        throw platform::RuntimeError(errOutOfMemory, "Out of memory");
    }
}

std::size_t SlotOf(const std::vector<std::string>& seq, long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= seq.size()) return npos;
    return static_cast<std::size_t>(index);
}

}  // namespace

std::size_t StringList::SearchItem(std::string_view Value, long long Start) const {
    if (Start < 1) throw platform::RuntimeError(platform::errSubscript);
    const std::size_t n = Count();
    for (std::size_t i = static_cast<std::size_t>(Start); i <= n; ++i)
        if (values_[i] == Value) return i;
    return 0;
}

std::string StringList::GetParametersList() const {
    const std::size_t n = Count();
    std::string out;
    for (std::size_t i = 1; i <= n; ++i) {
        if (i < keys_.size()) out += keys_[i];
        out += "=\"";
        out += values_[i];
        out += "\" ";
    }
    return out;
}

std::string StringList::Key(long long Index) const {
    const std::size_t slot = SlotOf(keys_, Index);
    return slot == npos ? std::string() : keys_[slot];
}

void StringList::Key(long long Index, std::string Value) {
    const std::size_t slot = SlotOf(keys_, Index);
    if (slot != npos) keys_[slot] = std::move(Value);
}

std::string StringList::CaptionFromKey(std::string_view Key) const {
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (keys_[i] == Key) return i < values_.size() ? values_[i] : std::string();
    }
    return {};
}

void StringList::CaptionFromKey(std::string_view Key, const std::string& Value) {
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (keys_[i] == Key) {
            if (i < values_.size()) values_[i] = Value;
            return;
        }
    }
}

void StringList::Resize(long long Index) {
    if (Index < 0) throw platform::RuntimeError(platform::errSubscript);
    GrowOrRaise([&] { values_.resize(static_cast<std::size_t>(Index) + 1); });
}

std::string StringList::Item(long long Index) const {
    const std::size_t slot = SlotOf(values_, Index);
    return slot == npos ? std::string() : values_[slot];
}

std::string_view StringList::ItemView(long long Index) const {
    const std::size_t slot = SlotOf(values_, Index);
    return slot == npos ? std::string_view() : std::string_view(values_[slot]);
}

void StringList::Item(long long Index, std::string Value) {
    if (Index < 0) return;
    if (Index == 0 && values_.empty()) return;
    const auto slot = static_cast<std::size_t>(Index);
    if (slot >= values_.size()) GrowOrRaise([&] { values_.resize(slot + 1); });
    values_[slot] = std::move(Value);
}

std::string StringList::GetTextExpression(std::string_view Separator) const {
    if (values_.empty()) return {};
    std::string out = values_[0];
    for (std::size_t i = 1; i < values_.size(); ++i) {
        out += Separator;
        out += values_[i];
    }
    if (!Separator.empty() && out.compare(0, Separator.size(), Separator) == 0)
        out.erase(0, Separator.size());
    return out;
}

std::string StringList::LoadText(const std::string& Value, std::string_view Separator) {
    if (Value.empty()) return Value;
    try {
        std::vector<std::string> parts;
        parts.emplace_back(values_.empty() ? std::string() : std::move(values_[0]));
        if (Separator.empty()) {
            parts.push_back(Value);
        } else {
            std::size_t from = 0;
            for (;;) {
                const std::size_t at = Value.find(Separator, from);
                if (at == std::string::npos) {
                    parts.emplace_back(Value, from);
                    break;
                }
                parts.emplace_back(Value, from, at - from);
                from = at + Separator.size();
            }
        }
        values_ = std::move(parts);
    } catch (const std::bad_alloc&) {
        return {};
    }
    return Value;
}

void StringList::NewValue(std::string Value, long long Index) {
    const std::size_t slot = SlotOf(values_, Index);
    if (slot != npos) values_[slot] = std::move(Value);
}

void StringList::Clear() {
    values_.clear();
    keys_.clear();
}

void StringList::Remove(long long Index) {
    const std::size_t n = Count();
    if (values_.empty()) return;
    const std::size_t skip = (Index >= 1 && static_cast<unsigned long long>(Index) <= n)
                                 ? static_cast<std::size_t>(Index)
                                 : npos;
    if (skip != npos) values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(skip));

    // Keys follow the values' numbering: missing slots come back empty, slots past n go.
    std::vector<std::string> keys;
    keys.reserve(n + 1);
    keys.emplace_back(keys_.empty() ? std::string() : std::move(keys_[0]));
    for (std::size_t i = 1; i <= n; ++i) {
        if (i == skip) continue;
        keys.emplace_back(i < keys_.size() ? std::move(keys_[i]) : std::string());
    }
    keys_ = std::move(keys);
}

void StringList::Add(std::string Value, std::string Key) {
    const std::size_t n = Count();
    if (values_.empty()) values_.emplace_back();
    values_.push_back(std::move(Value));
    if (Key.empty()) Key = std::to_string(n);
    // The key goes one past the last key slot, which is slot n + 1 only while both
    // sequences have kept the same length.
    if (keys_.empty()) keys_.emplace_back();
    keys_.push_back(std::move(Key));
}

bool StringList::AppendList(const StringList* Value) {
    if (!Value) return false;
    const std::size_t n = Value->Count();
    for (std::size_t i = 1; i <= n; ++i) Add(Value->values_[i]);
    return false;
}

}  // namespace commonkit
