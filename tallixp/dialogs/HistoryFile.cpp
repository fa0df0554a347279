#include "tallixp/dialogs/HistoryFile.h"

#include "commonkit/xml/XMLData.h"
#include <exception>

#include "platform/RuntimeError.h"

namespace tallixp {

namespace {

std::string OneLineBreakForm(std::string entry) {
    for (std::size_t at = entry.find("\r\n"); at != std::string::npos; at = entry.find("\r\n", at))
        entry.erase(at, 1);
    return entry;
}

std::shared_ptr<commonkit::XMLTagData> TextTag(const std::string& text) {
    auto tag = std::make_shared<commonkit::XMLTagData>();
    tag->CreateContainer();
    tag->Container()->ContainerText(text);
    return tag;
}

std::string TextOf(const commonkit::XMLContainer& level, const std::string& name) {
    const auto tag = level.FindTag(name, "", "");
    return tag && tag->Container() ? tag->Container()->ContainerText() : std::string();
}

}  // namespace

bool SaveHistoryFile(const std::string& path, const std::vector<std::string>& entries, const std::string& result) {
    std::string history;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) history += "\r\n";
        history += OneLineBreakForm(entries[i]);
    }
    commonkit::XMLData doc;
    doc.CreateContainer();
    auto root = std::make_shared<commonkit::XMLTagData>();
    root->CreateContainer();
    root->Container()->AddTag("history", TextTag(history));
    root->Container()->AddTag("result", TextTag(result));
    doc.Container()->AddTag("histories", root);
    return doc.SaveXML(path);
}

std::optional<HistoryFileData> LoadHistoryFile(const std::string& path) {
    commonkit::XMLData doc;
    try {
        if (!doc.LoadXML(path)) return std::nullopt;
    } catch (const std::exception&) {
        // A missing or unreadable file.
        return std::nullopt;
    }
    const auto& top = doc.Container();
    const auto root = top ? top->Item(1) : nullptr;
    if (!root) return std::nullopt;
    HistoryFileData out;
    if (root->Container()) {
        const std::string history = TextOf(*root->Container(), "history");
        for (std::size_t at = 0; !history.empty() && at <= history.size();) {
            std::size_t end = history.find("\r\n", at);
            if (end == std::string::npos) end = history.size();
            out.Entries.push_back(history.substr(at, end - at));
            at = end + 2;
        }
        out.Result = TextOf(*root->Container(), "result");
    }
    return out;
}

}  // namespace tallixp
