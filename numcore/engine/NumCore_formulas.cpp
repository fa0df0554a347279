// The frame the formula members share, and their exact steps with the engine's digit settings.
#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"

namespace numcore {

// Runs a formula's body inside a quiet operation, while the Fx helpers below pass the engine's own
// digit settings to its steps. A refused operation gives empty text and the body never runs. A
// throw is recorded and passed on, so a failing minor also reaches the frame of the determinant
// that asked for it.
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

// On false the geometry formulas return empty text without an error. NMerLength takes pairs: 6
// items pass, 5 do not, 0 does.
bool NumCore::TakesCount(std::string_view member, std::size_t n) {
    static constexpr struct {
        std::string_view member;
        bool (*takes)(std::size_t n);
    } kCounts[] = {
        {"OpredilDouble", [](std::size_t k) { return k == 4; }},
        {"OpredilThird", [](std::size_t k) { return k == 9; }},
        {"OpredilForeth", [](std::size_t k) { return k == 16; }},
        {"SquareLength", [](std::size_t k) { return k == 4; }},
        {"ThirdLength", [](std::size_t k) { return k == 6; }},
        {"NMerLength", [](std::size_t k) { return k % 2 == 0; }},
        {"HyperGeoDest", [](std::size_t k) { return k == 4; }},
        {"AsimetryRasp", [](std::size_t k) { return k >= 3; }},
    };
    for (const auto& c : kCounts)
        if (c.member == member) return c.takes(n);
    // A name missing from the table passes with any count, so a misspelt one turns the check off.
    return true;
}

// A stopped MuchIn returns empty text instead of throwing, so loops ask this before using their
// terms.
bool NumCore::FormulaHalted() const {
    return opStatus_ == OperationStatus::Cancelled || opStatus_ == OperationStatus::Paused;
}

std::string NumCore::FxDiv(const std::string& a, const std::string& b) { return DevideIn(a, b, devExact_); }

std::string NumCore::FxRoot(const std::string& v, const std::string& degree) { return RadicalIn(v, degree, radExact_); }

std::string NumCore::FxSqrt(const std::string& v) { return FxRoot(v, "2"); }

std::string NumCore::FxLn(const std::string& v) { return LogarifmIn(v, expValue_, logrExact_); }

// Empty text counts as exponent 0.
std::string NumCore::FxExp(const std::string& x) { return StepIn(expValue_, x.empty() ? "0" : x); }

}  // namespace numcore
