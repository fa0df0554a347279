#pragma once
// Number-text helpers of the component programs: the short decimal form of a double, the
// normalising of typed and printed number texts (ToPoint, ToExtNum), the tokenizer of their
// readers (GetToken) and the file name of a path (OnlyFile).
//
// Positions are 1-based and count bytes: the texts read (number text, file formats) are ASCII.
#include <cstddef>
#include <string>
#include <string_view>

namespace commonkit {
class TallixErrorsControl;
}

namespace components {

// The general text of a double (15 significant digits, exponent form below 1E-4 and from 1E15)
// without the zero before the point: 0.5 gives ".5", -0.25 gives "-.25", 3 gives "3".
std::string ShortDecimal(double value);

// Trims blanks at both ends and turns every "," into "."; the result also goes back into text.
// With an error control the call is traced ("Function: ToPoint( text)").
std::string ToPoint(std::string& text, commonkit::TallixErrorsControl* errors = nullptr);

// A number in exponent notation ("1.5E+20", "-2.5e-07") written out as plain digits
// ("150000000000000000000", "-0.00000025"); a text without "E" or "e" comes back unchanged,
// the empty text stays empty. A text whose exponent is missing ("1.5E") or not a whole number
// is a failure: reported through the error control when one is given (routine "ToExtNum",
// kind "global", module "Functions"), and the result is the empty text.
std::string ToExtNum(std::string_view text, commonkit::TallixErrorsControl* errors = nullptr);

// The tokenizer of the component readers. Starting at the 1-based position, collects bytes up to
// and including the count-th byte (0 counts as 1) that is one of delimiters, or to the end of the
// text. With dropDelimiter the delimiter that ended the token is left off, unless it is the
// text's last byte; dropAtEnd drops that one too. The position moves past what was read, and
// endOfText (when given) tells whether at most one byte is left unread. An empty text or a
// position past the end gives an empty token, leaves the position and sets endOfText.
std::string GetToken(std::string_view text, std::size_t& position, std::string_view delimiters,
                     bool dropDelimiter, std::size_t count = 0, bool dropAtEnd = false,
                     bool* endOfText = nullptr);

// Whether a field's text is one number, read whole: blanks around it, an optional sign, digits
// with at most one "." or "," (at least one digit) and an optional exponent ("1.5E-3"). "abc",
// "1a", "" and "1/2" are none (a leading-number reading took them as 0 or 1).
bool IsNumberField(std::string_view text);

// A field's label as a message names the field: blanks at both ends and the closing ":" left off
// ("Step:  " gives "Step").
std::string FieldName(std::string_view label);

// The file-name part of a path: the text after its last "\" or "/"; the whole path without one.
std::string OnlyFile(std::string_view path);

}  // namespace components
