/*
 * Splits one language message into a dialog title and two filter strings, starting from built-in
 * texts and replacing each only by a non-empty one.
 */
#include "tallixp/numlist/NumberFileDialogTexts.h"

#include "commonkit/lang/LanguageTable.h"

namespace tallixp {

namespace {

constexpr const char* kTitle = "Файл чисел";
constexpr const char* kOpenFilter = "Списки чисел|*.num;*.tsc;*.xml|Все файлы|*.*";
constexpr const char* kSaveFilter = "Список чисел|*.num|Сохранённые числа|*.tsc|Список чисел XML|*.xml";

}  // namespace

NumberFileDialogTexts NumberFileTexts(commonkit::LanguageTable* table) {
    NumberFileDialogTexts out{kTitle, kOpenFilter, kSaveFilter};
    const auto message = table ? table->Messages()->Item("SaveNum") : nullptr;
    if (!message) return out;
    if (!message->Title().empty()) out.Title = message->Title();
    const std::string& text = message->TextMessage();
    const std::size_t lineEnd = text.find("\r\n");
    const std::string first = text.substr(0, lineEnd);
    // Without any CR LF, lineEnd is npos and adding 2 would wrap round to 1, so that case gives an
    // empty second line.
    std::string second = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 2);
    // A third line and whatever follows it are cut off here.
    second = second.substr(0, second.find("\r\n"));
    if (!first.empty()) out.OpenFilter = first;
    if (!second.empty()) out.SaveFilter = second;
    return out;
}

}  // namespace tallixp
