// NumCoreBin: addition, subtraction and comparison of base-256 values.
#include <algorithm>
#include <cstring>

#include "numcore/bin256/NumCoreBin.h"

namespace numcore {

namespace {

// Digits handled between two looks at the clock in the digit loops.
constexpr std::size_t kDigitSlice = 4096;

// The cast keeps digits 128 to 255 positive where char is signed; without it the sums and borrows
// below would go wrong.
unsigned Digit(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Zeros appended on the right leave a fraction's value as it is. Equal lengths let the loops line
// both operands up from their last digit, and the shorter operand is changed in place.
void PadFractions(NumCoreBin::ExtremNum& a, NumCoreBin::ExtremNum& b) {
    const std::size_t n = std::max(a.Devided().size(), b.Devided().size());
    if (a.Devided().size() < n) a.Devided(a.Devided() + std::string(n - a.Devided().size(), '\0'));
    if (b.Devided().size() < n) b.Devided(b.Devided() + std::string(n - b.Devided().size(), '\0'));
}

// Zeros go in front here, so the values stay the same while digit i has the same weight in both
// integer parts.
void PadIntegers(NumCoreBin::ExtremNum& a, NumCoreBin::ExtremNum& b) {
    const std::size_t n = std::max(a.IntNum().size(), b.IntNum().size());
    if (a.IntNum().size() < n) a.IntNum(std::string(n - a.IntNum().size(), '\0') + a.IntNum());
    if (b.IntNum().size() < n) b.IntNum(std::string(n - b.IntNum().size(), '\0') + b.IntNum());
}

}  // namespace

std::string NumCoreBin::SummIn() {
    BusyScope busy(*this);
    // Set before the conversions, so that an operand text that raises an error leaves the
    // operation marked as failed.
    lastFailed_ = true;
    ExtremNum a = ConvertFromText(firstNum_);
    ExtremNum b = ConvertFromText(secondNum_);
    // The addition itself cuts nothing, so the answer is off by at most the two conversion errors
    // together. Both bounds are taken from the operand texts, which the worker's in-place changes
    // don't touch.
    return Certain(FinishOperation(AddExtrem(a, b, false, false)),
                             OperandBound(firstNum_) + OperandBound(secondNum_));
}

std::string NumCoreBin::MinusIn() {
    BusyScope busy(*this);
    lastFailed_ = true;
    ExtremNum a = ConvertFromText(firstNum_);
    ExtremNum b = ConvertFromText(secondNum_);
    // The bounds are added here too: the operands' errors may lie in opposite directions, and a
    // difference then carries both.
    return Certain(FinishOperation(SubtractExtrem(a, b, false)),
                             OperandBound(firstNum_) + OperandBound(secondNum_));
}

compResults NumCoreBin::CompareIt(ExtremNum& fNum, ExtremNum& sNum) {
    bool resume = false;
    return CompareIt(fNum, sNum, resume);
}

compResults NumCoreBin::CompareIt(ExtremNum& fNum, ExtremNum& sNum, bool& /*ResumeCalc*/) {
    try {
        // CompareMagnitudes reads an empty digit text as zeros, so filling it in does not alter
        // the order of the magnitudes.
        for (ExtremNum* v : {&fNum, &sNum}) {
            if (v->IntNum().empty()) v->IntNum(zeroDigit_);
            if (v->Devided().empty()) v->Devided(zeroDigit_);
        }
        return CompareValues(fNum, sNum);
    } catch (...) {
        return MinToFirst;
    }
}

int NumCoreBin::CompareMagnitudes(const ExtremNum& a, const ExtremNum& b) {
    std::string_view ia = a.IntNum(), ib = b.IntNum();
    // For an all-zero text the search gives npos, which min limits to the size, leaving an empty
    // view. Only without leading zeros does a longer integer part mean a larger number.
    ia.remove_prefix(std::min(ia.size(), ia.find_first_not_of('\0')));
    ib.remove_prefix(std::min(ib.size(), ib.find_first_not_of('\0')));
    if (ia.size() != ib.size()) return ia.size() < ib.size() ? -1 : 1;
    // memcmp compares bytes as unsigned, which is the order of base-256 digits stored most
    // significant first.
    if (int c = std::memcmp(ia.data(), ib.data(), ia.size()); c != 0) return c < 0 ? -1 : 1;

    const std::string_view fa = a.Devided(), fb = b.Devided();
    const std::size_t common = std::min(fa.size(), fb.size());
    if (int c = std::memcmp(fa.data(), fb.data(), common); c != 0) return c < 0 ? -1 : 1;
    // The longer fraction is larger when anything but zeros follows.
    if (fa.substr(common).find_first_not_of('\0') != std::string_view::npos) return 1;
    if (fb.substr(common).find_first_not_of('\0') != std::string_view::npos) return -1;
    return 0;
}

compResults NumCoreBin::CompareValues(const ExtremNum& a, const ExtremNum& b) {
    // A zero has no sign: -0 equals 0, and below any positive value as 0 is.
    const bool negA = !a.Sign() && !IsZero(a);
    const bool negB = !b.Sign() && !IsZero(b);
    // With different signs the magnitudes don't matter. Past this line both values are negative or
    // neither is.
    if (negA != negB) return negA ? MinToFirst : MaxToFirst;
    int order = CompareMagnitudes(a, b);
    if (negA) order = -order;  // of two negatives the smaller magnitude is the larger number
    return order < 0 ? MinToFirst : order == 0 ? ResultRight : MaxToFirst;
}

NumCoreBin::ExtremNum NumCoreBin::AddExtrem(ExtremNum& A, ExtremNum& Bref, bool /*ResumeCalc*/, bool NoDellNull) {
    // The workers flip signs and pad in place, so one object passed as both operands needs a copy.
    // Otherwise, for a negative value, the two ASign calls below would cancel out and the
    // recursion would not end.
    ExtremNum alias;
    ExtremNum& B = (&A == &Bref) ? (alias = Bref) : Bref;

    if (NoDellNull) {
        // Two whole numbers of one length, added as they stand: a carry makes a new first digit.
        PadIntegers(A, B);
        const std::string& x = A.IntNum();
        const std::string& y = B.IntNum();
        std::string sum(x.size(), '\0');
        unsigned carry = 0;
        for (std::size_t i = x.size(); i-- > 0;) {
            // At most 255 + 255 + 1 = 511, so the carry is 0 or 1.
            const unsigned s = Digit(x, i) + Digit(y, i) + carry;
            sum[i] = char(s & 0xFF);
            carry = s >> 8;
        }
        ExtremNum r;
        r.IntNum(carry ? std::string(1, '\1') + sum : sum);
        return r;
    }

    // Mixed and negative signs are reduced to work on magnitudes: -2 + -3 becomes -(2 + 3), and -2
    // + 5 becomes 5 - 2. The digit loop further down sees only operands with Sign set.
    if (!A.Sign() && !B.Sign()) {
        ASign(A);
        ASign(B);
        ExtremNum r = AddExtrem(A, B, false, false);
        return ASign(r);
    }
    if (!A.Sign()) {
        ASign(A);
        return SubtractExtrem(B, A);
    }
    if (!B.Sign()) {
        ASign(B);
        return SubtractExtrem(A, B);
    }

    A = DelNull(A);
    B = DelNull(B);
    const bool zeroA = IsZero(A);
    const bool zeroB = IsZero(B);
    if (zeroA && zeroB) return ZeroValue();
    if (zeroA) return B;
    if (zeroB) return A;

    PadFractions(A, B);
    const std::size_t fracLength = A.Devided().size();
    // With fractions of equal length, integer and fraction digits can be added as one string
    // aligned at its right end; the integer parts need no padding.
    const std::string sa = A.IntNum() + A.Devided();
    const std::string sb = B.IntNum() + B.Devided();
    const std::string& shorter = sa.size() < sb.size() ? sa : sb;
    const std::string& longer = sa.size() < sb.size() ? sb : sa;
    const std::size_t n = shorter.size();
    const std::size_t high = longer.size() - n;

    YieldNow();
    std::string sum = longer;
    unsigned carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = n - 1 - i;
        const unsigned s = Digit(shorter, p) + Digit(longer, high + p) + carry;
        sum[high + p] = char(s & 0xFF);
        carry = s >> 8;
        // This is first reached with n of at least 4096, so n - 1 is not zero in the division.
        if ((i + 1) % kDigitSlice == 0) {
            Progress(iSumm_, float(double(i) / double(n - 1) * 1000.0));
            Breathe();
        }
    }
    // A single digit pair has no span to divide over: it is all of the work.
    Progress(iSumm_, 1000);
    // The carry runs on through the high part, and past its first digit makes a new one.
    for (std::size_t p = high; carry != 0 && p-- > 0;) {
        const unsigned s = Digit(sum, p) + carry;
        sum[p] = char(s & 0xFF);
        carry = s >> 8;
    }
    if (carry != 0) sum.insert(0, 1, '\1');

