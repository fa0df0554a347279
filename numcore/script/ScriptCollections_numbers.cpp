// Saved-numbers documents as scripts read and write them: the plain form ("key value" lines),
// the settings-container form of kind "Saved Numbers" (".tsc") and the XML form.
#include <system_error>

#include "commonkit/numlists/NumberListFormat.h"
#include "numcore/script/NumericValueOf.h"
#include "numcore/script/ScriptCollections.h"
#include "numcore/script/ScriptText.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace fs = std::filesystem;

namespace numcore {

namespace {

namespace numberlist = commonkit::numberlist;
using numberlist::Attribute;
using scripttext::SplitAt;

// Carried by the errors raised when a document is there but its bytes cannot be read, or when it
// cannot be written; a missing file gets errFileNotFound instead.
constexpr int errPathFileAccess = 75;

// Null when the document has no root, or when the root has no children and `create` is off; the
// reader takes that as nothing found. The writer passes true so that a bare root element gets a
// container to add to.
std::shared_ptr<commonkit::XMLContainer> RootChildren(const commonkit::XMLData& document, bool create) {
    const auto root = numberlist::RootElement(document);
    if (!root) return nullptr;
    if (!root->Container() && create) root->CreateContainer();
    return root->Container();
}

// The number found by the components from `first` on: the first child of the level that matches
// the component ends the search, a "number" even when components remain.
std::string ReadXmlNumbersTree(const commonkit::XMLContainer* level, const std::vector<std::string>& components,
                               std::size_t first) {
    // A null level is a folder without a container. Running out of components means the key named
    // a folder, not a number. Both give empty text.
    if (!level || first >= components.size()) return {};
    for (std::size_t k = 1; k <= level->Count(); ++k) {
        const auto child = level->Item(static_cast<long long>(k));
        // For the key "a/b", a root holding number "x" and then folder "a" passes over "x" and
        // searches folder "a" for "b". An element with the right id but another tag does not end
        // the search.
        if (!child || Attribute(*child, "id") != components[first]) continue;
        if (child->TagName() == "number") return Attribute(*child, "text");
        // The return leaves this level for good: when the first folder "a" lacks the rest of the
        // key, a second folder "a" is not tried.
        if (child->TagName() == "folder") return ReadXmlNumbersTree(child->Container().get(), components, first + 1);
    }
    return {};
}

}  // namespace

void ScriptCollections::ShowNumbersMessage(std::string_view Key) const {
    numberlist::ShowHeaderMessage(Language(), Key);
}

// A variable of another type, or one without a list, gives a new empty list, so numbersList_ is
// not null afterwards and a write in list mode then puts out no entries.
void ScriptCollections::TakeVariableList(std::string_view VarName, std::string_view FuncName) {
    const auto variables = VariablesOf(FuncName);
    std::shared_ptr<commonkit::StringList> list;
    if (variables->VarType(VarName) == "stringlist") list = variables->List(VarName);
    numbersList_ = list ? list : std::make_shared<commonkit::StringList>();
}

// Only the value is passed on, so a refused header reads as empty text here. In list mode the text
// is empty as well and the entries are left in numbersList_. Any other extension gives empty text
// without an error.
std::string ScriptCollections::OpenNumbersFile(const std::string& Path, const std::string& Key,
                                               std::string_view FuncName, bool ListMode) {
    const std::string form = numberlist::Extension(Path);
    if (form == "num" || form == "tsc") return ReadNumbersFile(Path, Key, FuncName, ListMode).value;
    if (form == "xml") return ReadNumbersXml(Path, Key, FuncName, ListMode);
    return {};
}

bool ScriptCollections::SaveNumbersFile(const std::string& Path, const std::string& Key, const std::string& Value,
                                        std::string_view FuncName, bool ListMode) {
    if (numberlist::FormOf(Path) == numberlist::Form::Xml) {
        WriteNumbersXml(Path, Key, Value, FuncName, ListMode);
        return false;
    }
    return WriteNumbersFile(Path, Key, Value, FuncName, ListMode);
}

// In list mode every entry is collected, duplicates included; otherwise the first entry with the
// key ends the read and later ones stay hidden. The list is renewed before the file is looked at,
// so a read that throws leaves an empty list and not the entries of the document before.
ScriptCollections::NumbersRead ScriptCollections::ReadNumbersFile(const std::string& Path, const std::string& Key,
                                                                  std::string_view FuncName, bool ListMode) {
    numbersList_ = std::make_shared<commonkit::StringList>();
    const auto list = numbersList_;
    const std::string key = GetArgumentValue(Key, FuncName);

    std::error_code ec;
    // The error_code form does not throw: a folder, or a path whose state cannot be read, is
    // reported as not found too.
    if (!fs::is_regular_file(Path, ec))
        throw platform::RuntimeError(platform::errFileNotFound, "File not found: " + Path);
    const auto bytes = platform::ReadFileBytes(Path);
    if (!bytes) throw platform::RuntimeError(errPathFileAccess, "Path/File access error: " + Path);
    // An empty file returns before the header check, so an empty ".tsc" shows no header message.
    if (bytes->empty()) return {};

    std::vector<std::string> lines = numberlist::ListLines(*bytes);
    std::size_t first = 0;
    if (numberlist::FormOf(Path) == numberlist::Form::Container) {
        // A header cut short throws. One with a wrong entry shows the message for that entry and
        // comes back as not ok, which stops WriteNumbersFile from replacing the document.
        // Otherwise the entries start right after the header lines.
        const numberlist::HeaderCheck header =
            numberlist::CheckContainerHeader(lines, NumericValueOf);
        if (header.endedEarly)
            throw platform::RuntimeError(platform::errInputPastEnd, "Input past end of file: " + Path);
        if (!header.Ok()) {
            ShowNumbersMessage(header.failedKey);
            return {{}, false};
        }
        first = numberlist::kContainerHeader.size();
        // The closing line is read like any other: a document that ends at "/Numbers" ends early.
        if (lines.size() <= first)
            throw platform::RuntimeError(platform::errInputPastEnd, "Input past end of file: " + Path);
        // A missing closing line only shows a message; the entries are still read, unlike after a
        // failed header.
        if (!numberlist::DropContainerEnd(lines)) ShowNumbersMessage("errTSC7");
    }

    for (std::size_t k = first; k < lines.size(); ++k) {
        if (lines[k].empty()) continue;
        auto [entryKey, value] = numberlist::SplitEntryLine(lines[k]);
        if (ListMode)
            list->Add(std::move(value), std::move(entryKey));
        else if (entryKey == key)
            return {std::move(value), true};
    }
    return {};
}

// In list mode the variable's list replaces the whole document and the old file is not read.
// Otherwise every entry is read back first, the new one is added at the end and all are written
// again. That read throws when the file does not exist, so a single value can only be added to an
// existing document.
bool ScriptCollections::WriteNumbersFile(const std::string& Path, const std::string& Key, const std::string& Value,
                                         std::string_view FuncName, bool ListMode) {
    if (ListMode) {
        TakeVariableList(Key, FuncName);
    } else if (!ReadNumbersFile(Path, "", FuncName, true).headerOk) {
        return false;
    }
    const auto list = NumbersList();
    if (!ListMode) list->Add(Value, Key);

    const std::string text = numberlist::EntryListText(*list, numberlist::FormOf(Path) == numberlist::Form::Container);
    std::string error;
    if (!platform::WriteFileAtomic(Path, text, &error))
        throw platform::RuntimeError(errPathFileAccess, "Path/File access error: " + error);
    return true;
}

// A document that does not load gives empty text, where the plain and container reader throws.
// numbersList_ is renewed in list mode only, so looking up one number leaves an earlier list as it
// was.
std::string ScriptCollections::ReadNumbersXml(const std::string& Path, const std::string& Key,
                                              std::string_view FuncName, bool ListMode) {
    numbersXml_ = std::make_shared<commonkit::XMLData>();
    if (ListMode) numbersList_ = std::make_shared<commonkit::StringList>();
    if (!numbersXml_->LoadXML(Path)) return {};
    const std::vector<std::string> components = SplitAt(GetArgumentValue(Key, FuncName), '/');
    const auto children = RootChildren(*numbersXml_, false);
    if (!ListMode) return ReadXmlNumbersTree(children.get(), components, 0);

    // The list of one level: the folders the key names before its last component (the list's
    // own name) lead there.
    const commonkit::XMLContainer* level = children.get();
    // For "a/b/list" the loop enters "a" and then "b" and never looks up "list"; for "list" alone
    // it does not run and the root's own numbers are listed. Comparing k + 1 avoids the
    // wrap-around of size() - 1 at zero. The raw pointer depends on numbersXml_ keeping the tree
    // alive.
    for (std::size_t k = 0; level && k + 1 < components.size(); ++k) {
        const auto folder = numberlist::FolderIn(*level, components[k]);
        level = folder ? folder->Container().get() : nullptr;
    }
    if (!level) return {};
    for (std::size_t k = 1; k <= level->Count(); ++k) {
        const auto child = level->Item(static_cast<long long>(k));
        // Folders on the level are left out and not entered. The text becomes the item and the id
        // its key, as in the text reader.
        if (child && child->TagName() == "number") numbersList_->Add(Attribute(*child, "text"), Attribute(*child, "id"));
    }
    return {};
}

// False means that the document did not load or has no root, and nothing was written; a failed
// save throws. In list mode Key names a script variable, otherwise it is the path of the number.
bool ScriptCollections::WriteNumbersXml(const std::string& Path, const std::string& Key, const std::string& Value,
                                        std::string_view FuncName, bool ListMode) {
    numbersXml_ = std::make_shared<commonkit::XMLData>();
    if (!numbersXml_->LoadXML(Path)) return false;
    const auto children = RootChildren(*numbersXml_, true);
    if (!children) return false;

    if (ListMode) {
        TakeVariableList(Key, FuncName);
        const auto list = NumbersList();
        // The list's own keys are not used: two items become "key1" and "key2". They are added
        // under the root beside what is already there.
        for (std::size_t i = 1; i <= list->Count(); ++i)
            children->AddTag("number", numberlist::NewNumber("key" + std::to_string(i), list->Item(static_cast<long long>(i))), "tag1");
    } else {
        // The folders of the key lead to the level the number goes in; missing ones are made,
        // so the reader finds the number by the same key. An existing number keeps its place and
        // the reader goes on finding it first, as in the text forms.
        const std::vector<std::string> components = SplitAt(Key, '/');
        // For "a/b" the loop runs once, for folder "a", and "b" becomes the number's id. A key
        // without "/" skips the loop and the number goes directly under the root.
        std::shared_ptr<commonkit::XMLContainer> level = children;
        for (std::size_t k = 0; k + 1 < components.size(); ++k) {
            auto folder = numberlist::FolderIn(*level, components[k]);
            if (!folder) {
                folder = numberlist::NewFolder(components[k]);
                level->AddTag("folder", folder, "tag1");
            }
            // This serves a folder just made as well as an existing empty one; without a container
            // the next step would go through a null level.
            if (!folder->Container()) folder->CreateContainer();
            level = folder->Container();
        }
        level->AddTag("number", numberlist::NewNumber(components.back(), Value), "tag1");
    }
    if (!numbersXml_->SaveXML(Path))
        throw platform::RuntimeError(errPathFileAccess, "Path/File access error: " + Path);
    return true;
}

}  // namespace numcore
