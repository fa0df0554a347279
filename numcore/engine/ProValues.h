#pragma once
// The calculator's number settings under Software\Tallix\Pro (DevCount, RadCount, LogCount,
// TypeNum, PiValue, ExpValue), read by one rule for every engine, evaluator and window that
// takes them: the calculator's and every component program's.
#include <cstdint>
#include <string>
#include <string_view>

#include "commonkit/registry/Registries.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"

namespace numcore {

inline constexpr const char* kProSettingsKey = "Software\\Tallix\\Pro";

// The text's leading number, rounded half to even; 0 when there is none or it does not fit 32 bits.
std::int32_t WholeSetting(std::string_view text);

struct ProValues {
    CutPlaces places;              // DevCount, RadCount, LogCount
    fnNumberType typeNum = Normal;  // TypeNum: a mode the suite does not know reads as the ordinary one
    std::string piValue, expValue;
};

// Where a value is taken from: the user's hive alone (the calculator, which copies the machine's
// defaults at its first start), or the user's value and else the machine's default (programs
// that may start before it).
enum class ProSource { User, UserThenMachine };

std::string ReadProSetting(commonkit::Registries& settings, const char* name, ProSource source);
// A stored number beyond 32 bits is a damaged setting: it reads as 0, and the log says so.
ProValues ReadProValues(commonkit::Registries& settings, ProSource source = ProSource::User);

}  // namespace numcore
