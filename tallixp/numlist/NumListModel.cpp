// Loading a list file into the tree, and writing it back: the commit and the save.
#include "tallixp/numlist/NumListModel.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "commonkit/numlists/NumberListFormat.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"
#include "panelkit/program/Global.h"
#include "panelkit/program/ShellHelpers.h"

namespace fs = std::filesystem;

namespace tallixp {

namespace numberlist = commonkit::numberlist;

NumListModel::NumListModel(NumListShared shared) : shared_(std::move(shared)) {
    if (!shared_.DisplayText) shared_.DisplayText = &ownDisplay_;
    if (!shared_.IsOpenMode) shared_.IsOpenMode = &ownOpenMode_;
    if (!shared_.StartupFilePending) shared_.StartupFilePending = &ownPending_;
    if (!shared_.MemListUpdate) shared_.MemListUpdate = &ownMemListUpdate_;
    if (!shared_.PastPath) shared_.PastPath = &ownPastPath_;
    if (!shared_.Language) shared_.Language = std::make_shared<commonkit::LanguageTable>(shared_.Settings);
}

void NumListModel::Trap(const char* routine, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception&) {
        if (!errGo_) return;
        errGo_->GetErrorsNumber(platform::CurrentErrorNumber());
        errGo_->GetFunction(routine);
        errGo_->TypeErrors("Public");
        errGo_->GetModules("TP_NumList");
        errGo_->ShowError();
    }
}

void NumListModel::FileName(const std::string& Value) {
    fileName_ = Value;
    Trap("LoadList", [&] { LoadList(); });
}

NumListModel::Prompt NumListModel::PromptOf(std::string_view key) const {
    if (const auto item = shared_.Language->Messages()->Item(key)) return {item->Title(), item->TextMessage()};
    return {{}, std::string(key)};
}

void NumListModel::Show(std::string_view key, int icon, const std::string& detail) const {
    const Prompt p = PromptOf(key);
    const std::string text = detail.empty() ? p.text : p.text + "\r\n" + detail;
    platform::ShowMessage(text, p.title, platform::MessageButtons::OK, static_cast<platform::MessageIcon>(icon));
}

void NumListModel::StorePastPath() {
    const std::size_t slash = fileName_.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : fileName_.substr(0, slash);
    if (shared_.Settings) shared_.Settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "PastPath", folder);
    *shared_.PastPath = folder;
}

void NumListModel::LoadList() {
    errGo_ = std::make_unique<commonkit::TallixErrorsControl>();
    errGo_->OnExitApp([this] {
        errGo_->PastWrite();
        if (EndProgram) EndProgram();
    });
    errGo_->AddHistory("frmOpenSave: cmdBrowse_Click");
    xmlMode_ = false;
    damaged_ = false;
    damagedKey_ = "xmlListDamaged";
    refused_.clear();
    document_.reset();
    entries_.Clear();
    usedKeys_.clear();
    selected_.clear();
    StorePastPath();
    tree_.Clear();
    tree_.Add({}, kRootKey, kRootText, kClosedFolderImage);
    // Until an XML list is read, the root shows the entries.
    tree_.ShowEntries(kRootKey, &entries_, kNumberImage);

    std::error_code ec;
    if (!fs::exists(fileName_, ec)) platform::WriteFileAtomic(fileName_, "");
    // A file past the bound, a pipe or a device is not read: it stays as it is and is never
    // written over.
    platform::FileRefusal why = platform::FileRefusal::None;
    std::optional<std::string> bytes = platform::ReadRegularFile(fileName_, kNumberFileLimit, &why);
    if (why == platform::FileRefusal::TooLarge || why == platform::FileRefusal::NotRegular) {
        damaged_ = true;
        damagedKey_ = why == platform::FileRefusal::TooLarge ? "numlistTooLarge" : "numlistNotRegular";
        Show(damagedKey_, static_cast<int>(platform::MessageIcon::Warning), fileName_);
        return;
    }
    const numberlist::Form form = numberlist::FormOf(fileName_);
    if (form == numberlist::Form::Xml) {
        LoadXmlList(bytes && bytes->empty());
    } else if (bytes && !bytes->empty()) {
        LoadTextList(std::move(*bytes), form == numberlist::Form::Container);
    }
    ShowRefused();
}

bool NumListModel::NumberValue(std::string_view value) {
    if (value.empty()) return true;
    // Nearly every stored value is plain digits with a sign and a point: those are numbers as
    // they stand, without the full reading below.
    std::size_t digits = 0, points = 0;
    std::size_t i = value.front() == '-' ? 1 : 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.' && points == 0) ++points;
        else break;
    }
    if (i == value.size() && digits > 0) return true;
    const std::optional<std::string> number = ReadNumberText(std::string(value));
    return number && numcore::NumCore::IsNumber(*number);
}

