#pragma once
// The XML editor without its widgets: the one document of the run, the node last clicked and
// the commands that change the document. The window shows what these give back; tests drive
// them directly.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commonkit/xml/XMLData.h"
#include "components/mathtools/xml/TreeKeys.h"

namespace mathtools {

inline constexpr const char* kDefaultInnerText = "Inside the Text. Please Click to this for editing";
inline constexpr const char* kDefaultCDATA =
    "Special Data in tag, CDATA: may be includes other xml code, html code, scripts (JavaScript, VBScript), etc.";

// Removes child marker "<n>" (and the line break and indent that put it on a line of its own)
// from a level's template and moves the later markers down by one, so the template keeps
// naming the same children after child n is removed.
std::string DropTemplateMarker(const std::string& tmpl, std::size_t n);

// A question text of the language list: every "%" replaced by name, then every "|" (those of
// the name too) by a line break.
std::string FillQuestion(std::string text, const std::string& name);

// Something the writer leaves out of the file.
struct NotKeptItem {
    enum Kind { TopLevelTag, InnerText, CDATA } kind;
    std::string key;
    std::string tagName;
};

class XmlDocumentEditor {
public:
    XmlDocumentEditor();

    commonkit::XMLData& Document() { return *doc_; }
    const commonkit::XMLData& Document() const { return *doc_; }

    std::string CurrentKey;
    bool IsNewDocument = false;
    bool JustOpened = false;
    bool TextWriteArmed = false;
    // A change since the last New, Open or Save.
    bool Modified = false;
    // The file opened or last saved, which Save writes again; empty after New.
    std::string FilePath;
    // The line end the opened file ended with ("" when none); Save ends the file with it again.
    std::string FinalLineEnd;

    ResolvedNode Current() const { return ResolveKey(*doc_, CurrentKey); }

    // Empties the document and gives it one tag "newtag".
    void New();

    enum class OpenFailure { None, NotFound, NotRead };
    struct OpenResult {
        OpenFailure failure = OpenFailure::None;
        std::string detail;  // the reader's message for NotRead
    };
    // Reads the file into a document of its own, which replaces the edited one only when the
    // whole file was read; a failure leaves the edited document as it was.
    OpenResult Open(const std::string& path);

    // The text a text node shows; none when its tag has no container.
    std::optional<std::string> NodeText(const ResolvedNode& node) const;
    // A change of the text box: stored into the current text node once armed.
    void WriteBack(const std::string& text);

    // The tag commands act on the current tag; false (nothing changed) when it names none.
    // AddTag gives the new tag's node.
    std::optional<TreeNode> AddTag(const std::string& name);
    bool RenameTag(const std::string& name);
    // The tag a deletion removes and the key of its parent tag; none for a top-level tag, a text
    // node or a key that names nothing.
    struct DeleteTarget {
        std::shared_ptr<commonkit::XMLTagData> parent;
        std::string parentKey;
        std::size_t position = 0;
        std::shared_ptr<commonkit::XMLTagData> tag;
    };
    std::optional<DeleteTarget> DeletionTarget() const;
    // Removes the tag; the parent's template follows. The current key becomes the parent's.
    bool DeleteTag(const DeleteTarget& target);
    // Gives the current tag its default inner text or CDATA unless it has one; the text node's
    // key, and whether the node is new.
    std::optional<std::pair<std::string, bool>> InsertText();
    std::optional<std::pair<std::string, bool>> InsertCDATA();

    // Attributes of the current tag; none on the document node or a text node.
    commonkit::StringList* CurrentAttributes();
    // The entry a list row names: the row's own position while the names agree, else the first
    // entry named rowText, else one past the last. 0 without a current tag.
    std::size_t FindAttribute(std::size_t row, const std::string& rowText);
    // An empty name is refused.
    bool AddAttribute(const std::string& name, const std::string& value);
    bool EditAttribute(std::size_t index, const std::string& name, const std::string& value);
    bool DeleteAttribute(std::size_t index);

    // What a save in this form would leave out: the top-level tags after the first, inner texts
    // and CDATA sections the writer does not write.
    std::vector<NotKeptItem> NotKept() const;
    // Writes the document (the template form unless it came from New) with the line ends of the
    // file it was read from (CR LF for a new one); false when the writer failed, which it
    // reports itself.
    bool Save(const std::string& path);

private:
    std::optional<std::pair<std::string, bool>> InsertTextNode(bool cdata);

    std::shared_ptr<commonkit::XMLData> doc_;
};

}  // namespace mathtools
