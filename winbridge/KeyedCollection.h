#pragma once
// An ordered collection of objects with optional text keys, unique without regard to letter
// case. Lookups by key or by 1-based position; a missing key is error 5, a position out of
// range error 9, a key already used error 457.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/RuntimeError.h"

namespace winbridge {

template <class T>
class KeyedCollection {
public:
    struct Entry {
        std::string key;
        std::shared_ptr<T> item;
    };

    std::size_t Count() const { return entries_.size(); }
    bool HasKey(std::string_view key) const { return !key.empty() && Find(key) != entries_.end(); }
    // Error 457 when the key is taken; nothing is added then.
    void CheckKeyFree(std::string_view key) const {
        if (HasKey(key)) throw platform::RuntimeError(platform::errKeyInUse);
    }
    void Add(std::shared_ptr<T> item, std::string key) {
        CheckKeyFree(key);
        entries_.push_back({std::move(key), std::move(item)});
    }
    std::shared_ptr<T> Item(std::string_view key) const { return At(IndexOf(key)).item; }
    std::shared_ptr<T> Item(std::size_t position) const { return At(IndexOf(position)).item; }
    bool Exists(std::string_view key) const { return HasKey(key); }
    bool Exists(std::size_t position) const { return position >= 1 && position <= entries_.size(); }
    // Takes the entry out and hands its item back.
    template <class Key>
    std::shared_ptr<T> Remove(const Key& key) {
        const std::size_t i = IndexOf(key);
        auto item = std::move(entries_[i].item);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return item;
    }
    // Empties the collection, first entry first.
    std::vector<std::shared_ptr<T>> TakeAll() {
        std::vector<std::shared_ptr<T>> items;
        for (auto& e : entries_) items.push_back(std::move(e.item));
        entries_.clear();
        return items;
    }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    static bool SameKey(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
    auto Find(std::string_view key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return SameKey(e.key, key); });
    }
    std::size_t IndexOf(std::string_view key) const {
        const auto it = key.empty() ? entries_.end() : Find(key);
        if (it == entries_.end()) throw platform::RuntimeError(platform::errInvalidArgument);
        return static_cast<std::size_t>(it - entries_.begin());
    }
    std::size_t IndexOf(std::size_t position) const {
        if (!Exists(position)) throw platform::RuntimeError(platform::errSubscript);
        return position - 1;
    }
    const Entry& At(std::size_t i) const { return entries_[i]; }

    std::vector<Entry> entries_;
};

// The public members of the library's collections (Item, remove, exists, NewEnum) over a
// KeyedCollection; remove first lets the derived collection detach the item.
template <class T>
class CollectionMembers {
public:
    std::shared_ptr<T> Item(std::string_view Key) const { return items_.Item(Key); }
    std::shared_ptr<T> Item(std::size_t position) const { return items_.Item(position); }
    void remove(std::string_view Key) { RemoveEntry(Key); }
    void remove(std::size_t position) { RemoveEntry(position); }
    bool exists(std::string_view Key) const { return items_.Exists(Key); }
    bool exists(std::size_t position) const { return items_.Exists(position); }
    std::size_t Count() const { return items_.Count(); }
    // In the order of adding.
    const auto& NewEnum() const { return items_.Entries(); }

protected:
    ~CollectionMembers() = default;
    virtual void Detach(T& item) = 0;
    KeyedCollection<T> items_;

private:
    template <class K>
    void RemoveEntry(const K& key) {
        Detach(*items_.Item(key));
        items_.Remove(key);
    }
};

}  // namespace winbridge
