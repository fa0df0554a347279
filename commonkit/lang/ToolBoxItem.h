#pragma once
// Toolbar texts of a language in numbered slots 0 to Count, each with a key (cmdOpen, ...).
// A key sits in one slot only: the first slot given it keeps it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace commonkit {

class ToolBoxItem {
public:
    // Gives the slots 0 to Index; slots below keep their text and key, slots above go.
    // A negative Index raises error 9.
    void Resize(long long Index);
    // The highest slot number; 0 before the first Resize.
    std::size_t Count() const { return values_.empty() ? 0 : values_.size() - 1; }

    // With a Key, the text of slot Index (the key is not checked against the slot); with an
    // empty Key, the text of the first slot from 1 up whose key is empty. A slot outside 0 to
    // Count raises error 9 when a Key is given.
    std::string Item(std::string_view Key, long long Index) const;
    // With an empty Key, sets the slot's text and keeps its key; with a Key already held by a
    // slot 1 to Count, changes nothing; otherwise the slot takes the text and the key.
    // A slot outside 0 to Count raises error 9.
    void Item(std::string_view Key, long long Index, std::string Value);

    // Key of slot Index; outside 0 to Count raises error 9.
    const std::string& Key(long long Index) const;

private:
    void CheckSlot(long long index) const;

    std::vector<std::string> values_;  // empty until the first Resize
    std::vector<std::string> keys_;
};

}  // namespace commonkit
