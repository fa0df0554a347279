/*
 * Turns the suite's language choice into a file path, reads that file and spreads its sections
 * over the table's lists. LanguageLoad is the outer step: it gets the choice, has LoadLanguageFile
 * do the reading, and shows the reason if that fails.
 */
#include "components/rozovez/lang/LanguageLoad.h"

#include "commonkit/registry/Registries.h"
#include "components/shared/lang/LanguageChoice.h"
#include "components/shared/lang/XmlLanguageFile.h"
#include "platform/MessageSink.h"

namespace rozovez {

std::filesystem::path LanguageFilePath(const std::string& languagesFolder, const std::string& defaultValue) {
    return components::XmlLanguageFilePath(languagesFolder, defaultValue, "rozovez");
}

bool LoadLanguageFile(const std::filesystem::path& file, RozovezLanguageTable& table, std::string* error) {
    components::XmlLanguageDocument doc;
    // Returning before the first table access is what keeps the table unchanged on failure.
    if (!components::LoadXmlLanguage(file, doc, error)) return false;
    components::ReadXmlEntries(doc, "buttons", *table.Buttons());
    // NumberType is filled by two calls, this one and the "numtype" window call below. Its texts
    // are read by position, so changing either call can shift them.
    components::ReadXmlEntries(doc, "numtype", *table.NumberType());
    components::ReadXmlMessages(doc, *table.Messages());
    components::ReadXmlWindow(doc, "main", *table.MainWindow(), "__title", false);
    components::ReadXmlWindow(doc, "constructor", *table.ConstructWindow(), "__title", false);
    components::ReadXmlWindow(doc, "numtype", *table.NumberType(), "0", true);
    components::ReadXmlWindow(doc, "settings", *table.Settings(), "0", false);
    return true;
}

void LanguageLoad(commonkit::Registries& settings, RozovezLanguageTable& table) {
    const components::LanguageChoice choice = components::ChosenLanguage(settings);
    std::string error;
    if (!LoadLanguageFile(LanguageFilePath(choice.Folder, choice.File), table, &error))
        platform::ShowMessage("Error of loading language xml file:\r\n" + error, "Error!", platform::MessageButtons::OK,
                              platform::MessageIcon::Critical);
}

}  // namespace rozovez
