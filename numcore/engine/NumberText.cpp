#include "numcore/engine/NumberText.h"

#include <algorithm>

#include "platform/Conversions.h"

namespace numcore {

namespace text {
bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace text

std::string ToPoint(std::string& Num) {
    const auto first = Num.find_first_not_of(' ');
    if (first == std::string::npos) {
        Num.clear();
        return Num;
    }
    const auto last = Num.find_last_not_of(' ');
    if (first > 0 || last + 1 < Num.size()) Num = Num.substr(first, last - first + 1);
    std::replace(Num.begin(), Num.end(), ',', '.');
    return Num;
}

std::string IntPart(const std::string& text) { return text.substr(0, text.find('.')); }

std::string FracPart(const std::string& text) {
    const auto p = text.find('.');
    if (p == std::string::npos || text.find('.', p + 1) != std::string::npos) return {};
    return text.substr(p + 1);
}

static std::string WithoutPoints(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return s;
}

// The leading number of the exponent text: sign, digits, one fraction; nothing else counts.
static double LeadingNumber(std::string_view x) {
    std::size_t i = 0;
    std::string buf;
    if (i < x.size() && (x[i] == '+' || x[i] == '-')) {
        if (x[i] == '-') buf += '-';
        ++i;
    }
    while (i < x.size() && x[i] >= '0' && x[i] <= '9') buf += x[i++];
    if (i < x.size() && x[i] == '.') {
        buf += x[i++];
        while (i < x.size() && x[i] >= '0' && x[i] <= '9') buf += x[i++];
    }
    return platform::Val(buf);
}

std::string ToExtNum(const std::string& Num) {
    if (Num.empty()) return "0";
    const auto ePos = Num.find('E');
    if (ePos == std::string::npos) return Num;
    std::string m = Num.substr(0, ePos);
    const auto eEnd = Num.find('E', ePos + 1);
    const std::string x = Num.substr(ePos + 1, eEnd == std::string::npos ? std::string::npos : eEnd - ePos - 1);
    const bool negative = !m.empty() && m.front() == '-';
    if (negative) m.erase(0, 1);
    const std::int64_t e = platform::ToInt32(LeadingNumber(x));
    const std::string ip = IntPart(m);
    const std::string fp = FracPart(m);
    std::string result;
    if (e > 0) {
        const auto ue = static_cast<std::size_t>(e);
        if (ue > fp.size())
            result = WithoutPoints(m) + std::string(ue - fp.size(), '0');
        else
            result = ip + fp.substr(0, ue) + "." + fp.substr(ue);
    } else {
        const auto n = static_cast<std::size_t>(-e);
        if (n > ip.size())
            result = "0." + std::string(n - ip.size(), '0') + WithoutPoints(m);
        else
            result = ip.substr(0, ip.size() - n) + "." + ip.substr(ip.size() - n) + fp;
    }
    return negative ? "-" + result : result;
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

std::string OnlyFile(const std::string& path) {
    const auto p = path.find_last_of("\\/");
    return p == std::string::npos ? path : path.substr(p + 1);
}

}  // namespace numcore
