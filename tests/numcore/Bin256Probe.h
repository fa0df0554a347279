#pragma once
// Opens NumCoreBin's workers and constants to the tests, and builds values from digit lists.
#include <initializer_list>
#include <string>
#include <vector>

#include "numcore/bin256/NumCoreBin.h"

namespace bin256test {

using commonkit::ExtremNum;

class Probe : public numcore::NumCoreBin {
public:
    // RULED: these tests read every digit an operation computes, as the digit rules of the
    // operations give them; the certain digits an answer is cut to are Bin256CertainDigitsTest's.
    Probe() { CertainDigits(false); }

    using NumCoreBin::AddExtrem;
    using NumCoreBin::CircleExtrem;
    using NumCoreBin::ConvertFromText;
    using NumCoreBin::FinishOperation;
    using NumCoreBin::DivideExtrem;
    using NumCoreBin::ModExtrem;
    using NumCoreBin::PowerExtrem;
    using NumCoreBin::RootExtrem;
    using NumCoreBin::MultiplyExtrem;
    using NumCoreBin::NewExtremNum;
    using NumCoreBin::OneValue;
    using NumCoreBin::ProductTable;
    using NumCoreBin::SubtractExtrem;
    using NumCoreBin::TwoValue;
    using NumCoreBin::ZeroDigit;
    using NumCoreBin::ZeroValue;
};

inline std::string Digits(std::initializer_list<int> d) {
    std::string s;
    for (int v : d) s.push_back(char(v));
    return s;
}

inline ExtremNum Value(std::initializer_list<int> intDigits, std::initializer_list<int> fracDigits = {},
                       bool sign = true) {
    ExtremNum v;
    v.IntNum(Digits(intDigits));
    v.Devided(Digits(fracDigits));
    v.Sign(sign);
    return v;
}

inline std::vector<int> List(const std::string& s) {
    std::vector<int> r;
    for (char c : s) r.push_back(static_cast<unsigned char>(c));
    return r;
}

}  // namespace bin256test
