#pragma once
// The messages of a language by key. The first message added under a key wins.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/lang/KeyIndex.h"
#include "commonkit/lang/MessageItem.h"

namespace commonkit {

class MessageCollections {
public:
    // Has no effect: only Clear empties the collection.
    void Remove(long long) {}
    void Clear();
    // Appends the message under Key unless the collection already holds that key.
    void Add(std::shared_ptr<MessageItem> Value, std::string Key);
    // The message of the first entry with Key; none when there is none.
    std::shared_ptr<MessageItem> Item(std::string_view Key) const;
    // Replaces that entry's message, or adds it under Key.
    void Item(std::string_view Key, std::shared_ptr<MessageItem> Value);
    std::size_t Count() const { return items_.size(); }

private:
    long long Find(std::string_view key) const { return index_.Find(key); }

    std::vector<std::shared_ptr<MessageItem>> items_;
    std::vector<std::string> keys_;
    KeyIndex index_;
};

}  // namespace commonkit
