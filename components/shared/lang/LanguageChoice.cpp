#include "components/shared/lang/LanguageChoice.h"

#include "commonkit/registry/Registries.h"
#include "components/shared/NumberText.h"
#include "components/shared/lang/LanguageCursor.h"

namespace components {

namespace {
constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

// Before the language chooser has run the user has no choice of his own: the suite's default.
std::string UserOrMachine(commonkit::Registries& settings, const char* name) {
    std::string value = settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, name);
    if (value.empty()) value = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kLanguagesKey, name);
    return value;
}
}  // namespace

LanguageChoice ChosenLanguage(commonkit::Registries& settings) {
    return {UserOrMachine(settings, ""), UserOrMachine(settings, "Default")};
}

commonkit::StringList ReadLanguageSection(const std::filesystem::path& file, std::string_view section) {
    commonkit::StringList texts;
    auto cursor = LanguageCursor::Open(file);
    if (!cursor) return texts;
    const std::string open = "/" + std::string(section);
    const std::string close = "\\" + std::string(section);
    // The programs' own sections stand after the options; a line of the same text above them
    // is the text of some other entry.
    if (!cursor->SkipThrough("\\Options") || !cursor->SkipThrough(open)) return texts;
    cursor->ReadIndexed(texts, {close});
    return texts;
}

commonkit::StringList LanguageSection(commonkit::Registries& settings, std::string_view section) {
    const LanguageChoice choice = ChosenLanguage(settings);
    const std::string file = OnlyFile(choice.File);
    if (choice.Folder.empty() || file.empty()) return {};
    return ReadLanguageSection(std::filesystem::path(choice.Folder) / file, section);
}

std::string SectionText(const commonkit::StringList& texts, long long n, std::string_view fallback) {
    std::string text = texts.Item(n + 1);
    return text.empty() ? std::string(fallback) : text;
}

}  // namespace components
