/*
 * Stores list entries as positions in text and finds them by key through a hash table with linear
 * probing. rows_ keeps the file order, while slots_ maps a key's hash to its row, so each change
 * of a key or a row number must be made in both. Hold comes before the entries of a file are
 * added, since their positions refer to the text it takes. Add, Rekey and SetValue pass their text
 * through Store, and Text joins the rows into file form again.
 */
#include "tallixp/numlist/NumListEntries.h"

#include <functional>
#include <stdexcept>

#include "commonkit/numlists/NumberListFormat.h"

namespace tallixp {

void NumListEntries::Clear() {
    text_ = std::string();
    side_ = std::string();
    // Fresh vectors give back the memory of a long list, which clear() would keep.
    rows_ = std::vector<Row>();
    slots_ = std::vector<Slot>();
}

std::string_view NumListEntries::Hold(std::string text) {
    // The top bit of a 32-bit position marks the side text, so positions in either text must stay
    // below kSide.
    if (text.size() >= kSide) throw std::length_error("number list text too long");
    text_ = std::move(text);
    return text_;
}

void NumListEntries::Reserve(std::size_t entries) {
    rows_.reserve(entries);
    // For 100 entries the loop runs 64, 128, 256 until it reaches 202, which keeps the table at
    // most half used. It never shrinks.
    std::size_t slots = 64;
    while (slots < 2 * (entries + 1)) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
}

std::uint32_t NumListEntries::Hash(std::string_view key) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
}

// Needs a table that is not empty. The loop ends because at least half of the slots are free, and
// comparing hashes first avoids reading most other keys.
std::size_t NumListEntries::Probe(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.row == 0 || (slot.hash == hash && Key(slot.row - 1) == key)) return at;
    }
}

std::size_t NumListEntries::Find(std::string_view key) const {
    if (slots_.empty()) return npos;
    const Slot& slot = slots_[Probe(key, Hash(key))];
    return slot.row == 0 ? npos : slot.row - 1;
}

std::string NumListEntries::CaptionFromKey(std::string_view key) const {
    const std::size_t row = Find(key);
    return row == npos ? std::string() : std::string(Value(row));
}

void NumListEntries::Grow(std::size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    const std::size_t mask = slots - 1;
    // The stored hashes place the slots again without reading a key, and as the keys are unique
    // the first free slot will do.
    for (const Slot& slot : old) {
        if (slot.row == 0) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].row != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

// The caller has made sure that the key is absent and a slot is free.
void NumListEntries::Index(std::size_t row, std::uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].row != 0) at = (at + 1) & mask;
    slots_[at] = {hash, static_cast<std::uint32_t>(row + 1)};
}

// Must run while the row still has its old key, because the slot is found through it.
void NumListEntries::Unindex(std::size_t row) {
    const std::string_view key = Key(row);
    std::size_t free = Probe(key, Hash(key));
    if (slots_[free].row != row + 1) return;
    // The slots after it that could not sit in their own place move back, so that no lookup
    // stops short of its key.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = (free + 1) & mask; slots_[at].row != 0; at = (at + 1) & mask) {
        const std::size_t home = slots_[at].hash & mask;
        // An entry stays when its home lies after the gap and up to its own slot, counted around
        // the end of the table. With 64 slots, a gap at 63 and an entry at 0, home 0 stays and
        // home 63 moves into the gap.
        const bool stays = free <= at ? (free < home && home <= at) : (free < home || home <= at);
        if (stays) continue;
        slots_[free] = slots_[at];
        free = at;
    }
    slots_[free] = Slot{};
}

namespace {

// Whether a view lies inside a text.
bool NumListViewInside(const std::string& in, std::string_view view) {
    // std::less_equal orders pointers into unrelated texts too, which a plain <= does not
    // guarantee.
    const std::less_equal<const char*> before;
    return !in.empty() && before(in.data(), view.data()) && before(view.data() + view.size(), in.data() + in.size());
}

}  // namespace

