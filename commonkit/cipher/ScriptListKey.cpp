#include "commonkit/cipher/ScriptListKey.h"

namespace commonkit {

std::string ScriptListKey(std::string_view configured) {
    return std::string(configured.empty() ? kDefaultScriptListKey : configured);
}

}  // namespace commonkit
