#pragma once
// The messages the component programs' language readers show when a file stops their reading.
#include <string>

namespace components {

enum class LanguageFailure { NotLanguageFile, WrongVersion, FormatError };

// Tells the user, with the warning icon and an OK button; file is the path as the reader
// opened it.
void ReportLanguageFailure(LanguageFailure failure, const std::string& file);

}  // namespace components