NumListEntries::Span NumListEntries::Store(std::string_view text) {
    if (NumListViewInside(text_, text))
        return {static_cast<std::uint32_t>(text.data() - text_.data()), static_cast<std::uint32_t>(text.size())};
    // A view into the later text itself is copied first: the append may move it.
    const std::string copy(text);
    if (side_.size() + copy.size() >= kSide) throw std::length_error("number list edits too long");
    const Span span{static_cast<std::uint32_t>(side_.size()) | kSide, static_cast<std::uint32_t>(copy.size())};
    // Replaced keys and values are left behind here, so the side text grows with each edit until
    // Clear.
    side_ += copy;
    return span;
}

bool NumListEntries::Add(std::string_view key, std::string_view value) {
    // Growing comes before Probe, since at is a place in the current table. With 64 slots the 33rd
    // entry triggers it, and the loop goes on to 256 to reach 132.
    if (2 * (rows_.size() + 1) > slots_.size()) {
        std::size_t slots = 64;
        while (slots < 4 * (rows_.size() + 1)) slots *= 2;
        Grow(slots);
    }
    const std::uint32_t hash = Hash(key);
    const std::size_t at = Probe(key, hash);
    if (slots_[at].row != 0) return false;
    // The value is kept before the key is stored, which may move the later text it points into.
    const std::string valueCopy = NumListViewInside(side_, value) ? std::string(value) : std::string();
    const Span keySpan = Store(key);
    const Span valueSpan = Store(valueCopy.empty() ? value : std::string_view(valueCopy));
    rows_.push_back({keySpan, valueSpan});
    // The size after push_back is already the row plus one.
    slots_[at] = {hash, static_cast<std::uint32_t>(rows_.size())};
    return true;
}

void NumListEntries::Remove(std::size_t row) {
    if (row >= rows_.size()) return;
    Unindex(row);
    // Later rows move down by one: when row 2 goes, a slot holding 5 becomes 4. This passes over
    // the whole table at each removal.
    for (Slot& slot : slots_)
        if (slot.row > row + 1) --slot.row;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
}

bool NumListEntries::Rekey(std::size_t row, std::string_view key) {
    const std::size_t taken = Find(key);
    // Giving an entry the key it already has succeeds without a change.
    if (taken != npos) return taken == row;
    Unindex(row);
    rows_[row].key = Store(key);
    // The key is read back from the row, as Store may have moved the text that the argument points
    // into. The slot freed by Unindex leaves room without growing.
    Index(row, Hash(Key(row)));
    return true;
}

// Only keys are hashed, so the table stays as it is; row must be below Count().
void NumListEntries::SetValue(std::size_t row, std::string_view value) { rows_[row].value = Store(value); }

std::string NumListEntries::Text(bool container) const {
    namespace numberlist = commonkit::numberlist;
    std::size_t size = 0;
    if (container) {
        for (const std::string_view line : numberlist::kContainerHeader) size += line.size() + 2;
        size += numberlist::kContainerEnd.size() + 2;
    }
    // The 3 is the blank and the line break: "a" with "12" takes 6 bytes.
    for (const Row& row : rows_) size += row.key.size + row.value.size + 3;
    std::string text;
    text.reserve(size);
    if (container)
        for (const std::string_view line : numberlist::kContainerHeader) text.append(line).append("\r\n");
    for (const Row& row : rows_) text.append(View(row.key)).append(" ").append(View(row.value)).append("\r\n");
    if (container) text.append(numberlist::kContainerEnd).append("\r\n");
    return text;
}

commonkit::StringList NumListEntries::ToStringList() const {
    commonkit::StringList list;
    // The string list takes the value first and the key second.
    for (const Row& row : rows_) list.Add(std::string(View(row.value)), std::string(View(row.key)));
    return list;
}

}  // namespace tallixp
