#pragma once
// The evaluator set up as the calculator's settings have it, for each formula it computes: the
// formula line and the ordinary mode's keys compute by the same settings.
namespace numcore {
class EquationCalc;
}

namespace tallixp {

struct UserSettings;

// Mode, angle unit, digit counts, pi and e, the circular functions' series, and no stop or
// error left from the formula before.
void GiveSettings(numcore::EquationCalc& calc, const UserSettings& s);

}  // namespace tallixp
