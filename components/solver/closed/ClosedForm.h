#pragma once
// Equations of a fixed form solved by formula: linear A·x + B = 0, quadratic
// A·x² + B·x + C = 0 and exponential A^x = B. The ordinary mode computes in doubles and writes
// the short decimal form; the exact decimal mode computes with the engine; the base-256 mode
// computes nothing (linear and exponential clear the roots, quadratic leaves them).
#include <cstdint>
#include <memory>
#include <string>

#include "components/solver/model/Equations.h"
#include "numcore/engine/NumCore.h"

namespace solver {

enum class FormKind { Linear, Quadratic, Exponential };

// "LineX", "QuadroX" or "ExpX"; any other text is the quadratic form.
FormKind FormKindOf(const std::string& closedFormKind);

// The coefficients as typed: A and B of every form, C of the quadratic one.
struct FormInputs {
    std::string A, B, C;
};

enum class FormOutcome {
    Solved,         // X1 (and for the quadratic form X2) hold the roots
    NotANumber,     // the coefficient named by `field` is no number
    ModeNotSolved,  // the base-256 mode has no closed-form arithmetic
    NoRoots,        // negative discriminant
    ZeroA,          // A is 0: no linear or quadratic equation
    BaseOne,        // the base of the exponential form is 1
    NotPositive,    // the base or the value of the exponential form is not above 0
    NotFinite,      // a root (or the discriminant) overflows the ordinary mode's doubles
    EngineFailed,   // the engine stopped or failed (and has told why)
};

// Every outcome but Solved leaves X1 and X2 empty: the dialog then shows no root.
struct FormSolution {
    FormOutcome outcome = FormOutcome::ModeNotSolved;
    std::string X1, X2;
    std::string field;  // "A", "B" or "C" for NotANumber
};

// Digits after the point of the exact operations.
struct FormDigits {
    std::int32_t Dev = 0, Rad = 0, Log = 0;
};

FormSolution SolveForm(FormKind kind, numcore::fnNumberType mode, const FormInputs& in, numcore::NumCore& engine,
                       const FormDigits& digits);

// A root as the dialog shows it: the exact mode's fraction digits without their trailing zeros
// ("3.00000" shows 3); the stored root keeps them.
std::string ShownRoot(const std::string& root, numcore::fnNumberType mode);

// The solved equation as a formula in x: "(A)*x+(B)", "(A)*x^2+(B)*x+(C)", "(A)^x-(B)".
std::string FormFormula(FormKind kind, const FormInputs& in);

// The equation the dialog's OK adds: the formula, the shown roots (a label that shows its
// caption or nothing holds none) as results and as Begin and Ends, the step "0.2" and the
// tolerance "0.00000001".
std::shared_ptr<XResultSettings> FormEquation(FormKind kind, const FormInputs& in, const std::string& shownX1,
                                              const std::string& shownX2);

}  // namespace solver
