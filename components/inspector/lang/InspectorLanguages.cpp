/*
 * Fills the caller's table with one language's button, message and window texts, taking the file
 * from the suite's language setting and telling the user when it cannot be loaded.
 */
#include "components/inspector/lang/InspectorLanguages.h"

#include "components/shared/lang/LanguageChoice.h"
#include "components/shared/lang/XmlLanguageFile.h"
#include "platform/MessageSink.h"

namespace inspector {

bool LoadInspectorLanguage(const std::filesystem::path& file, InspectorLanguages& table, std::string* error) {
    components::XmlLanguageDocument doc;
    // The document is read in full before the table is touched, so a failed load leaves the
    // earlier texts in place and only error is filled in.
    if (!components::LoadXmlLanguage(file, doc, error)) return false;
    components::ReadXmlEntries(doc, "buttons", *table.Buttons());
    components::ReadXmlMessages(doc, *table.Messages());
    components::ReadXmlWindow(doc, "main", *table.MainWindow(), "__title", false);
    return true;
}

bool LanguageLoad(commonkit::Registries& settings, InspectorLanguages& table) {
    const components::LanguageChoice choice = components::ChosenLanguage(settings);
    std::string error;
    if (LoadInspectorLanguage(components::XmlLanguageFilePath(choice.Folder, choice.File, "inspector"), table, &error))
        return true;
    platform::ShowMessage("Error of loading language xml file:\r\n" + error, "Error!", platform::MessageButtons::OK,
                          platform::MessageIcon::Critical);
    return false;
}

}  // namespace inspector
