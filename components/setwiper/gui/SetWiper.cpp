/*
 * Asks the user for consent, has MoveUserSettingsAside do the move only on a Yes, and reports its
 * outcome in one message, turning it into the exit code. Each text is looked up by number with a
 * Russian fallback, gets its line breaks from Lines, and only then has its paths filled in.
 */
#include "components/setwiper/gui/SetWiper.h"

#include <memory>
#include <string>

#include "commonkit/lang/UserMessages.h"
#include "components/setwiper/wipe/UserSettingsWipe.h"
#include "components/shared/lang/LanguageChoice.h"
#include "components/shared/lang/MessageTable.h"
#include "platform/MessageSink.h"

namespace setwiper {

namespace {

// Texts of the SetWiper section.
enum Text : long long { kTitle = 0, kQuestion = 1, kMoved = 2, kNothing = 3, kFailed = 4 };

// "|" is a line break in the language file's texts.
std::string Lines(std::string text) {
    // The search resumes two characters on, past the pair just inserted. In "a|b" the bar at 1
    // becomes "\r\n" and the search goes on at 3, the "b"; a bar at the very end resumes at the
    // text's size and finds nothing.
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2))
        text.replace(at, 1, "\r\n");
    return text;
}

}  // namespace

int RunSetWiper(commonkit::Registries& settings, const std::filesystem::path& dataFolder) {
    const commonkit::StringList texts = components::LanguageSection(settings, "SetWiper");
    // The caller keeps the settings: the shared pointer does not own them.
    components::TellSettingsMovedAside(std::shared_ptr<commonkit::Registries>(std::shared_ptr<void>(), &settings));
    // Breaks are put in before FillIn runs, so a "|" inside a path or an error text is kept as it
    // is.
    auto text = [&](Text n, const char* fallback) { return Lines(components::SectionText(texts, n, fallback)); };
    const std::string title = text(kTitle, "Очистка настроек");
    const std::string file = UserSettingsFile(dataFolder).string();
    using platform::MessageAnswer;
    using platform::MessageButtons;
    using platform::MessageIcon;
    // Anything other than Yes counts as a refusal and leaves before the move, with exit code 0.
    if (platform::ShowMessage(commonkit::FillIn(text(kQuestion,
                                                     "Очистить настройки текущего пользователя?|Файл настроек "
                                                     "%1 будет отодвинут в сторону; его можно вернуть на место."),
                                                {file}),
                              title, MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return 0;
    const WipeResult r = MoveUserSettingsAside(dataFolder);
    switch (r.kind) {
        case WipeResult::Moved:
            platform::ShowMessage(
                commonkit::FillIn(text(kMoved, "Настройки текущего пользователя перенесены в файл:|%1|Чтобы "
                                               "вернуть их, закройте программы пакета и переименуйте его в:|%2"),
                                  {r.movedTo.string(), r.settingsFile.string()}),
                title, MessageButtons::OK, MessageIcon::Information);
            return 0;
        case WipeResult::Nothing:
            platform::ShowMessage(text(kNothing, "У текущего пользователя нет настроек, которые нужно очистить."),
                                  title, MessageButtons::OK, MessageIcon::Information);
            return 0;
        case WipeResult::Failed:
            platform::ShowMessage(
                commonkit::FillIn(text(kFailed, "Не удалось перенести файл настроек %1: %2"), {file, r.error}),
                title, MessageButtons::OK, MessageIcon::Critical);
            return 1;
    }
    // Reached only if kind holds none of the listed values, which counts as a failure.
    return 1;
}

}  // namespace setwiper
