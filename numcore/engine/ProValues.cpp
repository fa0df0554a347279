#include "numcore/engine/ProValues.h"

#include "platform/Conversions.h"
#include "platform/LogSink.h"
#include "platform/RuntimeError.h"

namespace numcore {

std::int32_t WholeSetting(std::string_view text) {
    try {
        return platform::ToInt32(platform::Val(text));
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

std::string ReadProSetting(commonkit::Registries& settings, const char* name, ProSource source) {
    std::string value = settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kProSettingsKey, name, "");
    if (value.empty() && source == ProSource::UserThenMachine)
        value = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kProSettingsKey, name, "");
    return value;
}

ProValues ReadProValues(commonkit::Registries& settings, ProSource source) {
    const auto whole = [&](const char* name) -> std::int32_t {
        const std::string text = ReadProSetting(settings, name, source);
        try {
            return platform::ToInt32(platform::Val(text));
        } catch (const platform::RuntimeError&) {
            platform::LogProblem("Settings", std::string("setting ") + name + " is out of range (" + text + "); read as 0");
            return 0;
        }
    };
    ProValues v;
    v.places = {whole("DevCount"), whole("RadCount"), whole("LogCount")};
    const std::int32_t type = whole("TypeNum");
    // RULED: a mode outside 0..2 is the ordinary one in the calculator and in every component
    // alike; the number-type dialog offers no other, and each program took one of its own (an
    // exact mode, or none that computes anything).
    v.typeNum = type >= Normal && type <= Extrem256 ? static_cast<fnNumberType>(type) : Normal;
    v.piValue = ReadProSetting(settings, "PiValue", source);
    v.expValue = ReadProSetting(settings, "ExpValue", source);
    return v;
}

}  // namespace numcore
