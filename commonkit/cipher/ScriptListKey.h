#pragma once
// The key of the enciphered script-function list (fnc.lbf), shared by the main program and the
// number library. It is NOT a secret: it ships with every installation and only keeps the list
// from being read or edited by eye. The machine hive value ScriptListKey under
// Software\Tallix\Settings may replace it; files written under the default need the default.
#include <string>
#include <string_view>

namespace commonkit {

inline constexpr std::string_view kDefaultScriptListKey =
    "Kqz_rv-HTm4.7.3_blendquartz_WOVA###ZMtorvalends";
static_assert(kDefaultScriptListKey.size() == 47);

inline constexpr std::string_view kScriptListKeyPath = "Software\\Tallix\\Settings";
inline constexpr std::string_view kScriptListKeyValue = "ScriptListKey";

// The key to use, given the configured value (empty when the setting is missing).
std::string ScriptListKey(std::string_view configured);

}  // namespace commonkit
