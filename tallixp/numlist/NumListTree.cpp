/*
 * Keeps a tree of uniquely keyed nodes in which parents and children refer to each other by key,
 * and a hash table leads from a key to its node. Adding, removing and rekeying must therefore keep
 * three things in step: the node, its slot in the table and its key in the parent's child list.
 * Lookups and insertions share one probe, which relies on the table being kept at most half full.
 * One folder may show a list's entries instead of children of its own; these have no slots and are
 * looked up in the entries themselves.
 */
#include "tallixp/numlist/NumListTree.h"

#include <algorithm>
#include <functional>

namespace tallixp {

std::size_t NumListChildren::IndexOf(std::string_view key) const {
    if (entries_) {
        const std::size_t row = entries_->Find(key);
        return row == NumListEntries::npos ? size() : row;
    }
    return static_cast<std::size_t>(std::find(own_.begin(), own_.end(), key) - own_.begin());
}

// The entries are hidden first, because entriesFolder_ points into the pool that is emptied next.
void NumListTree::Clear() {
    HideEntries();
    pool_.clear();
    slots_.clear();
    count_ = removed_ = 0;
    top_.own_.clear();
}

bool NumListTree::Exists(std::string_view key) const {
    return Find(key) != nullptr || (entries_ && entries_->Find(key) != NumListEntries::npos);
}

// The entries are borrowed, so they must outlive their showing. Since only one folder can show
// entries, a successful call takes them from the folder that did before.
bool NumListTree::ShowEntries(const std::string& folder, const NumListEntries* entries, int image) {
    NumListNode* node = Node(folder);
    if (!node || !node->children.own_.empty() || !entries) return false;
    HideEntries();
    node->children.entries_ = entries;
    entries_ = entries;
    entriesFolder_ = node;
    entryImage_ = image;
    return true;
}

void NumListTree::HideEntries() {
    if (entriesFolder_) entriesFolder_->children.entries_ = nullptr;
    entries_ = nullptr;
    entriesFolder_ = nullptr;
}

std::size_t NumListTree::Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Needs a table that is not empty and has a slot never used, as only such a slot ends the search
// for a missing key. In 64 slots a hash of 130 starts at 130 & 63 = 2 and goes on to 3, 4 and so
// on, wrapping from 63 to 0. For a missing key the first removed slot passed is returned, so it
// gets used again.
std::size_t NumListTree::Probe(std::string_view key, std::size_t hash, bool& found) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t free = slots_.size();
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (!slot.node) {
            if (!slot.removed) {
                found = false;
                return free < slots_.size() ? free : at;
            }
            if (free == slots_.size()) free = at;
        } else if (slot.hash == static_cast<std::uint32_t>(hash) && slot.node->key == key) {
            found = true;
            return at;
        }
    }
}

NumListNode* NumListTree::Find(std::string_view key) const {
    // Before the first Add there is no table, and Probe's mask would be meaningless.
    if (slots_.empty()) return nullptr;
    bool found = false;
    const std::size_t at = Probe(key, Hash(key), found);
    return found ? slots_[at].node : nullptr;
}

void NumListTree::Grow(std::size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    removed_ = 0;
    const std::size_t mask = slots - 1;
    // Removed places are not carried over. The keys are known to differ, so each node takes the
    // first free slot without comparing keys.
    for (const Slot& slot : old) {
        if (!slot.node) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].node) at = (at + 1) & mask;
        slots_[at] = {slot.hash, false, slot.node};
    }
}

void NumListTree::MakeRoom() {
    // Kept at most half full, counting the places of removed nodes.
    if (2 * (count_ + removed_ + 1) <= slots_.size()) return;
    // The 33rd node in 64 slots gives 2 * 33 = 66 and asks for at least 4 * 33 = 132, so the table
    // grows to 256. With 10 nodes and 22 removed places the same 66 asks for only 44: the size
    // stays 64 and the rebuild just clears the removed places.
    std::size_t slots = 64;
    while (slots < 4 * (count_ + 1)) slots *= 2;
    Grow(slots);
}

