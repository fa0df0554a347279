/*
 * Turns an XML document into a flat list of tree nodes, and turns a node's key back into the tag
 * it stands for. FillTagBranch builds the keys by adding a position at each level, and ResolveKey
 * walks the same positions down from the top container, so both must agree on the key's form and
 * on counting from 1. Keys hold positions, not identities: once a tag is inserted or removed, the
 * keys of the siblings after it name other tags.
 */
#include "components/mathtools/xml/TreeKeys.h"

#include "commonkit/xml/XMLContainer.h"

namespace mathtools {

// Gives at least one part, even for an empty key. A trailing "\" adds an empty last part, which
// PartPosition answers with 0.
std::vector<std::string> KeyParts(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = key.find('\\', from);
        parts.push_back(key.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) return parts;
        from = slash + 1;
    }
}

std::size_t PartPosition(const std::string& part) {
    // At most 11 digits get through, which keeps the number below 10^11 and within a 64-bit
    // size_t.
    if (part.size() < 2 || part[0] != 'x' || part.size() > 12) return 0;
    std::size_t n = 0;
    for (std::size_t i = 1; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') return 0;
        // For "x12" n goes from 1 to 12. "x0" ends as 0 and so counts as no position.
        n = n * 10 + static_cast<std::size_t>(part[i] - '0');
    }
    return n;
}

ResolvedNode ResolveKey(const commonkit::XMLData& doc, const std::string& key) {
    if (key == kRootKey) return {NodeKind::Root, nullptr};
    if (key.empty()) return {};
    std::shared_ptr<commonkit::XMLContainer> level = doc.Container();
    std::shared_ptr<commonkit::XMLTagData> tag;
    for (const std::string& part : KeyParts(key)) {
        NodeKind text = NodeKind::None;
        if (part == "<text>") text = NodeKind::Text;
        else if (part == "<cdata>") text = NodeKind::CDATA;
        else if (part.rfind("<bintext>", 0) == 0) text = NodeKind::BinText;
        // A text part ends the walk at once and needs a tag before it, so "<text>" alone names
        // nothing. The number after "<bintext>" is not compared with the tag's position.
        if (text != NodeKind::None) return tag ? ResolvedNode{text, tag} : ResolvedNode{};
        const std::size_t position = PartPosition(part);
        if (!level || position == 0) return {};
        tag = level->Item(static_cast<long long>(position));
        if (!tag) return {};
        // This may be null for a tag without a container. That matters only if another part
        // follows, so a key ending at such a tag still resolves.
        level = tag->Container();
    }
    return {NodeKind::Tag, tag};
}

int TagImage(const commonkit::XMLTagData& tag) {
    // A container that holds only text has a count of 0 and gives 2.
    return tag.Container() && tag.Container()->Count() > 0 ? 3 : 2;
}

namespace {

// A level's template that holds more than blanks and line breaks around its children's
// markers: text between the tags that the user may want to edit.
bool TemplateHoldsText(const std::string& tmpl) {
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        if (tmpl[i] == '<') {
            std::size_t j = i + 1;
            while (j < tmpl.size() && tmpl[j] >= '0' && tmpl[j] <= '9') ++j;
            // A marker needs at least one digit: "<1>\r\n<2>" holds no text, while "<>" or "<a>"
            // counts as text.
            if (j > i + 1 && j < tmpl.size() && tmpl[j] == '>') {
                // Stops on the ">", and the loop's own step moves past it.
                i = j;
                continue;
            }
        }
        if (tmpl[i] != ' ' && tmpl[i] != '\t' && tmpl[i] != '\r' && tmpl[i] != '\n') return true;
    }
    return false;
}

}  // namespace

void FillTagBranch(const commonkit::XMLTagData& tag, const std::string& key, const std::string& parentKey,
                   std::size_t position, std::vector<TreeNode>& out) {
    // The tag's node goes in before its children's, so a parent is in the list before any node
    // that names it.
    out.push_back({key, parentKey, tag.TagName(), TagImage(tag)});
    const auto& c = tag.Container();
    if (!c) return;
    if (!c->ContainerText().empty()) out.push_back({key + "\\<text>", key, "Text", 4});
    if (!c->CDATA().empty()) out.push_back({key + "\\<cdata>", key, "CDATA", 4});
    // Only the layout between the tags is not shown; the writer still keeps it.
    if (TemplateHoldsText(c->TextData())) out.push_back({key + "\\<bintext>" + std::to_string(position), key, "BIN_TEXT", 4});
    // A missing child is skipped but its position still counts, which keeps the later keys in line
    // with ResolveKey.
    for (std::size_t j = 1; j <= c->Count(); ++j)
        if (const auto child = c->Item(static_cast<long long>(j)))
            FillTagBranch(*child, key + "\\x" + std::to_string(j), key, j, out);
}

// A document without a container gives the root node alone.
std::vector<TreeNode> DocumentNodes(const commonkit::XMLData& doc) {
    std::vector<TreeNode> out{{kRootKey, {}, "XML", 1}};
    if (const auto& top = doc.Container())
        for (std::size_t i = 1; i <= top->Count(); ++i)
            if (const auto tag = top->Item(static_cast<long long>(i)))
                FillTagBranch(*tag, "x" + std::to_string(i), kRootKey, i, out);
    return out;
}

}  // namespace mathtools
