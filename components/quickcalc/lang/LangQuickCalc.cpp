#include "components/quickcalc/lang/LangQuickCalc.h"

#include <memory>

#include "commonkit/registry/Registries.h"
#include "components/shared/lang/LanguageCursor.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"

namespace quickcalc {

namespace {

using components::LanguageCursor;

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

bool ReadSimpleSection(LanguageCursor& in, const std::string& name, commonkit::StringList& list) {
    if (!in.Expect("/" + name)) return false;
    const std::string closing = "\\" + name;
    return in.ReadIndexed(list, {closing}) && in.Expect(closing);
}

// "Item(a,key)" + one skipped character + text: the key is the second field between the brackets.
bool ReadPageEntry(const std::string& line, commonkit::StringList& page) {
    if (line.compare(0, 5, "Item(") != 0) return false;
    const std::size_t close = line.find(')', 5);
    if (close == std::string::npos) return false;
    const std::string inside = line.substr(5, close - 5);
    const std::size_t comma = inside.find(',');
    if (comma == std::string::npos) return false;
    const std::string key = inside.substr(comma + 1, inside.find(',', comma + 1) - comma - 1);
    page.Add(close + 2 <= line.size() ? line.substr(close + 2) : std::string(), key);
    return true;
}

bool ReadPages(LanguageCursor& in, commonkit::PageCollections& main) {
    for (;;) {
        const auto line = in.Next();
        if (!line) return false;
        if (*line == "\\Pages") return true;
        if (line->compare(0, 6, "/Page ") != 0 || line->size() < 8) return in.Fail();
        const std::string caption = line->substr(7, line->size() - 8);
        auto page = std::make_shared<commonkit::StringList>();
        for (;;) {
            const auto entry = in.Next();
            if (!entry) return false;
            if (*entry == "\\Page") break;
            if (!ReadPageEntry(*entry, *page)) return in.Fail();
        }
        main.Add(page, caption);
    }
}

bool ReadQuickCalc(LanguageCursor& in, commonkit::PageCollections& main) {
    if (!in.Expect("/QuickCalc")) return false;
    auto stop = in.ReadIndexed(*main.Common(), {"/Pages", "\\QuickCalc"});
    if (!stop) return false;
    if (*stop == "/Pages") {
        in.Next();
        if (!ReadPages(in, main)) return false;
        if (!in.ReadIndexed(*main.Common(), {"\\QuickCalc"})) return false;
    }
    return in.Expect("\\QuickCalc");
}

bool ReadFrames(LanguageCursor& in, const std::string& name, commonkit::PageCollections& frames) {
    const std::string closing = "\\" + name;
    if (!in.Expect("/" + name)) return false;
    const auto stop = in.ReadIndexed(*frames.Common(), {"/Frames", closing});
    if (!stop) return false;
    if (*stop == "/Frames") {
        in.Next();
        for (;;) {
            const auto line = in.Next();
            if (!line) return false;
            if (*line == "\\Frames") break;
            if (line->compare(0, 7, "/Frame ") != 0) return in.Fail();
            auto list = std::make_shared<commonkit::StringList>();
            if (!in.ReadIndexed(*list, {"\\Frame"}) || !in.Expect("\\Frame")) return false;
            frames.Add(list, line->substr(7));
        }
    }
    return in.Expect(closing);
}

}  // namespace

LanguageLoadResult ReadLanguageFile(const std::filesystem::path& file, LangQuickCalc& lang) {
    auto opened = LanguageCursor::Open(file);
    if (!opened) return LanguageLoadResult::CannotOpen;
    LanguageCursor& in = *opened;
    if (!in.Expect("Tallix Language Table")) return LanguageLoadResult::NotLanguageFile;
    const auto version = in.ExpectPrefix("Version=");
    if (!version) return LanguageLoadResult::Damaged;
    if (platform::Val(*version) > 1) return LanguageLoadResult::WrongVersion;
    if (!in.ExpectPrefix("EngCaption=") || !in.ExpectPrefix("OutCaption=")) return LanguageLoadResult::Damaged;
    const auto help = in.ExpectPrefix("HelpFile=");
    if (!help) return LanguageLoadResult::Damaged;
    lang.HelpFile = *help;
    const bool read = ReadSimpleSection(in, "Buttons", lang.Buttons) && ReadSimpleSection(in, "TypeNum", lang.TypeNum) &&
                      in.SkipThrough("\\Options") && ReadQuickCalc(in, lang.Main) &&
                      ReadFrames(in, "Geometry", lang.Geometric) && ReadFrames(in, "Phisics", lang.Phisics);
    return read ? LanguageLoadResult::Loaded : LanguageLoadResult::Damaged;
}

LanguageLoadResult LoadLanguage(commonkit::Registries& settings, const std::string& fileName, LangQuickCalc& lang) {
    const std::string folder =
        settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kLanguagesKey, "");
    const std::filesystem::path file = std::filesystem::path(folder) / fileName;
    const auto result = fileName.empty() ? LanguageLoadResult::CannotOpen : ReadLanguageFile(file, lang);
    auto warn = [](const std::string& text, const std::string& title) {
        platform::ShowMessage(text, title, platform::MessageButtons::OK, platform::MessageIcon::Warning);
    };
    switch (result) {
        case LanguageLoadResult::Loaded: break;
        case LanguageLoadResult::CannotOpen:
        case LanguageLoadResult::NotLanguageFile:
            warn("This file ( " + file.string() + " )\r\ndon't language file", "Error loading file");
            break;
        case LanguageLoadResult::WrongVersion: warn("Don't right version language table for Tallix Pro", "Error!"); break;
        case LanguageLoadResult::Damaged: warn("Language Table for Tallix Pro errors!!", "Errors!!"); break;
    }
    return result;
}

std::string QuickCalcText(LangQuickCalc& lang, long long n, const std::string& fallback) {
    const std::string text = lang.Main.Common()->Item(n);
    return text.empty() ? fallback : text;
}

}  // namespace quickcalc
