#pragma once
// The graph builder's texts: six sections filled once from its XML language file and read by
// every window of the program. A section never read yet is an empty list.
#include <memory>

#include "commonkit/lang/MessageCollections.h"
#include "commonkit/strings/StringList.h"
#include "components/rozovez/model/MadeOnRead.h"

namespace rozovez {

class RozovezLanguageTable {
public:
    // Key = control name, text = caption; "__title" is the window caption.
    const std::shared_ptr<commonkit::StringList>& MainWindow() { return Made(mainWindow_); }
    void MainWindow(std::shared_ptr<commonkit::StringList> v) { mainWindow_ = std::move(v); }
    const std::shared_ptr<commonkit::StringList>& ConstructWindow() { return Made(constructWindow_); }
    void ConstructWindow(std::shared_ptr<commonkit::StringList> v) { constructWindow_ = std::move(v); }
    // Read by position: 1 the caption, 2 the frame caption, 3 onward the number modes.
    const std::shared_ptr<commonkit::StringList>& NumberType() { return Made(numberType_); }
    void NumberType(std::shared_ptr<commonkit::StringList> v) { numberType_ = std::move(v); }
    // Read by position: 1 OK, 2 Cancel.
    const std::shared_ptr<commonkit::StringList>& Buttons() { return Made(buttons_); }
    void Buttons(std::shared_ptr<commonkit::StringList> v) { buttons_ = std::move(v); }
    const std::shared_ptr<commonkit::MessageCollections>& Messages() { return Made(messages_); }
    void Messages(std::shared_ptr<commonkit::MessageCollections> v) { messages_ = std::move(v); }
    // Key "0" the settings window's caption, "chkPointLines" its check box.
    const std::shared_ptr<commonkit::StringList>& Settings() { return Made(settings_); }
    void Settings(std::shared_ptr<commonkit::StringList> v) { settings_ = std::move(v); }

private:
    template <class T>
    static const std::shared_ptr<T>& Made(std::shared_ptr<T>& s) { return MadeOnRead(s); }
    std::shared_ptr<commonkit::StringList> mainWindow_, constructWindow_, numberType_, buttons_, settings_;
    std::shared_ptr<commonkit::MessageCollections> messages_;
};

}  // namespace rozovez
