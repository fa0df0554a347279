#pragma once
// The lines of a pause file, to change them one at a time: the operation, the state, the step and
// the check line.
#include <string>

#include "numcore/engine/NumCore.h"

namespace tallixp_test {

struct PauseRecordLines {
    std::string op, mid, step, seal;

    static PauseRecordLines Of(const std::string& text) {
        PauseRecordLines l;
        std::string* parts[] = {&l.op, &l.mid, &l.step, &l.seal};
        std::size_t at = 0;
        for (std::string* p : parts) {
            const std::size_t end = text.find("\r\n", at);
            *p = text.substr(at, end - at);
            at = end + 2;
        }
        return l;
    }
    // The file with its check line as it stands, or without one (the three-line form).
    std::string Text(bool sealed = true) const {
        return op + "\r\n" + mid + "\r\n" + step + "\r\n" + (sealed ? seal + "\r\n" : "");
    }
    // The file with the check line computed again over the lines as they now are.
    std::string Resealed() const {
        return op + "\r\n" + mid + "\r\n" + step + "\r\n" + numcore::NumCore::PauseSeal(op, mid, step) + "\r\n";
    }
};

// The first digit of `s` from `at` on (with a negative `at`, or none after `at`, the last digit)
// turned into another; `s` unchanged when it holds no digit.
inline std::string ChangedDigit(std::string s, long at) {
    const auto change = [&s](std::size_t j) { s[j] = s[j] == '9' ? '1' : static_cast<char>(s[j] + 1); };
    const auto digit = [&s](std::size_t j) { return s[j] >= '0' && s[j] <= '9'; };
    for (std::size_t j = at < 0 ? s.size() : static_cast<std::size_t>(at); j < s.size(); ++j)
        if (digit(j)) return change(j), s;
    for (std::size_t j = s.size(); j-- > 0;)
        if (digit(j)) return change(j), s;
    return s;
}

}  // namespace tallixp_test
