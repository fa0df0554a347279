// The frame the formula members share: status over the nested exact operations, and the
// exact and double steps with the engine's digit settings.
#include <cmath>

#include "numcore/engine/FormulaDoubles.h"
#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace f = formula;

std::string NumCore::Formula(const FormulaBody& body) {
    if (depth_ > 0 && calloutDepth_ > 0) {
        // Called from a handler of a running operation, which owns the engine's state.
        lastStatus_ = OperationStatus::Busy;
        return {};
    }
    if (depth_ == 0) {
        opStatus_ = OperationStatus::Ok;
        lastErrorNumber_ = 0;
    }
    ++depth_;
    struct Leave {
        NumCore& e;
        ~Leave() {
            --e.depth_;
            e.lastStatus_ = e.opStatus_;
        }
    } leave{*this};
    try {
        return body();
    } catch (const platform::RuntimeError& err) {
        lastErrorNumber_ = err.Number();
        Escalate(OperationStatus::Error);
        throw;
    } catch (...) {
        lastErrorNumber_ = platform::errInvalidArgument;
        Escalate(OperationStatus::Error);
        throw;
    }
}

bool NumCore::FormulaHalted() const {
    return opStatus_ == OperationStatus::Cancelled || opStatus_ == OperationStatus::Paused;
}

std::string NumCore::FxDiv(const std::string& a, const std::string& b) { return DevideIn(a, b, devExact_); }

std::string NumCore::FxSqrt(const std::string& v) { return FxRoot(v, "2"); }

std::string NumCore::FxExp(const std::string& x) { return FxStep(expValue_, x.empty() ? "0" : x); }

// ---- members of the powers and list topics, until those land ----

namespace {
[[noreturn]] void NotYet(const char* member) {
    throw platform::RuntimeError(platform::errInvalidArgument, std::string(member) + " is not available yet");
}
}  // namespace

std::string NumCore::FxStep(const std::string&, const std::string&) { NotYet("StepIn"); }
std::string NumCore::FxRoot(const std::string&, const std::string&) { NotYet("RadicalIn"); }
std::string NumCore::FxFactorial(const std::string&) { NotYet("FactorialIn"); }
std::string NumCore::FxCombination(const std::string&, const std::string&) { NotYet("CountCombinationIn"); }
std::string NumCore::FxLn(const std::string&) { NotYet("LogarifmIn"); }

std::string NumCore::FormulaMean(const commonkit::StringList& Num) {
    const std::size_t n = Num.Count();
    if (FormulaExact()) {
        std::string s = "0";
        for (std::size_t i = 1; i <= n; ++i) s = SummIn(s, Num.Item(static_cast<long long>(i)));
        return FxDiv(s, f::CountText(n));
    }
    std::string s = "0";
    for (std::size_t i = 1; i <= n; ++i) s = f::Text(f::Val(s) + f::Val(Num.Item(static_cast<long long>(i))));
    return f::Text(f::Quot(f::Val(s), f::Count(n)));
}

double NumCore::DFactor(double n) {
    if (n == 0) return 1;
    if (n < 0 || n != std::floor(n)) return std::nan("");
    double p = 1;
    for (double i = 2; i <= n; ++i) p *= i;
    return p;
}

double NumCore::DCombination(double n, double k) {
    const double d = f::Rounded(f::Rounded(DFactor(k)) * DFactor(n - k));
    return DFactor(n) / d;
}

}  // namespace numcore
