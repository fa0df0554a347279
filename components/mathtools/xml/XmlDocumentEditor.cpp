/*
 * Changes one XML document held in memory, on behalf of a tree and a text box. The commands
 * resolve CurrentKey, a path such as "x1\x3" with 1-based child positions, against the document
 * when they are called, so the key has to be set first and may name another tag once siblings
 * move. New and Open reset the key and the Modified flag, the editing commands raise the flag, and
 * Save lowers it only after all writing succeeded. Deletion takes two calls, DeletionTarget and
 * then DeleteTag, and NotKept can be asked before a save what the file would lack.
 */
#include "components/mathtools/xml/XmlDocumentEditor.h"

#include <filesystem>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/xml/XMLContainer.h"
#include "commonkit/xml/XMLData.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace mathtools {

using commonkit::XMLContainer;
using commonkit::XMLTagData;

// Copies the template character by character and renumbers markers on the way: for n = 2, "<1>"
// stays, "<2>" goes and "<3>" becomes "<2>".
std::string DropTemplateMarker(const std::string& tmpl, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        if (tmpl[i] == '<') {
            // A marker is "<", one to ten digits and ">". Other text, such as "<>", "<a>" or a
            // longer run of digits, is copied unchanged.
            std::size_t j = i + 1;
            while (j < tmpl.size() && tmpl[j] >= '0' && tmpl[j] <= '9' && j - i <= 10) ++j;
            if (j > i + 1 && j < tmpl.size() && tmpl[j] == '>') {
                const std::size_t k = std::stoul(tmpl.substr(i + 1, j - i - 1));
                if (k != n) {
                    out += "<" + std::to_string(k > n ? k - 1 : k) + ">";
                } else {
                    // The removed child's own line goes with it.
                    const std::size_t run = out.find_last_not_of(" \t\r\n") + 1;
                    // The line break goes only if nothing but blanks follows it. With "a\r\n  "
                    // copied so far, run is 1 and the break is at 2, so the cut starts at the "\r"
                    // and leaves "a"; with "a " there is no break and the blank stays.
                    const std::size_t lineBreak = out.rfind('\n');
                    if (lineBreak != std::string::npos && lineBreak >= run)
                        out.erase(lineBreak > run && out[lineBreak - 1] == '\r' ? lineBreak - 1 : lineBreak);
                }
                // j stands on the ">", and the loop's own step moves past it.
                i = j;
                continue;
            }
        }
        out += tmpl[i];
    }
    return out;
}

// Each search resumes behind the text just put in, so a "%" inside the name stays and cannot be
// replaced again without end.
std::string FillQuestion(std::string text, const std::string& name) {
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + name.size()))
        text.replace(at, 1, name);
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\r\n");
    return text;
}

XmlDocumentEditor::XmlDocumentEditor() : doc_(std::make_shared<commonkit::XMLData>()) {}

void XmlDocumentEditor::New() {
    doc_->ClearContainer();
    doc_->CreateContainer();
    doc_->Container()->AddTag("newtag", std::make_shared<XMLTagData>());
    // Makes Save ask for the form without the template. Save does not reset this flag, so later
    // saves of the same document keep that form.
    IsNewDocument = true;
    CurrentKey.clear();
    Modified = false;
    FilePath.clear();
}

