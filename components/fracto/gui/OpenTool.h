#pragma once
// The one window of a fracto run, chosen by the command line's switch.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "components/fracto/app/Startup.h"

namespace fracto {

// Runs the command line: the help box for "/?", the tool window (loaded, not yet shown) for a
// switch whose window exists, nothing otherwise.
std::unique_ptr<QWidget> OpenTool(Program& program, const std::vector<std::string>& args);

}  // namespace fracto
