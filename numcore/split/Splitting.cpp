#include "numcore/split/Splitting.h"

#include <cstdint>

#include "numcore/kernel/Pace.h"

namespace numcore {

namespace {

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0, paced = kernel::kPaceSlice;
    const std::size_t n = s.size();
    while (i < n) {
        if (i >= paced) {
            kernel::Pace();
            paced += kernel::kPaceSlice;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += len;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the sign at s[i] belongs to the exponent of a number written with "E": it follows an
// "E" or "e" that ends the digits (at most one point) of an item from start that begins with a
// digit or ".", and a digit follows it. "1E-5" is one number; "e-1" and "x1e-2" are not.
bool ExponentSign(const std::string& s, std::size_t start, std::size_t i) {
    if (i < start + 2 || i + 1 >= s.size() || !IsDigit(s[i + 1])) return false;
    if (s[i - 1] != 'E' && s[i - 1] != 'e') return false;
    bool digit = false, point = false;
    for (std::size_t k = start; k + 1 < i; ++k) {
        if (IsDigit(s[k])) {
            digit = true;
        } else if (s[k] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

template <std::size_t N>
std::vector<std::string> SplitAt(std::string_view text, const char (&ops)[N], bool exponents) {
    const std::string s = DashToMinus(text);
    std::vector<std::string> out(1);
    if (s.empty()) {
        out.emplace_back();
        return out;
    }
    // Room for every token first: a long formula's list never moves while it grows.
    std::size_t operators = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((i & 0xFFFF) == 0xFFFF) kernel::Pace();
        for (std::size_t k = 0; k + 1 < N; ++k) operators += s[i] == ops[k];
    }
    out.reserve(2 * operators + 2);
    // One pass over the text gives the same tokens as splitting operator by operator: every
    // operator is one character and none stands inside another, and empty pieces are dropped.
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((i & 0xFFF) == 0xFFF) kernel::Pace();  // long formulas: events run, a cancel ends the split
        bool op = false;
        for (std::size_t k = 0; k + 1 < N; ++k)
            if (s[i] == ops[k]) op = true;
        if (!op) continue;
        if (exponents && (s[i] == '-' || s[i] == '+') && ExponentSign(s, start, i)) continue;
        if (i > start) out.emplace_back(s, start, i - start);
        out.emplace_back(1, s[i]);
        start = i + 1;
    }
    if (start < s.size()) out.emplace_back(s, start, s.size() - start);
    return out;
}

// The grouping walk shared by both term routines; item(i) gives token i of 1..n.
template <class Get>
std::vector<std::string> Group(std::int64_t n, Get item) {
    std::vector<std::string> terms;
    std::size_t k = 0;
    for (std::int64_t i = 1; i <= n; ++i) {
        std::string t = item(i);
        const bool sign = t == "+" || t == "-";
        if (sign) ++k;
        if (i == 1) ++k;
        if (terms.size() < k + 1) terms.resize(k + 1);
        terms[k] += t;
        if (sign) ++k;
    }
    return terms;
}

}  // namespace

std::string DashToMinus(std::string_view Text) {
    // A long text is copied and checked a slice at a time, with a pace point after each.
    std::string s;
    s.reserve(Text.size());
    kernel::PacedSlices(Text.size(), [&](std::size_t at, std::size_t n) {
        s.append(Text.substr(at, n));
        return true;
    }, kernel::FreshSlice<char>());
    if (IsValidUtf8(s)) {
        // Each dash becomes "-" in one pass over the text.
        static constexpr std::string_view kDash = "\xE2\x80\x93";
        std::size_t p = s.find(kDash);
        if (p == std::string::npos) return s;
        std::string out;
        out.reserve(s.size());
        std::size_t from = 0;
        for (; p != std::string::npos; p = s.find(kDash, from)) {
            out.append(s, from, p - from);
            out += '-';
            from = p + kDash.size();
        }
        out.append(s, from, std::string::npos);
        return out;
    } else {
        for (char& c : s)
            if (static_cast<unsigned char>(c) == 150) c = '-';
    }
    return s;
}

std::vector<std::string> SplitExpression(std::string_view Text) {
    return SplitAt(Text, ",()+-*/\\^", true);
}

std::vector<std::string> SplitFactors(std::string_view Text) { return SplitAt(Text, "*/\\", false); }

std::vector<std::string> GroupTerms(const TokenSource& Evaluator) {
    return Group(Evaluator.Count(), [&](std::int64_t i) {
        return Evaluator.Item(static_cast<std::int32_t>(i));
    });
}

std::vector<std::string> GroupTermsOfList(const std::vector<std::string>& List) {
    const std::int64_t n = List.empty() ? 0 : static_cast<std::int64_t>(List.size()) - 1;
    return Group(n, [&](std::int64_t i) { return List[static_cast<std::size_t>(i)]; });
}

}  // namespace numcore