XmlDocumentEditor::OpenResult XmlDocumentEditor::Open(const std::string& path) {
    // A pipe or a device is told as what it is, not as a missing file.
    const std::size_t limit = commonkit::XMLData::kMaxFileBytes;
    const platform::FileRefusal why = platform::RegularFileRefusal(path, limit);
    if (why == platform::FileRefusal::NotRegular || why == platform::FileRefusal::TooLarge)
        return {OpenFailure::NotRead, commonkit::FileRefusedText(path, why, limit)};
    if (why != platform::FileRefusal::None) return {OpenFailure::NotFound, {}};
    auto fresh = std::make_shared<commonkit::XMLData>();
    try {
        if (!fresh->LoadXML(path)) return {OpenFailure::NotRead, fresh->ErrorMessage()};
    } catch (const platform::RuntimeError&) {
        return {OpenFailure::NotFound, {}};
    }
    // Every return above leaves doc_ and the other state alone; from here on the open counts as
    // successful.
    doc_ = std::move(fresh);
    if (doc_->Container() && doc_->Container()->Count() > 0) IsNewDocument = false;
    JustOpened = true;
    CurrentKey.clear();
    Modified = false;
    FilePath = path;
    FinalLineEnd.clear();
    // The file is read a second time as raw bytes, only to see how it ends. If this read fails,
    // the open still succeeds and no final line end is remembered.
    if (const auto bytes = platform::ReadRegularFile(path, limit)) {
        const std::string& b = *bytes;
        // UTF-16 text ends in two bytes a character.
        const bool wide = b.size() >= 2 && ((b[0] == '\xFF' && b[1] == '\xFE') || b[1] == '\0');
        // The explicit lengths are needed because a plain literal would stop at its first zero
        // byte. CR LF is tested before LF, since a text ending in CR LF also ends in LF.
        if (wide && b.size() >= 4 && b.compare(b.size() - 4, 4, std::string("\r\0\n\0", 4)) == 0) FinalLineEnd = "\r\n";
        else if (wide && b.size() >= 2 && b.compare(b.size() - 2, 2, std::string("\n\0", 2)) == 0) FinalLineEnd = "\n";
        else if (!wide && b.size() >= 2 && b.compare(b.size() - 2, 2, "\r\n") == 0) FinalLineEnd = "\r\n";
        else if (!wide && !b.empty() && b.back() == '\n') FinalLineEnd = "\n";
    }
    return {};
}

std::optional<std::string> XmlDocumentEditor::NodeText(const ResolvedNode& node) const {
    if (!node.tag || !node.tag->Container()) return std::nullopt;
    const XMLContainer& c = *node.tag->Container();
    switch (node.kind) {
        case NodeKind::Text: return c.ContainerText();
        case NodeKind::CDATA: return c.CDATA();
        case NodeKind::BinText: return c.TextData();
        default: return std::nullopt;
    }
}

// The first call that finds a text node after Open stores nothing and only arms the writing; the
// calls after it store. A call on another kind of node returns before arming.
void XmlDocumentEditor::WriteBack(const std::string& typed) {
    // The text box breaks lines with a line feed alone; the document keeps its own line end.
    std::string text;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // Only a line feed without a "\r" before it is replaced, so a pair that is already
        // complete is not doubled: with CR LF as line end, "a\nb" becomes "a\r\nb" and "a\r\nb"
        // stays.
        if (typed[i] == '\n' && (i == 0 || typed[i - 1] != '\r')) text += doc_->LineEnd();
        else text += typed[i];
    }
    if (JustOpened) {
        TextWriteArmed = false;
        JustOpened = false;
    }
    const ResolvedNode node = Current();
    if (node.kind != NodeKind::Text && node.kind != NodeKind::CDATA && node.kind != NodeKind::BinText) return;
    if (!node.tag->Container()) node.tag->CreateContainer();
    XMLContainer& c = *node.tag->Container();
    if (TextWriteArmed) {
        // The comparison has to come before the setters below, or the old text would be gone and
        // no change would be noticed.
        const std::string& before =
            node.kind == NodeKind::Text ? c.ContainerText() : node.kind == NodeKind::CDATA ? c.CDATA() : c.TextData();
        if (before != text) Modified = true;
        if (node.kind == NodeKind::Text) c.ContainerText(text);
        else if (node.kind == NodeKind::CDATA) c.CDATA(text);
        else c.TextData(text);
    }
    TextWriteArmed = true;
}

std::optional<TreeNode> XmlDocumentEditor::AddTag(const std::string& name) {
    const ResolvedNode node = Current();
    if (node.kind != NodeKind::Tag || name.empty()) return std::nullopt;
    if (!node.tag->Container()) node.tag->CreateContainer();
    XMLContainer& c = *node.tag->Container();
    c.AddTag(name, std::make_shared<XMLTagData>());
    Modified = true;
    // The key takes the count after the insertion as the new tag's position: under "x1" with two
    // children the third gets "x1\x3".
    return TreeNode{CurrentKey + "\\x" + std::to_string(c.Count()), CurrentKey, name, 2};
}

