#pragma once
// The arithmetic of the formula and trigonometry pages, the same in both main windows: the
// formula evaluated with the engine settings, the angle read from its boxes, the six functions,
// and the conversions between the radians box and the degree boxes.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "numcore/engine/NumCore.h"
#include "platform/MessageSink.h"

namespace commonkit {
class StringList;
class TallixErrorsControl;
}  // namespace commonkit
namespace numcore {
class EquationCalc;
}

namespace tallixp {

class Global;
class GroupPanel;
class PanelGlobals;

struct FormulaOutcome {
    // The result for the display; nothing when the evaluation gave an error.
    std::optional<std::string> Display;
    // The evaluator's error message, or a failure inside it.
    std::string Error;
    // An in-band error result (a division by zero and the like), told rather than shown.
    std::string ErrorResult;
    // What to tell the user, if anything: the error with the function or the item it is about,
    // the error result, or an answer that is no number. Whenever there is one, Display is none
    // and the display keeps its number.
    std::optional<platform::Message> Message;
};

// Evaluates `formula` with the variables, the number mode and the engine settings of `g`.
FormulaOutcome EvaluateFormula(numcore::EquationCalc& calc, const Global& g, const std::string& formula);

// RULED: the formula line holds up to 4 Mi characters (four times the formula of 10^6 terms
// "1+1+...+1"); a longer one is refused with a message, never cut.
inline constexpr int kFormulaLineLimit = 4 << 20;
// The refusal of a formula past kFormulaLineLimit, its length in characters given; the windows
// tell it before anything runs.
platform::Message FormulaTooLongMessage(std::size_t length);

// From this length on a formula of the ordinary mode runs in the progress window as the exact
// modes' formulas do: its evaluation may take a while (10^6 terms, about a second).
inline constexpr std::size_t kLongOrdinaryFormula = std::size_t{1} << 16;

// The formula of the formula line run as the panel runs a calculation of the same mode: in the
// exact modes, and from kLongOrdinaryFormula characters on in the ordinary mode, inside the
// progress window of the window in use, with its bar and its cancel (the panel's BeginCalculate
// road); a shorter one of the ordinary mode at once. Nothing when the user cancelled it: the
// display keeps its number and nothing is told.
std::optional<FormulaOutcome> RunFormulaLine(numcore::EquationCalc& calc, const Global& g, PanelGlobals& panels,
                                             GroupPanel& panel, const std::string& formula);

// The entry of the angle list that the trigonometry page starts with: the unit in which the panel
// and the formula line take angles (the `DegreezType` setting), 0 for radians and 1 for degrees,
// minutes and seconds. RULED: both windows start the page in that one unit, so the page, the
// display's unit mark and the panel agree.
int StartingTrigAngleEntry(std::int32_t degreezType);

// The `Main` items of the display's angle unit mark and of its tooltip for that unit.
struct AngleUnitItems {
    long long mark;
    long long tip;
};
AngleUnitItems AngleUnitItemsOf(std::int32_t degreezType);

// The degree, minute, second and thousandth boxes.
using DegreeBoxes = std::array<std::string, 4>;

// The angle of the trigonometry page as number text: entry 0 the radians box, entry 1 the degree
// boxes (kind set accordingly); any other entry gives 0 and leaves kind.
std::string TrigAngle(int entry, const std::string& radians, const DegreeBoxes& degrees,
                      numcore::fnDegreezType& kind);
// Function `entry` (sine, cosine, tangent, cotangent, secant, cosecant) of the angle; empty text
// for no entry.
std::string ApplyTrigFunction(numcore::NumCore& engine, int entry, const std::string& angle,
                              numcore::fnDegreezType kind);
// The radians of the degree boxes (each rounded to a whole number); nothing when all are empty.
std::optional<std::string> RadiansOfDegrees(const DegreeBoxes& degrees, const std::string& pi);
// The degree boxes of a radians text; nothing when it is empty.
std::optional<DegreeBoxes> DegreesOfRadians(const std::string& radians, const std::string& pi);

}  // namespace tallixp
