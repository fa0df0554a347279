#pragma once
// Temporary text decoding used until platform/TextCodec.h is available: UTF-8 check,
// Windows-1251 and UTF-16LE to UTF-8. Replaced by the shared codec, then removed.
#include <string>
#include <string_view>

namespace commonkit::standin {

bool IsValidUtf8(std::string_view bytes);
std::string Cp1251ToUtf8(std::string_view bytes);
// Two bytes per character, low byte first; a last odd byte stands alone. Unpaired
// surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);
// Text of a file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark dropped), else Windows-1251.
std::string DecodeFileText(std::string_view bytes);

}  // namespace commonkit::standin
