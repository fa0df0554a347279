#pragma once
// The tree a number list shows: nodes by unique key, each with its text, picture and ordered
// children. Nodes live in one pool (they keep their place while the tree changes) and are found
// through an open-addressing table of their keys' hashes, so building a tree of a million numbers
// stays linear and costs about one probe a node.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tallixp {

struct NumListNode {
    std::string key;
    std::string text;
    int image = 0;
    std::string parent;  // empty for a top-level node
    std::vector<std::string> children;
    bool expanded = false;
};

class NumListTree {
public:
    void Clear();
    // Room for that many nodes, so that a long list is read without growing the table.
    void Reserve(std::size_t nodes);
    std::size_t Count() const { return count_; }
    bool Exists(const std::string& key) const { return Find(key) != nullptr; }
    const NumListNode* Node(const std::string& key) const { return Find(key); }
    NumListNode* Node(const std::string& key) { return Find(key); }
    const std::vector<std::string>& TopLevel() const { return top_; }

    // Appends a node under parent (empty: top level). False, and nothing added, when the key
    // is taken or the parent is missing.
    bool Add(const std::string& parent, const std::string& key, const std::string& text, int image);
    // Removes the node with everything below it; false when there is no such node.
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
    std::vector<std::string> top_;
};

}  // namespace tallixp
