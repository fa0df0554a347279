#pragma once
// Exact arithmetic on short number texts in 128-bit integers, for the evaluator's operators.
// Each operation gives the very text the engine's operation gives for the same operands; what
// does not fit (longer operands, a text not in normal form, a zero divisor, a result beyond 38
// digits, a power that is not whole) is left to the engine.
#include <cstdint>
#include <string>
#include <string_view>

namespace numcore::shortexact {

// The engine settings the results depend on.
struct Rules {
    bool cutProducts = false;         // products cut to productDigits fraction digits
    std::int32_t productDigits = 0;   // negative: no cut
    std::int32_t quotientDigits = 0;  // fraction digits of "/"; none and below: a whole quotient
};

// A short number text read: sign * coef / 10^scale in normal form (no trailing fraction zeros,
// no "-0"), with the digit counts the operations use.
struct Value {
    unsigned __int128 coef = 0;
    int scale = 0;
    int integerDigits = 1;  // as the division counts them: "0.5" has one
    int digits = 1;         // of the coefficient
    bool negative = false;
};

// Reads a text in the normal form below, of at most 38 digits; false for anything else.
bool Read(std::string_view s, Value& v);
// The text of v, which Read gives back.
void Write(const Value& v, std::string& out);
// Whether the text of v is short enough for Read (a result may have up to 76 fraction digits).
inline bool Readable(const Value& v) {
    const int integerLength = v.digits > v.scale ? v.digits - v.scale : 1;
    return integerLength + v.scale <= 38;
}

// Operator codes as the evaluator's: 1 "+", 2 "-", 3 "*", 4 "\" (whole quotient), 5 "/", 6 "^".
// Operands in normal form: an optional "-", digits without a leading zero (a lone "0" before
// the point), an optional point and fraction without trailing zeros; no "-0". Gives false, and
// leaves `out` alone, where the engine has to compute it.
bool Apply(std::uint8_t code, std::string_view left, std::string_view right, const Rules& rules, std::string& out);
// The same on values Read gave (or Apply gave, where Readable): the value of the text above,
// without reading and writing the texts.
bool Apply(std::uint8_t code, const Value& left, const Value& right, const Rules& rules, Value& out);

}  // namespace numcore::shortexact
