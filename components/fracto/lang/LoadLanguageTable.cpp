/*
 * Walks a language file once, front to back, and fills a LangApp with the texts of its sections.
 * ReadLanguageFile opens a LanguageCursor and checks the header, then ReadSections calls one block
 * helper after another. They share the cursor, and each leaves it just past its block's closing
 * line, so the order of the calls must match the order of the file. A mismatch at any depth throws
 * Deviation, which ReadLanguageFile turns into a LanguageFailure. LoadLanguageTable finds the file
 * and tells the user of a failure.
 */
#include "components/fracto/lang/LoadLanguageTable.h"

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "components/shared/lang/LanguageCursor.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"

namespace fracto {

namespace {

using commonkit::StringList;
using components::LanguageCursor;

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

// Thrown at the first line out of place.
struct Deviation {};

// Turns a failed test into the walk's one exception, so the helpers need no error results of their
// own.
void Check(bool ok) {
    if (!ok) throw Deviation{};
}

// The end of the file counts as a deviation too; the loops that wait for a closing line rely on
// this to stop when that line never comes.
std::string Take(LanguageCursor& in) {
    auto line = in.Next();
    Check(line.has_value());
    return *line;
}

// Gives what follows head, as "1" from "Version=1". A line shorter than head fails the comparison,
// so substr is never asked to start past the end.
std::string Rest(const std::string& line, std::string_view head) {
    Check(line.compare(0, head.size(), head) == 0);
    return line.substr(head.size());
}

// Indexed lines into list up to one of stops; gives the stop line, not taken.
std::string Indexed(LanguageCursor& in, StringList& list, std::initializer_list<std::string_view> stops) {
    auto stop = in.ReadIndexed(list, stops);
    // No stop line found is a deviation. The caller still has to take the stop itself, with Expect
    // or with the helper for the block it opens.
    Check(stop.has_value());
    return *stop;
}

// "/Name", indexed lines, "\Name".
void Simple(LanguageCursor& in, const std::string& name, StringList& list) {
    Check(in.Expect("/" + name));
    Indexed(in, list, {"\\" + name});
    Check(in.Expect("\\" + name));
}

// "Item(" + inner + ")" + one skipped character + text.
std::pair<std::string, std::string> ItemLine(const std::string& line) {
    // "Item(3,Open)=New" gives "3,Open" and "New". The first closing bracket ends the inner part,
    // so only the text can hold another one. The skipped character is not checked, and a line that
    // ends at the bracket gives an empty text.
    const std::string rest = Rest(line, "Item(");
    const std::size_t close = rest.find(')');
    Check(close != std::string::npos);
    return {rest.substr(0, close), close + 2 <= rest.size() ? rest.substr(close + 2) : std::string()};
}

void MenuBlock(LanguageCursor& in, commonkit::MenuItem& menu) {
    Check(in.Expect("/Menu"));
    for (std::string line = Take(in); line != "\\Menu"; line = Take(in)) {
        auto [key, text] = ItemLine(line);
        // Add takes the text before the key, the reverse of the order in the line.
        menu.Add(text, key);
    }
}

// Toolbar lines "Item(index,key)=text" into the slots 1 to 9.
void ToolbarBlock(LanguageCursor& in, commonkit::ToolBoxItem& toolbar) {
    Check(in.Expect("/Toolbar"));
    bool sized = false;
    for (std::string line = Take(in); line != "\\Toolbar"; line = Take(in)) {
        auto [inner, text] = ItemLine(line);
        const std::size_t comma = inner.find(',');
        Check(comma != std::string::npos);
        const double index = platform::Val(inner.substr(0, comma));
        // The range test comes before the cast, so the cast cannot overflow; the last test refuses
        // a fraction such as 2.5.
        Check(index >= 1 && index <= 9 && index == static_cast<long long>(index));
        std::string key = inner.substr(comma + 1);
        // A second comma ends the key: "2,Open,x" fills slot 2 under "Open". Without one, find
        // gives npos and the whole rest is the key.
        key = key.substr(0, key.find(','));
        // Sizing waits for the first valid line, so a block without items leaves the toolbar as it
        // was.
        if (!sized) toolbar.Resize(9);
        sized = true;
        toolbar.Item(key, static_cast<long long>(index), text);
    }
}

// Blocks "/<head> <name>", indexed lines, "\<head>" up to "\<head>s", each a page of pages.
void PageBlocks(LanguageCursor& in, commonkit::PageCollections& pages, const std::string& head, bool enclosed) {
    Check(in.Expect("/" + head + "s"));
    for (std::string line = Take(in); line != "\\" + head + "s"; line = Take(in)) {
        std::string caption = Rest(line, "/" + head + " ");
        // Drops the first and last character, whatever they are; a caption too short to have both
        // becomes empty.
        if (enclosed) caption = caption.size() >= 2 ? caption.substr(1, caption.size() - 2) : std::string();
        auto list = std::make_shared<StringList>();
        Indexed(in, *list, {"\\" + head});
        Check(in.Expect("\\" + head));
        // The page is added only after its closing line was met, so a page broken off halfway does
        // not reach the collection.
        pages.Add(list, caption);
    }
}

// Message blocks: "/Message key", "Title=...", "/Text", lines run together, "\Text", "\Message".
void MessageBlocks(LanguageCursor& in, commonkit::MessageCollections& messages) {
    Check(in.Expect("/Messages"));
    for (std::string line = Take(in); line != "\\Messages"; line = Take(in)) {
        const std::string key = Rest(line, "/Message ");
        auto item = std::make_shared<commonkit::MessageItem>();
        item->Title(Rest(Take(in), "Title="));
        Check(in.Expect("/Text"));
        std::string text;
        // The lines are joined with nothing between them, neither a space nor a line break.
        for (std::string t = Take(in); t != "\\Text"; t = Take(in)) text += t;
        item->TextMessage(text);
        Check(in.Expect("\\Message"));
        messages.Add(item, key);
    }
}

// Each call starts where the one before it stopped, so a section moved, added or dropped here must
// change in the file too. The sections already filled keep their texts when a later one throws.
void ReadSections(LanguageCursor& in, LangApp& lang) {
    Simple(in, "Buttons", *lang.Buttons());
    Simple(in, "TypeNum", *lang.NumberType());
    // The registration texts stand here only in files that still carry them.
    if (in.Peek() == std::optional<std::string_view>("/RegMessages")) Simple(in, "RegMessages", *lang.RegMessages());
    // Everything up to and including this closing line is passed over unread; the next line must
    // open CalcMoreNum.
    Check(in.SkipThrough("\\Phisics"));

    Check(in.Expect("/CalcMoreNum"));
    // The pages are optional: Indexed stops at whichever of the two lines comes first, and
    // PageBlocks takes its own opening and closing lines.
    if (Indexed(in, *lang.CalcMore()->Common(), {"/Pages", "\\CalcMoreNum"}) == "/Pages")
        PageBlocks(in, *lang.CalcMore(), "Page", true);
    Check(in.Expect("\\CalcMoreNum"));

    Check(in.Expect("/Fractions"));
    auto& fraction = *lang.Fraction();
    // Both blocks are optional, but a toolbar must stand before the menu; in the other order the
    // check for the closing line fails.
    std::string next = Indexed(in, *fraction.Common(), {"/Toolbar", "/Menu", "\\Fractions"});
    if (next == "/Toolbar") {
        ToolbarBlock(in, *fraction.Toolbar());
        // The toolbar's closing line is already taken, so the next line is only looked at. At the
        // end of the file it reads as empty, and the Expect below reports the deviation.
        next = std::string(in.Peek().value_or(""));
    }
    if (next == "/Menu") MenuBlock(in, *fraction.Menu());
    Check(in.Expect("\\Fractions"));
    Simple(in, "CalcFraction", *fraction.CalcFraction());
    Simple(in, "NewFraction", *fraction.NewFraction());
    Simple(in, "SimpleNum", *lang.SimpleNum());

    Check(in.Expect("/Table"));
    // The contents of this section are skipped; only its opening and closing lines are required.
    Check(in.SkipThrough("\\Table"));
    Simple(in, "TableOptions", *lang.Table()->TableOptions());

    Check(in.Expect("/Tarifs"));
    if (Indexed(in, *lang.Tarifs()->Common(), {"/Menu", "\\Tarifs"}) == "/Menu") MenuBlock(in, *lang.Tarifs()->Menu());
    Check(in.Expect("\\Tarifs"));
    Check(in.Expect("/EditTarifs"));
    if (Indexed(in, *lang.EditTarifs()->Common(), {"/Menu", "\\EditTarifs"}) == "/Menu")
        MenuBlock(in, *lang.EditTarifs()->Menu());
    Check(in.Expect("\\EditTarifs"));
    Check(in.Expect("/AddTarif"));
    if (Indexed(in, *lang.AddTarif(), {"/Messages", "\\AddTarif"}) == "/Messages")
        MessageBlocks(in, *lang.AddTarifMessages());
    Check(in.Expect("\\AddTarif"));

    Check(in.Expect("/TransUnits"));
    if (Indexed(in, *lang.TransUnitFrame()->Common(), {"/Frames", "\\TransUnits"}) == "/Frames")
        PageBlocks(in, *lang.TransUnitFrame(), "Frame", false);
    Check(in.Expect("\\TransUnits"));
}

}  // namespace

LanguageFailure ReadLanguageFile(const std::filesystem::path& file, LangApp& lang) {
    auto opened = LanguageCursor::Open(file);
    if (!opened) return LanguageFailure::NotLanguageFile;
    LanguageCursor& in = *opened;
    // An empty file gives no line at all, which also differs from the header and ends here.
    if (in.Next() != std::optional<std::string>("Tallix Language Table")) return LanguageFailure::NotLanguageFile;
    try {
        if (platform::Val(Rest(Take(in), "Version=")) > 1) return LanguageFailure::Version;
        // These three lines must be present in this order, but their values are not kept.
        Rest(Take(in), "EngCaption=");
        Rest(Take(in), "OutCaption=");
        Rest(Take(in), "HelpFile=");
        ReadSections(in, lang);
    } catch (const Deviation&) {
        return LanguageFailure::Errors;
    }
    return LanguageFailure::None;
}

std::filesystem::path LanguageFile(commonkit::Registries& settings, const std::string& name) {
    const std::string folder = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kLanguagesKey, "");
    return commonkit::LanguageFilePath(folder, name);
}

void LoadLanguageTable(commonkit::Registries& settings, const std::string& name, LangApp& lang) {
    const std::filesystem::path file = LanguageFile(settings, name);
    const auto warn = [](const std::string& text, const std::string& title) {
        platform::ShowMessage(text, title, platform::MessageButtons::OK, platform::MessageIcon::Warning);
    };
    // An empty name is reported as a wrong file without any attempt to read one. After a failure
    // the caller simply goes on with the texts read so far.
    switch (name.empty() ? LanguageFailure::NotLanguageFile : ReadLanguageFile(file, lang)) {
        case LanguageFailure::None:
            break;
        case LanguageFailure::NotLanguageFile:
            warn("This file ( " + file.string() + " )\r\ndon't language file", "Error loading file");
            break;
        case LanguageFailure::Version:
            warn("Don't right version language table for Tallix Pro", "Error!");
            break;
        case LanguageFailure::Errors:
            warn("Language Table for Tallix Pro errors!!", "Errors!!");
            break;
    }
}

}  // namespace fracto