    ExtremNum r;
    // The split is counted from the end, because a new first digit lengthens only the integer
    // part.
    r.IntNum(sum.substr(0, sum.size() - fracLength));
    r.Devided(sum.substr(sum.size() - fracLength));
    return DelNull(r);
}

NumCoreBin::ExtremNum NumCoreBin::SubtractExtrem(ExtremNum& X, ExtremNum& Yref, bool /*ResumeCalc*/) {
    ExtremNum alias;
    ExtremNum& Y = (&X == &Yref) ? (alias = Yref) : Yref;

    PadFractions(X, Y);
    // X - (-Y) is X + Y. X may still be negative; AddExtrem then comes back here with two positive
    // operands, so the calls end.
    if (!Y.Sign()) {
        ASign(Y);
        return AddExtrem(X, Y, false, false);
    }
    // -X - Y is -(Y + X): -2 - 3 gives -(3 + 2) = -5.
    if (!X.Sign()) {
        ASign(X);
        ExtremNum r = AddExtrem(Y, X, false, false);
        return ASign(r);
    }

    PadIntegers(X, Y);
    // Taking the smaller magnitude from the larger guarantees that no borrow is left after the
    // first digit. Equal values are not swapped, so a zero difference is not negated.
    const bool swapped = CompareValues(X, Y) == MinToFirst;
    const ExtremNum& big = swapped ? Y : X;
    const ExtremNum& small = swapped ? X : Y;
    const std::string sx = big.IntNum() + big.Devided();
    const std::string sy = small.IntNum() + small.Devided();
    const std::size_t n = sx.size();

    YieldNow();
    std::string diff(n, '\0');
    int borrow = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t p = n - k;
        // For 5 - 7 without a borrow d is -2, stored as 254 with borrow 1. The lowest case, 0 -
        // 255 - 1 = -256, is stored as 0 with borrow 1.
        int d = int(Digit(sx, p)) - int(Digit(sy, p)) - borrow;
        borrow = d < 0;
        diff[p] = char(d + 256 * borrow);
        if (k % kDigitSlice == 0) {
            Progress(iMinus_, float(double(k) / double(n) * 1000.0));
            Breathe();
        }
    }
    if (n > 0) Progress(iMinus_, 1000);

    ExtremNum r;
    // After PadIntegers both integer parts have the same length, so X's size marks the point even
    // when the operands were swapped.
    r.IntNum(diff.substr(0, X.IntNum().size()));
    r.Devided(diff.substr(X.IntNum().size()));
    r = DelNull(r);
    if (swapped) ASign(r);
    return r;
}

}  // namespace numcore
