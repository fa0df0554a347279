#pragma once
// The entries of a plain or settings-container number list: a key and a value each, in file
// order, keys unique. The text of the file is held once, and an entry read from it is two places
// in that text; a key or value given later (an addition, a rename, an edit) is appended to a
// second text beside it. Keys are found through an open-addressing table of row numbers, so a
// list of a million entries costs about 32 bytes an entry beside its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/strings/StringList.h"

namespace tallixp {

class NumListEntries {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void Clear();
    // Takes the text that the entries read from a file point into; gives a view of it.
    std::string_view Hold(std::string text);
    // Room for that many entries, so that a long list is read without growing the table.
    void Reserve(std::size_t entries);

    std::size_t Count() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // Key and value of entry `row`, counted from 0.
    std::string_view Key(std::size_t row) const { return View(rows_[row].key); }
    std::string_view Value(std::size_t row) const { return View(rows_[row].value); }
    // The row of the entry with that key; npos when there is none.
    std::size_t Find(std::string_view key) const;
    // The value of the entry with that key; empty when there is none.
    std::string CaptionFromKey(std::string_view key) const;
    // Brings the key's place in the table into the cache ahead of its Find or Add.
    void Prefetch(std::string_view key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[Hash(key) & (slots_.size() - 1)]);
    }

    // Appends an entry; a key or value inside the held text is kept as its place there, any
    // other text is copied. False, and nothing added, when the key is taken.
    bool Add(std::string_view key, std::string_view value);
    void Remove(std::size_t row);
    // Gives entry `row` a new key in its place; false when another entry has it.
    bool Rekey(std::size_t row, std::string_view key);
    void SetValue(std::size_t row, std::string_view value);

    // The bytes of the list in a text form: the header and the end line for a container, one
    // "key value" line per entry in between.
    std::string Text(bool container) const;
    // The entries as a string list, keys with their values.
    commonkit::StringList ToStringList() const;

private:
    // A place in the held text, or (kSide set) in the text of later entries.
    struct Span {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    struct Row {
        Span key, value;
    };
    // 8 bytes: the low half of the key's hash, and the row plus one (0: a free slot).
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t row = 0;
    };
    static constexpr std::uint32_t kSide = 0x80000000u;

    std::string_view View(Span span) const {
        const std::string& in = (span.at & kSide) ? side_ : text_;
        return std::string_view(in).substr(span.at & ~kSide, span.size);
    }
    Span Store(std::string_view text);
    static std::uint32_t Hash(std::string_view key);
    // The slot of the key, or the free one where it would go.
    std::size_t Probe(std::string_view key, std::uint32_t hash) const;
    void Index(std::size_t row, std::uint32_t hash);
    void Unindex(std::size_t row);
    void Grow(std::size_t slots);

    std::string text_, side_;
    std::vector<Row> rows_;
    std::vector<Slot> slots_;  // a power of two long, at most half used
};

}  // namespace tallixp
