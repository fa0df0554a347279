// Saved-numbers documents as scripts read and write them: the plain form ("key value" lines),
// the settings-container form of kind "Saved Numbers" (".tsc") and the XML form.
#include <array>
#include <system_error>

#include "numcore/script/NumericValueOf.h"
#include "numcore/script/ScriptCollections.h"
#include "numcore/script/ScriptText.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace numcore {

namespace {

using scripttext::TrimBlanks;
using scripttext::SplitAt;

constexpr int errPathFileAccess = 75;

constexpr std::array<std::string_view, 8> kHeader = {
    "Tallix Script Settings", "Saved Numbers", "Version=1", "SizeNum=10",
    "/Description",           "ReadNumAs 10",  "\\Description", "/Numbers"};
constexpr std::string_view kNumbersEnd = "\\Numbers";
constexpr std::string_view kTitle = "Saved Numbers";

// Shown when the language table holds no text for a check.
struct Fallback {
    std::string_view key, text;
};
constexpr Fallback kFallbacks[] = {
    {"errTSC1", "The file is not a Tallix settings file."},
    {"errTSC2", "The file holds no saved numbers."},
    {"errTSC3", "The saved numbers were written by a newer version."},
    {"errTSC4", "The saved numbers have a number size this version does not read."},
    {"errTSC5", "The saved-numbers file is damaged."},
    {"errTSC6", "The saved numbers have a number form this version does not read."},
    {"errTSC7", "The list of saved numbers has no end line."},
};

// The form a document has by the last three letters of its name, in lower case.
std::string FormOf(const std::string& path) {
    std::string ext = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

// An entry line: the key before the first blank, the value after it, trimmed. A line without
// a blank is a key without a value.
std::pair<std::string, std::string> SplitEntry(const std::string& line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return {line, {}};
    return {line.substr(0, blank), TrimBlanks(line.substr(blank + 1))};
}

std::string Attribute(commonkit::XMLTagData& tag, std::string_view name) {
    const commonkit::StringList* attributes = tag.AttributesIfAny();
    return attributes ? attributes->CaptionFromKey(name) : std::string();
}

// The children of the root element; none when the document holds no element.
std::shared_ptr<commonkit::XMLContainer> RootChildren(const commonkit::XMLData& document, bool create) {
    const auto& top = document.Container();
    const auto root = top ? top->Item(1) : nullptr;
    if (!root) return nullptr;
    if (!root->Container() && create) root->CreateContainer();
    return root->Container();
}

// The "folder" child with that id; none when there is none.
std::shared_ptr<commonkit::XMLTagData> FolderIn(const commonkit::XMLContainer& level, const std::string& id) {
    for (std::size_t k = 1; k <= level.Count(); ++k) {
        const auto child = level.Item(static_cast<long long>(k));
        if (child && child->TagName() == "folder" && Attribute(*child, "id") == id) return child;
    }
    return nullptr;
}

// The number found by the components from `first` on: the first child of the level that matches
// the component ends the search, a "number" even when components remain.
std::string ReadXmlNumbersTree(const commonkit::XMLContainer* level, const std::vector<std::string>& components,
                               std::size_t first) {
    if (!level || first >= components.size()) return {};
    for (std::size_t k = 1; k <= level->Count(); ++k) {
        const auto child = level->Item(static_cast<long long>(k));
        if (!child || Attribute(*child, "id") != components[first]) continue;
        if (child->TagName() == "number") return Attribute(*child, "text");
        if (child->TagName() == "folder") return ReadXmlNumbersTree(child->Container().get(), components, first + 1);
    }
    return {};
}

std::shared_ptr<commonkit::XMLTagData> NumberTag(const std::string& id, const std::string& text) {
    auto tag = std::make_shared<commonkit::XMLTagData>();
    tag->Attributes()->Add(id, "id");
    tag->Attributes()->Add(text, "text");
    return tag;
}

}  // namespace

void ScriptCollections::ShowNumbersMessage(std::string_view Key) const {
    std::string text, title;
    if (const auto item = Language().Messages()->Item(Key)) {
        text = item->TextMessage();
        title = item->Title();
    }
    if (text.empty()) {
        for (const Fallback& f : kFallbacks)
            if (f.key == Key) text = std::string(f.text) + " (" + std::string(Key) + ")";
    }
    if (title.empty()) title = kTitle;
    platform::ShowMessage(text, title, platform::MessageButtons::OK, platform::MessageIcon::Warning);
}

void ScriptCollections::TakeVariableList(std::string_view VarName, std::string_view FuncName) {
    const auto variables = VariablesOf(FuncName);
    std::shared_ptr<commonkit::StringList> list;
    if (variables->VarType(VarName) == "stringlist") list = variables->List(VarName);
    numbersList_ = list ? list : std::make_shared<commonkit::StringList>();
}

std::string ScriptCollections::OpenNumbersFile(const std::string& Path, const std::string& Key,
                                               std::string_view FuncName, bool ListMode) {
    const std::string form = FormOf(Path);
    if (form == "num" || form == "tsc") return ReadNumbersFile(Path, Key, FuncName, ListMode).value;
    if (form == "xml") return ReadNumbersXml(Path, Key, FuncName, ListMode);
    return {};
}

bool ScriptCollections::SaveNumbersFile(const std::string& Path, const std::string& Key, const std::string& Value,
                                        std::string_view FuncName, bool ListMode) {
    if (FormOf(Path) == "xml") {
        WriteNumbersXml(Path, Key, Value, FuncName, ListMode);
        return false;
    }
    return WriteNumbersFile(Path, Key, Value, FuncName, ListMode);
}

ScriptCollections::NumbersRead ScriptCollections::ReadNumbersFile(const std::string& Path, const std::string& Key,
                                                                  std::string_view FuncName, bool ListMode) {
    numbersList_ = std::make_shared<commonkit::StringList>();
    const auto list = numbersList_;
    const std::string key = GetArgumentValue(Key, FuncName);

    std::error_code ec;
    if (!fs::is_regular_file(Path, ec))
        throw platform::RuntimeError(platform::errFileNotFound, "File not found: " + Path);
    const auto bytes = platform::ReadFileBytes(Path);
    if (!bytes) throw platform::RuntimeError(errPathFileAccess, "Path/File access error: " + Path);
    if (bytes->empty()) return {};

    std::vector<std::string> lines = platform::SplitLines(platform::DecodeText(*bytes));
    std::size_t first = 0;
    if (FormOf(Path) == "tsc") {
        auto line = [&](std::size_t k) -> const std::string& {
            if (k >= lines.size())
                throw platform::RuntimeError(platform::errInputPastEnd, "Input past end of file: " + Path);
            return lines[k];
        };
        auto fail = [&](std::string_view message) {
            ShowNumbersMessage(message);
            return NumbersRead{{}, false};
        };
        if (line(0) != kHeader[0]) return fail("errTSC1");
        if (line(1) != kHeader[1]) return fail("errTSC2");
        const std::string& version = line(2);
        const std::size_t equals = version.find('=');
        if (equals == std::string::npos || version.substr(0, equals + 1) != "Version=") return fail("errTSC5");
        if (NumericValueOf(std::string_view(version).substr(equals + 1)) > 1) return fail("errTSC3");
        if (line(3) != kHeader[3]) return fail("errTSC4");
        if (line(4) != kHeader[4]) return fail("errTSC5");
        if (line(5) != kHeader[5]) return fail("errTSC6");
        if (line(6) != kHeader[6]) return fail("errTSC5");
        if (line(7) != kHeader[7]) return fail("errTSC5");
        first = kHeader.size();
        // The closing line is read like any other: a document that ends at "/Numbers" ends early.
        line(first);
        if (lines.back() == kNumbersEnd)
            lines.pop_back();
        else
            ShowNumbersMessage("errTSC7");
    }

    for (std::size_t k = first; k < lines.size(); ++k) {
        if (lines[k].empty()) continue;
        auto [entryKey, value] = SplitEntry(lines[k]);
        if (ListMode)
            list->Add(std::move(value), std::move(entryKey));
        else if (entryKey == key)
            return {std::move(value), true};
    }
    return {};
}

bool ScriptCollections::WriteNumbersFile(const std::string& Path, const std::string& Key, const std::string& Value,
                                         std::string_view FuncName, bool ListMode) {
    if (ListMode) {
        TakeVariableList(Key, FuncName);
    } else if (!ReadNumbersFile(Path, "", FuncName, true).headerOk) {
        return false;
    }
    const auto list = NumbersList();
    if (!ListMode) list->Add(Value, Key);

    const bool container = FormOf(Path) == "tsc";
    std::string text;
    if (container)
        for (const std::string_view line : kHeader) text.append(line).append("\r\n");
    for (std::size_t k = 1; k <= list->Count(); ++k)
        text.append(list->Key(static_cast<long long>(k))).append(" ").append(list->Item(static_cast<long long>(k))).append("\r\n");
    if (container) text.append(kNumbersEnd).append("\r\n");

    std::string error;
    if (!platform::WriteFileAtomic(Path, text, &error))
        throw platform::RuntimeError(errPathFileAccess, "Path/File access error: " + error);
    return true;
}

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
    for (std::size_t k = 0; level && k + 1 < components.size(); ++k) {
        const auto folder = FolderIn(*level, components[k]);
        level = folder ? folder->Container().get() : nullptr;
    }
    if (!level) return {};
    for (std::size_t k = 1; k <= level->Count(); ++k) {
        const auto child = level->Item(static_cast<long long>(k));
        if (child && child->TagName() == "number") numbersList_->Add(Attribute(*child, "text"), Attribute(*child, "id"));
    }
    return {};
}

