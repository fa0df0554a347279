#pragma once
// Reads the solver's sections of the suite's language file into the holder. The file must follow
// its fixed order line by line; the first deviation stops the reading with a message, and what
// was read before it stays.
#include <filesystem>
#include <string>

#include "components/solver/lang/LangAppGraph.h"

namespace commonkit {
class Registries;
}

namespace solver {

// The outcome of a load, for callers and tests (the user has been told already).
enum class LanguageLoadResult { Loaded, NotLanguageFile, WrongVersion, FormatError };

// Reads the given file.
LanguageLoadResult LoadLanguageFile(const std::filesystem::path& file, LangAppGraph& language);

// Reads fileName from the languages folder (the machine-wide "Software\Tallix\Settings\Languages"
// default value); a file of the user's in the data folder wins over the shipped one.
LanguageLoadResult LoadLanguage(commonkit::Registries& settings, const std::string& fileName, LangAppGraph& language);

}  // namespace solver
