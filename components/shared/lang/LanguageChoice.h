#pragma once
// The language the user chose for the suite, as the component programs find it: the languages
// folder and the language file named by Software\Tallix\Settings\Languages (the user's choice,
// else the machine default), and the numbered texts of a program's own section in that file.
#include <filesystem>
#include <string>
#include <string_view>

#include "commonkit/strings/StringList.h"

namespace commonkit {
class Registries;
}

namespace components {

struct LanguageChoice {
    std::string Folder;  // the languages folder
    std::string File;    // the value "Default": the chosen language file
};

LanguageChoice ChosenLanguage(commonkit::Registries& settings);

// The numbered texts "0=...", "1=..." of the section "/<section>" ... "\<section>" that follows
// the options part of a language file (text n is Item(n + 1)). An empty list when the file cannot
// be read or holds no such section; the texts before a damaged line are kept.
commonkit::StringList ReadLanguageSection(const std::filesystem::path& file, std::string_view section);

// The section from the user's language file: the chosen file in the languages folder.
commonkit::StringList LanguageSection(commonkit::Registries& settings, std::string_view section);

// Text n of a section, or the fallback when the section lacks it (an older language file).
std::string SectionText(const commonkit::StringList& texts, long long n, std::string_view fallback);

}  // namespace components
