#pragma once
// The graph builder's XML language file: where it lies and how it fills RozovezLanguageTable.
#include <filesystem>
#include <string>

#include "components/rozovez/lang/RozovezLanguageTable.h"

namespace commonkit {
class Registries;
}

namespace rozovez {

// <languages folder>/rozovez/<name>.xml, name being the file part of the suite's language
// choice ("Default") cut before its first "."; empty when the choice is empty.
std::filesystem::path LanguageFilePath(const std::string& languagesFolder, const std::string& defaultValue);

// Fills the sections from the file; false (and the reader's reason in *error) when it cannot be
// loaded, the table then as it was.
bool LoadLanguageFile(const std::filesystem::path& file, RozovezLanguageTable& table, std::string* error = nullptr);

// The program's loader: the language chosen for the suite (the user's choice, else the machine
// default), read once at start-up. A file that cannot be loaded is reported in a message box.
void LanguageLoad(commonkit::Registries& settings, RozovezLanguageTable& table);

}  // namespace rozovez
