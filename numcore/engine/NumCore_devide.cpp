// Division and remainder: DevideIn and ModIn.
//
// Both run the long division of the dividend's digit string D by the divisor V, followed in
// DevideIn by up to Exact fraction digits. The quotient is computed on limbs; when the
// operation's flag asks for progress and pause it goes through D in steps (digit by digit for
// short divisions, so the pause records name the same positions as long division does), with a
// progress event and the pause test after each. A resumed call starts again from its arguments,
// which the record's first line holds with their signs: that gives the uninterrupted result.
#include <algorithm>
#include <string>
#include <string_view>

#include "numcore/bound/Places.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/Drop.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/Pace.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace nk = kernel;

struct NumCore::DivisionJob {
    std::string D;          // dividend digits without leading zeros, not zero (made only with the flag)
    std::size_t zeros = 0;  // "0" digits brought down after D (DevideIn's fraction phase)
    nk::Natural dividend;   // D followed by the zeros, for a division without steps
    bool quotientOnly = false;  // the remainder is wanted only to tell whether it is zero
    bool exact = false;         // set with the quotient: nothing left over
    nk::Natural V;          // divisor, not zero
    std::size_t vDigits = 0;
    bool flag = false;      // iDev or iMod
    bool devide = true;     // DevideIn's progress scale; ModIn's otherwise
    double W = 0;           // DevideIn's progress denominator
    PauseArgsText pauseArgs;  // made only when a pause needs it
    std::string resumeMid;  // MidResult of a resumed call, kept in its integer-phase records
    nk::Natural quotient, remainder;
};

namespace {

// Divisions up to this many digits (quotient and divisor) go digit by digit when they report
// progress; longer ones in about kSteps steps.
constexpr std::size_t kDigitSteps = 4096;
constexpr std::size_t kSteps = 64;

// Step 2 of the division: "0" before a leading point, one trailing point dropped. Spaces went
// with ToPoint.
void NormaliseDivisionOperand(std::string& s) {
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    if (!s.empty() && s.back() == '.') s.pop_back();
}

// An unsigned operand: digits with at most one point; leading integer zeros are dropped so that
// they neither count in the integer length nor change the quotient.
struct Operand {
    nk::Natural digits;
    std::size_t fraction = 0;
    std::size_t integerLength = 0;  // "0" counts for a number below 1
};

// The text is read where it stands: a long operand is not copied.
Operand ReadOperand(std::string_view s) {
    if (s.empty()) s = "0";  // empty text is zero
    std::size_t zeros = 0;
    while (zeros + 1 < s.size() && s[zeros] == '0' && s[zeros + 1] != '.') ++zeros;
    s.remove_prefix(zeros);
    Operand o;
    nk::Scaled sc;
    if (!nk::ParseScaled(s, sc)) {
        const std::string shown = (s.front() == '.' ? "0" : "") + std::string(s);
        throw platform::RuntimeError(platform::errTypeMismatch, "Not a number: " + shown);
    }
    o.digits = std::move(sc.digits);
    o.fraction = sc.fraction;
    o.integerLength = std::max<std::size_t>(1, std::min(s.find('.'), s.size()));
    return o;
}

std::string_view Strip(std::string_view s, bool& negative) {
    negative = text::Negative(s);
    if (negative) s.remove_prefix(1);
    return s;
}

// Signed comparison of two number texts by value.
int CompareValues(const std::string& x, const std::string& y) {
    bool nx = false, ny = false;
    const Operand a = ReadOperand(Strip(x, nx));
    const Operand b = ReadOperand(Strip(y, ny));
    if (a.digits.empty()) nx = false;
    if (b.digits.empty()) ny = false;
    if (nx != ny) return nx ? -1 : 1;
    const std::size_t f = std::max(a.fraction, b.fraction);
    const int c = nk::Compare(nk::MulPow10(a.digits, f - a.fraction), nk::MulPow10(b.digits, f - b.fraction));
    return nx ? -c : c;
}

}  // namespace

