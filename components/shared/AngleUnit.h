#pragma once
// The calculator's angle unit as the component programs read it: "DegreezType" under the user's
// settings, else the machine's defaults; a value the suite does not know reads as degrees.
#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"

namespace components {

numcore::fnDegreezType AngleUnitSetting(commonkit::Registries& settings);

}  // namespace components
