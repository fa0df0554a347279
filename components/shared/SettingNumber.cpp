#include "components/shared/SettingNumber.h"

#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace components {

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

}  // namespace components
