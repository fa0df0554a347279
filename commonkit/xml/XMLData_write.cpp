// The writer. The indented form puts every element on its own line, one tab per level; the
// template form puts each level's text back as it was read, the children in place of their
// markers, so writing a document read that way reproduces it.
#include <stdexcept>
#include <vector>

#include "commonkit/xml/XMLData.h"
#include "commonkit/xml/XMLText.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace commonkit {

namespace {

using xmltext::EscapeAttribute;
using xmltext::EscapeText;

// Matches the reader's limit, so whatever is read can be written; also stops a tree that holds
// itself from recursing without end.
constexpr std::size_t kMaxDepth = 1000;

std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// name="value" pairs, one space between them. The header says what the writer writes: UTF-8.
std::string AttributeText(const StringList* list, bool header = false) {
    if (!list) return {};
    std::string out;
    for (std::size_t i = 1; i <= list->Count(); ++i) {
        const std::string key = list->Key(static_cast<long long>(i));
        const std::string value = header && key == "encoding" ? "UTF-8" : list->Item(static_cast<long long>(i));
        out += key + "=\"" + EscapeAttribute(value) + "\" ";
    }
    return Trimmed(std::move(out));
}

std::string Tabs(std::size_t n) { return std::string(n, '\t'); }

// The template with each marker "<k>" replaced by child k; markers without a child are dropped.
// Children the template has no marker for (added after reading) go after the last text, each
// on its own line, so none is lost.
std::string FillTemplate(const std::string& tmpl, const std::vector<std::string>& children,
                         const std::vector<bool>& present, std::size_t d, const std::string& lineEnd) {
    std::string out;
    std::vector<bool> placed(children.size(), false);
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        if (tmpl[i] == '<') {
            std::size_t j = i + 1;
            while (j < tmpl.size() && tmpl[j] >= '0' && tmpl[j] <= '9') ++j;
            if (j > i + 1 && j < tmpl.size() && tmpl[j] == '>' && j - i <= 10) {
                const std::size_t k = std::stoul(tmpl.substr(i + 1, j - i - 1));
                if (k >= 1 && k <= children.size()) {
                    out += children[k - 1];
                    placed[k - 1] = true;
                }
                i = j;
                continue;
            }
        }
        out += tmpl[i];
    }
    std::string extra;
    for (std::size_t k = 0; k < children.size(); ++k)
        if (!placed[k] && present[k]) extra += lineEnd + Tabs(d) + children[k];
    if (!extra.empty()) {
        const auto last = out.find_last_not_of(" \t\r\n");
        const std::size_t tailStart = last == std::string::npos ? 0 : last + 1;
        std::string tail = out.substr(tailStart);
        if (tail.empty()) tail = lineEnd + Tabs(d - 1);
        out = out.substr(0, tailStart) + extra + tail;
    }
    return out;
}

std::string BuildTagText(const XMLTagData& tag, std::size_t d, bool useBinData, const std::string& lineEnd) {
    if (d > kMaxDepth) throw std::length_error("XML tree too deep");
    const std::string attributes = AttributeText(tag.AttributesIfAny());
    const std::string indent = useBinData ? std::string() : Tabs(d - 1);
    const std::string open = "<" + tag.TagName() + (attributes.empty() ? "" : " " + attributes);
    const auto& container = tag.Container();
    if (!container) return indent + open + "/>";
    const std::string close = "</" + tag.TagName() + ">";
    if (container->Count() == 0) {
        if (!container->CDATA().empty()) return indent + open + "><![CDATA[" + container->CDATA() + "]]>" + close;
        return indent + open + ">" + EscapeText(container->ContainerText()) + close;
    }

    std::vector<std::string> children;
    std::vector<bool> present;
    for (std::size_t i = 1; i <= container->Count(); ++i) {
        const auto child = container->Item(static_cast<long long>(i));
        children.push_back(child ? BuildTagText(*child, d + 1, useBinData, lineEnd) : std::string());
        present.push_back(child != nullptr);
    }
    std::string body;
    if (!useBinData || container->TextData().empty()) {
        // A level built in code has no template: lay it out as the indented form does.
        for (std::size_t k = 0; k < children.size(); ++k)
            if (present[k]) body += lineEnd + (useBinData ? Tabs(d) : std::string()) + children[k];
        body += lineEnd + Tabs(d - 1);
    } else {
        body = FillTemplate(container->TextData(), children, present, d, lineEnd);
    }
    return indent + open + ">" + body + close;
}

}  // namespace

bool XMLData::SaveXML(const std::string& FileName, bool UseBinData, const std::string& LineEnd) {
    try {
        const auto first = container_ ? container_->Item(1) : nullptr;
        if (first) {
            const std::string headerAttributes =
                customXMLData_ && customXMLData_->Count() > 0 ? AttributeText(customXMLData_.get(), true) : "";
            const std::string header =
                headerAttributes.empty() ? "<?xml version=\"1.0\"?>" : "<?xml " + headerAttributes + "?>";
            const std::string document = header + LineEnd + BuildTagText(*first, 1, UseBinData, LineEnd);
            if (platform::WriteFileAtomic(FileName, document)) return true;
        }
    } catch (const std::exception&) {
    }
    platform::ShowMessage("Error of saving!!!", "Saving XML file", platform::MessageButtons::OK,
                          platform::MessageIcon::Critical);
    return false;
}

}  // namespace commonkit
