#pragma once
// Equations of a fixed form solved by formula: linear A·x + B = 0, quadratic
// A·x² + B·x + C = 0 and exponential A^x = B. The exact decimal mode computes with the engine
// beyond the places it was given (divisions for the linear and quadratic forms, logarithms for
// the exponential one) and gives each root with only right digits, rounded to those places (an
// exact root whole); the ordinary mode computes the same way and shows its 15 digits; the
// base-256 mode computes nothing.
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
    ComplexPair,    // negative discriminant: X1 and X2 hold the pair as "re + im·i" and "re - im·i"
    ZeroA,          // A is 0: no linear or quadratic equation
    BaseOne,        // the base of the exponential form is 1
    NotPositive,    // the base or the value of the exponential form is not above 0
    NotFinite,      // a root (or the discriminant) overflows the ordinary mode's doubles
    EngineFailed,   // the engine stopped or failed (and has told why)
};

// Every outcome but Solved and ComplexPair leaves X1 and X2 empty: the dialog then shows no root.
struct FormSolution {
    FormOutcome outcome = FormOutcome::ModeNotSolved;
    std::string X1, X2;
    std::string field;  // "A", "B" or "C" for NotANumber; the pair as "re ± im·i" for ComplexPair
};

// The roots, with the places the engine was given (GiveCutPlaces): the linear and quadratic roots
// show its quotients' places, the exponential root its logarithms'; the root of the discriminant
// is taken to the places the quadratic roots need, whatever its roots' places say.
FormSolution SolveForm(FormKind kind, numcore::fnNumberType mode, const FormInputs& in, numcore::NumCore& engine);

// A root as the dialog shows it: the exact mode's fraction digits without trailing zeros.
std::string ShownRoot(const std::string& root, numcore::fnNumberType mode);

// The solved equation as a formula in x: "(A)*x+(B)", "(A)*x^2+(B)*x+(C)", "(A)^x-(B)".
std::string FormFormula(FormKind kind, const FormInputs& in);

// The equation the dialog's OK adds: the formula, the shown roots (a label that shows its
// caption or nothing holds none) as results and as Begin and Ends, the step "0.2" and the
// tolerance "0.00000001".
std::shared_ptr<XResultSettings> FormEquation(FormKind kind, const FormInputs& in, const std::string& shownX1,
                                              const std::string& shownX2);

}  // namespace solver