bool ScriptCollections::WriteNumbersXml(const std::string& Path, const std::string& Key, const std::string& Value,
                                        std::string_view FuncName, bool ListMode) {
    numbersXml_ = std::make_shared<commonkit::XMLData>();
    if (!numbersXml_->LoadXML(Path)) return false;
    const auto children = RootChildren(*numbersXml_, true);
    if (!children) return false;

    if (ListMode) {
        TakeVariableList(Key, FuncName);
        const auto list = NumbersList();
        for (std::size_t i = 1; i <= list->Count(); ++i)
            children->AddTag("number", NumberTag("key" + std::to_string(i), list->Item(static_cast<long long>(i))), "tag1");
    } else {
        // The folders of the key lead to the level the number goes in; missing ones are made,
        // so the reader finds the number by the same key. An existing number keeps its place and
        // the reader goes on finding it first, as in the text forms.
        const std::vector<std::string> components = SplitAt(Key, '/');
        std::shared_ptr<commonkit::XMLContainer> level = children;
        for (std::size_t k = 0; k + 1 < components.size(); ++k) {
            auto folder = FolderIn(*level, components[k]);
            if (!folder) {
                folder = std::make_shared<commonkit::XMLTagData>();
                folder->Attributes()->Add(components[k], "id");
                level->AddTag("folder", folder, "tag1");
            }
            if (!folder->Container()) folder->CreateContainer();
            level = folder->Container();
        }
        level->AddTag("number", NumberTag(components.back(), Value), "tag1");
    }
    if (!numbersXml_->SaveXML(Path))
        throw platform::RuntimeError(errPathFileAccess, "Path/File access error: " + Path);
    return true;
}

}  // namespace numcore
