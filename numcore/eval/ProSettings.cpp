/*
 * Hands the stored number settings to an engine or an evaluator. Both overloads of TakeProSettings
 * go through TakeCommon, which sets what the two classes name alike and returns the number mode,
 * and each overload then sets that mode last through its class's own setter.
 */
#include "numcore/eval/ProSettings.h"

#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/ProValues.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"

namespace numcore {

std::string ProSetting(commonkit::Registries& settings, const char* name) {
    return ReadProSetting(settings, name, ProSource::UserThenMachine);
}

namespace {

// Calc must offer ExpValue, PiValue and the three DelMore setters under these names, so a setting
// that only one class takes belongs in its overload.
template <class Calc>
fnNumberType TakeCommon(commonkit::Registries& settings, Calc& calc) {
    const ProValues pro = ReadProValues(settings, ProSource::UserThenMachine);
    GiveCutPlaces(pro.places, calc);
    calc.ExpValue(pro.expValue);
    calc.PiValue(pro.piValue);
    calc.DelMoreExist(platform::Val(ProSetting(settings, "DelMoreExist")) != 0);
    calc.DelMoreMuch(WholeSetting(ProSetting(settings, "DelMoreMuch")));
    calc.DelMoreStep(WholeSetting(ProSetting(settings, "DelMoreStep")));
    return pro.typeNum;
}

}  // namespace

void TakeProSettings(commonkit::Registries& settings, NumCore& engine) {
    engine.NumberType(TakeCommon(settings, engine));
}

void TakeProSettings(commonkit::Registries& settings, EquationCalc& evaluator) {
    evaluator.TypeNum(TakeCommon(settings, evaluator));
}

}  // namespace numcore
