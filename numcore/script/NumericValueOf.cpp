#include "numcore/script/NumericValueOf.h"

#include <string>

#include "platform/Conversions.h"

namespace numcore {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

double WholeInBase(std::string_view digits, int base) {
    double v = 0;
    for (char c : digits) {
        const int d = DigitValue(c);
        if (d >= base) break;
        v = v * base + d;
    }
    return v;
}

}  // namespace

double NumericValueOf(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') packed += c;
    if (packed.size() >= 2 && packed[0] == '&') {
        const char kind = packed[1];
        if (kind == 'H' || kind == 'h') return WholeInBase(std::string_view(packed).substr(2), 16);
        if (kind == 'O' || kind == 'o') return WholeInBase(std::string_view(packed).substr(2), 8);
        return 0;
    }
    // Val would also pass over a leading carriage return, which this rule does not skip.
    if (!packed.empty() && packed[0] == '\r') return 0;
    return platform::Val(packed);
}

}  // namespace numcore
