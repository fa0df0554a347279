// Logarithms: LogarifmIn.
//
// The logarithm is the exponent E, truncated after Exact digits, with B^E not above X: the
// value a digit-by-digit search with exact powers arrives at. It is computed from natural
// logarithms with proven error bounds, so every digit is the true one (an exponent that ends
// exactly on a digit, such as log_10 1000 = 3, is confirmed with exact powers). A resumed call
// computes it again from its arguments.
#include <string>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/kernel/Natural.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace nk = kernel;
namespace pm = powermath;

std::string NumCore::LogarifmIn(std::string Num, std::string LStep, std::int32_t Exact, bool ResumeCalc) {
    (void)ResumeCalc;  // the closed form needs nothing of the record
    Operation op(*this, "LogarifmIn", {Num, LStep, std::to_string(Exact)});
    if (op.Refused()) return {};
    lastBound_ = {};
    std::string args, mid, step = "1=0";
    try {
        ToPoint(Num);
        ToPoint(LStep);
        args = "LogarifmIn (" + Num + "," + LStep + "," + std::to_string(Exact) + ")";
        if (MainFormCalls() && iLog) ProgressType("LOAD");
        const pm::Decimal X = pm::ReadNumber(Num), B = pm::ReadNumber(LStep);
        if (X.negative || X.IsZero())
            throw platform::RuntimeError(platform::errInvalidArgument, "A logarithm needs a number above 0");
        const pm::Decimal one{false, nk::Natural{1}, 0};
        if (B.negative || B.IsZero() || pm::Compare(B, one) == 0)
            throw platform::RuntimeError(platform::errInvalidArgument,
                                         "A logarithm needs a positive base other than 1");
        if (StopRequested()) return op.Stop();
        // The graph window shows no progress window: its two phase marks are stored silently.
        const auto mark = [&](float v) {
            if (!iLog) return;
            if (currentForm_ == "frmGraph")
                indexCalculate_ = v;
            else
                IndexCalculate(v);
        };
        const auto cp = StepCheck(iLog);
        const std::size_t m = Exact > 0 ? static_cast<std::size_t>(Exact) : 0;

        const nk::Natural whole = pm::LogDigits(X, B, 0, cp);
        mid = nk::ToString(whole);
        mark(100);
        Progress(iLog, 600);
        if (PauseRequested(iLog)) return op.Pause(args, mid, step);

        std::string result = mid;
        if (m > 0) {
            mid += ".";
            step = "2=1";
            mark(700);
            const nk::Natural digits = pm::LogDigits(X, B, m, cp);
            std::string text = nk::ToString(digits, m + 1);
            text.insert(text.size() - m, 1, '.');
            result = std::move(text);
            Progress(iLog, 970);
            if (iLog && MainFormCalls()) ProgressType("HIDE");
        }
        // The logarithm is negative when the number and the base lie on different sides of 1:
        // minus that of the reciprocal, truncated the same way.
        const bool below = (pm::Compare(X, one) < 0) != (pm::Compare(B, one) < 0);
        if (below && result.find_first_of("123456789") != std::string::npos) result.insert(0, 1, '-');
        // Truncated after its m digits (one that ends within them shows its zeros): below a unit there.
        lastBound_ = bound::Cut(static_cast<std::int64_t>(m));
        return op.Finish(std::move(result));
    } catch (const Interrupted& i) {
        return Interrupt(op, i, args, mid, step);
    } catch (...) {
        return op.Fail("Functions");
    }
}

}  // namespace numcore
