#include "commonkit/lang/UserMessages.h"

#include <mutex>
#include <string>
#include <utility>

#include "commonkit/lang/LanguageTable.h"
#include "platform/RuntimeError.h"
#include "platform/settings/SettingsStore.h"

namespace commonkit {

namespace {

std::mutex& TableLock() {
    static std::mutex m;
    return m;
}

std::shared_ptr<LanguageTable>& Installed() {
    static std::shared_ptr<LanguageTable> table;
    return table;
}

}  // namespace

std::shared_ptr<LanguageTable> CurrentLanguageTable() {
    const std::lock_guard lock(TableLock());
    return Installed();
}

std::shared_ptr<LanguageTable> SetCurrentLanguageTable(std::shared_ptr<LanguageTable> table) {
    const std::lock_guard lock(TableLock());
    return std::exchange(Installed(), std::move(table));
}

std::string FillIn(std::string text, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < args.size()) {
                out.append(*(args.begin() + n));
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

namespace {

// Every message of a calculation that failed, of a limit passed and of a formula that cannot be
// read: its box takes the title of its kind, never one of its own.
struct KindOf {
    std::string_view key;
    MessageKind kind;
};
constexpr KindOf kMessageKinds[] = {
    {"calc_error", MessageKind::Calculation},
    {"calc_fault", MessageKind::Calculation},
    {"calc_busy", MessageKind::Calculation},
    {"error_division_by_zero", MessageKind::Calculation},
    {"error_domain", MessageKind::Calculation},
    {"error_overflow", MessageKind::Calculation},
    {"eval_failed", MessageKind::Calculation},
    {"normal_limit", MessageKind::Limit},
    {"formula_error", MessageKind::Formula},
    {"formula_no_number", MessageKind::Formula},
    {"eval_brackets", MessageKind::Formula},
    {"eval_unknown_function", MessageKind::Formula},
    {"eval_argument_count", MessageKind::Formula},
    {"eval_malformed", MessageKind::Formula},
    {"eval_unreadable", MessageKind::Formula},
    {"eval_place_function", MessageKind::Formula},
    {"eval_place_item", MessageKind::Formula},
    // Text pasted on the display is read as the formula line reads a number.
    {"paste_nonumber", MessageKind::Formula},
};

struct KindTitleOf {
    MessageKind kind;
    std::string_view key;
    std::string_view fallback;
};
constexpr KindTitleOf kKindTitles[] = {
    {MessageKind::Calculation, "title_calculation", "Ошибка вычисления"},
    {MessageKind::Limit, "title_limit", "Предел"},
    {MessageKind::Formula, "title_formula", "Ошибка в формуле"},
};

std::string TitleIn(const LanguageTable* table, std::string_view key, std::string_view fallback) {
    if (table)
        if (const auto item = const_cast<LanguageTable*>(table)->Messages()->Item(key)) return item->Title();
    return std::string(fallback);
}

}  // namespace

std::optional<MessageKind> KindOfMessage(std::string_view key) {
    for (const KindOf& k : kMessageKinds)
        if (k.key == key) return k.kind;
    return std::nullopt;
}

std::string KindTitle(MessageKind kind, const LanguageTable* table) {
    std::shared_ptr<LanguageTable> current;
    if (!table) {
        current = CurrentLanguageTable();
        table = current.get();
    }
    for (const KindTitleOf& t : kKindTitles)
        if (t.kind == kind) return TitleIn(table, t.key, t.fallback);
    return {};
}

platform::Message TableMessageIn(const LanguageTable* table, std::string_view key, std::string_view fallbackTitle,
                                 std::string_view fallbackText, std::initializer_list<std::string_view> args,
                                 platform::MessageButtons buttons, platform::MessageIcon icon) {
    std::shared_ptr<LanguageTable> current;
    if (!table) {
        current = CurrentLanguageTable();
        table = current.get();
    }
    std::string title(fallbackTitle), text(fallbackText);
    if (table) {
        // The sections are created on first use, so the lookup goes through a writable table.
        if (const auto item = const_cast<LanguageTable*>(table)->Messages()->Item(key)) {
            title = item->Title();
            text = item->TextMessage();
        }
    }
    if (const auto kind = KindOfMessage(key)) title = KindTitle(*kind, table);
    return platform::Message{FillIn(std::move(text), args), FillIn(std::move(title), args), buttons, icon};
}

platform::Message TableMessage(std::string_view key, std::string_view fallbackTitle, std::string_view fallbackText,
                               std::initializer_list<std::string_view> args, platform::MessageButtons buttons,
                               platform::MessageIcon icon) {
    return TableMessageIn(nullptr, key, fallbackTitle, fallbackText, args, buttons, icon);
}

std::string TableText(std::string_view key, std::string_view fallbackText,
                      std::initializer_list<std::string_view> args) {
    return TableMessage(key, {}, fallbackText, args).text;
}

void TellSettingsMovedAside(const LanguageTable* table) {
    for (const auto& moved : platform::SettingsStore::TakeMovedAside())
        platform::ShowMessage(TableMessageIn(
            table, "SettingsMovedAside", "Settings reset",
            "The settings file %1 was damaged and has been moved to %2. The programs start from the default "
            "settings; you can mend the file and move it back while no program runs.",
            {moved.file.string(), moved.movedTo.string()}, platform::MessageButtons::OK,
            platform::MessageIcon::Warning));
}

namespace {

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = kKiB * kKiB;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " B";
}

}  // namespace

std::string FileRefusalText(platform::FileRefusal why, std::size_t bound) {
    switch (why) {
        case platform::FileRefusal::None: return {};
        case platform::FileRefusal::Missing: return TableText("file_refused_missing", "не существует");
        case platform::FileRefusal::NotRegular:
            return TableText("file_refused_notregular", "не обычный файл (папка, устройство или канал) и не прочитан");
        case platform::FileRefusal::TooLarge:
            return TableText("file_refused_toolarge", "больше %1 и не прочитан", {SizeText(bound)});
        case platform::FileRefusal::Unreadable: return TableText("file_refused_unreadable", "не читается");
    }
    return {};
}

std::string FileRefusedText(const std::string& file, platform::FileRefusal why, std::size_t bound) {
    return file + " " + FileRefusalText(why, bound);
}

std::string NulBytesRefusedText(const std::string& file) {
    return file + " " + TableText("file_refused_nul", "содержит нулевые байты, каких нет в тексте, и не прочитан");
}

std::string EncodingRefusedText(const std::string& file, const std::string& encoding) {
    return file + " " + TableText("file_refused_encoding", "записан в кодировке %1, которую программа не читает, и не прочитан",
                                  {encoding});
}

std::string UserErrorText(int number) {
    switch (number) {
        case platform::errDivisionByZero: return TableText("error_division_by_zero", "Деление на ноль.");
        case platform::errInvalidArgument:
            return TableText("error_domain", "Аргумент вне области определения функции.");
        case platform::errOverflow:
            return TableText("error_overflow", "Результат слишком велик: превышен предел числа.");
        default: return {};
    }
}

platform::Message CalculationErrorMessage(std::string_view what, int number) {
    return CalculationErrorMessage(what, std::string_view(UserErrorText(number)));
}

platform::Message CalculationErrorMessage(std::string_view what, std::string_view why) {
    return TableMessage("calc_error", "Ошибка вычисления", "Вычисление %1 не выполнено:\r\n%2", {what, why},
                        platform::MessageButtons::OK, platform::MessageIcon::Warning);
}

platform::Message NormalLimitMessage() {
    return TableMessage("normal_limit", "Предел", "Превышен предел обычного числа, используйте точные числа!", {},
                        platform::MessageButtons::OK, platform::MessageIcon::Warning);
}

}  // namespace commonkit
