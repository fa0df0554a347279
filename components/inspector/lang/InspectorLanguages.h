#pragma once
// The symbolic analysis program's texts of one language, read from its XML language file
// (<languages folder>/inspector/<language>.xml). A list never read yet is empty.
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/lang/MessageCollections.h"
#include "commonkit/strings/StringList.h"

namespace commonkit {
class Registries;
}

namespace inspector {

class InspectorLanguages {
public:
    // Button texts keyed by id.
    const std::shared_ptr<commonkit::StringList>& Buttons() { return Made(buttons_); }
    void Buttons(std::shared_ptr<commonkit::StringList> v) { buttons_ = std::move(v); }
    const std::shared_ptr<commonkit::MessageCollections>& Messages() { return Made(messages_); }
    void Messages(std::shared_ptr<commonkit::MessageCollections> v) { messages_ = std::move(v); }
    // The window caption under "__title", control texts keyed by control name (keys may repeat).
    const std::shared_ptr<commonkit::StringList>& MainWindow() { return Made(mainWindow_); }
    void MainWindow(std::shared_ptr<commonkit::StringList> v) { mainWindow_ = std::move(v); }

private:
    template <class T>
    static const std::shared_ptr<T>& Made(std::shared_ptr<T>& p) {
        if (!p) p = std::make_shared<T>();
        return p;
    }
    std::shared_ptr<commonkit::StringList> buttons_, mainWindow_;
    std::shared_ptr<commonkit::MessageCollections> messages_;
};

// Fills the table from the file; false (and the reader's reason in *error) when it cannot be
// loaded, the table then as it was.
bool LoadInspectorLanguage(const std::filesystem::path& file, InspectorLanguages& table, std::string* error = nullptr);

// The program's loader: the language chosen for the suite; a file that cannot be loaded is
// reported in a message box ("Error of loading language xml file:") and nothing of it is used.
bool LanguageLoad(commonkit::Registries& settings, InspectorLanguages& table);

}  // namespace inspector
