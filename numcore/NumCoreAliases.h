#pragma once
// Older interface identities of the number engine that some clients still bind. Each is the
// current interface under another name: same members, same order.
#include "numcore/engine/NumCore.h"

namespace numcore {

using _NumCore = NumCore;
using NumCore___v0 = NumCore;
using NumCore___v1 = NumCore;
using NumCore___v2 = NumCore;
using NumCore___v3 = NumCore;

inline constexpr const char* kNumCoreAliasIds[4] = {
    "{122e3013-9242-4bc9-ae66-34b368b1c988}",  // NumCore___v0
    "{ee811513-fc52-420b-ac59-f5cec3126c89}",  // NumCore___v1
    "{a36bf20c-aeda-452c-a791-28c4d502887c}",  // NumCore___v2
    "{d201280e-91d4-43f9-a9d0-5d662373c068}",  // NumCore___v3
};

}  // namespace numcore