bool NumCore::DivideDigits(Operation& op, DivisionJob& job) {
    const std::string& D = job.D;
    const std::size_t lenD = D.size(), total = lenD + job.zeros;
    if (StopRequested()) {
        op.Stop();
        return false;
    }
    if (!job.flag) {
        if (job.quotientOnly) {
            job.quotient = nk::DivQuotient(job.dividend, job.V, job.exact);
        } else {
            nk::DivMod(job.dividend, job.V, job.quotient, job.remainder);
            job.exact = job.remainder.empty();
        }
        return true;
    }
    const std::size_t step =
        total <= kDigitSteps && job.vDigits <= kDigitSteps ? 1 : (total + kSteps - 1) / kSteps;
    // The first bring-down takes the shortest head of D that reaches V (or all of D).
    std::size_t head = lenD;
    if (lenD >= job.vDigits) {
        const std::string vText = nk::ToString(job.V);
        head = D.compare(0, job.vDigits, vText) >= 0 ? job.vDigits : std::min(job.vDigits + 1, lenD);
    }
    // The quotient's digits are written as they come, each step's exactly as many as it brings
    // down, and read as a number once at the end: a long quotient is never moved at each step.
    nk::Natural R;
    std::string digits;
    digits.reserve(total);
    std::size_t integerDigits = 0;
    std::size_t pos = 0;
    std::size_t end = std::min(total, head + step - 1);
    if (end > lenD && head <= lenD) end = lenD;
    while (pos < total) {
        if (StopRequested()) {
            op.Stop();
            return false;
        }
        const std::size_t len = end - pos;
        // A "0" brought down onto a zero remainder gives a 0 digit without a pause test.
        const bool zeroDigit = step == 1 && pos > 0 && pos < lenD && D[pos] == '0' && R.empty();
        nk::Natural cur = nk::MulPow10(R, len);
        if (pos < lenD) cur = nk::Add(cur, nk::Parse(std::string_view(D).substr(pos, std::min(end, lenD) - pos)));
        nk::Natural qc;
        nk::DivMod(cur, job.V, qc, R);
        // A long step's digits go into the room reserved (fresh memory) a slice at a time.
        text::Append(digits, nk::ToString(qc, len));
        pos = end;
        const bool integerPhase = pos <= lenD;
        if (pos == lenD) integerDigits = digits.size();
        if (!zeroDigit && PauseRequested(job.flag)) {
            std::string mid, where;
            if (integerPhase || !job.devide) {
                mid = job.resumeMid;
                where = "1=" + std::to_string(pos);
            } else {
                mid = job.resumeMid.empty() ? nk::ToString(nk::Parse(std::string_view(digits).substr(0, integerDigits)))
                                            : job.resumeMid;
                where = "2=" + std::to_string(pos - lenD);
            }
            op.Pause(job.pauseArgs(), std::move(mid), std::move(where));
            return false;
        }
        // Nothing but zeros left over a zero remainder: the remaining digits are all 0.
        if (R.empty() && (pos >= lenD || D.find_first_not_of('0', pos) == std::string::npos)) {
            nk::PacedAppend(digits, total - pos, '0');
            pos = total;
            break;
        }
        YieldNow();
        double progress;
        if (!job.devide) {
            progress = static_cast<double>(pos) / static_cast<double>(lenD) * 1000.0;
        } else if (integerPhase) {
            progress = static_cast<double>(pos) / job.W * 1000.0;
        } else {
            const double P1 = static_cast<double>(lenD);
            progress = static_cast<double>(static_cast<long long>((static_cast<double>(pos - lenD) + P1) / (P1 + job.W) * 1000.0));
        }
        Progress(job.flag, static_cast<float>(progress));
        end = std::min(total, pos + step);
        if (pos < lenD && end > lenD) end = lenD;
    }
    job.quotient = nk::Parse(digits);
    nk::Drop(digits);
    job.exact = R.empty();
    job.remainder = std::move(R);
    return true;
}

