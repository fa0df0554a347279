#pragma once
// Toolbar files of the skinned window: where the file is found and what each key runs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "skinkit/ToolbarFile.h"

namespace tallixp {

// The file format and its reader are shared with the skin editor.
using skinkit::FindToolbarFile;
using skinkit::HexToColor;
using skinkit::ReadToolbarFile;
using skinkit::ToolbarEntry;
using skinkit::ToolbarFile;

// The menu-form command of a toolbar key (keys match with their case); empty for an unknown key.
std::string ToolbarCommand(const std::string& key);

}  // namespace tallixp
