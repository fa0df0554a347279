#pragma once
// The text the print dialog sends to the printer: the display number cut into lines, a block of
// the number's parameters and the panel's action history, one printed line per entry.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace commonkit {
class StringList;
}

namespace tallixp {

struct PrintChoice {
    bool Number = false;
    bool NumParams = false;
    bool History = false;
};

// Characters per line of the number section: 1010 / the font size in points, rounded half to
// even; never below 1.
std::int32_t PrintLineWidth(double fontPoints);

// The mantissa line's value: at most 13 significant digits, with "E+" for a long integer part
// (scientific exponent) and "E-" for a long fraction of a number below 1; the sign always kept.
std::string PrintMantissa(std::string_view display);

// The headings of the printout, in the user's language; each is followed by a blank.
struct PrintHeadings {
    std::string Number = "Number:";
    std::string NumParams = "Number Parameters:";
    std::string Count = "Number count:";
    std::string IntegerCount = "Int count:";
    std::string FractionCount = "Deg count:";
    std::string Mantissa = "Mantissa:";
    std::string History = "History of calculation:";
};

// Every line of one build of the document, in print order.
std::vector<std::string> PrintLines(std::string_view display, const PrintChoice& choice,
                                    const commonkit::StringList* history, std::int32_t width,
                                    const PrintHeadings& headings = {});

}  // namespace tallixp
