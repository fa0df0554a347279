/*
 * Turns the error strings of the formula evaluator into messages for the user. The evaluator
 * reports a failure in-band, as a string whose opening words say what kind it is, so the functions
 * here work by comparing prefixes. Refusal packs a message key and its arguments into such a
 * string, and FormulaErrorText takes it apart again and fills the text for that key.
 * FormulaErrorMessage wraps the text in a message box description and can add the place in the
 * formula. ErrorResultMessage starts from a calculation result that carries both a reason and the
 * formula, and hands reasons it has no own message for to FormulaErrorMessage.
 */
#include "numcore/eval/EvalMessages.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "commonkit/lang/UserMessages.h"
#include "numcore/eval/Builtins.h"
#include "numcore/eval/BuiltinsScript.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

struct Reason {
    // Serves twice: as the prefix looked for in the error string and as the fallback text for the
    // key.
    const char* inBand;
    // Several in-band texts may share one key, as the three bracket texts do.
    const char* key;
};

// Longer texts first where one starts with another.
constexpr Reason kReasons[] = {
    {evaltext::kCalcBrackets, "eval_brackets"},       {evaltext::kLoadBrackets, "eval_brackets"},
    {evaltext::kBracketsMessage, "eval_brackets"},    {evaltext::kUnknownFunction, "eval_unknown_function"},
    {evaltext::kArgumentCount, "eval_argument_count"}, {evaltext::kMalformed, "eval_malformed"},
    {evaltext::kCancelled, "eval_cancelled"},         {evaltext::kScriptFailed, "eval_script_failed"},
};

// substr cuts the length to what is there, so a text shorter than the head compares unequal and
// nothing throws.
bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The refusals that name their place, with their texts where the table has none.
struct Refused {
    // Must match the key given to Refusal letter for letter, since FormulaErrorText finds the
    // fallback by it.
    const char* key;
    const char* fallback;
};
// %1 and %2 stand for the arguments in the order Refusal received them, so a text and the call
// that raises it change together. For 2(3+4) the shape check passes "2" and "2*(3+4)", which fill
// %1 and %2 of eval_bracket_after_number.
constexpr Refused kRefusals[] = {
    {"eval_empty_argument", "Аргумент %1 функции %2 пуст"},
    {"eval_empty_brackets", "В скобках «()» ничего нет: ожидается число, имя или формула"},
    {"eval_no_left_operand", "У знака действия «%1» нет левого операнда: перед ним ожидается число, имя или скобка"},
    {"eval_no_right_operand", "У знака действия «%1» нет правого операнда: после него ожидается число, имя или скобка"},
    {"eval_operator_after_operator", "Знак действия «%2» сразу после знака «%1»: после «%1» ожидается число, имя или скобка"},
    {"eval_bracket_after_number", "Скобка сразу после числа %1: между ними ожидается знак действия; пишите %2"},
    {"eval_bracket_after_bracket", "Скобка «(» сразу после скобки «)»: между ними ожидается знак действия; пишите %1"},
    {"eval_operand_after_bracket", "«%1» сразу после скобки «)»: между ними ожидается знак действия; пишите )*%1"},
    {"eval_operand_after_operand", "«%2» сразу после «%1»: между ними ожидается знак действия"},
    {"eval_unopened_bracket", "Скобка «)» не закрывает ни одной открытой перед ней скобки"},
    {"eval_comma_outside", "Запятая вне скобок функции: «%1»; дробь пишется с точкой (1.5)"},
    {"eval_no_value", "У имени %1 нет значения"},
};

