/*
 * Makes a graph's three coordinate objects on first read, so callers can chain into them without a
 * null check.
 */
#include "components/rozovez/model/GraphSettings.h"

#include "components/rozovez/model/MadeOnRead.h"

namespace rozovez {

const std::shared_ptr<Position3D>& GraphSettings::BeginCoord() { return MadeOnRead(beginCoord_); }
const std::shared_ptr<Position3D>& GraphSettings::EndCoord() { return MadeOnRead(endCoord_); }
const std::shared_ptr<Position3D>& GraphSettings::Trace() { return MadeOnRead(trace_); }

}  // namespace rozovez
