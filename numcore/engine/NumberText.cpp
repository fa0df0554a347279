#include "numcore/engine/NumberText.h"

#include <algorithm>

#include "commonkit/strings/StringTools.h"

namespace numcore {

namespace text {
bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace text

namespace {
// The suite's string tools; their data folder plays no part in the number text routines.
const commonkit::StringTools& Tools() {
    static const commonkit::StringTools tools;
    return tools;
}
}  // namespace

std::string ToPoint(std::string& Num) { return Tools().ToPoint(Num); }

void text::PointInPlace(std::string& Num) {
    // Long operands rarely need the change; copying them three times for nothing would dominate.
    if (Num.find(',') == std::string::npos && (Num.empty() || (Num.front() != ' ' && Num.back() != ' '))) return;
    Tools().ToPoint(Num);
}

std::string ToExtNum(const std::string& Num) { return Tools().ToExtNum(Num); }

std::string IntPart(const std::string& text) { return text.substr(0, text.find('.')); }

std::string FracPart(const std::string& text) {
    const auto p = text.find('.');
    if (p == std::string::npos || text.find('.', p + 1) != std::string::npos) return {};
    return text.substr(p + 1);
}

std::string ReadTo(const std::string& Text, std::int32_t& Begins, const std::string& Sepparator,
                   bool ReadItNoPast, std::int32_t Count, bool ReadNoPastItEnd) {
    const std::int64_t L = static_cast<std::int64_t>(Text.size());
    if (Begins < 1 || Begins > L) return {};
    const std::int32_t wanted = Count < 1 ? 1 : Count;
    std::int64_t p = Begins - 1;
    std::int32_t hits = 0;
    std::string result;
    do {
        const char c = Text[static_cast<std::size_t>(p)];
        result += c;
        if (Sepparator.find(c) != std::string::npos) ++hits;
        ++p;
    } while (p < L && hits != wanted);
    if (ReadItNoPast && !result.empty()) {
        if (hits == wanted && p < L)
            result.pop_back();
        else if (p >= L && ReadNoPastItEnd)
            result.pop_back();
    }
    Begins = static_cast<std::int32_t>(p + 1);
    return result;
}

std::string OnlyFile(const std::string& path) { return Tools().OnlyFile(path); }

}  // namespace numcore
