/*
 * Builds the path of an XML language file, loads it and copies its parts into the caller's lists.
 * LoadXmlLanguage must succeed first, since it sets the Root from which the ReadXml functions look
 * up their section. Find and Children both accept a null tag, so these functions need no checks of
 * their own when there is nothing to read.
 */
#include "components/shared/lang/XmlLanguageFile.h"

#include "components/shared/NumberText.h"
#include "platform/RuntimeError.h"

namespace components {

namespace {

using commonkit::StringList;
using commonkit::XMLTagData;

std::string Attribute(const std::shared_ptr<XMLTagData>& tag, const char* name) {
    // A tag without attributes gives an empty text, the same as an empty attribute would.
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
    // Items count from 1, so the loop runs up to and including Count; null items are passed over.
    for (std::size_t i = 1; i <= c.Count(); ++i)
        if (auto child = c.Item(static_cast<long long>(i))) visit(child);
}

std::shared_ptr<XMLTagData> Find(const std::shared_ptr<XMLTagData>& tag, const std::string& name,
                                 const std::string& attr = {}, const std::string& value = {}) {
    if (!tag || !tag->Container()) return nullptr;
    return tag->Container()->FindTag(name, attr, value);
}

// One CR LF (or a bare LF) at each end of a message body belongs to the layout of the file.
std::string MessageBody(std::string body) {
    // CR LF is tested before the bare LF at both ends, or a CR would stay behind at the end. Only
    // one break goes: "\r\n\r\nHi\r\n" becomes "\r\nHi", so blank lines meant for the message
    // survive.
    if (body.rfind("\r\n", 0) == 0) body.erase(0, 2);
    else if (!body.empty() && body[0] == '\n') body.erase(0, 1);
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\r\n") == 0) body.resize(body.size() - 2);
    else if (!body.empty() && body.back() == '\n') body.pop_back();
    return body;
}

}  // namespace

std::filesystem::path XmlLanguageFilePath(const std::string& languagesFolder, const std::string& defaultValue,
                                          std::string_view program) {
    const std::string file = OnlyFile(defaultValue);
    // "english.v2.lng" gives "english", and a name without a "." is kept whole. ".lng" gives an
    // empty name and so an empty path, which LoadXmlLanguage reports as no language chosen.
    const std::string name = file.substr(0, file.find('.'));
    if (name.empty()) return {};
    return std::filesystem::path(languagesFolder) / std::string(program) / (name + ".xml");
}

bool LoadXmlLanguage(const std::filesystem::path& file, XmlLanguageDocument& doc, std::string* error) {
    bool loaded = false;
    try {
        // An empty path is not handed to LoadXML; it leaves loaded false and gets its own reason
        // below.
        loaded = !file.empty() && doc.Xml.LoadXML(file.string());
    } catch (const platform::RuntimeError& e) {
        if (error) *error = e.what();
        return false;
    }
    if (!loaded) {
        if (error) *error = file.empty() ? "No language is chosen." : doc.Xml.ErrorMessage();
        return false;
    }
    const auto& top = doc.Xml.Container();
    // Root is set only after a successful load; the earlier returns leave it as it was.
    doc.Root = top ? top->Item(1) : nullptr;
    if (!doc.Root) {
        if (error) *error = "The file holds no element.";
        return false;
    }
    return true;
}

void ReadXmlEntries(const XmlLanguageDocument& doc, const std::string& section, StringList& list) {
    Children(Find(doc.Root, section), [&](const auto& child) { list.Add(EntryText(child), Attribute(child, "id")); });
}

void ReadXmlMessages(const XmlLanguageDocument& doc, commonkit::MessageCollections& messages) {
    Children(Find(doc.Root, "messages"), [&](const auto& child) {
        auto item = std::make_shared<commonkit::MessageItem>();
        item->Title(Attribute(child, "title"));
        // An element without a container gives an empty message, but the item is still added under
        // its id.
        item->TextMessage(MessageBody(child->Container() ? child->Container()->ContainerText() : std::string()));
        messages.Add(item, Attribute(child, "id"));
    });
}

void ReadXmlWindow(const XmlLanguageDocument& doc, const std::string& id, StringList& list,
                   const std::string& titleKey, bool numbered) {
    const auto window = Find(Find(doc.Root, "windows"), "window", "id", id);
    if (!window) return;
    // The title goes in before the children and is not counted, so the first child of a numbered
    // window has the key "1".
    list.Add(Attribute(window, "text"), titleKey);
    long long n = 0;
    Children(window, [&](const auto& child) {
        list.Add(EntryText(child), numbered ? std::to_string(++n) : Attribute(child, "id"));
    });
}

}  // namespace components
