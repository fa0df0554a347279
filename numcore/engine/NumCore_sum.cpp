// Addition, subtraction and comparison of number text.
//
// The digits of a whole addition or subtraction are computed in one pass up front, straight on
// the text; the column loop then only visits the columns at which something outside can happen (a yield, a progress
// event, a pause or a cancel test after one of those), so its cost does not grow with the number
// of digits when the client asks for few yields.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "numcore/engine/ColumnDigits.h"
#include "numcore/engine/NumCore.h"
#include "numcore/kernel/Drop.h"
#include "numcore/kernel/Pace.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

// Step 3 of the addition: "," read as ".", one trailing point dropped, "0" before a leading
// point, empty text as "0".
void NormaliseOperand(std::string& s) {
    text::PointInPlace(s);
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    if (s.empty()) s = "0";
}

// "-.5" has no integer digit, so left-padding its integer part would put zeros before the sign.
void GiveSignedFractionADigit(std::string& s) {
    if (s.rfind("-.", 0) == 0) s.insert(1, "0");
}

// The two operands of an addition in column form: fractions padded to one length, the longer
// digit string split into the high part and the low part that runs through the columns.
struct SumForm {
    std::string high, low, shorter;
    std::size_t fractionDigits = 0;
};

// Both texts are non-negative and in normal form.
SumForm MakeSumForm(const std::string& g, const std::string& d) {
    SumForm f;
    const std::string_view ig = std::string_view(g).substr(0, g.find('.'));
    const std::string_view id = std::string_view(d).substr(0, d.find('.'));
    const std::string fg = NumCore::PointRight(g), fd = NumCore::PointRight(d);
    std::string dg, dd;
    if (!fg.empty() || !fd.empty()) {
        const std::size_t L = std::max(fg.size(), fd.size());
        // Operand with its point and its fraction padded to L; digit string without the point.
        auto pad = [L](std::string_view integer, const std::string& fraction, std::string& withPoint,
                       std::string& digits) {
            std::string w;
            w.reserve(integer.size() + 1 + L);
            w.append(integer).append(1, '.').append(fraction).append(L - fraction.size(), '0');
            digits.reserve(integer.size() + L);
            digits.append(integer).append(w, integer.size() + 1, std::string::npos);
            withPoint = std::move(w);
        };
        std::string wg, wd;  // the operands with their points (only the digits are needed here)
        pad(ig, fg, wg, dg);
        pad(id, fd, wd, dd);
        f.fractionDigits = L;
    } else {
        dg.assign(ig);
        dd.assign(id);
    }
    if (dg.size() == dd.size()) {
        f.low = std::move(dg);
        f.shorter = std::move(dd);
    } else {
        std::string& longer = dg.size() > dd.size() ? dg : dd;
        std::string& shorter = dg.size() > dd.size() ? dd : dg;
        f.high = longer.substr(0, longer.size() - shorter.size());
        f.low = longer.substr(f.high.size());
        f.shorter = std::move(shorter);
    }
    return f;
}

// Adds the carry out of the columns to the high part.
std::string CarryIntoHigh(std::string high, int carry) {
    if (carry == 0) return high;
    if (high.empty()) return std::to_string(carry);
    std::string addend(high.size(), '0');
    addend.back() = static_cast<char>('0' + carry % 10);
    detail::Columns c = detail::AddColumns(high, addend);
    return c.carryOut ? std::to_string(c.carryOut) + c.digits : c.digits;
}

// The digits of a sum or difference with the point before the last fraction digits, in normal form.
std::string WithPoint(const std::string& digits, std::size_t fractionDigits, bool negative = false) {
    const std::size_t split = digits.size() - std::min(fractionDigits, digits.size());
    // Leading zeros stay out of the copy, so that the normal form does not move the text again.
    const std::size_t first = std::min(text::FindNot(digits, '0'), split);
    std::string out;
    out.reserve(digits.size() - first + 2);
    if (negative) out += '-';
    text::Append(out, std::string_view(digits).substr(first, split - first));
    if (fractionDigits > 0) {
        out += '.';
        text::Append(out, std::string_view(digits).substr(split));
    }
    return NumCore::DelNull(std::move(out));
}