bool NumListModel::Refuse(std::string_view key, std::string_view value) {
    if (NumberValue(value)) return false;
    refused_.push_back(QuotedInput(key) + " " + QuotedInput(value));
    return true;
}

void NumListModel::ShowRefused() {
    if (refused_.empty()) return;
    // What could not be read stays in the file: the list is never written over.
    damaged_ = true;
    damagedKey_ = "numlistNoNumber";
    constexpr std::size_t kNamed = 5;
    std::string detail = fileName_;
    for (std::size_t i = 0; i < refused_.size() && i < kNamed; ++i) detail += "\r\n" + refused_[i];
    if (refused_.size() > kNamed) detail += "\r\n...";
    Show(damagedKey_, static_cast<int>(platform::MessageIcon::Warning), detail);
}

void NumListModel::LoadTextList(std::string bytes, bool container) {
    // The text is held once, by the entries: an entry read from it is its place there.
    std::string converted;
    const std::string_view decoded = platform::DecodeTextView(bytes, converted);
    const std::size_t from = converted.empty() ? static_cast<std::size_t>(decoded.data() - bytes.data()) : 0;
    const std::string_view text = entries_.Hold(converted.empty() ? std::move(bytes) : std::move(converted)).substr(from);
    platform::LineReader reader(text);
    std::string_view line;
    bool more = reader.Next(line);
    if (container) {
        std::vector<std::string_view> header;
        for (; more && header.size() < numberlist::kContainerHeader.size(); more = reader.Next(line))
            header.push_back(line);
        const numberlist::HeaderCheck check = numberlist::CheckContainerHeader(header, platform::Val);
        if (!check.Ok()) {
            // What could not be read stays as it is: the list shows empty and is never written.
            damaged_ = true;
            entries_.Clear();
            numberlist::ShowHeaderMessage(*shared_.Language, check.failedKey);
            return;
        }
    }
    // About one entry a line break.
    const auto breaks = static_cast<std::size_t>(std::max(std::count(text.begin(), text.end(), '\n'),
                                                          std::count(text.begin(), text.end(), '\r')));
    entries_.Reserve(breaks + 1);
    long long repeat = 0;
    bool ended = false;
    // Lines are taken a batch at a time, the places of their keys in the table fetched ahead,
    // so that a long list does not wait on memory at every key.
    constexpr std::size_t kAhead = 16;
    std::array<std::string_view, kAhead> batch;
    while (more) {
        std::size_t taken = 0;
        while (more && taken < kAhead) {
            std::string_view next;
            const bool after = reader.Next(next);
            // The container's end line is its last line.
            if (container && !after && line == numberlist::kContainerEnd) {
                ended = true;
                more = false;
                break;
            }
            entries_.Prefetch(numberlist::EntryKey(line));
            batch[taken++] = line;
            line = next;
            more = after;
        }
        for (std::size_t k = 0; k < taken; ++k) LoadEntryLine(batch[k], repeat);
    }
    if (container && !ended) numberlist::ShowHeaderMessage(*shared_.Language, "errTSC7");
}

void NumListModel::LoadEntryLine(std::string_view line, long long& repeat) {
    if (line.empty()) return;
    // Key before the first blank, value after it without the blanks at its ends.
    const std::string_view key = numberlist::EntryKey(line), value = numberlist::EntryValue(line);
    if (Refuse(key, value)) return;
    // Repeated keys get "_" and a number counted over the whole read; a suffixed key that is
    // itself taken moves on to the next number. The root's key counts as taken.
    if (key != kRootKey && entries_.Add(key, value)) return;
    std::string candidate;
    do candidate = std::string(key) + "_" + std::to_string(++repeat);
    while (tree_.Exists(candidate));
    entries_.Add(candidate, value);
}

void NumListModel::LoadXmlList(bool empty) {
    auto document = std::make_shared<commonkit::XMLData>();
    if (empty) {
        // A new list: its document is built now, so the numbers added to it can be written.
        numberlist::BuildDocument(*document, numberlist::RootId(fileName_), commonkit::StringList());
    } else {
        bool loaded = false;
        try {
            loaded = document->LoadXML(fileName_);
        } catch (const platform::RuntimeError&) {
        }
        if (!loaded || !numberlist::RootElement(*document)) {
            damaged_ = true;
            Show("xmlListDamaged", static_cast<int>(platform::MessageIcon::Warning),
                 fileName_ + (document->ErrorMessage().empty() ? "" : "\r\n" + document->ErrorMessage()));
            return;
        }
    }
    document_ = std::move(document);
    xmlMode_ = true;
    tree_.HideEntries();
    LoadXmlFolder(*numberlist::RootElement(*document_), kRootKey);
    Expand(kRootKey);
}

