#pragma once
// The suite's language file read by the shared reader for its keyed messages, and installed as
// the table that library messages take their texts from.
#include <memory>
#include <string>

namespace commonkit {
class LanguageTable;
class Registries;
}  // namespace commonkit

namespace components {

// Reads the language file quietly (a program's own reader has told its faults already) and
// installs it; none, and nothing installed, when it cannot be read.
std::shared_ptr<commonkit::LanguageTable> InstallMessageTable(std::shared_ptr<commonkit::Registries> settings,
                                                               const std::string& language);
// The same for the language the user chose (ChosenLanguage): the library's messages and the
// reasons they give (a file refused, a calculation failed) then speak the program's language.
std::shared_ptr<commonkit::LanguageTable> InstallChosenMessageTable(std::shared_ptr<commonkit::Registries> settings);
// Takes the table back out when it is still the one installed.
void RemoveMessageTable(const std::shared_ptr<commonkit::LanguageTable>& table);

// At a program's start, once its settings are read: tells of each damaged settings file that
// was moved aside, in the user's language (the installed table, else the chosen language file,
// read quietly for it).
void TellSettingsMovedAside(const std::shared_ptr<commonkit::Registries>& settings);

}  // namespace components
