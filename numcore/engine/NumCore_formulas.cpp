// The frame the formula members share, and their exact steps with the engine's digit settings.
#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"

namespace numcore {

std::string NumCore::Formula(const FormulaBody& body) {
    QuietOperation q(*this);
    if (q.Refused()) return {};
    try {
        return body();
    } catch (const platform::RuntimeError& err) {
        q.Fail(err.Number());
        throw;
    } catch (...) {
        q.Fail(platform::errInvalidArgument);
        throw;
    }
}

bool NumCore::FormulaHalted() const {
    return opStatus_ == OperationStatus::Cancelled || opStatus_ == OperationStatus::Paused;
}

std::string NumCore::FxDiv(const std::string& a, const std::string& b) { return DevideIn(a, b, devExact_); }

std::string NumCore::FxRoot(const std::string& v, const std::string& degree) { return RadicalIn(v, degree, radExact_); }

std::string NumCore::FxSqrt(const std::string& v) { return FxRoot(v, "2"); }

std::string NumCore::FxLn(const std::string& v) { return LogarifmIn(v, expValue_, logrExact_); }

std::string NumCore::FxExp(const std::string& x) { return StepIn(expValue_, x.empty() ? "0" : x); }

}  // namespace numcore
