#include "commonkit/numlists/NumberListFormat.h"

#include "platform/MessageSink.h"
#include "platform/TextCodec.h"

namespace commonkit::numberlist {

namespace {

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
constexpr std::string_view kFallbackTitle = "Saved Numbers";

}  // namespace

std::string Extension(std::string_view fileName) {
    std::string ext(fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : fileName);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

Form FormOf(std::string_view fileName) {
    const std::string ext = Extension(fileName);
    if (ext == "xml") return Form::Xml;
    if (ext == "tsc") return Form::Container;
    return Form::Plain;
}

std::vector<std::string> ListLines(std::string_view bytes) { return platform::SplitLines(platform::DecodeText(bytes)); }

std::vector<std::string_view> LineViews(std::string_view text) { return platform::SplitLineViews(text); }

namespace {

template <class Line>
HeaderCheck CheckHeader(const std::vector<Line>& lines, VersionReader readVersion) {
    // Checks in file order; each names the line it reads and the message of its failure.
    enum Kind { Whole, VersionName, VersionNumber };
    struct Check {
        std::size_t line;
        Kind kind;
        std::string_view key;
    };
    static constexpr Check kChecks[] = {
        {0, Whole, "errTSC1"},         {1, Whole, "errTSC2"}, {2, VersionName, "errTSC5"},
        {2, VersionNumber, "errTSC3"}, {3, Whole, "errTSC4"}, {4, Whole, "errTSC5"},
        {5, Whole, "errTSC6"},         {6, Whole, "errTSC5"}, {7, Whole, "errTSC5"},
    };
    for (const Check& check : kChecks) {
        if (check.line >= lines.size()) return {check.key, true};
        const std::string_view line = lines[check.line];
        bool ok = false;
        const std::size_t equals = line.find('=');
        switch (check.kind) {
            case Whole: ok = line == kContainerHeader[check.line]; break;
            case VersionName: ok = equals != std::string_view::npos && line.substr(0, equals + 1) == "Version="; break;
            case VersionNumber: ok = readVersion(std::string_view(line).substr(equals + 1)) <= 1; break;
        }
        if (!ok) return {check.key, false};
    }
    return {};
}

template <class Line>
bool DropEnd(std::vector<Line>& lines) {
    if (lines.size() <= kContainerHeader.size() || lines.back() != kContainerEnd) return false;
    lines.pop_back();
    return true;
}

}  // namespace

HeaderCheck CheckContainerHeader(const std::vector<std::string>& lines, VersionReader readVersion) {
    return CheckHeader(lines, readVersion);
}
HeaderCheck CheckContainerHeader(const std::vector<std::string_view>& lines, VersionReader readVersion) {
    return CheckHeader(lines, readVersion);
}
bool DropContainerEnd(std::vector<std::string>& lines) { return DropEnd(lines); }
bool DropContainerEnd(std::vector<std::string_view>& lines) { return DropEnd(lines); }

std::string_view EntryKey(std::string_view line) { return line.substr(0, line.find(' ')); }

std::string_view EntryValue(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {};
    const std::string_view value = line.substr(blank + 1);
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

Entry SplitEntryLine(std::string_view line) { return {std::string(EntryKey(line)), std::string(EntryValue(line))}; }

std::string EntryListText(const StringList& entries, bool container) {
    std::string text;
    if (container)
        for (const std::string_view line : kContainerHeader) text.append(line).append("\r\n");
    for (std::size_t k = 1; k <= entries.Count(); ++k) {
        const auto i = static_cast<long long>(k);
        text.append(entries.Key(i)).append(" ").append(entries.Item(i)).append("\r\n");
    }
    if (container) text.append(kContainerEnd).append("\r\n");
    return text;
}

void ShowHeaderMessage(LanguageTable& language, std::string_view key) {
    std::string text, title;
    if (const auto item = language.Messages()->Item(key)) {
        text = item->TextMessage();
        title = item->Title();
    }
    if (text.empty()) {
        for (const Fallback& f : kFallbacks)
            if (f.key == key) text = std::string(f.text) + " (" + std::string(key) + ")";
    }
    if (title.empty()) title = kFallbackTitle;
    platform::ShowMessage(text, title, platform::MessageButtons::OK, platform::MessageIcon::Warning);
}

std::string Attribute(const XMLTagData& tag, std::string_view name) {
    const StringList* attributes = tag.AttributesIfAny();
    return attributes ? attributes->CaptionFromKey(name) : std::string();
}

bool HasAttribute(const XMLTagData& tag, std::string_view name) {
    const StringList* attributes = tag.AttributesIfAny();
    if (!attributes) return false;
    for (std::size_t k = 1; k <= attributes->Count(); ++k)
        if (attributes->Key(static_cast<long long>(k)) == name) return true;
    return false;
}

void SetAttribute(XMLTagData& tag, std::string_view name, const std::string& value) {
    if (HasAttribute(tag, name))
        tag.Attributes()->CaptionFromKey(name, value);
    else
        tag.Attributes()->Add(value, std::string(name));
}

std::shared_ptr<XMLTagData> NewNumber(const std::string& id, const std::string& text) {
    auto tag = std::make_shared<XMLTagData>();
    tag->TagName(std::string(kNumberTag));
    tag->Attributes()->Add(id, "id");
    tag->Attributes()->Add(text, "text");
    return tag;
}

std::shared_ptr<XMLTagData> NewFolder(const std::string& id) {
    auto tag = std::make_shared<XMLTagData>();
    tag->TagName(std::string(kFolderTag));
    tag->Attributes()->Add(id, "id");
    return tag;
}

void AppendChild(XMLTagData& parent, std::string_view tag, std::shared_ptr<XMLTagData> child) {
    if (!parent.Container()) parent.CreateContainer();
    parent.Container()->AddTag(std::string(tag), std::move(child), "tag1");
}

std::shared_ptr<XMLTagData> RootElement(const XMLData& document) {
    const auto& top = document.Container();
    return top ? top->Item(1) : nullptr;
}

std::shared_ptr<XMLTagData> FolderIn(const XMLContainer& level, const std::string& id) {
    for (std::size_t k = 1; k <= level.Count(); ++k) {
        const auto child = level.Item(static_cast<long long>(k));
        if (child && child->TagName() == kFolderTag && Attribute(*child, "id") == id) return child;
    }
    return nullptr;
}

std::string RootId(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    return std::string(name.substr(0, name.find('.')));
}

void BuildDocument(XMLData& document, const std::string& rootId, const StringList& entries) {
    document.ClearContainer();
    document.CreateContainer();
    auto root = std::make_shared<XMLTagData>();
    root->Attributes()->Add("1.0", "version");
    root->Attributes()->Add("folders", "type");
    root->Attributes()->Add(rootId, "id");
    root->CreateContainer();
    for (std::size_t k = 1; k <= entries.Count(); ++k) {
        const auto i = static_cast<long long>(k);
        root->Container()->AddTag(std::string(kNumberTag), NewNumber(entries.Key(i), entries.Item(i)), "tag1");
    }
    document.Container()->AddTag(std::string(kRootTag), std::move(root));
}

}  // namespace commonkit::numberlist
