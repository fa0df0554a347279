#pragma once
// Plain procedures the library's own classes share: the delimiter scanner with its end flag,
// the environment lookup, the Windows-family test and safe upper bounds of arrays.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/strings/StringList.h"

namespace commonkit {

// ReadTo of StringTools with the flag EndOfText in place of EndText: reads Text from the
// 1-based position Begins up to and including the Count-th Delimiter (the whole text compared
// with each byte; Count 0 counts as 1) or to the end, and moves Begins past what was read.
// Begins below 1 raises error 9.
std::string ReadToDelimiter(std::string_view Text, std::size_t& Begins, std::string_view Delimiter,
                            bool ReadItNoPast = false, std::size_t Count = 0,
                            bool ReadNoPastItEnd = false);

// Set by every ReadToDelimiter: true once at most one byte is left unread. One flag for all
// its users (per thread).
bool EndOfText();
void EndOfText(bool value);

// The value of the environment variable Name (case-sensitive), empty text when not set.
std::string GetEnvironmentValue(std::string_view Name);

// The family test of the original platform: the first "OS=" entry among the first 33
// environment entries decides. Nothing here depends on it for folders.
enum class WindowsFamily : int { Ver9x = 0, VerNT = 1 };
WindowsFamily WindowsFamilyOf(const std::vector<std::string>& environment);
WindowsFamily WindowsFamilyOfProcess();

// Highest index of an array held in a vector (slots 0 to n), 0 when it has no storage.
template <class T>
std::size_t SafeUBound(const std::vector<T>& array) {
    return array.empty() ? 0 : array.size() - 1;
}
inline std::size_t SafeUBoundStrings(const std::vector<std::string>& array) { return SafeUBound(array); }
inline std::size_t SafeUBoundStringLists(const std::vector<StringList>& array) { return SafeUBound(array); }
template <class MessageItem>
std::size_t SafeUBoundMessageItems(const std::vector<MessageItem>& array) { return SafeUBound(array); }

}  // namespace commonkit
