#pragma once
// Small helpers the library's classes share: word packing, colour parts and buffer texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace winbridge {

std::int32_t LargerOf(std::int32_t a, std::int32_t b);
// (high shifted left by 16) or (low and 0xFFFF).
std::int32_t MakeLong(std::int32_t high, std::int32_t low);
// The low and high 16 bits, read as signed 16-bit numbers.
std::int16_t LoWord(std::int32_t value);
std::int16_t HiWord(std::int32_t value);

// The text before the first occurrence of the delimiter (found without regard to letter case),
// trimmed of spaces; empty when the delimiter is missing or stands first.
std::string TextBefore(std::string_view text, std::string_view delimiter);
// The characters after the first Tab up to the first NUL (untrimmed); without a Tab, the text up
// to the first NUL.
std::string TextAfterTab(std::string_view text);

// The parts of a colour held as 0x00BBGGRR.
std::int32_t RedOf(std::int32_t colour);
std::int32_t GreenOf(std::int32_t colour);
std::int32_t BlueOf(std::int32_t colour);
constexpr std::int32_t RGB(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

}  // namespace winbridge
