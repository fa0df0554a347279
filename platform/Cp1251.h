#pragma once
// Text into the Windows-1251 code page, character by character (the reading side is
// Cp1251ToUtf8 in TextCodec.h).
#include <optional>

namespace platform {

// The Windows-1251 byte of a code point; none when the code page has no such character.
std::optional<unsigned char> Cp1251ByteOf(char32_t cp);

}  // namespace platform