void NumListTree::Place(std::size_t at, NumListNode* node, std::size_t hash) {
    if (slots_[at].removed) --removed_;
    slots_[at] = {static_cast<std::uint32_t>(hash), false, node};
    ++count_;
}

void NumListTree::Index(NumListNode* node, std::size_t hash) {
    // Room is made before the probe, since growing moves the slots.
    MakeRoom();
    bool found = false;
    Place(Probe(node->key, hash, found), node, hash);
}

void NumListTree::Unindex(std::string_view key) {
    bool found = false;
    const std::size_t at = Probe(key, Hash(key), found);
    if (!found) return;
    // Marked as removed and not as unused, so that probes still reach keys placed beyond this
    // slot.
    slots_[at] = {0, true, nullptr};
    --count_;
    ++removed_;
}

bool NumListTree::Add(const std::string& parent, const std::string& key, const std::string& text, int image) {
    NumListNode* up = nullptr;
    if (!parent.empty()) {
        up = Node(parent);
        // A folder that shows entries takes no nodes, as its own children would not be seen.
        if (!up || up == entriesFolder_) return false;
    }
    if (entries_ && entries_->Find(key) != NumListEntries::npos) return false;
    // One probe finds the key taken or the place it takes.
    MakeRoom();
    const std::size_t hash = Hash(key);
    bool found = false;
    const std::size_t at = Probe(key, hash, found);
    if (found) return false;
    NumListNode& node = pool_.emplace_back();
    node.key = key;
    node.text = text;
    node.image = image;
    node.parent = parent;
    Place(at, &node, hash);
    (up ? up->children : top_).own_.push_back(key);
    return true;
}

void NumListTree::Erase(const std::string& key) {
    NumListNode* node = Node(key);
    if (!node) return;
    if (node == entriesFolder_) HideEntries();
    // The child keys are taken out before the node is blanked, as the recursion below needs them.
    const std::vector<std::string> children = std::move(node->children.own_);
    Unindex(key);
    // The node keeps its place in the pool, empty, until the tree is cleared.
    *node = NumListNode{};
    for (const std::string& child : children) Erase(child);
}

bool NumListTree::Remove(const std::string& key) {
    const NumListNode* node = Node(key);
    if (!node) return false;
    // The key leaves the sibling list before Erase, which blanks the node and with it the parent's
    // name.
    auto& siblings = (node->parent.empty() ? top_ : Node(node->parent)->children).own_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), key));
    Erase(key);
    return true;
}

// Unindex comes before the key changes, because the probe compares the key stored in the node.
// Children that begin with the old key and a backslash move along: from "r\a" to "r\b", "r\a\x"
// becomes "r\b\x". Other children keep their key and only get the new parent.
void NumListTree::Move(const std::string& key, const std::string& newKey) {
    NumListNode* node = Node(key);
    Unindex(key);
    node->key = newKey;
    Index(node, Hash(newKey));
    for (std::string& child : node->children.own_) {
        std::string moved = child;
        if (child.size() > key.size() && child.compare(0, key.size(), key) == 0 && child[key.size()] == '\\')
            moved = newKey + child.substr(key.size());
        Node(child)->parent = newKey;
        if (moved != child) Move(child, moved);
        // Replaced only after the recursive call, which reads the old key through a reference to
        // this text.
        child = moved;
    }
}

// With an unchanged key only the text is set. Otherwise the key is overwritten where it stands
// among its siblings, so the order stays.
bool NumListTree::Rekey(const std::string& key, const std::string& newKey, const std::string& newText) {
    NumListNode* node = Node(key);
    if (!node || (newKey != key && Exists(newKey))) return false;
    node->text = newText;
    if (newKey == key) return true;
    auto& siblings = (node->parent.empty() ? top_ : Node(node->parent)->children).own_;
    *std::find(siblings.begin(), siblings.end(), key) = newKey;
    Move(key, newKey);
    return true;
}

}  // namespace tallixp