// Edits from a to b, the case of letters aside.
std::size_t Distance(std::string_view a, std::string_view b) {
    // Folds only A to Z; other bytes, those of Cyrillic letters included, are compared as they
    // are.
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    // One row of the edit distance table is kept and overwritten for each letter of a. Before any
    // letter is read, row[j] is j: the cost of inserting the first j letters of b.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value at j - 1, which the update of row[j - 1] has already
        // overwritten by the time a replacement needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// Returns the known function name with the fewest edits, or an empty string when none is near
// enough. On a tie the name listed first stays, because only a smaller distance replaces it.
std::string NearestFunctionName(const std::string& name) {
    std::string best;
    // One above the largest distance accepted, as the test below is strict. A name of 3 bytes
    // allows 2 edits, one of 12 bytes allows 4.
    std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (const std::string& known : BuiltinFunctionNames()) {
        // The constants are no functions.
        if (known.empty() || known == "pi" || known == "e" || known == "unit") continue;
        const std::size_t d = Distance(name, known);
        if (d < bestDistance) {
            bestDistance = d;
            best = known;
        }
    }
    return best;
}

// Builds prefix, key, then each argument behind a separator. Nothing is escaped, so an argument
// must not contain the separator, or FormulaErrorText would split it in two and shift the later
// ones.
std::string Refusal(std::string_view key, std::initializer_list<std::string_view> args) {
    std::string out(evaltext::kRefused);
    out += key;
    for (std::string_view a : args) {
        out += evaltext::kRefusedSep;
        out += a;
    }
    return out;
}

// Tells a formula refused for how it is written from one that failed otherwise. Unknown functions,
// wrong argument counts, cancelling and failures during calculation are not tested for here.
bool IsFormulaRefusal(const std::string& errorsMessage) {
    return StartsWith(errorsMessage, evaltext::kRefused) || StartsWith(errorsMessage, evaltext::kUnreadable) ||
           StartsWith(errorsMessage, evaltext::kMalformed) || StartsWith(errorsMessage, evaltext::kLoadBrackets) ||
           StartsWith(errorsMessage, evaltext::kCalcBrackets);
}

// Returns the number of a user error held in a failure text, or 0 when the text has another form
// or the number is not a user error.
int FormulaUserError(const std::string& errorsMessage) {
    if (!StartsWith(errorsMessage, evaltext::kFailed)) return 0;
    const std::string rest = errorsMessage.substr(std::string_view(evaltext::kFailed).size());
    if (!StartsWith(rest, " (")) return 0;
    // The digits start at 2, after the space and the bracket. In " (12: text)" the search stops at
    // 4 and two digits are taken. No digits, or digits running to the end of the string, give 0.
    const std::size_t end = rest.find_first_not_of("0123456789", 2);
    if (end == std::string::npos || end <= 2) return 0;
    const int number = static_cast<int>(platform::Val(rest.substr(2, end - 2)));
    return platform::IsUserError(number) ? number : 0;
}

// Checks the forms by prefix and returns a string that matches none of them unchanged.
std::string FormulaErrorText(const std::string& errorsMessage) {
    if (StartsWith(errorsMessage, evaltext::kRefused)) {
        std::vector<std::string_view> parts;
        std::string_view rest = std::string_view(errorsMessage).substr(std::string_view(evaltext::kRefused).size());
        // Cuts at each separator; what remains after the last one is added below, so parts has at
        // least the key. The step of at + 1 counts on a separator one character long.
        for (std::size_t at; (at = rest.find(evaltext::kRefusedSep)) != std::string_view::npos; rest.remove_prefix(at + 1))
            parts.push_back(rest.substr(0, at));
        parts.push_back(rest);
        const std::string key(parts.front());
        // A key missing from kRefusals, and from the message table too, still shows its first
        // argument.
        const char* fallback = "%1";
        for (const Refused& r : kRefusals)
            if (key == r.key) fallback = r.fallback;
        // Refusals carry from none to two arguments, so an absent one reads as empty instead of
        // running past the end of parts.
        auto arg = [&](std::size_t k) { return k < parts.size() ? parts[k] : std::string_view(); };
        return commonkit::TableText(key, fallback, {arg(1), arg(2), arg(3)});
    }
    // The text it names follows the in-band words.
    if (StartsWith(errorsMessage, evaltext::kUnreadable))
        return commonkit::TableText("eval_unreadable", evaltext::kUnreadableText,
                                    {std::string_view(errorsMessage).substr(std::string_view(evaltext::kUnreadable).size())});
    // The first match wins, which is why the order of kReasons matters. Whatever follows the
    // matched words is kept and appended.
    for (const Reason& r : kReasons)
        if (StartsWith(errorsMessage, r.inBand))
            return commonkit::TableText(r.key, r.inBand) + errorsMessage.substr(std::string_view(r.inBand).size());
    if (StartsWith(errorsMessage, evaltext::kFailed)) {
        // kFailed " (" number [": " words] ")": the user's own errors are named in words.
        if (const int number = FormulaUserError(errorsMessage)) return commonkit::UserErrorText(number);
        // Other failures keep their number and words in brackets as the evaluator wrote them.
        const std::string rest = errorsMessage.substr(std::string_view(evaltext::kFailed).size());
        return commonkit::TableText("eval_failed", evaltext::kFailed) + rest;
    }
    return errorsMessage;
}

platform::Message FormulaErrorMessage(const std::string& errorsMessage) {
    platform::Message m = commonkit::TableMessage("formula_error", "Ошибка!", "%1", {FormulaErrorText(errorsMessage)},
                                                  platform::MessageButtons::OK, platform::MessageIcon::Warning);
    // A formula that was read and failed while it was calculated is a calculation error.
    if (StartsWith(errorsMessage, evaltext::kFailed)) m.title = commonkit::KindTitle(commonkit::MessageKind::Calculation);
    return m;
}

// Adds a line naming the place to the plain message, and for an unknown function a further line
// with a similar name.
platform::Message FormulaErrorMessage(const std::string& errorsMessage, const std::string& place) {
    platform::Message m = FormulaErrorMessage(errorsMessage);
    // The unreadable text and the refusals name their place in their own words.
    if (place.empty() || StartsWith(errorsMessage, evaltext::kUnreadable) || StartsWith(errorsMessage, evaltext::kRefused))
        return m;
    const bool function = StartsWith(errorsMessage, evaltext::kUnknownFunction) ||
                          StartsWith(errorsMessage, evaltext::kArgumentCount);
    m.text += "\r\n" + (function ? commonkit::TableText("eval_place_function", "Функция: %1", {place})
                                  : commonkit::TableText("eval_place_item", "В формуле: %1", {place}));
    // Distance ignores case but the comparison with place does not, so a name wrong only in its
    // capitals still gets the suggestion.
    if (StartsWith(errorsMessage, evaltext::kUnknownFunction))
        if (const std::string nearest = NearestFunctionName(place); !nearest.empty() && nearest != place)
            m.text += "\r\n" + commonkit::TableText("eval_nearest", "Может быть, имелась в виду %1?", {nearest});
    return m;
}

// Expects a result made of the opening words, the reason, the middle words, the formula and the
// closing words. The opening is dropped by length without being compared, so the caller must
// already know that the result is an error.
platform::Message ErrorResultMessage(const std::string& result) {
    std::string_view text = result;
    // The minimum keeps remove_prefix within the text, as removing more than its size is
    // undefined.
    text.remove_prefix(std::min(text.size(), std::string_view(evaltext::kErrorOpen).size()));
    const std::size_t mid = text.find(evaltext::kErrorMid);
    // Without the middle words mid is npos, so the whole remainder becomes the reason and the
    // formula stays empty.
    const std::string reason(text.substr(0, mid));
    std::string formula;
    if (mid != std::string_view::npos) {
        formula = std::string(text.substr(mid + std::string_view(evaltext::kErrorMid).size()));
        const std::size_t close = formula.find(evaltext::kErrorClose);
        if (close != std::string::npos) formula.erase(close);
    }
    // Here the reason must equal the known text in full, unlike the prefix tests above.
    if (reason == evaltext::kDivisionByZero) return commonkit::CalculationErrorMessage(formula, platform::errDivisionByZero);
    // The logarithm of a number not above 0 and the factorial of a negative one are arguments
    // outside the function's domain, as an even root of a negative number is.
    if (reason == evaltext::kWholeUnknown)
        return commonkit::TableMessage("eval_whole_unknown", "Ошибка вычисления!",
                                       "Вычисление %1 не выполнено:\r\nнужное целое число неизвестно при заданном числе знаков; "
                                       "увеличьте число знаков в настройках!",
                                       {formula}, platform::MessageButtons::OK, platform::MessageIcon::Warning);
    if (reason == evaltext::kNegativeRoot || reason == builtins::kLogDomain || reason == builtins::kFactorialDomain)
        return commonkit::CalculationErrorMessage(formula, platform::errInvalidArgument);
    // The remaining reasons are shown without the formula.
    return FormulaErrorMessage(reason);
}

}  // namespace numcore
