#pragma once
// The byte-level forms of a number-list file, shared by every reader and writer of them (the
// number manager and the script engine's saved numbers); each caller keeps its own rules on top
// (repeated keys, missing files, which names it reads).
//
// The form is chosen by the last three characters of the file name: "xml" an XML list, "tsc" a
// settings container of the kind "Saved Numbers", anything else plain "key value" lines. Text
// forms are read with any line end and written with CR LF.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/strings/StringList.h"
#include "commonkit/xml/XMLData.h"

namespace commonkit::numberlist {

enum class Form { Plain, Container, Xml };

// The last three characters of the name in lower case (the whole name when shorter).
std::string Extension(std::string_view fileName);
Form FormOf(std::string_view fileName);

inline constexpr std::array<std::string_view, 8> kContainerHeader = {
    "Tallix Script Settings", "Saved Numbers", "Version=1", "SizeNum=10",
    "/Description",           "ReadNumAs 10",  "\\Description", "/Numbers"};
inline constexpr std::string_view kContainerEnd = "\\Numbers";

// The lines of a file's bytes (UTF-8, or Windows-1251 for older files).
std::vector<std::string> ListLines(std::string_view bytes);
// The lines of a list file's text as views into it: a long list is split without a copy of
// each line.
std::vector<std::string_view> LineViews(std::string_view text);

// Outcome of the header check: failedKey names the message of the first failed check (empty
// when the header is sound); endedEarly tells that the lines ran out inside the header, failedKey
// then naming the check of the first missing line.
struct HeaderCheck {
    std::string_view failedKey;
    bool endedEarly = false;
    bool Ok() const { return failedKey.empty(); }
};

// Reads the number after "Version="; callers differ in how lenient they are.
using VersionReader = double (*)(std::string_view);
HeaderCheck CheckContainerHeader(const std::vector<std::string>& lines, VersionReader readVersion);
HeaderCheck CheckContainerHeader(const std::vector<std::string_view>& lines, VersionReader readVersion);

// Drops the end line when it is the last of the lines after the header and says so.
bool DropContainerEnd(std::vector<std::string>& lines);
bool DropContainerEnd(std::vector<std::string_view>& lines);

// An entry line: the key before the first blank (the whole line when it has none), the value
// after it with the blanks at both ends removed.
struct Entry {
    std::string key;
    std::string value;
};
Entry SplitEntryLine(std::string_view line);
// The key alone, as a view into the line.
std::string_view EntryKey(std::string_view line);
// The value alone, without the blanks at its ends, as a view into the line.
std::string_view EntryValue(std::string_view line);

// The bytes of a list in a text form: the header and the end line for a container, one
// "key value" line per entry in between.
std::string EntryListText(const StringList& entries, bool container);

// Shows the message of a header check (warning icon, OK) from the language's messages; a table
// without that message gives a built-in English text.
void ShowHeaderMessage(LanguageTable& language, std::string_view key);

// The XML form.
inline constexpr std::string_view kRootTag = "numbers";
inline constexpr std::string_view kNumberTag = "number";
inline constexpr std::string_view kFolderTag = "folder";

// An attribute's value; empty when the element has none of that name.
std::string Attribute(const XMLTagData& tag, std::string_view name);
// Whether the element carries the attribute at all.
bool HasAttribute(const XMLTagData& tag, std::string_view name);
// Sets an existing attribute, or appends it.
void SetAttribute(XMLTagData& tag, std::string_view name, const std::string& value);

std::shared_ptr<XMLTagData> NewNumber(const std::string& id, const std::string& text);
// A folder without children, written in the empty form.
std::shared_ptr<XMLTagData> NewFolder(const std::string& id);
// Appends a child element, giving the parent its child container when it has none.
void AppendChild(XMLTagData& parent, std::string_view tag, std::shared_ptr<XMLTagData> child);

// The first top-level element, whatever its name; none for an empty document.
std::shared_ptr<XMLTagData> RootElement(const XMLData& document);
// The first "folder" child with that id; none when there is none.
std::shared_ptr<XMLTagData> FolderIn(const XMLContainer& level, const std::string& id);

// The root id of a list file: its name without the folder, up to its first ".".
std::string RootId(std::string_view fileName);
// Replaces the document by a new one: the root "numbers" (version, type, id) and one "number"
// per entry, in order.
void BuildDocument(XMLData& document, const std::string& rootId, const StringList& entries);

}  // namespace commonkit::numberlist
