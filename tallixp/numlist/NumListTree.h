#pragma once
// The tree a number list shows: nodes by unique key, each with its text, picture and ordered
// children. Lookups by key are hashed, so building a tree of many thousand numbers stays linear.
#include <cstddef>
#include <string>
#include <unordered_map>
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
    // Room for that many nodes, so that a long list is read without rehashing.
    void Reserve(std::size_t nodes) { nodes_.reserve(nodes); }
    std::size_t Count() const { return nodes_.size(); }
    bool Exists(const std::string& key) const { return nodes_.count(key) != 0; }
    const NumListNode* Node(const std::string& key) const;
    NumListNode* Node(const std::string& key);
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
    void Move(const std::string& key, const std::string& newKey);
    void Erase(const std::string& key);

    std::unordered_map<std::string, NumListNode> nodes_;
    std::vector<std::string> top_;
};

}  // namespace tallixp
