#pragma once
// How the reductions read operand texts.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace numcore::evalops {

// What the engine is handed for an operand that is no number text: its leading number.
std::string AsNumberText(const std::string& t);
// Whether an operand text stands for a value: a number, a name or an in-band error.
bool HasValue(const std::string& t);
// The operand with its sign turned; an in-band error stays as it is.
std::string Negate(const std::string& t);
// Names compare without regard to case.
bool SameName(std::string_view a, std::string_view b);

// a == b, for the short texts every evaluation compares (a variable's name, a constant's
// digits): up to 16 bytes without a library call.
inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return a == b;
    if (n >= 8) {
        std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
        std::memcpy(&a0, a.data(), 8);
        std::memcpy(&b0, b.data(), 8);
        std::memcpy(&a1, a.data() + n - 8, 8);
        std::memcpy(&b1, b.data() + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace numcore::evalops
