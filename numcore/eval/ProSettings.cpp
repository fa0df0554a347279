#include "numcore/eval/ProSettings.h"

#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

std::int32_t WholeSetting(std::string_view text) {
    try {
        return platform::ToInt32(platform::Val(text));
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

std::string ProSetting(commonkit::Registries& settings, const char* name) {
    constexpr const char* kProKey = "Software\\Tallix\\Pro";
    std::string value = settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kProKey, name, "");
    if (value.empty()) value = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kProKey, name, "");
    return value;
}

namespace {

// A stored mode the suite does not know reads as the ordinary one.
fnNumberType NumberMode(commonkit::Registries& settings) {
    const std::int32_t type = WholeSetting(ProSetting(settings, "TypeNum"));
    return type >= Normal && type <= Extrem256 ? static_cast<fnNumberType>(type) : Normal;
}

template <class Calc>
void TakeCommon(commonkit::Registries& settings, Calc& calc) {
    GiveCutPlaces({WholeSetting(ProSetting(settings, "DevCount")), WholeSetting(ProSetting(settings, "RadCount")),
                   WholeSetting(ProSetting(settings, "LogCount"))},
                  calc);
    calc.ExpValue(ProSetting(settings, "ExpValue"));
    calc.PiValue(ProSetting(settings, "PiValue"));
    calc.DelMoreExist(platform::Val(ProSetting(settings, "DelMoreExist")) != 0);
    calc.DelMoreMuch(WholeSetting(ProSetting(settings, "DelMoreMuch")));
    calc.DelMoreStep(WholeSetting(ProSetting(settings, "DelMoreStep")));
}

}  // namespace

void TakeProSettings(commonkit::Registries& settings, NumCore& engine) {
    TakeCommon(settings, engine);
    engine.NumberType(NumberMode(settings));
}

void TakeProSettings(commonkit::Registries& settings, EquationCalc& evaluator) {
    TakeCommon(settings, evaluator);
    evaluator.TypeNum(NumberMode(settings));
}

}  // namespace numcore
