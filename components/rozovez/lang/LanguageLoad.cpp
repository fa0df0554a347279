#include "components/rozovez/lang/LanguageLoad.h"

#include "commonkit/registry/Registries.h"
#include "commonkit/xml/XMLData.h"
#include "components/shared/NumberText.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"

namespace rozovez {

namespace {

using commonkit::StringList;
using commonkit::XMLContainer;
using commonkit::XMLTagData;

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

std::string Attribute(const std::shared_ptr<XMLTagData>& tag, const char* name) {
    const StringList* a = tag->AttributesIfAny();
    return a ? a->CaptionFromKey(name) : std::string();
}

// The suite's XML reader has already turned "&amp;" into "&" (and the other entities too).
std::string EntryText(const std::shared_ptr<XMLTagData>& tag) { return Attribute(tag, "text"); }

// Calls visit for each child element of tag in document order.
template <class Visit>
void Children(const std::shared_ptr<XMLTagData>& tag, Visit visit) {
    if (!tag || !tag->Container()) return;
    const auto& c = *tag->Container();
    for (std::size_t i = 1; i <= c.Count(); ++i)
        if (auto child = c.Item(static_cast<long long>(i))) visit(child);
}

std::shared_ptr<XMLTagData> Find(const std::shared_ptr<XMLTagData>& tag, const std::string& name,
                                 const std::string& attr = {}, const std::string& value = {}) {
    if (!tag || !tag->Container()) return nullptr;
    return tag->Container()->FindTag(name, attr, value);
}

void ReadEntries(const std::shared_ptr<XMLTagData>& tag, StringList& list) {
    Children(tag, [&](const auto& child) { list.Add(EntryText(child), Attribute(child, "id")); });
}

// One CR LF (or a bare LF) at each end of a message body belongs to the layout of the file.
std::string MessageBody(std::string body) {
    if (body.rfind("\r\n", 0) == 0) body.erase(0, 2);
    else if (!body.empty() && body[0] == '\n') body.erase(0, 1);
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) body.resize(body.size() - 2);
    else if (!body.empty() && body.back() == '\n') body.pop_back();
    return body;
}

void ReadWindow(const std::shared_ptr<XMLTagData>& windows, const std::string& id, StringList& list,
                const std::string& titleKey, bool numbered) {
    const auto window = Find(windows, "window", "id", id);
    if (!window) return;
    list.Add(Attribute(window, "text"), titleKey);
    long long n = 0;
    Children(window, [&](const auto& child) {
        list.Add(EntryText(child), numbered ? std::to_string(++n) : Attribute(child, "id"));
    });
}

}  // namespace

std::filesystem::path LanguageFilePath(const std::string& languagesFolder, const std::string& defaultValue) {
    const std::string file = components::OnlyFile(defaultValue);
    const std::string name = file.substr(0, file.find('.'));
    if (name.empty()) return {};
    return std::filesystem::path(languagesFolder) / "rozovez" / (name + ".xml");
}

bool LoadLanguageFile(const std::filesystem::path& file, RozovezLanguageTable& table, std::string* error) {
    commonkit::XMLData xml;
    bool loaded = false;
    try {
        loaded = !file.empty() && xml.LoadXML(file.string());
    } catch (const platform::RuntimeError& e) {
        if (error) *error = e.what();
        return false;
    }
    if (!loaded) {
        if (error) *error = file.empty() ? "No language is chosen." : xml.ErrorMessage();
        return false;
    }
    const auto& top = xml.Container();
    const auto root = top ? top->Item(1) : nullptr;
    if (!root) {
        if (error) *error = "The file holds no element.";
        return false;
    }
    ReadEntries(Find(root, "buttons"), *table.Buttons());
    ReadEntries(Find(root, "numtype"), *table.NumberType());
    Children(Find(root, "messages"), [&](const auto& child) {
        auto item = std::make_shared<commonkit::MessageItem>();
        item->Title(Attribute(child, "title"));
        item->TextMessage(MessageBody(child->Container() ? child->Container()->ContainerText() : std::string()));
        table.Messages()->Add(item, Attribute(child, "id"));
    });
    const auto windows = Find(root, "windows");
    ReadWindow(windows, "main", *table.MainWindow(), "__title", false);
    ReadWindow(windows, "constructor", *table.ConstructWindow(), "__title", false);
    ReadWindow(windows, "numtype", *table.NumberType(), "0", true);
    ReadWindow(windows, "settings", *table.Settings(), "0", false);
    return true;
}

void LanguageLoad(commonkit::Registries& settings, RozovezLanguageTable& table) {
    using commonkit::HKEY_CURRENT_USER;
    using commonkit::HKEY_LOCAL_MACHINE;
    // Before the language chooser has run the user has no choice of his own: the suite's default.
    std::string folder = settings.GetSettingString(HKEY_CURRENT_USER, kLanguagesKey, "");
    if (folder.empty()) folder = settings.GetSettingString(HKEY_LOCAL_MACHINE, kLanguagesKey, "");
    std::string choice = settings.GetSettingString(HKEY_CURRENT_USER, kLanguagesKey, "Default");
    if (choice.empty()) choice = settings.GetSettingString(HKEY_LOCAL_MACHINE, kLanguagesKey, "Default");
    std::string error;
    if (!LoadLanguageFile(LanguageFilePath(folder, choice), table, &error))
        platform::ShowMessage("Error of loading language xml file:\r\n" + error, "Error!", platform::MessageButtons::OK,
                              platform::MessageIcon::Critical);
}

}  // namespace rozovez