// Integer and fraction digits of plain digit text with at most one point; anything else is
// left to the byte columns.
struct DigitParts {
    std::string_view integer, fraction;
};
std::optional<DigitParts> PlainDigits(std::string_view s) {
    const auto point = text::Find(s, '.');
    if (point != std::string_view::npos && text::Find(s, '.', point + 1) != std::string_view::npos) return std::nullopt;
    DigitParts p{s.substr(0, point), point == std::string_view::npos ? std::string_view() : s.substr(point + 1)};
    if (!text::AllDigits(p.integer) || !text::AllDigits(p.fraction)) return std::nullopt;
    return p;
}

// s added into the digit text that ends at `end`, column by column from the right; gives the carry.
int AddRun(char* end, std::string_view s, int carry) {
    for (std::size_t i = s.size(); i-- > 0;) {
        const int v = (*--end - '0') + (s[i] - '0') + carry;
        carry = v >= 10 ? 1 : 0;
        *end = static_cast<char>('0' + v - 10 * carry);
    }
    return carry;
}

// s subtracted from the digit text that ends at `end`; gives the borrow.
int SubRun(char* end, std::string_view s, int borrow) {
    for (std::size_t i = s.size(); i-- > 0;) {
        const int v = (*--end - '0') - (s[i] - '0') - borrow;
        borrow = v < 0 ? 1 : 0;
        *end = static_cast<char>('0' + v + 10 * borrow);
    }
    return borrow;
}

// Digit text of `width` columns, `fraction` of them fraction columns, holding x and zeros elsewhere.
std::string Placed(const DigitParts& x, std::size_t width, std::size_t fraction) {
    std::string r;
    r.reserve(width);
    kernel::PacedAppend(r, width, '0');
    const std::size_t point = width - fraction;
    text::CopyOver(r, point - x.integer.size(), x.integer);
    text::CopyOver(r, point, x.fraction);
    return r;
}

// x added into (subtract: taken from) the digit text r of `fraction` fraction columns; a carry
// or borrow runs on to the left until it is spent (r has room for it).
void Combine(std::string& r, std::size_t fraction, const DigitParts& x, bool subtract) {
    char* const point = r.data() + (r.size() - fraction);
    const auto run = subtract ? SubRun : AddRun;
    int c = run(point + x.fraction.size(), x.fraction, 0);
    c = run(point, x.integer, c);
    for (char* p = point - x.integer.size(); c != 0;) {
        --p;
        if (subtract) {
            c = *p == '0' ? 1 : 0;
            *p = c ? '9' : static_cast<char>(*p - 1);
        } else {
            c = *p == '9' ? 1 : 0;
            *p = c ? '0' : static_cast<char>(*p + 1);
        }
    }
}

}  // namespace

// An addition in column form: the digits of the whole sum (the high part with its carry, then
// one digit per column), the number of columns and of fraction digits.
struct detail::SumDigits {
    std::string digits;
    std::size_t columns = 0;
    std::size_t fraction = 0;
};

