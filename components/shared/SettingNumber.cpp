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

}  // namespace components
