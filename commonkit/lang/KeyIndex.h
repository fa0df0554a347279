#pragma once
// The first place of each key in a keyed list that only grows (or is emptied whole), found in
// constant time: the language tables' menus, panel texts and messages are read by key as they
// are loaded, and a list of hundreds searched from its start at every entry made the load
// quadratic.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace commonkit {

class KeyIndex {
public:
    // The place of the first entry with key; -1 when there is none.
    long long Find(std::string_view key) const {
        const auto found = places_.find(key);
        return found == places_.end() ? -1 : static_cast<long long>(found->second);
    }
    // Records key at place unless it has a place already; false when it had one.
    bool Add(std::string_view key, std::size_t place) { return places_.try_emplace(std::string(key), place).second; }
    void Clear() { places_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> places_;
};

}  // namespace commonkit
