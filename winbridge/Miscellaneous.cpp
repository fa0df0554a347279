/*
 * Packs and unpacks 16-bit words, splits colours into channels and cuts captions and shortcuts out
 * of texts. The text helpers take views that may contain NULs and return copies, so results do not
 * depend on the caller's buffer.
 */
#include "winbridge/Miscellaneous.h"

#include <algorithm>
#include <cctype>

namespace winbridge {

std::int32_t LargerOf(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

std::int32_t MakeLong(std::int32_t high, std::int32_t low) {
    const auto h = static_cast<std::uint32_t>(high) << 16;
    // The mask drops the sign extension of a negative low word: MakeLong(1, -1) gives 0x0001FFFF,
    // with the high word intact.
    return static_cast<std::int32_t>(h | (static_cast<std::uint32_t>(low) & 0xFFFFu));
}

std::int16_t LoWord(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

std::int16_t HiWord(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16));
}

namespace {

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// std::tolower is undefined for negative values other than EOF, hence the cast before the call.
unsigned char Lower(char c) { return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string TextBefore(std::string_view text, std::string_view delimiter) {
    if (delimiter.empty()) return {};
    const auto it = std::search(text.begin(), text.end(), delimiter.begin(), delimiter.end(),
                                [](char a, char b) { return Lower(a) == Lower(b); });
    if (it == text.end() || it == text.begin()) return {};
    return std::string(TrimSpaces(text.substr(0, static_cast<std::size_t>(it - text.begin()))));
}

std::string TextAfterTab(std::string_view text) {
    const auto tab = text.find('\t');
    if (tab != std::string_view::npos) text.remove_prefix(tab + 1);
    // Without a NUL, find returns npos and substr keeps the whole rest.
    return std::string(text.substr(0, text.find('\0')));
}

std::int32_t RedOf(std::int32_t colour) { return colour & 0xFF; }
// For non-negative colours this division equals a shift by 8 bits.
std::int32_t GreenOf(std::int32_t colour) { return (colour / 256) & 0xFF; }
std::int32_t BlueOf(std::int32_t colour) { return (colour / 65536) & 0xFF; }

}  // namespace winbridge
