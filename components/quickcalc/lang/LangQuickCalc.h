#pragma once
// The formula calculator's texts and its strict reader of the suite's language file: the header,
// the shared Buttons and TypeNum sections, then (past the main program's sections up to Options)
// the sections QuickCalc (window texts and the two tree pages), Geometry and Phisics (one frame
// list per formula key).
#include <filesystem>
#include <string>

#include "commonkit/lang/PageCollections.h"
#include "commonkit/strings/StringList.h"

namespace commonkit {
class Registries;
}

namespace quickcalc {

struct LangQuickCalc {
    commonkit::StringList TypeNum;
    commonkit::StringList Buttons;  // 1 OK, 2 Cancel, 3 Apply
    std::string HelpFile;
    // Common: 1 the window caption, 2 Calculate, then the program's messages (see QuickCalcText).
    // Page 1 the geometry node and its formula nodes by key, page 2 the physics ones.
    commonkit::PageCollections Main;
    commonkit::PageCollections Geometric;  // frame lists, captioned by formula key
    commonkit::PageCollections Phisics;
};

enum class LanguageLoadResult { Loaded, CannotOpen, NotLanguageFile, WrongVersion, Damaged };

// Reads the file into lang; what was read before a deviation stays.
LanguageLoadResult ReadLanguageFile(const std::filesystem::path& file, LangQuickCalc& lang);

// The file fileName of the language folder (the machine default of the key Languages under
// Software\Tallix\Settings); a failure is told in the reader's message box and start-up goes on.
LanguageLoadResult LoadLanguage(commonkit::Registries& settings, const std::string& fileName, LangQuickCalc& lang);

// Common item n of the QuickCalc section, or fallback when the table lacks it.
std::string QuickCalcText(LangQuickCalc& lang, long long n, const std::string& fallback);

}  // namespace quickcalc
