#pragma once
// fracto's reader of the suite's language file. It walks the file in one fixed order: the
// header, the shared button and number-type sections, then (past the sections of the programs
// before it) its own sections up to the unit chooser's, where it stops. The first line out of
// place ends the reading; what was read before stays in the holder.
#include <filesystem>
#include <string>

#include "components/fracto/lang/LangApp.h"

namespace commonkit {
class Registries;
}

namespace fracto {

enum class LanguageFailure {
    None,
    NotLanguageFile,  // missing, unreadable, or its first line is not the header
    Version,          // a later version of the format
    Errors,           // any other line out of place
};

// Reads file into lang; says how the reading ended. Shows nothing.
LanguageFailure ReadLanguageFile(const std::filesystem::path& file, LangApp& lang);

// The language file: name in the folder of HKLM Software\Tallix\Settings\Languages (the user's
// own copy in the data folder first, when the folder is one of the suite's).
std::filesystem::path LanguageFile(commonkit::Registries& settings, const std::string& name);

// Start-up's load: reads the named file and tells the user of a failure in a message box.
void LoadLanguageTable(commonkit::Registries& settings, const std::string& name, LangApp& lang);

}  // namespace fracto
