#include "commonkit/lang/LanguageTable.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/log/StartLog.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace commonkit {

namespace {

constexpr std::string_view kProKey = "Software\\Tallix\\Pro";
constexpr std::string_view kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

// Any deviation from the format; LanguageLoad turns it into the format message.
struct FormatFault {};

// The file's lines, read strictly one after the other as views into its text, each as it is
// reached: a file refused at its first lines costs no split, and a file in Windows-1251 no
// conversion, of the rest. A line stays valid until the next is read.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : text_(platform::ClassifyText(bytes)), lines_(text_.bytes) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line; a file that ends before its last closing line is damaged.
    std::string_view Next() {
        std::string_view line;
        if (!lines_.Next(line)) throw FormatFault{};
        if (text_.utf8) return line;
        converted_.clear();
        platform::AppendCp1251AsUtf8(converted_, line);
        return converted_;
    }
    void Expect(std::string_view line) {
        if (Next() != line) throw FormatFault{};
    }
    // Takes lines up to and including `line` (ASCII, so met unconverted as well); false, with
    // nothing more to read, when the file ends first.
    bool SkipThrough(std::string_view line) {
        for (std::string_view l; lines_.Next(l);)
            if (l == line) return true;
        return false;
    }

private:
    platform::TextBytes text_;
    platform::LineReader lines_;
    std::string converted_;
};

// The text after Prefix when the line's text up to and including the prefix's last character
// (the first "=", "(" or space) is exactly Prefix.
std::optional<std::string_view> After(std::string_view line, std::string_view prefix) {
    const char last = prefix.back();
    const std::size_t at = line.find(last);
    if (at == std::string_view::npos || line.substr(0, at + 1) != prefix) return std::nullopt;
    return line.substr(at + 1);
}

std::string_view Require(std::optional<std::string_view> part) {
    if (!part) throw FormatFault{};
    return *part;
}

// Numbered lines "n=text", n counting from 0 in plain decimal, into list, up to one of the
// closing lines; gives the closing line met.
std::string ReadNumbered(LineReader& in, StringList& list, std::string_view closing,
                         std::string_view otherClosing = {}) {
    for (long long n = 0;; ++n) {
        const std::string_view line = in.Next();
        if (line == closing || (!otherClosing.empty() && line == otherClosing)) return std::string(line);
        const std::size_t eq = line.find('=');
        // A line ending right at its first "=" never passes the index check.
        const std::string_view index = eq == std::string::npos ? std::string_view(line)
                                       : eq + 1 == line.size() ? std::string_view(line)
                                                               : std::string_view(line).substr(0, eq);
        if (index != std::to_string(n)) throw FormatFault{};
        list.Add(eq == std::string::npos ? std::string() : std::string(line.substr(eq + 1)));
    }
}

void ReadSection(LineReader& in, std::string_view name, StringList& list) {
    WriteStartLog("Load language:" + std::string(name));
    in.Expect("/" + std::string(name));
    ReadNumbered(in, list, "\\" + std::string(name));
}

// "Item(" + inside + ")" + one separator character + text.
struct ItemLine {
    std::string_view inside;
    std::string_view text;
};

ItemLine ReadItemLine(std::string_view line) {
    const std::string_view rest = Require(After(line, "Item("));
    const std::size_t close = rest.find(')');
    if (close == std::string_view::npos || close + 1 >= rest.size()) throw FormatFault{};
    return {rest.substr(0, close), rest.substr(close + 2)};
}

void ReadMenu(LineReader& in, MenuItem& menu, std::string_view closing) {
    for (;;) {
        const std::string_view line = in.Next();
        if (line == closing) return;
        const ItemLine item = ReadItemLine(line);
        menu.Add(std::string(item.text), std::string(item.inside));
    }
}

