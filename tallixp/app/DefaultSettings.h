#pragma once
// The first-run copy: the machine-wide default settings (local-machine hive) become the user's
// own. The start-up runs it while the user's marker (default value of Software\Tallix) is empty.
#include "panelkit/program/Global.h"

namespace tallixp {

// Copies the defaults into the current user's key, fills g's settings and the engine from them,
// and writes the marker last. The marker is never left empty: an empty machine-wide value is
// replaced by the data folder, so a second start never copies over the user's settings.
void CopyDefaultSettings(Global& g);

// The first-run test of the start-up.
bool IsFirstRun(Global& g);

}  // namespace tallixp
