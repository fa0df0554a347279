#pragma once
// Locale-free number conversions shared by every program.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Lenient leading-number reader: leading blanks, sign, digits, one ".", optional E/D exponent.
// Never fails; 0 when the text holds no number.
double Val(std::string_view text);

// General double format: 15 significant digits, exponent form below 1e-4 and from 1e15
// ("1E+16", "3.33333333333333E-07"). Infinities and NaN give "INF", "-INF", "NAN".
std::string FormatGeneral(double value);
// The same, always with 15 digits: for the places that round a value as the display shows it.
std::string FormatGeneral15(double value);
// The same with `precision` significant digits (1 to 17).
std::string FormatGeneralDigits(double value, int precision);

// While one lives on a thread, FormatGeneral writes a double with as many digits as read back
// as it (up to 17): the ordinary mode's steps hand each other whole doubles, and only the
// result is rounded to the 15 digits shown.
class WholeDoubles {
public:
    explicit WholeDoubles(bool on = true);
    ~WholeDoubles();
    WholeDoubles(const WholeDoubles&) = delete;
    WholeDoubles& operator=(const WholeDoubles&) = delete;
    static bool On();

private:
    bool before_;
};

// The same with 7 significant digits, for values the programs hold in single precision.
std::string FormatSingle(double value);

// Round half to even ("read as a number and rounded").
double RoundHalfEven(double value);

// Rounded conversion to a 32-bit integer; throws RuntimeError(6) when out of range or not a number.
std::int32_t ToInt32(double value);

}  // namespace platform