void ReadToolbar(LineReader& in, ToolBoxItem& toolbar) {
    for (;;) {
        const std::string_view line = in.Next();
        if (line == "\\Toolbar") return;
        const ItemLine item = ReadItemLine(line);
        const std::size_t comma = item.inside.find(',');
        if (comma == std::string_view::npos) throw FormatFault{};
        const std::string_view afterComma = item.inside.substr(comma + 1);
        const std::string_view key = afterComma.substr(0, afterComma.find(','));
        const double slot = platform::RoundHalfEven(platform::Val(item.inside.substr(0, comma)));
        if (!(slot >= 0 && slot <= static_cast<double>(toolbar.Count()))) throw FormatFault{};
        toolbar.Item(key, static_cast<long long>(slot), std::string(item.text));
    }
}

void ReadMain(LineReader& in, LanguageTable& table) {
    WriteStartLog("Load language:Main window");
    in.Expect("/Main");
    ReadNumbered(in, *table.MainTexts(), "/Menu");
    ReadMenu(in, *table.MainMenu(), "\\Menu");
    in.Expect("/MenuMem");
    ReadMenu(in, *table.MenuMem(), "\\MenuMem");
    in.Expect("/MenuBtn");
    ReadMenu(in, *table.MenuBtn(), "\\MenuBtn");
    WriteStartLog("Load language:Toolbar");
    in.Expect("/Toolbar");
    table.Toolbar()->Resize(30);
    ReadToolbar(in, *table.Toolbar());
    in.Expect("\\Main");
}

void ReadMessages(LineReader& in, MessageCollections& messages) {
    WriteStartLog("Load language:Messages");
    in.Expect("/Messages");
    std::string_view line = in.Next();
    for (;;) {
        if (line == "\\Messages") return;
        const std::string key(Require(After(line, "/Message ")));
        auto item = std::make_shared<MessageItem>();
        item->Title(std::string(Require(After(in.Next(), "Title="))));
        in.Expect("/Text");
        std::string text;
        bool first = true;
        for (std::string_view t = in.Next(); t != "\\Text"; t = in.Next()) {
            if (!first) text += "\r\n";
            text += t;
            first = false;
        }
        item->TextMessage(std::move(text));
        line = in.Next();
        if (line == "\\Message") {
            messages.Add(std::move(item), key);
            line = in.Next();
        } else if (line == "\\Messages") {
            messages.Add(std::move(item), key);
        } else if (!After(line, "/Message ")) {
            throw FormatFault{};
        }
        // A block followed straight by the next "/Message " line is dropped.
    }
}

// Drops the first and the last character, as the quotes round a page caption; a caption of
// fewer than two characters is damaged.
std::string InnerCaption(std::string_view caption) {
    auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    std::size_t characters = 0;
    for (char c : caption) characters += isContinuation(c) ? 0 : 1;
    if (characters < 2) throw FormatFault{};
    std::size_t begin = 1;
    while (begin < caption.size() && isContinuation(caption[begin])) ++begin;
    std::size_t end = caption.size() - 1;
    while (end > begin && isContinuation(caption[end])) --end;
    return std::string(caption.substr(begin, end - begin));
}

void ReadOptions(LineReader& in, PageCollections& options) {
    WriteStartLog("Load language:Options");
    in.Expect("/Options");
    if (ReadNumbered(in, *options.Common(), "/Pages", "\\Options") == "\\Options") return;
    for (;;) {
        const std::string_view line = in.Next();
        if (line == "\\Pages") break;
        const std::string caption = InnerCaption(Require(After(line, "/Page ")));
        auto page = std::make_shared<StringList>();
        ReadNumbered(in, *page, "\\Page");
        options.Add(std::move(page), caption);
    }
    in.Expect("\\Options");
}