void NumListModel::LoadXmlFolder(commonkit::XMLTagData& element, const std::string& parentKey) {
    const auto& children = element.Container();
    if (!children) return;
    for (std::size_t k = 1; k <= children->Count(); ++k) {
        const auto child = children->Item(static_cast<long long>(k));
        if (!child) continue;
        std::string id = numberlist::Attribute(*child, "id");
        std::string key = parentKey + "\\" + id;
        if (usedKeys_.count(key)) {
            int n = repeatCounter_;
            while (usedKeys_.count(key + "!" + std::to_string(n))) ++n;
            repeatCounter_ = n;
            const std::string suffix = "!" + std::to_string(n);
            key += suffix;
            id += suffix;
            numberlist::SetAttribute(*child, "id", id);
        }
        usedKeys_.insert(key);
        if (child->TagName() == numberlist::kNumberTag) {
            if (Refuse(id, numberlist::Attribute(*child, "text"))) continue;
            tree_.Add(parentKey, key, id, kNumberImage);
        } else if (child->TagName() == numberlist::kFolderTag) {
            tree_.Add(parentKey, key, id, kClosedFolderImage);
            LoadXmlFolder(*child, key);
        }
    }
}

bool NumListModel::WriteList() {
    if (damaged_) {
        Show(damagedKey_, static_cast<int>(platform::MessageIcon::Warning), fileName_);
        return false;
    }
    if (xmlMode_) return document_->SaveXML(fileName_, false);
    const std::string text = entries_.Text(numberlist::FormOf(fileName_) == numberlist::Form::Container);
    std::string error;
    if (platform::WriteFileAtomic(fileName_, text, &error)) return true;
    Show("flSaveError", static_cast<int>(platform::MessageIcon::Critical), fileName_ + "\r\n" + error);
    return false;
}

bool NumListModel::ExecSave() {
    if (fileName_.empty() || !Loaded()) return false;
    if (!WriteList()) {
        if (xmlMode_) Show("xmlSaveError", static_cast<int>(platform::MessageIcon::Critical));
        return false;
    }
    if (!silentSave_ && CommitDone) CommitDone();
    return true;
}

bool NumListModel::ExecOK() {
    const bool openMode = OpenMode();
    // Open and Save pressed with nothing to act on say what is missing; the window stays.
    if (fileName_.empty() || !Loaded()) {
        OpenMode() = false;
        Show("flNoFile", static_cast<int>(platform::MessageIcon::Information));
        return false;
    }
    if (openMode && value_.empty()) {
        OpenMode() = false;
        Show("flNoNumber", static_cast<int>(platform::MessageIcon::Information));
        return false;
    }
    if (openMode) {
        // The display takes the number written out, as a paste does.
        const std::optional<std::string> number = ReadNumberText(value_);
        Display() = number ? *number : value_;
        if (CommitDone) CommitDone();
        if (StartupPending() && StartupDone) StartupDone();
        StartupPending() = false;
    }
    const bool write = numberlist::FormOf(fileName_) == numberlist::Form::Xml || changed_;
    if (write && !WriteList()) {
        // A list that was not saved keeps the window open in save mode; in open mode the
        // number has been taken already.
        if (openMode) OpenMode() = false;
        return false;
    }
    if (CommitDone) CommitDone();
    OpenMode() = false;
    return true;
}

bool NumListModel::CleanList() {
    if (damaged_) {
        Show(damagedKey_, static_cast<int>(platform::MessageIcon::Warning), fileName_);
        return false;
    }
    tree_.Clear();
    std::error_code ec;
    fs::remove(fileName_, ec);
    if (ec) return false;
    Trap("CleanList", [&] { LoadList(); });
    return false;
}

std::size_t NumListModel::CharCount(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

// The characters of a UTF-8 text from character `from` on, at most `count` of them.
std::string Characters(const std::string& text, std::size_t from, std::size_t count) {
    std::size_t i = 0, seen = 0;
    while (i < text.size() && seen < from) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++seen;
    }
    std::size_t j = i;
    seen = 0;
    while (j < text.size() && seen < count) {
        ++j;
        while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
        ++seen;
    }
    return text.substr(i, j - i);
}

}  // namespace

NumListModel::ValueView NumListModel::ValueBox(const std::string& value, int position) {
    constexpr std::size_t kShown = 48;
    constexpr int kMaxScroll = 32767;
    const std::size_t length = CharCount(value);
    if (length <= kShown) return {value, 0, false};
    const std::size_t from = position < 0 ? 0 : static_cast<std::size_t>(position);
    if (length < 32768) return {Characters(value, from, kShown), static_cast<int>(length - kShown), false};
    if (position == kMaxScroll) return {{}, kMaxScroll, true};
    return {Characters(value, from, kShown), kMaxScroll, false};
}

}  // namespace tallixp
