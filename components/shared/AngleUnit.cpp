#include "components/shared/AngleUnit.h"

#include "components/shared/SettingNumber.h"

namespace components {

numcore::fnDegreezType AngleUnitSetting(commonkit::Registries& settings) {
    constexpr const char* kProKey = "Software\\Tallix\\Pro";
    std::string text = settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "DegreezType", "");
    if (text.empty()) text = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kProKey, "DegreezType", "");
    const std::int32_t unit = WholeSetting(text);
    return unit >= numcore::fvDegreez && unit <= numcore::fvAbsolute ? static_cast<numcore::fnDegreezType>(unit)
                                                                      : numcore::fvDegreez;
}

}  // namespace components
