#include "panelkit/EvaluatorSettings.h"

#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "panelkit/program/Global.h"

namespace tallixp {

void GiveSettings(numcore::EquationCalc& calc, const UserSettings& s) {
    calc.ErrorsMessage("");
    // Each formula is a calculation of its own: a stop left in the engine by the one before
    // (an ordinary factorial past 170 stops its calculation so) must not end this one.
    calc.Engine().Active("");
    calc.TypeNum(static_cast<numcore::fnNumberType>(s.TypeNum));
    calc.DegrType(static_cast<numcore::fnDegreezType>(s.DegreezType));
    numcore::GiveCutPlaces({s.DevCount, s.RadCount, s.LogCount}, calc);
    calc.DelMoreExist(s.DelMoreExist);
    calc.DelMoreMuch(s.DelMoreMuch);
    calc.ExpExact(s.ExpCount);
    // The circular functions by their series where the options ask for it, as on the keys.
    calc.Engine().UsingTrigonometryExact(s.UsingTrigonometryExact);
    calc.Engine().TrigonometryExact(s.TrigonometryExact);
    // RULED: "pi", "e", the angles in degrees and the functions built on e take the user's
    // pi and e, as the keys do: the evaluator's engine keeps the constants it read when it
    // was made, so constants kept to fewer digits in the options would give the formula line
    // other results than the keys.
    if (!s.ExpValue.empty()) {
        calc.ExpValue(s.ExpValue);
        calc.Engine().ExpValue(s.ExpValue);
    }
    if (!s.PiValue.empty()) {
        calc.PiValue(s.PiValue);
        calc.Engine().PiValue(s.PiValue);
    }
}

}  // namespace tallixp
