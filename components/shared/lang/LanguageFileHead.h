#pragma once
// The start every component program's language file shares: the title line "Tallix Language
// Table", a version no later than 1, the caption and help-file lines, and the buttons' and number
// types' sections. Each program's reader takes it from here and goes on with its own sections.
#include <string_view>

#include "components/shared/lang/LanguageCursor.h"

namespace commonkit {
class StringList;
}

namespace components {

// How a reading ended.
enum class LanguageLoadResult { Loaded, NotLanguageFile, WrongVersion, FormatError };

// Reads the shared start into the two lists; Loaded when the program's own sections may follow.
LanguageLoadResult ReadLanguageHead(LanguageCursor& in, commonkit::StringList& buttons,
                                    commonkit::StringList& numberTypes);

// "<open>", indexed lines into the list, "<close>".
bool ReadItemSection(LanguageCursor& in, std::string_view open, commonkit::StringList& list, std::string_view close);

}  // namespace components
