#include "components/quickcalc/app/Conversions.h"

#include <cmath>

#include "commonkit/log/TallixErrorsControl.h"
#include "components/shared/NumberText.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace quickcalc {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

}  // namespace

double TextToDouble(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') packed += c;
    if (packed.size() >= 2 && packed[0] == '&') {
        const char kind = packed[1];
        const int base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
        if (base != 0) {
            double value = 0;
            for (std::size_t i = 2; i < packed.size() && DigitValue(packed[i]) < base; ++i)
                value = value * base + DigitValue(packed[i]);
            return value;
        }
    }
    return platform::Val(packed);
}

std::string ToPoint(std::string_view text, commonkit::TallixErrorsControl* errors) {
    if (errors) errors->AddHistory([&] { return "Function: ToPoint( " + std::string(text) + ")"; });
    const std::size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    std::string out(text.substr(a, text.find_last_not_of(' ') - a + 1));
    const std::size_t comma = out.find(',');
    if (comma == std::string::npos) return out;
    out[comma] = '.';
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string DoubleToText(double value, commonkit::TallixErrorsControl* errors) {
    if (std::isnan(value)) throw platform::RuntimeError(platform::errInvalidArgument);
    if (std::isinf(value)) throw platform::RuntimeError(platform::errOverflow);
    if (value == 0) value = 0;  // no "-0"
    return components::ToExtNum(ToPoint(platform::FormatGeneral(value), errors), errors);
}

}  // namespace quickcalc