bool XmlDocumentEditor::RenameTag(const std::string& name) {
    const ResolvedNode node = Current();
    if (node.kind != NodeKind::Tag || name.empty()) return false;
    // Giving a tag the name it already has succeeds without marking the document as changed.
    if (node.tag->TagName() != name) Modified = true;
    node.tag->TagName(name);
    return true;
}

std::optional<XmlDocumentEditor::DeleteTarget> XmlDocumentEditor::DeletionTarget() const {
    // "x1\x3" splits into the parent key "x1" and the part "x3". A top-level key such as "x1" has
    // no backslash and ends here.
    const std::size_t slash = CurrentKey.rfind('\\');
    if (slash == std::string::npos) return std::nullopt;
    DeleteTarget t;
    t.parentKey = CurrentKey.substr(0, slash);
    t.position = PartPosition(CurrentKey.substr(slash + 1));
    const ResolvedNode parent = ResolveKey(*doc_, t.parentKey);
    if (t.position == 0 || parent.kind != NodeKind::Tag || !parent.tag->Container()) return std::nullopt;
    t.parent = parent.tag;
    t.tag = parent.tag->Container()->Item(static_cast<long long>(t.position));
    if (!t.tag) return std::nullopt;
    return t;
}

// Expects a target from DeletionTarget, whose parent has a container.
bool XmlDocumentEditor::DeleteTag(const DeleteTarget& target) {
    XMLContainer& c = *target.parent->Container();
    // The position must still hold the very tag that was looked up. If the children changed in
    // between, nothing is removed.
    if (c.Item(static_cast<long long>(target.position)) != target.tag) return false;
    c.RemoveTag(static_cast<long long>(target.position));
    // The template is renumbered by the same position that was just removed; otherwise its later
    // markers would name the wrong children.
    if (!c.TextData().empty()) c.TextData(DropTemplateMarker(c.TextData(), target.position));
    // The old key would now name the next sibling or nothing at all.
    CurrentKey = target.parentKey;
    Modified = true;
    return true;
}

// Returns the text node's key in both cases, with false when a text was already there, so the
// caller can go to that node either way. Only a current key that names no tag gives none.
std::optional<std::pair<std::string, bool>> XmlDocumentEditor::InsertTextNode(bool cdata) {
    const ResolvedNode node = Current();
    if (node.kind != NodeKind::Tag) return std::nullopt;
    if (!node.tag->Container()) node.tag->CreateContainer();
    XMLContainer& c = *node.tag->Container();
    const std::string key = CurrentKey + (cdata ? "\\<cdata>" : "\\<text>");
    // A text the tag already has is the user's: it stays.
    if (!(cdata ? c.CDATA() : c.ContainerText()).empty()) return std::make_pair(key, false);
    if (cdata) c.CDATA(kDefaultCDATA);
    else c.ContainerText(kDefaultInnerText);
    Modified = true;
    return std::make_pair(key, true);
}

std::optional<std::pair<std::string, bool>> XmlDocumentEditor::InsertText() { return InsertTextNode(false); }
std::optional<std::pair<std::string, bool>> XmlDocumentEditor::InsertCDATA() { return InsertTextNode(true); }

// The pointer is borrowed from the tag and does not keep the list alive, so fetch it anew after
// the document changes.
commonkit::StringList* XmlDocumentEditor::CurrentAttributes() {
    const ResolvedNode node = Current();
    return node.kind == NodeKind::Tag ? node.tag->Attributes().get() : nullptr;
}

