#include "tallixp/numlist/NumListTree.h"

#include <algorithm>

namespace tallixp {

void NumListTree::Clear() {
    nodes_.clear();
    top_.clear();
}

const NumListNode* NumListTree::Node(const std::string& key) const {
    const auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : &it->second;
}

NumListNode* NumListTree::Node(const std::string& key) {
    const auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : &it->second;
}

bool NumListTree::Add(const std::string& parent, const std::string& key, const std::string& text, int image) {
    NumListNode* up = nullptr;
    if (!parent.empty()) {
        up = Node(parent);
        if (!up) return false;
    }
    // One lookup: the node is made in place, or the key is found taken.
    const auto [it, added] = nodes_.try_emplace(key);
    if (!added) return false;
    NumListNode& node = it->second;
    node.key = key;
    node.text = text;
    node.image = image;
    node.parent = parent;
    (up ? up->children : top_).push_back(key);
    return true;
}

void NumListTree::Erase(const std::string& key) {
    const auto it = nodes_.find(key);
    if (it == nodes_.end()) return;
    const std::vector<std::string> children = std::move(it->second.children);
    nodes_.erase(it);
    for (const std::string& child : children) Erase(child);
}

bool NumListTree::Remove(const std::string& key) {
    const NumListNode* node = Node(key);
    if (!node) return false;
    auto& siblings = node->parent.empty() ? top_ : Node(node->parent)->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), key));
    Erase(key);
    return true;
}

void NumListTree::Move(const std::string& key, const std::string& newKey) {
    auto handle = nodes_.extract(key);
    NumListNode& node = handle.mapped();
    node.key = newKey;
    for (std::string& child : node.children) {
        std::string moved = child;
        if (child.size() > key.size() && child.compare(0, key.size(), key) == 0 && child[key.size()] == '\\')
            moved = newKey + child.substr(key.size());
        Node(child)->parent = newKey;
        if (moved != child) Move(child, moved);
        child = moved;
    }
    handle.key() = newKey;
    nodes_.insert(std::move(handle));
}

bool NumListTree::Rekey(const std::string& key, const std::string& newKey, const std::string& newText) {
    NumListNode* node = Node(key);
    if (!node || (newKey != key && Exists(newKey))) return false;
    node->text = newText;
    if (newKey == key) return true;
    auto& siblings = node->parent.empty() ? top_ : Node(node->parent)->children;
    *std::find(siblings.begin(), siblings.end(), key) = newKey;
    Move(key, newKey);
    return true;
}

}  // namespace tallixp
