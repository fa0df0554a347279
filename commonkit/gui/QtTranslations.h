#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs' "Look in" and "File name") in
// the suite's language: the language file chosen under Software\Tallix\Settings\Languages (the
// user's choice, else the machine default) names the language, and Qt's translation of that
// language is installed into the running application.
#include <string>

namespace commonkit {

class Registries;

// The Qt language code of a language file name ("russian.lng" gives "ru"); empty for English and
// for a language Qt's translations are not looked up for.
std::string QtLanguageOf(const std::string& languageFile);

// Installs Qt's translation of the chosen language (once per application; a later call with
// another language replaces it). False where there is none to install: English, or Qt's
// translation files are missing (Qt then speaks English).
bool InstallQtTranslations(Registries& settings);
bool InstallQtTranslations();

}  // namespace commonkit