std::string NumCore::DevideIn(std::string Num, std::string Dev, std::int32_t Exact, bool ResumeCalc) {
    const kernel::DropOnExit drop(Num, Dev);
    const PauseArgsFormat owner = TakePauseOwner();
    text::PointInPlace(Num);
    text::PointInPlace(Dev);
    Operation op(*this, "DevideIn", {Num, Dev});
    if (op.Refused()) return {};
    lastBound_ = {};
    try {
        indexCalculate_ = 0;
        NormaliseDivisionOperand(Num);
        NormaliseDivisionOperand(Dev);
        const double W = std::max(1.0, static_cast<double>(Num.size()) + Exact);
        // The divisor 1 gives the dividend back; a whole quotient (Exact 0) still cuts its fraction.
        if (Dev == "1" && Exact > 0) return Num;
        if (StopRequested()) return op.Stop();

        bool negN = false, negD = false;
        const Operand n = ReadOperand(Strip(Num, negN));
        Operand d = ReadOperand(Strip(Dev, negD));
        if (d.digits.empty()) throw platform::RuntimeError(platform::errDivisionByZero, "Division by zero");
        const bool negative = negN != negD;
        // A negative number of fraction digits asks for none.
        const std::size_t exact = Exact > 0 ? static_cast<std::size_t>(Exact) : 0;
        // The quotient is truncated after Exact digits plus those the alignment adds.
        const std::size_t E = bound::QuotientPlaces(n.integerLength, n.fraction, d.integerLength, d.fraction, Exact);
        // A digit count a saved calculation or a setting asks for is bounded before any work.
        if (numcore::digitlimit::QuotientPastLimit(static_cast<double>(n.digits.empty() ? 0 : n.integerLength),
                                                   static_cast<double>(E)))
            throw platform::RuntimeError(platform::errOverflow, "The quotient has too many digits");
        const std::size_t scale = d.fraction + E - n.fraction;  // >= 0 since E >= fN - fD

        nk::Natural q;
        bool ended = true;  // nothing left over: the quotient is exact
        if (!n.digits.empty()) {
            DivisionJob job;
            if (iDev) {
                job.D = nk::ToString(n.digits) + std::string(scale - exact, '0');
                job.zeros = exact;
            } else {
                job.dividend = nk::MulPow10(n.digits, scale);
                job.quotientOnly = true;
            }
            job.vDigits = nk::DigitCount(d.digits);
            job.V = std::move(d.digits);
            job.flag = iDev;
            job.devide = true;
            job.W = W;
            job.pauseArgs = [&] {
                return owner ? owner(Num, Dev) : "DevideIn (" + Num + "," + Dev + "," + std::to_string(Exact) + ")";
            };
            job.resumeMid = ResumeCalc ? midResult_ : std::string();
            if (!DivideDigits(op, job)) return {};
            q = std::move(job.quotient);
            ended = job.exact;
        }
        if (exact == 0) {
            const nk::Natural whole = nk::DivPow10(q, E);
            std::string r = whole.empty() ? "0" : (negative ? "-" : "") + nk::ToString(whole);
            // A cancel asked for while the digits were formed is not lost.
            if (StopRequested()) return op.Stop();
            // The whole quotient: exact where neither a remainder nor a fraction digit was dropped.
            if (!ended || (!nk::IsZero(q) && nk::TrailingZeroDigits(q) < E)) lastBound_ = bound::Cut(0);
            return r;
        }
        std::string r = nk::FormatScaled(q, E, negative);
        // Truncated after its E fraction digits: below a unit there.
        if (!ended) lastBound_ = bound::Cut(static_cast<std::int64_t>(E));
        r = op.Finish(std::move(r));
        indexCalculate_ = 0;
        return r;
    } catch (...) {
        return op.Fail("Functions");
    }
}

std::string NumCore::ModIn(std::string Num, std::string Dev, bool ResumeCalc) {
    const PauseArgsFormat owner = TakePauseOwner();
    Operation op(*this, "ModIn", {Num, Dev});
    if (op.Refused()) return {};
    try {
        ToPoint(Num);
        ToPoint(Dev);
        NormaliseDivisionOperand(Num);
        NormaliseDivisionOperand(Dev);
        bool negN = false, negD = false;
        const Operand n = ReadOperand(Strip(Num, negN));
        const Operand d = ReadOperand(Strip(Dev, negD));
        if (d.digits.empty()) throw platform::RuntimeError(platform::errDivisionByZero, "Division by zero");
        if (CompareValues(Num, Dev) == 0) {
            modDevInt_ = "1";
            return "0";
        }
        if (StopRequested()) return op.Stop();

        // Truncated division on the operands brought to one scale: the remainder has the sign of
        // the dividend and its true fraction digits; the quotient is whole.
        const std::size_t f = std::max(n.fraction, d.fraction);
        const nk::Natural A = nk::MulPow10(n.digits, f - n.fraction);
        const nk::Natural B = nk::MulPow10(d.digits, f - d.fraction);
        nk::Natural q, r;
        if (!A.empty()) {
            DivisionJob job;
            if (iMod) job.D = nk::ToString(A);
            else job.dividend = A;
            job.V = B;
            job.vDigits = nk::DigitCount(B);
            job.flag = iMod;
            job.devide = false;
            job.pauseArgs = [&] { return owner ? owner(Num, Dev) : "ModIn (" + Num + "," + Dev + ")"; };
            job.resumeMid = ResumeCalc ? midResult_ : std::string();
            if (!DivideDigits(op, job)) return {};
            q = std::move(job.quotient);
            r = std::move(job.remainder);
        }
        modDevInt_ = (negN != negD && !q.empty() ? "-" : "") + nk::ToString(q);
        std::string result = nk::FormatScaled(r, f, negN);
        if (result.empty() && !A.empty()) result = "0";
        return op.Finish(std::move(result));
    } catch (...) {
        // No trap of its own: the failure is the caller's, with the status telling it apart.
        if (Abandoning()) return op.Stop();
        try {
            throw;
        } catch (const platform::RuntimeError& e) {
            lastErrorNumber_ = e.Number();
        } catch (...) {
            lastErrorNumber_ = platform::errInvalidArgument;
        }
        Escalate(OperationStatus::Error);
        throw;
    }
}

}  // namespace numcore
