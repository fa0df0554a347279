#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs' "Look in" and "File name") in
// the suite's language: the language file chosen under Software\Tallix\Settings\Languages (the
// user's choice, else the machine default) names the language, and Qt's translation of that
// language is installed into the running application. The texts Qt's translation lacks (the
// file dialogs' "Folder", "Drive") come from the message "qt_texts" of the language table in
// use, and the process's default locale follows the language, so that the file dialogs' dates
// and sizes, and the file types they name, read as the program's language writes them.
#include <QString>
#include <string>

class QModelIndex;

namespace commonkit {

class Registries;

// The Qt language code of a language file name ("russian.lng" gives "ru"); empty for English and
// for a language Qt's translations are not looked up for.
std::string QtLanguageOf(const std::string& languageFile);

// Installs Qt's translation of the chosen language (once per application; a later call with
// another language replaces it), the texts it lacks and the language's default locale. False
// where Qt's translation is not installed: English, or Qt's translation files are missing (Qt
// then speaks English, the texts it lacks still in the chosen language).
bool InstallQtTranslations(Registries& settings);
bool InstallQtTranslations();

// The text a file dialog's cell shows: a file's size (its unit in the program's language) and its
// date of change written in the default locale, where Qt's file model writes them in the system's;
// the model's own text otherwise.
QString FileDialogCellText(const QModelIndex& index);

}  // namespace commonkit
