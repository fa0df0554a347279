/*
 * Reads the setting's text, takes its whole number and checks the range before the cast, so that a
 * stray number cannot become an enumerator outside the known span.
 */
#include "components/shared/AngleUnit.h"

#include "components/shared/SettingNumber.h"

namespace components {

numcore::fnDegreezType AngleUnitSetting(commonkit::Registries& settings) {
    const std::int32_t unit = WholeSetting(ProSetting(settings, "DegreezType"));
    return unit >= numcore::fvDegreez && unit <= numcore::fvAbsolute ? static_cast<numcore::fnDegreezType>(unit)
                                                                      : numcore::fvDegreez;
}

}  // namespace components
