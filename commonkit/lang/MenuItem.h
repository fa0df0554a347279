#pragma once
// Menu captions of a language by key (mnuFile, ...), in the order they were added. The first
// entry with a key wins; nothing is ever removed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/lang/KeyIndex.h"

namespace commonkit {

class MenuItem {
public:
    // Has no effect: menu lists only grow.
    void Remove(std::string_view) {}
    // Appends the caption under Key unless the list already holds that key.
    void Add(std::string Value, std::string Key);
    // Caption of the first entry with Key; empty text when there is none.
    std::string Item(std::string_view Key) const;
    // Replaces that caption, or appends Key with it.
    void Item(std::string_view Key, std::string Value);
    std::size_t Count() const { return values_.size(); }
    // Key at a 1-based index; empty text outside the list.
    std::string Key(long long Index) const;

private:
    long long Find(std::string_view key) const { return index_.Find(key); }

    std::vector<std::string> values_;
    std::vector<std::string> keys_;
    KeyIndex index_;
};

}  // namespace commonkit
