// Number text helpers and rounding.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "numcore/engine/NumCore.h"
#include "numcore/kernel/Pace.h"

namespace numcore {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the n characters at p are all digits, eight at a time: a result may be tens of millions
// of digits long. A byte is a digit when its high half is 3 and adding 6 to it leaves that half 3;
// the second test carries into no other byte once every byte has passed the first.
bool AllDigits(const char* p, std::size_t n) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kThrees = 0x3030303030303030ull,
                            kSixes = 0x0606060606060606ull;
    std::uint64_t bad = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        bad |= ((w & kHigh) ^ kThrees) | (((w + kSixes) & kHigh) ^ kThrees);
    }
    for (; i < n; ++i) bad |= IsDigit(p[i]) ? 0 : 1;
    return bad == 0;
}
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool RoundsUp(char r) { return r >= '5' && r <= '9'; }

// Drops the leading zeros, keeping a leading "-" in front (a zero loses its sign).
std::string WithoutLeadingZeros(std::string s) {
    std::string sign;
    if (text::Negative(s)) {
        sign = "-";
        s.erase(0, 1);
    }
    s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
    return s.empty() ? s : sign + s;
}
}  // namespace

bool NumCore::PointIs(const std::string& pM) { return std::count(pM.begin(), pM.end(), '.') == 1; }

std::string NumCore::PointLeft(const std::string& pM) { return IntPart(pM); }

std::string NumCore::PointRight(const std::string& pM) { return FracPart(pM); }

bool NumCore::IsNumber(const std::string& Num) {
    const std::size_t L = Num.size();
    if (L == 0) return false;
    // Digits, but for a leading minus and the first point of a text of two characters or more;
    // a long text is read in slices with a pace point between two.
    const std::size_t from = L > 1 && Num[0] == '-' ? 1 : 0;
    bool point = false, digits = true;
    kernel::PacedSlices(L - from, [&](std::size_t at, std::size_t n) {
        const char* p = Num.data() + from + at;
        while (true) {
            const void* dot = L > 1 && !point ? std::memchr(p, '.', n) : nullptr;
            const std::size_t k = dot ? static_cast<std::size_t>(static_cast<const char*>(dot) - p) : n;
            if (!AllDigits(p, k)) return digits = false;
            if (!dot) return true;
            point = true;
            p += k + 1;
            n -= k + 1;
        }
    });
    return digits;
}

std::string NumCore::ASign(const std::string& Num) {
    return text::Negative(Num) ? Num.substr(1) : "-" + Num;
}

std::string NumCore::DelNull(std::string Num) {
    if (Num.empty()) return Num;
    text::PointInPlace(Num);
    // The sign stands apart, so "-007" and "-.25" normalise like their magnitudes and a signed
    // zero is zero. The text is edited in place: operands may be a million digits long.
    const std::size_t s = text::Negative(Num) ? 1 : 0;
    text::Erase(Num, s, std::min(text::FindNot(Num, '0', s), Num.size()) - s);
    const std::size_t point = text::Find(Num, '.', s);
    if (point != std::string::npos && point + 1 < Num.size() && text::Find(Num, '.', point + 1) == std::string::npos)
        Num.erase(text::FindLastNot(Num, '0') + 1);
    if (Num.size() > s && Num.back() == '.') Num.pop_back();
    if (Num.size() == s) return {};
    if (Num[s] == '.') Num.insert(s, "0");
    return Num;
}

std::string NumCore::DelNullLeft(std::string Num) {
    if (Num.empty()) return Num;
    text::PointInPlace(Num);
    return WithoutLeadingZeros(std::move(Num));
}

bool NumCore::IsWord(const std::string& Num) {
    if (Num.empty()) return false;
    std::size_t count = 0;
    for (std::size_t i = 0; i < Num.size(); ++i) {
        const char c = Num[i];
        if (IsLetter(c) || c == '_' || (IsDigit(c) && i > 0)) ++count;
    }
    return count >= Num.size();
}

std::string NumCore::AbsIn(std::string Num) {
    text::PointInPlace(Num);
    if (text::Negative(Num)) Num.erase(0, 1);
    return Num;
}

bool NumCore::SignIs(std::string Num) {
    text::PointInPlace(Num);
    return !text::Negative(Num);
}

