/*
 * Fills the window texts from a language file in one pass of a LanguageCursor. LoadLanguage builds
 * the path and reports a failure, ReadLanguageFile walks the sections, and the small helpers
 * either store a section or step over it. All of them share the one cursor, so each call relies on
 * the call before it having stopped at the right place, and a false from any of them ends the
 * reading.
 */
#include "commonkit/registry/Registries.h"
#include "components/gridpad/lang/LangGridPad.h"
#include "components/shared/lang/LanguageCursor.h"
#include "components/shared/lang/LanguageFileHead.h"
#include "components/shared/lang/LanguageFailure.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace gridpad {

namespace {

using components::LanguageCursor;
using components::ReadItemSection;

// The sections must follow each other exactly as listed: for "Tarifs" the cursor has to meet
// "/Tarifs" and is then moved through "\Tarifs". The first name that fails ends the walk, and the
// later ones are not tried.
bool SkipSections(LanguageCursor& in, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (!in.Expect("/" + std::string(name)) || !in.SkipThrough("\\" + std::string(name))) return false;
    return true;
}

// The k-th entry goes to slot k, its text cut after the first "*".
bool TableTools(LanguageCursor& in, commonkit::ToolBoxItem& tools) {
    tools.Resize(14);
    long long k = 0;
    bool ok = true;
    const bool read = in.ReadEntries("\\Toolbar", [&](std::string key, std::string text) {
        // The star itself is kept: "Open*Open a table" is stored as "Open*". A text without a star
        // is stored whole.
        const std::size_t star = text.find('*');
        if (star != std::string::npos) text.resize(star + 1);
        try {
            // k is raised before it is used, so the first entry goes to slot 1, not 0.
            tools.Item(key, ++k, std::move(text));
        } catch (const platform::RuntimeError&) {
            ok = false;  // more entries than the toolbar has room for
        }
    });
    // A refused entry does not break off the reading; it is only remembered in ok. The failure is
    // raised here, after the entries have been read through.
    return read && (ok || in.Fail());
}

bool Table(LanguageCursor& in, TableLangItem& table) {
    if (!in.Expect("/Table")) return false;
    // Without its menu part the section's end is taken for the menu's start.
    if (!in.ReadIndexed(*table.Common(), {"/Menu"})) return false;
    in.Next();
    auto& menu = *table.Menu();
    // Add takes the text first and the key second, the reverse of the order in which the callback
    // gets them.
    if (!in.ReadEntries("\\Menu", [&](std::string key, std::string text) { menu.Add(std::move(text), std::move(key)); }))
        return false;
    return in.Expect("/Toolbar") && TableTools(in, *table.ToolBar()) && in.Expect("\\Table") &&
           ReadItemSection(in, "/TableOptions", *table.TableOptions(), "\\TableOptions");
}

}  // namespace

LanguageLoadResult ReadLanguageFile(const std::filesystem::path& file, LangApp& texts) {
    auto opened = LanguageCursor::Open(file);
    if (!opened) return LanguageLoadResult::FormatError;
    LanguageCursor& in = *opened;
    // The head's own result is passed on unchanged, because only here can a foreign file or a
    // wrong version be told apart. Every failure after this point becomes FormatError.
    const auto head = components::ReadLanguageHead(in, *texts.Buttons(), *texts.NumberType());
    if (head != LanguageLoadResult::Loaded) return head;
    auto& table = *texts.Table();
    // The order of this chain is the order of the sections in the file, and && stops it at the
    // first failure. A new section has to be read or skipped at its exact place, or everything
    // after it fails.
    const bool read =
        in.SkipThrough("\\Phisics") &&
        SkipSections(in, {"CalcMoreNum", "Fractions", "CalcFraction", "NewFraction", "SimpleNum"}) &&
        Table(in, table) && SkipSections(in, {"Tarifs", "EditTarifs", "AddTarif", "TransUnits"}) &&
        in.SkipThrough("\\NumberConverter") && components::ReadStatisticSections(in, *texts.Statistic()) &&
        in.SkipThrough("\\XMLVariables") && ReadItemSection(in, "/DBLogin", *table.Login(), "\\DBLogin") &&
        ReadItemSection(in, "/NewDB", *table.NewDataBase(), "\\NewDB") &&
        ReadItemSection(in, "/AddField", *table.AddField(), "\\AddField");
    return read ? LanguageLoadResult::Loaded : LanguageLoadResult::FormatError;
}

std::filesystem::path LanguageFolder(commonkit::Registries& settings) {
    return settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Languages", "");
}

LanguageLoadResult LoadLanguage(commonkit::Registries& settings, const std::string& fileName, LangApp& texts) {
    const std::filesystem::path file = LanguageFolder(settings) / fileName;
    // With an empty name the joined path would mean the folder itself, so nothing is opened and
    // the case counts as a format error.
    const auto result = fileName.empty() ? LanguageLoadResult::FormatError : ReadLanguageFile(file, texts);
    using components::LanguageFailure;
    switch (result) {
        case LanguageLoadResult::Loaded: break;
        case LanguageLoadResult::NotLanguageFile:
            components::ReportLanguageFailure(LanguageFailure::NotLanguageFile, file.string());
            break;
        case LanguageLoadResult::WrongVersion:
            components::ReportLanguageFailure(LanguageFailure::WrongVersion, file.string());
            break;
        case LanguageLoadResult::FormatError:
            components::ReportLanguageFailure(LanguageFailure::FormatError, file.string());
            break;
    }
    return result;
}

}  // namespace gridpad
