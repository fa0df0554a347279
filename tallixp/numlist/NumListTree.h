#pragma once
// The tree a number list shows: nodes by unique key, each with its text, picture and ordered
// children. Nodes live in one pool (they keep their place while the tree changes) and are found
// through an open-addressing table of their keys' hashes, so building a tree of a million numbers
// stays linear and costs about one probe a node.
//
// A plain list's entries are no nodes: one folder shows them as its children (ShowEntries), each
// a number whose key and text are the entry's key, read from the entries as they are asked for.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tallixp/numlist/NumListEntries.h"

namespace tallixp {

// The keys of a node's children, in order: its own, or those of the entries it shows.
class NumListChildren {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;
        const_iterator() = default;
        std::string operator*() const { return std::string((*of_)[at_]); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        friend class NumListChildren;
        const_iterator(const NumListChildren* of, std::size_t at) : of_(of), at_(at) {}
        const NumListChildren* of_ = nullptr;
        std::size_t at_ = 0;
    };

    std::size_t size() const { return entries_ ? entries_->Count() : own_.size(); }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t at) const { return entries_ ? entries_->Key(at) : own_[at]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // The place of a key among them; size() when it is not there.
    std::size_t IndexOf(std::string_view key) const;

private:
    friend class NumListTree;
    std::vector<std::string> own_;
    const NumListEntries* entries_ = nullptr;
};

struct NumListNode {
    std::string key;
    std::string text;
    int image = 0;
    std::string parent;  // empty for a top-level node
    NumListChildren children;
    bool expanded = false;
};

class NumListTree {
public:
    void Clear();
    // The nodes and the entries shown.
    std::size_t Count() const { return count_ + (entries_ ? entries_->Count() : 0); }
    bool Exists(std::string_view key) const;
    // The node of a key; none for an entry shown by the entries' folder.
    const NumListNode* Node(std::string_view key) const { return Find(key); }
    NumListNode* Node(std::string_view key) { return Find(key); }
    const NumListChildren& TopLevel() const { return top_; }

    // The folder shows the entries (it must have no children of its own) with that picture,
    // until Clear or HideEntries; the entries are read where they are, as they change.
    bool ShowEntries(const std::string& folder, const NumListEntries* entries, int image);
    void HideEntries();
    // The folder that shows the entries; none when none does.
    const NumListNode* EntriesFolder() const { return entriesFolder_; }
    int EntryImage() const { return entryImage_; }

    // Appends a node under parent (empty: top level). False, and nothing added, when the key
    // is taken or the parent is missing or shows the entries.
    bool Add(const std::string& parent, const std::string& key, const std::string& text, int image);
    // Removes the node with everything below it; false when there is no such node (an entry
    // shown is changed in its entries, not here).
    bool Remove(const std::string& key);
    // Gives a node a new key and text in its place; the keys below it that begin with its old key
    // follow. False when the node is missing or the new key is another node's.
    bool Rekey(const std::string& key, const std::string& newKey, const std::string& newText);

private:
    // 16 bytes: the low half of the key's hash is enough to pass over other keys.
    struct Slot {
        std::uint32_t hash = 0;
        bool removed = false;  // a node was here: lookups go on past it
        NumListNode* node = nullptr;
    };

    static std::size_t Hash(std::string_view key);
    NumListNode* Find(std::string_view key) const;
    // The slot of the key, or the one it would take.
    std::size_t Probe(std::string_view key, std::size_t hash, bool& found) const;
    // Grows the table when one more node would fill it past half.
    void MakeRoom();
    void Place(std::size_t at, NumListNode* node, std::size_t hash);
    void Index(NumListNode* node, std::size_t hash);
    void Unindex(std::string_view key);
    void Grow(std::size_t slots);
    void Move(const std::string& key, const std::string& newKey);
    void Erase(const std::string& key);

    std::deque<NumListNode> pool_;
    std::vector<Slot> slots_;  // a power of two long, at most half used
    std::size_t count_ = 0, removed_ = 0;
    NumListChildren top_;
    const NumListEntries* entries_ = nullptr;
    NumListNode* entriesFolder_ = nullptr;
    int entryImage_ = 0;
};

}  // namespace tallixp
