#pragma once
// The suite's general list of texts: entries numbered from 1, each a value with a key.
//
// Values and keys live in two separate sequences indexed from 0. Slot 0 of each is never an
// entry (it exists only to be reached by an explicit index 0). The sequences grow separately:
// Add grows both, while Item (set), Resize, LoadText and NewValue touch the values only, so
// callers that mix them see keys that no longer line up with values. Callers rely on these
// edges, so they are kept exactly. A slot that does not exist reads as empty text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace commonkit {

class StringList {
public:
    // Index of the first entry from Start to Count whose value equals Value (case-sensitive);
    // 0 when there is none. Start below 1 raises error 9.
    std::size_t SearchItem(std::string_view Value, long long Start = 1) const;

    // key="value" followed by one space, for every entry; empty text for an empty list.
    std::string GetParametersList() const;

    // Key slot Index; empty text when it does not exist. Setting never grows the keys.
    std::string Key(long long Index) const;
    void Key(long long Index, std::string Value);

    // The value whose key slot is the first (from 1) equal to Key. Setting never adds an entry.
    std::string CaptionFromKey(std::string_view Key) const;
    void CaptionFromKey(std::string_view Key, const std::string& Value);

    // Exactly Index entries: values beyond are dropped, new ones empty; keys untouched.
    // A negative Index raises error 9 and changes nothing; an index too large for memory, error 7.
    void Resize(long long Index);

    // Value of entry Index; empty text past the end or for a negative Index.
    std::string Item(long long Index) const;
    // The same without a copy; valid until the list changes.
    std::string_view ItemView(long long Index) const;
    // Grows the values to Index entries when needed (error 7 when memory cannot hold them);
    // negative indexes are ignored.
    void Item(long long Index, std::string Value);

    // Value slots 0 to Count joined by Separator, less one leading Separator.
    std::string GetTextExpression(std::string_view Separator) const;

    // Replaces the values by the parts of Value split at every Separator and gives Value back.
    // Empty Value leaves the list as it was; an empty Separator gives one part.
    std::string LoadText(const std::string& Value, std::string_view Separator);

    // Replaces value slot Index (0 to Count) when it exists; never grows the list.
    void NewValue(std::string Value, long long Index);

    void Clear();

    // Removes entry Index from values and keys; an index outside 1 to Count removes nothing
    // (but the keys are still cut to Count, as every removal does).
    void Remove(long long Index);

    // Appends an entry; an empty Key becomes the decimal count of entries before the add.
    void Add(std::string Value, std::string Key = {});

    std::size_t Count() const { return values_.empty() ? 0 : values_.size() - 1; }
    // Accepted and ignored: the count follows the entries.
    void Count(long long) {}

    // Adds every value of Value (keys not copied: they get this list's default keys).
    // Does nothing for a null list. Always gives false.
    bool AppendList(const StringList* Value);
    bool AppendList(const StringList& Value) { return AppendList(&Value); }

private:
    std::vector<std::string> values_;  // empty: no slots at all, not even slot 0
    std::vector<std::string> keys_;
};

}  // namespace commonkit
