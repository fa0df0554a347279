#pragma once
// The two number paths of the formula branches. Exact: NumCore members whose failure ends the
// branch (PathFailure). Double: the conversions and the operations whose result leaves the
// doubles (division by zero, a root of a negative number, an overflow) end it too.
#include <cmath>
#include <string>

#include "components/quickcalc/app/Conversions.h"
#include "components/quickcalc/formulas/Formulas.h"
#include "numcore/engine/FlagScope.h"
#include "numcore/engine/NumCore.h"
#include "platform/RuntimeError.h"

namespace quickcalc::paths {

// A failed step: the user's error number, or 0 when the engine has reported a fault itself.
struct PathFailure {
    int error = 0;
};

class Exact {
public:
    explicit Exact(FormulaContext& c) : c_(c) {}
    std::string Summ(const std::string& a, const std::string& b) { return Check(c_.engine.SummIn(a, b, false, false)); }
    std::string Minus(const std::string& a, const std::string& b) { return Check(c_.engine.MinusIn(a, b, false)); }
    std::string Much(const std::string& a, const std::string& b) { return Check(c_.engine.MuchIn(a, b, false)); }
    // Divisions and roots run flagged, so they let the window's message loop run meanwhile; both
    // keep the quotients' places the engine was given (GiveCutPlaces).
    std::string Dev(const std::string& a, const std::string& b) {
        numcore::FlagScope flag(c_.engine.iDev);
        return Check(c_.engine.DevideIn(a, b, c_.engine.DevExact(), false));
    }
    std::string Step(const std::string& a, const std::string& b) { return Check(c_.engine.StepIn(a, b, false)); }
    std::string Rad(const std::string& a, const std::string& b) {
        numcore::FlagScope flag(c_.engine.iRadical);
        return Check(c_.engine.RadicalIn(a, b, c_.engine.DevExact(), false));
    }
    const std::string& pi() const { return c_.piText; }

private:
    std::string Check(std::string out) {
        if (c_.engine.LastStatus() != numcore::OperationStatus::Ok) {
            const int n = c_.engine.LastErrorNumber();
            throw PathFailure{platform::IsUserError(n) ? n : 0};
        }
        return out;
    }
    FormulaContext& c_;
};

class Double {
public:
    explicit Double(FormulaContext& c) : c_(c) {}
    // An input or constant text read as a double.
    double V(const std::string& text) const { return TextToDouble(text); }
    double pi() const { return TextToDouble(c_.piText); }
    // T(x): the number text of x.
    std::string T(double x) const { return Guard([&] { return DoubleToText(x, c_.errors); }); }
    // r(x): x rounded through its number text.
    double r(double x) const { return TextToDouble(T(x)); }
    static double Div(double a, double b) {
        if (b == 0) throw PathFailure{platform::errDivisionByZero};
        return a / b;
    }
    static double Pow(double x, double y) {
        const double v = std::pow(x, y);
        if (std::isnan(v)) throw PathFailure{platform::errInvalidArgument};
        return v;
    }

private:
    template <class F>
    static std::string Guard(F f) {
        try {
            return f();
        } catch (const platform::RuntimeError& e) {
            throw PathFailure{e.Number()};
        }
    }
    FormulaContext& c_;
};

inline Outcome ResultOf(std::string text) {
    Outcome o;
    o.kind = Outcome::Result;
    // The engine gives zero as empty text; the user reads it as 0.
    o.result = text.empty() ? "0" : std::move(text);
    return o;
}

}  // namespace quickcalc::paths
