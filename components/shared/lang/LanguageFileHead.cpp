/*
 * Reads the opening lines in their fixed order and turns the point where the reading stops into a
 * load result. The lists are filled on the way, so they may hold texts even when the result is not
 * Loaded.
 */
#include "components/shared/lang/LanguageFileHead.h"

#include "platform/Conversions.h"

namespace components {

bool ReadItemSection(LanguageCursor& in, std::string_view open, commonkit::StringList& list, std::string_view close) {
    if (!in.Expect(open) || !in.ReadIndexed(list, {close})) return false;
    // ReadIndexed leaves the close line in place; untaken, it would fail the next Expect.
    in.Next();
    return true;
}

LanguageLoadResult ReadLanguageHead(LanguageCursor& in, commonkit::StringList& buttons,
                                    commonkit::StringList& numberTypes) {
    if (!in.Expect("Tallix Language Table")) return LanguageLoadResult::NotLanguageFile;
    const auto version = in.ExpectPrefix("Version=");
    if (!version) return LanguageLoadResult::FormatError;
    // This ending does not mark the cursor as failed.
    if (platform::Val(*version) > 1) return LanguageLoadResult::WrongVersion;
    const bool read = in.ExpectPrefix("EngCaption=") && in.ExpectPrefix("OutCaption=") &&
                      in.ExpectPrefix("HelpFile=") && ReadItemSection(in, "/Buttons", buttons, "\\Buttons") &&
                      ReadItemSection(in, "/TypeNum", numberTypes, "\\TypeNum");
    return read ? LanguageLoadResult::Loaded : LanguageLoadResult::FormatError;
}

}  // namespace components