namespace {
using detail::SumDigits;

// Both texts non-negative in normal form (or raw digit strings of one length).
SumDigits AddDigits(const std::string& g, const std::string& d) {
    SumDigits r;
    const auto a = PlainDigits(g), b = PlainDigits(d);
    if (a && b) {
        r.fraction = std::max(a->fraction.size(), b->fraction.size());
        r.columns = std::min(a->integer.size(), b->integer.size()) + r.fraction;
        // One column more than the longer operand for the carry.
        r.digits = Placed(*a, std::max(a->integer.size(), b->integer.size()) + r.fraction + 1, r.fraction);
        Combine(r.digits, r.fraction, *b, false);
        return r;
    }
    SumForm f = MakeSumForm(g, d);
    detail::Columns c = detail::AddColumns(f.low, f.shorter);
    r.digits = CarryIntoHigh(std::move(f.high), c.carryOut) + c.digits;
    r.columns = f.shorter.size();
    r.fraction = f.fractionDigits;
    return r;
}

// An addition operand as the pause record names it: its fraction padded to L digits.
std::string PaddedOperand(const std::string& s, std::size_t L) {
    if (L == 0) return s;
    const std::string fraction = NumCore::PointRight(s);
    return NumCore::PointLeft(s) + "." + fraction + std::string(L - std::min(L, fraction.size()), '0');
}

// Steps that give the operands of a subtraction one shape: fractions of one length, then the
// integer parts (a one-character one first) of one length.
void FillForSubtraction(std::string& Num, std::string& Min) {
    const std::size_t fN = NumCore::PointRight(Num).size(), fM = NumCore::PointRight(Min).size();
    if (fN != fM) {
        std::string& s = fN < fM ? Num : Min;
        if (!NumCore::PointIs(s)) s += '.';
        s.append(std::max(fN, fM) - std::min(fN, fM), '0');
    }
    std::size_t iN = NumCore::PointLeft(Num).size(), iM = NumCore::PointLeft(Min).size();
    if (iN == 1 && iM > 1) Num.insert(0, iM - 1, '0');
    if (iM == 1 && iN > 1) Min.insert(0, iN - 1, '0');
    iN = NumCore::PointLeft(Num).size();
    iM = NumCore::PointLeft(Min).size();
    if (iN < iM) Num.insert(0, iM - iN, '0');
    if (iM < iN) Min.insert(0, iN - iM, '0');
}

// Columns between two looks at the clock when the sum yields by time.
constexpr std::size_t kTimedColumns = 4096;

// The position stored in StepCalculate: plain decimal digits within [lo, hi].
std::size_t RecordedStep(const std::string& step, std::size_t lo, std::size_t hi) {
    std::size_t v = 0;
    bool fits = !step.empty() && step.size() <= 18 && text::AllDigits(step);
    if (fits) {
        v = static_cast<std::size_t>(std::stoull(step));
        fits = v >= lo && v <= hi;
    }
    if (!fits)
        throw platform::RuntimeError(platform::errInvalidArgument,
                                     "The pause record does not fit the operands (step " + step + ")");
    return v;
}

// The recorded column digits: as many as the step says, and the very digits the operands give in
// those columns (computed again before the resume, so a changed record is found out).
void CheckRecordedDigits(const std::string& digits, std::size_t count, std::string_view computed) {
    if (digits.size() != count)
        throw platform::RuntimeError(platform::errInvalidArgument,
                                     "The pause record does not fit the operands (" + std::to_string(digits.size()) +
                                         " digits for " + std::to_string(count) + " columns)");
    if (computed != digits)
        throw platform::RuntimeError(platform::errInvalidArgument,
                                     "The pause record does not fit the operands (its digits differ)");
}

// Smallest j >= k with floor(1000 j / d) above floor(1000 (k - 1) / d): the next column whose
// progress differs by at least one step of the 0..1000 scale.
std::size_t NextProgressStep(std::size_t k, std::size_t d) {
    const unsigned long long prev = 1000ull * (k - 1) / d;
    return static_cast<std::size_t>(((prev + 1) * d + 999) / 1000);
}

// Magnitude parts of a number text for comparison: no leading integer zeros, no trailing
// fraction zeros; a zero has no sign.
struct CompareParts {
    bool negative = false;
    std::string_view integer, fraction;
};

CompareParts SplitForCompare(std::string_view s) {
    CompareParts p;
    if (!s.empty() && s.front() == '-') {
        p.negative = true;
        s.remove_prefix(1);
    }
    const auto point = s.find('.');
    p.integer = s.substr(0, point);
    p.fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    p.integer.remove_prefix(std::min(p.integer.find_first_not_of('0'), p.integer.size()));
    const auto lastDigit = p.fraction.find_last_not_of('0');
    p.fraction = lastDigit == std::string_view::npos ? std::string_view() : p.fraction.substr(0, lastDigit + 1);
    if (p.integer.empty() && p.fraction.empty()) p.negative = false;
    return p;
}

// Order of the magnitudes: negative, zero or positive.
int CompareMagnitudes(const CompareParts& a, const CompareParts& b) {
    if (a.integer.size() != b.integer.size()) return a.integer.size() < b.integer.size() ? -1 : 1;
    if (const int ci = a.integer.compare(b.integer); ci != 0) return ci;
    return a.fraction.compare(b.fraction);
}

}  // namespace