// Trying the row first matters for repeated names: in a, b, b, row 3 with "b" gives 3, while row 1
// with "b" falls through to the search and gives 2.
std::size_t XmlDocumentEditor::FindAttribute(std::size_t row, const std::string& rowText) {
    commonkit::StringList* list = CurrentAttributes();
    if (!list) return 0;
    if (row >= 1 && row <= list->Count() && list->Key(static_cast<long long>(row)) == rowText) return row;
    for (std::size_t i = 1; i <= list->Count(); ++i)
        if (list->Key(static_cast<long long>(i)) == rowText) return i;
    // One past the end is an index that EditAttribute and DeleteAttribute both refuse, so an
    // unknown name changes nothing there.
    return list->Count() + 1;
}

bool XmlDocumentEditor::AddAttribute(const std::string& name, const std::string& value) {
    commonkit::StringList* list = CurrentAttributes();
    if (!list || name.empty()) return false;
    // The list takes the value first and the name, its key, second.
    list->Add(value, name);
    Modified = true;
    return true;
}

bool XmlDocumentEditor::EditAttribute(std::size_t index, const std::string& name, const std::string& value) {
    commonkit::StringList* list = CurrentAttributes();
    if (!list || name.empty() || index < 1 || index > list->Count()) return false;
    list->Key(static_cast<long long>(index), name);
    list->Item(static_cast<long long>(index), value);
    Modified = true;
    return true;
}

bool XmlDocumentEditor::DeleteAttribute(std::size_t index) {
    commonkit::StringList* list = CurrentAttributes();
    if (!list || index < 1 || index > list->Count()) return false;
    list->Remove(static_cast<long long>(index));
    Modified = true;
    return true;
}

namespace {

// Walks down the tree and builds keys in the same form as CurrentKey, so an item can be found
// again. A tag with children loses both its inner text and its CDATA.
void CollectNotKept(const XMLTagData& tag, const std::string& key, std::vector<NotKeptItem>& out) {
    const auto& c = tag.Container();
    if (!c) return;
    if (c->Count() > 0) {
        if (!c->ContainerText().empty()) out.push_back({NotKeptItem::InnerText, key, tag.TagName()});
        if (!c->CDATA().empty()) out.push_back({NotKeptItem::CDATA, key, tag.TagName()});
        for (std::size_t j = 1; j <= c->Count(); ++j)
            if (const auto child = c->Item(static_cast<long long>(j)))
                CollectNotKept(*child, key + "\\x" + std::to_string(j), out);
    } else if (!c->CDATA().empty() && !c->ContainerText().empty()) {
        // In a tag without children only the combination is a loss: the CDATA is kept and the
        // inner text is not.
        out.push_back({NotKeptItem::InnerText, key, tag.TagName()});
    }
}

}  // namespace

std::vector<NotKeptItem> XmlDocumentEditor::NotKept() const {
    std::vector<NotKeptItem> out;
    const auto& top = doc_->Container();
    if (!top) return out;
    for (std::size_t i = 1; i <= top->Count(); ++i) {
        const auto tag = top->Item(static_cast<long long>(i));
        if (!tag) continue;
        const std::string key = "x" + std::to_string(i);
        // Only the first top-level tag is searched. A later one is reported as a whole, without
        // entries for what lies inside it.
        if (i == 1) CollectNotKept(*tag, key, out);
        else out.push_back({NotKeptItem::TopLevelTag, key, tag->TagName()});
    }
    return out;
}

bool XmlDocumentEditor::Save(const std::string& path) {
    // On failure Modified and FilePath keep their values, so the document still counts as unsaved.
    if (!doc_->SaveXML(path, !IsNewDocument, doc_->LineEnd())) return false;
    if (!FinalLineEnd.empty()) {
        // The writer ends the file at the root's closing tag: the line end the file was read
        // with goes back after it (a second whole write, so no half-written file).
        const auto written = platform::ReadFileBytes(path);
        if (!written) return false;
        // The line end is added only if the written bytes do not already end with it, which keeps
        // it from doubling.
        if (written->size() < FinalLineEnd.size() ||
            written->compare(written->size() - FinalLineEnd.size(), FinalLineEnd.size(), FinalLineEnd) != 0)
            if (!platform::WriteFileAtomic(path, *written + FinalLineEnd)) return false;
    }
    Modified = false;
    FilePath = path;
    return true;
}

}  // namespace mathtools