std::string NumCore::PointOff(const std::string& pM) {
    std::string s = pM;
    s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
    return s;
}

std::string text::CutFraction(const std::string& t, std::int32_t n) {
    const auto point = t.find('.');
    if (n < 0 || point == std::string::npos) return t;
    const auto end = std::min(t.find('.', point + 1), t.size());
    const std::size_t fraction = end - point - 1;
    if (fraction < static_cast<std::size_t>(n)) return t;
    return t.substr(0, point + 1 + static_cast<std::size_t>(n)) + t.substr(end);
}

// RULED: the cut of long products keeps at least the first 15 significant digits (all, where
// fewer): 1E-16^2 cut after 30 places was 0, 0.0...012 times 3 lost its second digit.
std::int32_t text::KeptPlaces(const std::string& t, std::int32_t n) {
    const auto point = t.find('.');
    if (n < 0) return -1;
    if (point == std::string::npos) return n;
    const std::size_t from = Negative(t) ? 1 : 0;
    const auto end = std::min(t.find('.', point + 1), t.size());
    const std::string_view whole = std::string_view(t).substr(from, point - from);
    const std::string_view fraction = std::string_view(t).substr(point + 1, end - point - 1);
    const std::size_t last = fraction.find_last_not_of('0');
    const std::size_t places = last == std::string_view::npos ? 0 : last + 1;  // without trailing zeros
    if (places <= static_cast<std::size_t>(n)) return n;
    const std::size_t lead = whole.find_first_not_of('0');
    constexpr std::size_t kKept = 15;
    std::size_t needed = 0;  // the places that hold the first 15 significant digits
    if (lead != std::string_view::npos) {
        const std::size_t wholeDigits = whole.size() - lead;
        needed = wholeDigits >= kKept ? 0 : kKept - wholeDigits;
    } else {
        needed = fraction.find_first_not_of('0') + kKept;
    }
    return static_cast<std::int32_t>(std::max<std::size_t>(static_cast<std::size_t>(n), std::min(needed, places)));
}

std::string text::CutProduct(const std::string& t, std::int32_t n) { return CutFraction(t, KeptPlaces(t, n)); }

std::string NumCore::CircleIn(std::string Num, std::int32_t Exact, bool) {
    Operation op(*this, "CircleIn", {Num, std::to_string(Exact)});
    if (op.Refused()) return {};
    try {
        std::string s = ToPoint(Num);
        // "-.5" has no integer digit; give it one so the sign stays apart from the digits.
        if (s.rfind("-.", 0) == 0) s.insert(1, "0");
        const std::string I = PointLeft(s);
        const std::string F = PointRight(s);
        const bool negative = text::Negative(I);
        const std::string sign = negative ? "-" : "";
        std::string D = negative ? I.substr(1) : I;

        if (Exact > 0) {
            const auto places = static_cast<std::size_t>(Exact);
            // RULED: a number without a fraction stays as it is: "7", not "7." with a bare point.
            if (F.empty()) return I;
            if (F.size() <= places) return I + "." + F;
            const std::string K = F.substr(0, places);
            if (!RoundsUp(F[places])) return I + "." + K;
            // One unit in the last place, as a number of `places` digits whose leading zeros stay.
            const std::string up = PlainSum(K, "1");
            if (up.size() <= places) return I + "." + std::string(places - up.size(), '0') + up;
            return sign + PlainSum(D, "1") + "." + std::string(places, '0');
        }
        if (Exact == 0) {
            if (F.empty() || !RoundsUp(F[0])) return I;
            return sign + PlainSum(D, "1");
        }
        // Places before the point. Rounding beyond the integer digits treats the missing ones as
        // zeros, as 0512 rounds like 512.
        const auto n = static_cast<std::size_t>(-static_cast<std::int64_t>(Exact));
        if (D.size() < n) D.insert(0, n - D.size(), '0');
        const char r = D[D.size() - n];
        const std::string H = D.substr(0, D.size() - n);
        const std::string kept = RoundsUp(r) ? PlainSum(H, "1") : H;
        // RULED: nothing kept is 0, not a row of zeros ("000" for 12 to thousands).
        if (kept.find_first_not_of('0') == std::string::npos) return sign + "0";
        return sign + kept + std::string(n, '0');
    } catch (...) {
        return op.Fail("Functions");
    }
}

}  // namespace numcore
