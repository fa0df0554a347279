/*
 * Builds the printout as plain strings, one for each printed line, without touching a printer.
 * PrintLines appends the chosen sections in a fixed order, number, parameters, history, and leaves
 * the counting to NumberInfo. Its width is a count of characters, which is what PrintLineWidth
 * works out from a font size.
 */
#include "tallixp/dialogs/PrintText.h"

#include <algorithm>

#include "commonkit/strings/StringList.h"
#include "platform/Conversions.h"
#include "tallixp/dialogs/NumberForms.h"

namespace tallixp {

std::int32_t PrintLineWidth(double fontPoints) {
    // The negated test also catches NaN, which a plain "<= 0" would let through.
    if (!(fontPoints > 0)) return 1;
    // 12 points give 84.17 and so 84 characters; 2020 points give 0.5, which rounds to 0 and is
    // raised to 1 below.
    const double w = platform::RoundHalfEven(1010.0 / fontPoints);
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(w));
}

std::string PrintMantissa(std::string_view display) {
    // The printout says "0" where the form of a zero is empty.
    std::string m = MantissaForm(display);
    return m.empty() ? std::string("0") : m;
}

std::vector<std::string> PrintLines(std::string_view display, const PrintChoice& choice,
                                    const commonkit::StringList* history, std::int32_t width,
                                    const PrintHeadings& headings) {
    std::vector<std::string> lines;
    // A width of at least 1 keeps the cutting loop moving; a step of 0 would never end.
    const std::size_t w = static_cast<std::size_t>(std::max<std::int32_t>(1, width));
    if (choice.Number) {
        lines.push_back(headings.Number + " ");
        lines.push_back("");
        // 100 characters at width 84 give pieces of 84 and 16, each followed by an empty line.
        for (std::size_t at = 0; at < display.size(); at += w) {
            lines.push_back(std::string(display.substr(at, w)));
            lines.push_back("");
        }
    }
    if (choice.NumParams) {
        lines.push_back(headings.NumParams + " ");
        lines.push_back("");
        const NumberFacts facts = NumberInfo(display);
        lines.push_back(headings.Count + " " + std::to_string(facts.Count));
        lines.push_back(headings.IntegerCount + " " + std::to_string(facts.IntegerCount));
        lines.push_back(headings.FractionCount + " " + std::to_string(facts.FractionCount));
        lines.push_back(headings.Mantissa + " " + PrintMantissa(display));
    }
    if (choice.History) {
        lines.push_back(headings.History + " ");
        lines.push_back("");
        if (history)
            for (std::size_t i = 1; i <= history->Count(); ++i)
                lines.push_back(history->Item(static_cast<long long>(i)));
    }
    return lines;
}

}  // namespace tallixp
