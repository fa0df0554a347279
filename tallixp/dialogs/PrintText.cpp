#include "tallixp/dialogs/PrintText.h"

#include <algorithm>

#include "commonkit/strings/StringList.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

namespace tallixp {

namespace {

constexpr std::size_t kMantissaDigits = 12;

// Zero reads as empty text in the engine's normal form; the printout says "0".
std::string Normal(std::string text) {
    std::string out = numcore::NumCore::DelNull(std::move(text));
    return out.empty() ? std::string("0") : out;
}

}  // namespace

std::int32_t PrintLineWidth(double fontPoints) {
    if (!(fontPoints > 0)) return 1;
    const double w = platform::RoundHalfEven(1010.0 / fontPoints);
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(w));
}

std::string PrintMantissa(std::string_view display) {
    std::string u(display);
    const bool negative = !u.empty() && u[0] == '-';
    if (negative) u.erase(0, 1);
    const std::string I = numcore::NumCore::PointLeft(u);
    const std::string F = numcore::NumCore::PointRight(u);
    std::string m;
    if (I.size() > kMantissaDigits) {
        // The exponent counts the integer digits after the first, whatever fraction follows.
        const std::string r = I.substr(1);
        m = Normal(I.substr(0, 1) + "." + r.substr(0, kMantissaDigits)) + "E+" + std::to_string(r.size());
    } else if (F.size() >= kMantissaDigits && numcore::NumCore::DelNull(I).empty()) {
        m = Normal(F) + "E-" + std::to_string(F.size());
    } else if (F.size() >= kMantissaDigits) {
        m = Normal(I + "." + F.substr(0, kMantissaDigits));
    } else {
        m = Normal(I + "." + F);
    }
    if (negative && m != "0") m.insert(0, "-");
    return m;
}

std::vector<std::string> PrintLines(std::string_view display, const PrintChoice& choice,
                                    const commonkit::StringList* history, std::int32_t width) {
    std::vector<std::string> lines;
    const std::size_t w = static_cast<std::size_t>(std::max<std::int32_t>(1, width));
    if (choice.Number) {
        lines.push_back("Number: ");
        lines.push_back("");
        for (std::size_t at = 0; at < display.size(); at += w) {
            lines.push_back(std::string(display.substr(at, w)));
            lines.push_back("");
        }
    }
    if (choice.NumParams) {
        lines.push_back("Number Parameters: ");
        lines.push_back("");
        std::string_view u = display;
        if (!u.empty() && u[0] == '-') u.remove_prefix(1);
        const std::size_t p = u.find('.');
        const std::size_t intCount = p == std::string_view::npos ? u.size() : p;
        const std::size_t degCount = p == std::string_view::npos ? 0 : u.size() - p - 1;
        lines.push_back("Number count: " + std::to_string(u.size()));
        lines.push_back("Int count: " + std::to_string(intCount));
        lines.push_back("Deg count: " + std::to_string(degCount));
        lines.push_back("Mantissa: " + PrintMantissa(display));
    }
    if (choice.History) {
        lines.push_back("History of calculation: ");
        lines.push_back("");
        if (history)
            for (std::size_t i = 1; i <= history->Count(); ++i)
                lines.push_back(history->Item(static_cast<long long>(i)));
    }
    return lines;
}

}  // namespace tallixp