void ReadSections(LineReader& in, LanguageTable& t) {
    ReadSection(in, "Buttons", *t.Buttons());
    ReadSection(in, "TypeNum", *t.TypeNum());
    ReadMain(in, t);
    ReadSection(in, "About", *t.AboutBox());
    ReadSection(in, "Colors", *t.Colors());
    ReadSection(in, "Language", *t.Language());
    ReadSection(in, "MemList", *t.MemList());
    ReadSection(in, "NumInfo", *t.NumInfo());
    ReadSection(in, "Mantissa", *t.Mantice());
    ReadSection(in, "OpenSave", *t.OpenSave());
    ReadSection(in, "Progress", *t.Progress());
    ReadSection(in, "SkinAbout", *t.SkinAbout());
    ReadSection(in, "Skins", *t.Skins());
    ReadSection(in, "Splash", *t.Splash());
    ReadSection(in, "SplashLoad", *t.SplashLoad());
    ReadSection(in, "Scripts", *t.Scripts());
    ReadSection(in, "Plugins", *t.Plugins());
    ReadSection(in, "Histories", *t.Histories());
    ReadSection(in, "RunScript", *t.RunScript());
    ReadSection(in, "Print", *t.Printing());
    ReadMessages(in, *t.Messages());
    ReadOptions(in, *t.OptionsBox());
    // An older file has no panel texts; the panels then show their files' own.
    if (in.SkipThrough("/Panels")) ReadMenu(in, *t.PanelTexts(), "\\Panels");
}

void ShowWarning(const std::string& text, const std::string& title) {
    platform::ShowMessage(text, title, platform::MessageButtons::OK, platform::MessageIcon::Warning);
}

}  // namespace

fs::path LanguageFilePath(const std::string& folder, const std::string& fileName) {
    if (folder.empty()) return platform::FindReadable(fileName);
    const fs::path dir(folder);
    for (const fs::path& root : {platform::DataDir(), platform::ProgramDir()})
        if (auto rel = platform::PathBelow(root, dir)) return platform::FindReadable(*rel / fileName);
    return dir / fileName;
}

LanguageTable::LanguageTable(std::shared_ptr<Registries> settings)
    : settings_(settings ? std::move(settings) : std::make_shared<Registries>()) {
    SetStartLog(StartLogSwitch(settings_->GetSettingString(HKEY_CURRENT_USER, kProKey, "UseStartLog")));
}

bool LanguageTable::LanguageLoad(const std::string& FileName) {
    WriteStartLog("Load language:Init");
    const std::string folder = settings_->GetSettingString(HKEY_CURRENT_USER, kLanguagesKey, "");
    WriteStartLog("Load language:open file");
    const fs::path path = LanguageFilePath(folder, FileName);
    platform::FileRefusal why = platform::FileRefusal::None;
    const auto bytes = platform::ReadRegularFile(path, kLanguageFileLimit, &why);
    if (!bytes && why == platform::FileRefusal::Missing)
        throw platform::RuntimeError(platform::errFileNotFound, "File not found: " + path.string());
    if (!bytes) {
        // A pipe, a device, a folder or a file past the bound is not waited on nor read: the texts
        // stay the designed ones (or those read before), and the message says why.
        platform::ShowMessage(TableMessage("language_refused", "Ошибка загрузки файла",
                                           "Языковая таблица %1 не прочитана: %2. Показаны тексты программы.",
                                           {path.string(), FileRefusalText(why, kLanguageFileLimit)},
                                           platform::MessageButtons::OK, platform::MessageIcon::Warning));
        return false;
    }

    LineReader in(*bytes);
    try {
        if (in.Next() != "Tallix Language Table") {
            ShowWarning("This file ( " + path.string() + " )\r\ndon't language file", "Error loading file");
            return false;
        }
        WriteStartLog("Load language:First sector");
        if (platform::Val(Require(After(in.Next(), "Version="))) > 1) {
            ShowWarning("Don't right version language table for Tallix Pro", "Error!");
            return false;
        }
        const std::string_view caption = Require(After(in.Next(), "EngCaption="));
        const std::size_t semicolon = caption.find(';');
        EngCaption(std::string(caption.substr(0, semicolon == std::string_view::npos ? caption.size() : semicolon + 1)));
        Require(After(in.Next(), "OutCaption="));
        HelpFile(std::string(Require(After(in.Next(), "HelpFile="))));
        ReadSections(in, *this);
    } catch (const FormatFault&) {
        ShowWarning("Language Table for Tallix Pro errors!!", "Errors!!");
        return false;
    } catch (const platform::RuntimeError&) {
        ShowWarning("Language Table for Tallix Pro errors!!", "Errors!!");
        return false;
    }
    WriteStartLog("Load language:OK");
    return true;
}

}  // namespace commonkit
