/*
 * Converts number texts between the typed form, the form a double prints as and plain decimal
 * digits, and cuts the readers' input into tokens. The work is done on the characters: ToExtNum
 * reads only the exponent as a number, so a long mantissa keeps all its digits. It uses ShiftPoint
 * twice, first to test the mantissa and then to move the point, and hands a bad exponent to
 * Report, which does nothing without an error control. No state is kept between calls; the caller
 * of GetToken holds the reading position.
 */
#include "components/shared/NumberText.h"

#include <cmath>

#include "commonkit/log/TallixErrorsControl.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace components {

namespace {

constexpr std::string_view kBlanks = " \t";

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // Empty text passes too, which lets ShiftPoint take "5." and ".5"; it tests for both parts
    // being empty itself.
    return true;
}

// The mantissa's digits with the point moved by exponent places; empty when the mantissa is not
// a plain decimal number.
std::string ShiftPoint(std::string_view mantissa, long long exponent) {
    std::string sign;
    if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
        if (mantissa[0] == '-') sign = "-";
        mantissa.remove_prefix(1);
    }
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    // A second point would sit in the fraction and fails there, because it is not a digit.
    if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) return {};

    std::string digits = std::string(whole) + std::string(fraction);
    // "1.5" with exponent 20 gives the digits "15" and the place 1 + 20 = 21, so 19 zeros follow
    // them; "2.5" with -7 gives the place -6, so six zeros stand between "0." and "25".
    const long long at = static_cast<long long>(whole.size()) + exponent;  // new place of the point
    std::string out;
    if (at <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-at), '0') + digits;
    } else if (at >= static_cast<long long>(digits.size())) {
        out = digits + std::string(static_cast<std::size_t>(at) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(at)) + "." + digits.substr(static_cast<std::size_t>(at));
    }
    // Zeros that led the mantissa's whole part are no digits of the result.
    const std::size_t first = out.find_first_not_of('0');
    // Zeros without a point shrink to a single one, "007" becomes "7", and "00.5" keeps one zero
    // before the point as "0.5".
    if (first == std::string::npos) out = "0";
    else if (out[first] == '.') out.erase(0, first == 0 ? 0 : first - 1);
    else out.erase(0, first);
    return sign + out;
}

void Report(commonkit::TallixErrorsControl* errors, int number, const char* routine) {
    if (!errors) return;
    try {
        errors->GetErrorsNumber(number);
        errors->GetFunction(routine);
        errors->TypeErrors("global");
        errors->GetModules("Functions");
        errors->ShowError();
    } catch (...) {
        // Reporting must not turn the trapped failure into a new one.
    }
}

}  // namespace

std::string ShortDecimal(double value) {
    std::string text = platform::FormatGeneral(value);
    // The test is tied to the start of the text, so "10.5" keeps its zero, and a plain "0" has no
    // point and stays.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

std::string ToPoint(std::string& text, commonkit::TallixErrorsControl* errors) {
    if (errors) errors->AddHistory([&] { return "Function: ToPoint( " + text + ")"; });
    const std::size_t a = text.find_first_not_of(kBlanks);
    // A text of blanks alone has no first character to keep and becomes empty.
    std::string out = a == std::string::npos ? std::string() : text.substr(a, text.find_last_not_of(kBlanks) - a + 1);
    for (char& c : out)
        if (c == ',') c = '.';
    text = out;
    return out;
}

std::string ToExtNum(std::string_view text, commonkit::TallixErrorsControl* errors) {
    if (text.empty()) return {};
    if (errors) errors->AddHistory([&] { return "Function: ToExtNum( " + std::string(text) + ")"; });
    const std::size_t mark = text.find_first_of("Ee");
    if (mark == std::string_view::npos) return std::string(text);
    // Only a number has an exponent: any other text is no business of this routine.
    if (ShiftPoint(text.substr(0, mark), 0).empty()) return std::string(text);
    const std::string_view exponentText = text.substr(mark + 1);
    const double exponent = platform::Val(exponentText);
    const bool hasDigit = exponentText.find_first_of("0123456789") != std::string_view::npos;
    // The digit test catches "1.5E" and "1.5E+" whatever Val makes of them, and the floor test
    // catches "1E2.5". The limit of a million keeps the cast in range and bounds the zeros
    // ShiftPoint may write.
    if (!hasDigit || !std::isfinite(exponent) || exponent != std::floor(exponent) || std::fabs(exponent) > 1e6) {
        Report(errors, platform::errInvalidArgument, "ToExtNum");
        return {};
    }
    return ShiftPoint(text.substr(0, mark), static_cast<long long>(exponent));
}

std::string GetToken(std::string_view text, std::size_t& position, std::string_view delimiters, bool dropDelimiter,
                     std::size_t count, bool dropAtEnd, bool* endOfText) {
    // The position is unsigned, so a 0 has to be turned away before 1 is subtracted from it below.
    if (text.empty() || position < 1 || position > text.size()) {
        if (endOfText) *endOfText = true;
        return {};
    }
    // With "ab,cd", the delimiter "," and dropDelimiter set, position 1 gives "ab" and moves to 4;
    // the next call gives "cd", moves to 6 and sets endOfText.
    if (count == 0) count = 1;
    auto isDelimiter = [&](char c) { return delimiters.find(c) != std::string_view::npos; };
    std::size_t p = position - 1;  // 0-based index of the byte being read
    std::size_t hits = 0;
    for (;;) {
        if (isDelimiter(text[p])) ++hits;
        // The delimiter is counted before this test, so one in the last byte still counts, and p
        // stops on that byte instead of running past it.
        if (p + 1 == text.size() || hits == count) break;
        ++p;
    }
    std::string token(text.substr(position - 1, p - (position - 1) + 1));
    const bool atLast = p + 1 == text.size();
    // The first case is a delimiter with text after it. The second looks only at the text's last
    // byte, so dropAtEnd removes a closing delimiter even when count was not reached.
    if (dropDelimiter && ((hits == count && !atLast) || (atLast && dropAtEnd && isDelimiter(text.back()))))
        token.pop_back();
    position = p + 2;
    if (endOfText) *endOfText = position >= text.size();
    return token;
}

std::string OnlyFile(std::string_view path) {
    // A path that ends in a separator gives the empty text.
    const std::size_t at = path.find_last_of("\\/");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string FieldName(std::string_view label) {
    std::size_t b = 0, e = label.size();
    while (b < e && label[b] == ' ') ++b;
    while (e > b && (label[e - 1] == ':' || label[e - 1] == ' ')) --e;
    // Colons inside the label stay: "A:B: " gives "A:B". A label of blanks alone gives the empty
    // text, as e stops at b.
    return std::string(label.substr(b, e - b));
}

bool IsNumberField(std::string_view text) {
    // The one reading place that both lambdas below share and move along.
    std::size_t i = 0;
    const auto blank = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    const auto digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    blank();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    while (digit()) ++i, digits = true;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (digit()) ++i, digits = true;
    }
    // The flag covers both sides of the point, so "5." and ".5" pass while "." and a lone sign
    // fail.
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (!digit()) return false;
        while (digit()) ++i;
    }
    blank();
    // Anything left over makes the text no number: "1a" stops at index 1 of 2.
    return i == text.size();
}

}  // namespace components
