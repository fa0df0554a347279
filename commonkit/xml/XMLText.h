#pragma once
// Entities and the UTF-16 fallback of the XML reader and writer.
#include <string>
#include <string_view>

namespace commonkit::xmltext {

// Decodes &amp; &lt; &gt; &quot; &apos;; anything else starting with "&" stays as it is.
std::string Decode(std::string_view raw);
// Element text: & < > escaped.
std::string EscapeText(std::string_view text);
// Attribute value (written between double quotes): & < > " escaped.
std::string EscapeAttribute(std::string_view value);

// Two bytes per character, low byte first; a last odd byte stands alone. Unpaired surrogates
// become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace commonkit::xmltext