std::string NumCore::PlainSum(const std::string& a, const std::string& b) {
    std::string g = a, d = b;
    NormaliseOperand(g);
    NormaliseOperand(d);
    g = DelNull(std::move(g));
    d = DelNull(std::move(d));
    if (g.empty()) return d;
    if (d.empty()) return g;
    const SumDigits sum = AddDigits(g, d);
    return WithPoint(sum.digits, sum.fraction);
}

std::string NumCore::SummIn(std::string g, std::string d, bool ResumeCalc, bool NoDellNull) {
    const kernel::DropOnExit drop(g, d);
    const PauseArgsFormat owner = TakePauseOwner();
    Operation op(*this, "SummIn", {g, d});
    if (op.Refused()) return {};
    try {
        if (NoDellNull) {
            // Raw digit strings; a shorter one is read as if left-padded with zeros.
            std::string a = g, b = d;
            if (a.size() < b.size()) a.insert(0, b.size() - a.size(), '0');
            if (b.size() < a.size()) b.insert(0, a.size() - b.size(), '0');
            return SummColumns(op, AddDigits(a, b), ResumeCalc, [&] { return PauseArgs(owner, "SummIn", g, d); });
        }
        NormaliseOperand(g);
        NormaliseOperand(d);
        const bool gNegative = text::Negative(g), dNegative = text::Negative(d);
        if (gNegative && !dNegative) return MinusIn(d, g.substr(1));
        if (dNegative && !gNegative) return MinusIn(g, d.substr(1));
        if (gNegative && dNegative) {
            // The sum of the magnitudes pauses under this call's name and signs, so that a resume
            // of the record gives the negative sum.
            pauseOwner_ = [](const std::string& first, const std::string& second) {
                return "SummIn (-" + first + ",-" + second + ")";
            };
            std::string r = SummIn(g.substr(1), d.substr(1), ResumeCalc);
            pauseOwner_ = {};
            return r.empty() ? r : "-" + r;
        }
        g = DelNull(std::move(g));
        d = DelNull(std::move(d));
        if (g.empty()) return d;
        if (d.empty()) return g;
        if (StopRequested()) return op.Stop();
        if (iSumm && MainFormCalls()) ProgressType("LOAD");
        SumDigits sum = AddDigits(g, d);
        const std::size_t L = sum.fraction;
        return SummColumns(op, std::move(sum), ResumeCalc,
                           [&] { return PauseArgs(owner, "SummIn", PaddedOperand(g, L), PaddedOperand(d, L)); });
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::SummColumns(Operation& op, SumDigits sum, bool resume, const PauseArgsText& pauseArgs) {
    const std::size_t n = sum.columns;
    std::string& digits = sum.digits;  // its last n are the column digits
    const kernel::DropOnExit drop(digits);
    const std::size_t top = digits.size() - n;
    std::size_t k = 0;  // columns completed
    if (resume) {
        // The carry into column k follows from the operands' lower columns, which the column
        // digits above already hold; only the completed digits come from the record.
        k = RecordedStep(stepCalculate_, 0, n);
        CheckRecordedDigits(midResult_, k, std::string_view(digits).substr(top + n - k));
    }
    const std::size_t start = k;
    while (k < n) {
        if (StopRequested()) return op.Stop();
        if (PauseRequested(iSumm)) return op.Pause(pauseArgs(), digits.substr(top + n - k), std::to_string(k));
        // Next column at which the loop calls out.
        // An interval below 1 yields by time: the clock is read every kTimedColumns columns.
        const std::int32_t interval = updateSummIndex_;
        const bool timed = interval < 1;
        const bool progress = iSumm && n > 1;
        std::size_t j = n;
        if (progress && k == start) {
            j = k;
        } else {
            const std::size_t every = timed ? kTimedColumns : static_cast<std::size_t>(interval);
            j = std::min(j, (k + every - 1) / every * every);
            if (progress) j = std::min({j, NextProgressStep(k, n - 1), n - 1});
        }
        if (j >= n) break;
        if (progress) Progress(true, static_cast<float>(static_cast<double>(j) / static_cast<double>(n - 1) * 1000.0));
        // Pacing goes with the yields, which come after a fixed number of columns: a progress
        // step alone does not look at the clock.
        if (timed ? j % kTimedColumns == 0 && TimedYieldDue() : static_cast<std::int64_t>(j) % interval == 0) {
            YieldNow();
            LimitProcessor(processorUsing_);
        }
        k = j + 1;
    }
    return op.Finish(WithPoint(digits, sum.fraction));
}

std::string NumCore::MinusIn(std::string Num, std::string Min, bool ResumeCalc) {
    const kernel::DropOnExit drop(Num, Min);
    const PauseArgsFormat owner = TakePauseOwner();
    Operation op(*this, "MinusIn", {Num, Min});
    if (op.Refused()) return {};
    try {
        text::PointInPlace(Num);
        text::PointInPlace(Min);
        GiveSignedFractionADigit(Num);
        GiveSignedFractionADigit(Min);
        if (iMinus) {
            YieldNow();
            ProgressType("LOAD");
            NormaliseOperand(Num);
            NormaliseOperand(Min);
        }
        if (StopRequested()) return op.Stop();

        // Signs first: zeros filled in front of a bare "-" would hide it.
        if (text::Negative(Min)) return SummIn(Num, Min.substr(1));
        if (text::Negative(Num)) {
            // -(Min + |Num|): the inner sum pauses under this call's name and signs.
            pauseOwner_ = [](const std::string& first, const std::string& second) {
                return "MinusIn (-" + second + "," + first + ")";
            };
            std::string r = SummIn(Min, Num.substr(1), ResumeCalc);
            pauseOwner_ = {};
            return r.empty() ? r : ASign(r);
        }
        // The record names the operands in the caller's order, filled to one shape; the filled
        // texts are made only when a pause needs them.
        const auto pauseArgs = [&] {
            std::string a = Num, b = Min;
            FillForSubtraction(a, b);
            return PauseArgs(owner, "MinusIn", a, b);
        };
        // The order is decided on the digits whatever NumberType says: doubles would lose
        // everything beyond 15 digits.
        if (const auto a = PlainDigits(Num), b = PlainDigits(Min); a && b) {
            const std::size_t e = std::max(a->fraction.size(), b->fraction.size());
            const std::size_t f = std::max(a->integer.size(), b->integer.size()) + e;
            const bool swapped = CompareMagnitudes(SplitForCompare(Num), SplitForCompare(Min)) < 0;
            std::string digits = Placed(swapped ? *b : *a, f, e);
            Combine(digits, e, swapped ? *a : *b, true);
            return MinusColumns(op, std::move(digits), swapped, e, ResumeCalc, pauseArgs);
        }
        // Text that is no number: the columns byte by byte.
        std::string first = Num, second = Min;
        FillForSubtraction(first, second);
        const bool swapped = CompareMagnitudes(SplitForCompare(first), SplitForCompare(second)) < 0;
        if (swapped) std::swap(first, second);
        const std::size_t fraction = PointRight(first).size();
        first = PointOff(first);
        second = PointOff(second);
        if (first.size() < second.size()) first.insert(0, second.size() - first.size(), '0');
        if (second.size() < first.size()) second.insert(0, first.size() - second.size(), '0');
        return MinusColumns(op, detail::SubtractColumns(first, second).digits, swapped, fraction, ResumeCalc,
                            pauseArgs);
    } catch (...) {
        return op.Fail("NumCore");
    }
}

std::string NumCore::MinusColumns(Operation& op, std::string digits, bool negative, std::size_t fractionDigits,
                                  bool resume, const PauseArgsText& pauseArgs) {
    const std::size_t f = digits.size();
    std::size_t i = 1;  // the column about to be computed, the rightmost being 1
    if (resume) {
        // The borrow into column i follows from the operands' lower columns.
        i = RecordedStep(stepCalculate_, 1, f + 1);
        CheckRecordedDigits(midResult_, i - 1, std::string_view(digits).substr(f - (i - 1)));
    }
    const std::size_t start = i;
    while (i <= f) {
        if (PauseRequested(iMinus)) return op.Pause(pauseArgs(), digits.substr(f - (i - 1)), std::to_string(i));
        if (StopRequested()) return op.Stop();
        // The subtraction calls out only through its progress events.
        if (!iMinus) break;
        const std::size_t j = i == start ? i : std::min(NextProgressStep(i, f), f);
        Progress(true, static_cast<float>(static_cast<double>(j) / static_cast<double>(f) * 1000.0));
        i = j + 1;
    }
    return op.Finish(WithPoint(digits, fractionDigits, negative));
}

compResults NumCore::CompareIt(std::string fNum, std::string sNum, bool) {
    Operation op(*this, "CompareIt", {fNum, sNum});
    if (op.Refused()) return MinToFirst;
    text::PointInPlace(fNum);
    text::PointInPlace(sNum);
    if (numberType_ == Normal) {
        const double a = platform::Val(fNum), b = platform::Val(sNum);
        return a < b ? MinToFirst : (a == b ? ResultRight : MaxToFirst);
    }
    try {
        // Leading zeros and trailing fraction zeros do not count, and a zero has no sign.
        const CompareParts a = SplitForCompare(fNum), b = SplitForCompare(sNum);
        if (a.negative != b.negative) return a.negative ? MinToFirst : MaxToFirst;
        int order = 0;  // of the magnitudes
        if (a.integer.size() != b.integer.size()) {
            order = a.integer.size() < b.integer.size() ? -1 : 1;
        } else {
            // Digit by digit from the left, letting the message loop run after every 1000.
            std::size_t compared = 0;
            auto scan = [&](std::string_view x, std::string_view y) {
                const std::size_t common = std::min(x.size(), y.size());
                for (std::size_t at = 0; at < common && order == 0;) {
                    const std::size_t chunk = std::min<std::size_t>(1000 - compared % 1000, common - at);
                    const int cmp = x.substr(at, chunk).compare(y.substr(at, chunk));
                    if (cmp != 0) {
                        order = cmp < 0 ? -1 : 1;
                        break;
                    }
                    at += chunk;
                    compared += chunk;
                    if (compared % 1000 == 0) YieldNow();
                }
                if (order == 0 && x.size() != y.size()) order = x.size() < y.size() ? -1 : 1;
            };
            scan(a.integer, b.integer);
            if (order == 0) scan(a.fraction, b.fraction);
        }
        if (a.negative) order = -order;
        return order < 0 ? MinToFirst : (order == 0 ? ResultRight : MaxToFirst);
    } catch (...) {
        op.FailQuietly("Functions");
        return MinToFirst;
    }
}

}  // namespace numcore
