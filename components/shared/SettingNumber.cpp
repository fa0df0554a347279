/*
 * Hands each call to the numcore function of the same name and adds no rule of its own.
 */
#include "components/shared/SettingNumber.h"

#include "numcore/eval/ProSettings.h"

namespace components {

// The namespace must be spelled out: the bare name would find this very function and call it
// without end.
std::int32_t WholeSetting(std::string_view text) { return numcore::WholeSetting(text); }

std::string ProSetting(commonkit::Registries& settings, const char* name) {
    return numcore::ProSetting(settings, name);
}

void TakeProSettings(commonkit::Registries& settings, numcore::NumCore& engine) {
    numcore::TakeProSettings(settings, engine);
}

void TakeProSettings(commonkit::Registries& settings, numcore::EquationCalc& evaluator) {
    numcore::TakeProSettings(settings, evaluator);
}

}  // namespace components
