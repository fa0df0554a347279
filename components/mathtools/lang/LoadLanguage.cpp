/*
 * Reads one language table from front to back with a single cursor and fills the text objects of
 * LangAppMathTools in place. ReadLanguageFile checks the head first, then runs the section readers
 * in the order the sections stand in the file; each starts where the one before stopped, so the
 * order of calls is part of the format. The first reader that fails ends the load, and texts
 * filled before that stay filled. LoadLanguage finds the file through the settings and turns the
 * outcomes other than Loaded into message boxes.
 */
#include <cmath>

#include "commonkit/registry/Registries.h"
#include "components/mathtools/lang/LangAppMathTools.h"
#include "components/shared/lang/LanguageCursor.h"
#include "components/shared/lang/LanguageFileHead.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"

namespace mathtools {

namespace {

using components::LanguageCursor;
using components::ReadItemSection;

// "Item(" index "," key ")" + one skipped character + text, into the slot index of the toolbar.
bool IndexedTools(LanguageCursor& in, commonkit::ToolBoxItem& tools) {
    // The callback returns nothing and so cannot stop ReadEntries. A bad entry is only noted here,
    // the entries after it are passed over, and the block fails once the reading is done.
    bool ok = true;
    const bool read = in.ReadEntries("\\Toolbar", [&](std::string key, std::string text) {
        const std::size_t comma = key.find(',');
        if (!ok || comma == std::string::npos) {
            ok = false;
            return;
        }
        // Only the first comma splits the key, so the slot's own key may hold more of them:
        // "3,open" fills slot 3 with key "open".
        const double index = platform::RoundHalfEven(platform::Val(std::string_view(key).substr(0, comma)));
        try {
            tools.Item(key.substr(comma + 1), static_cast<long long>(index), std::move(text));
        } catch (const platform::RuntimeError&) {
            ok = false;  // a slot the toolbar has no room for
        }
    });
    // Fail is called only when the reading itself went well but an entry was bad; a failed read
    // returns false without it.
    return read && (ok || in.Fail());
}

// "/Message key", "Title=...", "/Text", lines, "\Text", "\Message" blocks up to "\Messages".
bool MessageBlocks(LanguageCursor& in, commonkit::MessageCollections& messages) {
    constexpr std::string_view kOpen = "/Message ";
    // Each turn reads one whole block. An end marker straight away is a valid empty list, while
    // input that ends before the marker is a failure.
    for (;;) {
        const auto line = in.Next();
        if (!line) return false;
        if (*line == "\\Messages") return true;
        if (line->compare(0, kOpen.size(), kOpen) != 0) return in.Fail();
        const std::string key = line->substr(kOpen.size());
        const auto title = in.ExpectPrefix("Title=");
        if (!title || !in.Expect("/Text")) return false;
        std::string text;
        for (;;) {
            const auto t = in.Next();
            if (!t) return false;
            if (*t == "\\Text") break;
            // Each line brings its own CR LF, and the last pair is cut off after the loop: lines
            // "a" and "b" give "a\r\nb". A block without lines leaves the text empty, which is why
            // the size is tested before the cut.
            text += *t + "\r\n";
        }
        if (text.size() >= 2) text.resize(text.size() - 2);
        if (!in.Expect("\\Message")) return false;
        // The message is built only after its closing line was found, so a broken block adds
        // nothing, though the messages before it stay in the collection.
        auto item = std::make_shared<commonkit::MessageItem>();
        item->Title(*title);
        item->TextMessage(std::move(text));
        messages.Add(std::move(item), key);
    }
}

// Item lines up to "/Menu" (or the section's end marker), then the menu lines up to "\Menu".
bool CommonAndMenu(LanguageCursor& in, StringList& common, std::string_view sectionEnd, commonkit::MenuItem& menu) {
    if (!in.ReadIndexed(common, {"/Menu", sectionEnd})) return false;
    // Takes one line without looking at it, so that the entries are read from the line after it.
    in.Next();
    // ReadEntries hands over key then text, while Add takes text then key.
    return in.ReadEntries("\\Menu", [&](std::string key, std::string text) { menu.Add(std::move(text), std::move(key)); });
}

// Reads the common lines, menu, toolbar and messages in that order.
bool GraphBuild3D(LanguageCursor& in, GraphLangItem& graphs) {
    if (!in.Expect("/GraphBuild3D") || !CommonAndMenu(in, *graphs.Common(), "\\GraphBuild", *graphs.Menu()))
        return false;
    if (!in.Expect("/Toolbar")) return false;
    // The slots must exist before IndexedTools writes to them by index; an index the toolbar
    // refuses with a RuntimeError makes the whole section fail.
    graphs.ToolBar()->Resize(18);
    if (!IndexedTools(in, *graphs.ToolBar())) return false;
    // The line after the toolbar opens the message list whatever it reads, unless it closes it.
    const auto opener = in.Next();
    if (!opener) return false;
    if (*opener != "\\Messages" && !MessageBlocks(in, *graphs.Messages())) return false;
    // By now the list's end marker is consumed on both paths, either as the opener or by
    // MessageBlocks, so the section's own end has to follow directly.
    return in.Expect("\\GraphBuild3D");
}

// Unlike the graph toolbar, this one is filled by appending in file order, so it needs neither a
// resize nor an index in the key. The variables section that follows the editor's is read here as
// well.
bool XmlEditor(LanguageCursor& in, xmlLangItem& xml) {
    if (!in.Expect("/XMLEditor") || !CommonAndMenu(in, *xml.Current(), "\\XMLEditor", *xml.Menu())) return false;
    if (!in.Expect("/Toolbar")) return false;
    auto& tools = *xml.ToolBar();
    if (!in.ReadEntries("\\Toolbar", [&](std::string key, std::string text) { tools.Add(std::move(text), std::move(key)); }))
        return false;
    return in.Expect("\\XMLEditor") && ReadItemSection(in, "/XMLVariables", *xml.Variables(), "\\XMLVariables");
}

}  // namespace

// A file that cannot be opened counts as a FormatError. The results NotLanguageFile and
// WrongVersion can come only from the head, whose result is passed on unchanged.
LanguageLoadResult ReadLanguageFile(const std::filesystem::path& file, LangAppMathTools& texts) {
    auto opened = LanguageCursor::Open(file);
    if (!opened) return LanguageLoadResult::FormatError;
    LanguageCursor& in = *opened;
    const auto head = components::ReadLanguageHead(in, *texts.Buttons(), *texts.NumberType());
    if (head != LanguageLoadResult::Loaded) return head;
    // The && chain runs left to right and stops at the first false: if the Trigonometry section
    // fails, Fractals is already filled and Graphs is not touched.
    const bool read = in.SkipThrough("\\NewEquation") &&
                      ReadItemSection(in, "/Fractals", *texts.Fractals(), "\\Fractals") &&
                      ReadItemSection(in, "/Trigonometry", *texts.Trigonometric(), "\\Trigonometry") &&
                      GraphBuild3D(in, *texts.Graphs()) &&
                      ReadItemSection(in, "/GraphNew", *texts.Graphs()->GraphNew(), "\\GraphNew") &&
                      ReadItemSection(in, "/GraphNewSquare", *texts.Graphs()->GraphNewSquare(), "\\GraphNewSquare") &&
                      ReadItemSection(in, "/Integrals", *texts.Integrals(), "\\Integrals") &&
                      ReadItemSection(in, "/NumberConverter", *texts.NumberConverter(), "\\NumberConverter") &&
                      components::ReadStatisticSections(in, *texts.Statistic()) && XmlEditor(in, *texts.xmlEditor());
    return read ? LanguageLoadResult::Loaded : LanguageLoadResult::FormatError;
}

// An empty name gives an empty path, which LoadLanguage reports without trying to open anything.
// By the rules of path joining, an absolute fileName replaces the folder, and an empty folder
// leaves the bare name, relative to the current directory.
std::filesystem::path LanguageFileOf(commonkit::Registries& settings, const std::string& fileName) {
    if (fileName.empty()) return {};
    const std::string folder =
        settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Languages", "");
    return std::filesystem::path(folder) / fileName;
}

// The caller gets no result: a failure shows only as a message box, and texts may then be partly
// filled.
void LoadLanguage(commonkit::Registries& settings, const std::string& fileName, LangAppMathTools& texts) {
    const std::filesystem::path file = LanguageFileOf(settings, fileName);
    using platform::MessageButtons;
    using platform::MessageIcon;
    // An empty path is treated like a damaged table and gets the same message.
    switch (file.empty() ? LanguageLoadResult::FormatError : ReadLanguageFile(file, texts)) {
        case LanguageLoadResult::Loaded: return;
        case LanguageLoadResult::NotLanguageFile:
            platform::ShowMessage("This file ( " + file.string() + " )\r\ndon't language file", "Error loading file",
                                  MessageButtons::OK, MessageIcon::Warning);
            return;
        case LanguageLoadResult::WrongVersion:
            platform::ShowMessage("Don't right version language table for Tallix Pro", "Error!", MessageButtons::OK,
                                  MessageIcon::Warning);
            return;
        case LanguageLoadResult::FormatError:
            platform::ShowMessage("Language Table for Tallix Pro errors!!", "Errors!!", MessageButtons::OK,
                                  MessageIcon::Warning);
            return;
    }
}

}  // namespace mathtools
