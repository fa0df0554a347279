/*
 * Parses the language table into the holder with small readers that share one cursor.
 * LoadLanguageFile checks the header, then ReadSections calls the section readers in the order of
 * the file, and they store entries as they go. A mismatch or an early end makes a reader return
 * false, and the && and || chains stop there, so the order of the calls is itself the file format.
 * LoadLanguageFile turns that false into a single message and a result code.
 */
#include "components/solver/lang/LoadLanguage.h"

#include <cmath>
#include <optional>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "components/shared/lang/LanguageCursor.h"
#include "components/solver/app/ReadTo.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"

namespace solver {

namespace {

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

void Warn(const std::string& text, const std::string& title) {
    platform::ShowMessage(text, title, platform::MessageButtons::OK, platform::MessageIcon::Warning);
}

// The text of a line up to and including its first "=" (the whole line without one).
std::string Head(const std::string& line, std::string* rest = nullptr) {
    // Positions are 1-based, and at ends just past the "=". For "Version=1" the head is
    // "Version=", at is 9 and the rest is "1"; a line that ends with "=" gives an empty rest.
    std::size_t at = 1;
    std::string head = ReadTo(line, at, '=', false);
    if (rest) *rest = at <= line.size() ? line.substr(at - 1) : std::string();
    return head;
}

// "Item(" + inside + ")" + one skipped character + text. Nothing when the line has not that form.
struct ItemLine {
    std::string inside;
    std::string text;
};

// "Item(3,Open)=Open file" gives inside "3,Open" and text "Open file". The first ")" after the
// opening bracket ends inside, so only the text may contain another.
std::optional<ItemLine> ParseItemLine(const std::string& line) {
    std::size_t at = 1;
    if (ReadTo(line, at, '(', false) != "Item(") return std::nullopt;
    const std::size_t close = line.find(')', at - 1);
    // At least one character must follow the bracket, which keeps close + 2 within the line:
    // "Item(a)=" passes with an empty text, "Item(a)" is refused.
    if (close == std::string::npos || close + 1 >= line.size()) return std::nullopt;
    return ItemLine{line.substr(at - 1, close - (at - 1)), line.substr(close + 2)};
}

// Menu lines up to "\Menu".
bool ReadMenu(components::LanguageCursor& in, commonkit::MenuItem& menu) {
    for (;;) {
        const auto line = in.Next();
        if (!line) return false;
        if (*line == "\\Menu") return true;
        const auto item = ParseItemLine(*line);
        if (!item) return in.Fail();
        menu.Add(item->text, item->inside);
    }
}

// "/Toolbar", toolbar lines up to "\Toolbar"; slots 0 to 15.
bool ReadToolbar(components::LanguageCursor& in, commonkit::ToolBoxItem& toolbar) {
    if (!in.Expect("/Toolbar")) return false;
    toolbar.Resize(15);
    for (;;) {
        const auto line = in.Next();
        if (!line) return false;
        if (*line == "\\Toolbar") return true;
        const auto item = ParseItemLine(*line);
        if (!item) return in.Fail();
        // Only the first comma separates the slot number from the key, so the key may contain
        // more.
        const std::size_t comma = item->inside.find(',');
        if (comma == std::string::npos) return in.Fail();
        // Rounding is half to even and comes before the range test: 15.4 becomes slot 15, while
        // 15.5 becomes 16 and is refused.
        const double index = platform::RoundHalfEven(platform::Val(item->inside.substr(0, comma)));
        // Written as a negated range so that a NaN fails too, before the cast to an integer.
        if (!(index >= 0 && index <= 15)) return in.Fail();
        toolbar.Item(item->inside.substr(comma + 1), static_cast<long long>(index), item->text);
    }
}

// The message block after a toolbar: "\Messages" alone is an empty block; any other line opens
// it, and messages follow up to "\Messages".
bool ReadMessages(components::LanguageCursor& in, commonkit::MessageCollections& messages) {
    const auto opening = in.Next();
    if (!opening) return false;
    if (*opening == "\\Messages") return true;
    for (;;) {
        const auto line = in.Next();
        if (!line) return false;
        if (*line == "\\Messages") return true;
        if (line->rfind("/Message ", 0) != 0) return in.Fail();
        // 9 is the length of "/Message " with its space; the rest of the line is the key.
        const std::string key = line->substr(9);
        auto item = std::make_shared<commonkit::MessageItem>();
        const auto title = in.ExpectPrefix("Title=");
        if (!title) return false;
        item->Title(*title);
        if (!in.Expect("/Text")) return false;
        std::string text;
        for (;;) {
            const auto textLine = in.Next();
            if (!textLine) return false;
            if (*textLine == "\\Text") break;
            text += *textLine + "\r\n";
        }
        // Each text line was added with a two-character line break, and the last break is cut
        // here. Without any lines the size is 0, and subtracting 2 would wrap around.
        if (!text.empty()) text.resize(text.size() - 2);
        item->TextMessage(std::move(text));
        if (!in.Expect("\\Message")) return false;
        // A message is stored only once its closing line has been read, so a broken one is not
        // left half filled in the collection.
        messages.Add(item, key);
    }
}

// "/Name", list lines, "\Name".
bool ReadList(components::LanguageCursor& in, const std::string& name, commonkit::StringList& list) {
    // ReadIndexed stops at the closing line without consuming it, and the last Expect then takes
    // it.
    return in.Expect("/" + name) && in.ReadIndexed(list, {"\\" + name}) && in.Expect("\\" + name);
}

// "/Name", list lines up to "/Menu", the menu, the toolbar.
bool ReadWindowSection(components::LanguageCursor& in, const std::string& name, commonkit::StringList& common,
                       commonkit::MenuItem& menu, commonkit::ToolBoxItem& toolbar) {
    // The section's own closing line is left to the caller, because messages follow the toolbar in
    // GraphBuild but not in Equations.
    return in.Expect("/" + name) && in.ReadIndexed(common, {"/Menu"}) && in.Expect("/Menu") && ReadMenu(in, menu) &&
           ReadToolbar(in, toolbar);
}

bool ReadSections(components::LanguageCursor& in, LangAppGraph& t) {
    if (!ReadList(in, "Buttons", *t.Buttons()) || !ReadList(in, "TypeNum", *t.NumberType())) return false;
    // The shipped files carry no /RegMessages; it is read where it follows "\TypeNum".
    if (in.Peek() == std::optional<std::string_view>("/RegMessages") && !ReadList(in, "RegMessages", *t.RegMessages()))
        return false;
    // The sections of other programs lie between.
    if (!in.SkipThrough("\\TransUnits")) return false;

    // The graph sections come before Equations in the file, so an error in them ends the load
    // before the texts of the solver's windows are reached.
    GraphLangItem& g = *t.Graphs();
    if (!ReadWindowSection(in, "GraphBuild", *g.Common(), *g.Menu(), *g.Toolbar())) return false;
    if (!ReadMessages(in, *g.Messages()) || !in.Expect("\\GraphBuild")) return false;
    if (!ReadList(in, "GraphNew", *g.GraphNew()) || !ReadList(in, "GraphNewSquare", *g.GraphNewSquare())) return false;
    if (!ReadList(in, "MoreAct", *t.MoreAct())) return false;

    EquationsLangItem& e = *t.Equations();
    if (!ReadWindowSection(in, "Equations", *e.Common(), *e.Menu(), *e.Toolbar()) || !in.Expect("\\Equations"))
        return false;
    return ReadList(in, "CurrentEquation", *e.CurrentEquation()) && ReadList(in, "NewEquation", *e.NewEquation());
}

LanguageLoadResult NotLanguageFile(const std::filesystem::path& file) {
    Warn("This file ( " + file.string() + " )\r\ndon't language file", "Error loading file");
    return LanguageLoadResult::NotLanguageFile;
}

}  // namespace

// An empty item counts as missing, so a blank entry in the language file cannot blank out a
// caption.
std::string TextOr(const commonkit::StringList& list, long long index, std::string fallback) {
    std::string text = list.Item(index);
    return text.empty() ? fallback : text;
}

LanguageLoadResult LoadLanguageFile(const std::filesystem::path& file, LangAppGraph& language) {
    auto opened = components::LanguageCursor::Open(file);
    if (!opened) return NotLanguageFile(file);
    components::LanguageCursor& in = *opened;

    // The line is compared as an optional, so a file without a first line fails this test as well.
    if (in.Next() != std::optional<std::string>("Tallix Language Table")) return NotLanguageFile(file);
    bool ok = true;
    if (const auto version = in.Next()) {
        std::string value;
        if (Head(*version, &value) != "Version=") {
            ok = false;
        } else if (platform::Val(value) > 1) {
            // A version above 1 has its own message and result and returns before any section is
            // read; 1 or lower goes on.
            Warn("Don't right version language table for Tallix Pro", "Error!");
            return LanguageLoadResult::WrongVersion;
        }
    } else {
        ok = false;
    }
    // The captions and the help file are checked and dropped.
    for (const char* head : {"EngCaption=", "OutCaption=", "HelpFile="}) {
        if (!ok) break;
        const auto line = in.Next();
        // The end of the file gives no line, so line is tested before Head reads it.
        ok = line && Head(*line) == head;
    }
    if (!ok || !ReadSections(in, language)) {
        Warn("Language Table for Tallix Pro errors!!", "Errors!!");
        return LanguageLoadResult::FormatError;
    }
    return LanguageLoadResult::Loaded;
}

LanguageLoadResult LoadLanguage(commonkit::Registries& settings, const std::string& fileName, LangAppGraph& language) {
    const std::string folder = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kLanguagesKey, "");
    return LoadLanguageFile(commonkit::LanguageFilePath(folder, fileName), language);
}

}  // namespace solver
