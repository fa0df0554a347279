#pragma once
// What setwiper does when started: asks whether to clear the current user's settings of the
// suite, moves them aside on Yes and tells where they went and how to restore them. The texts
// come from the SetWiper section of the user's language file.
#include <filesystem>

namespace commonkit {
class Registries;
}

namespace setwiper {

// Returns the program's exit code: 0 when the settings were moved, nothing was to move or the
// user said No; 1 when they could not be moved.
int RunSetWiper(commonkit::Registries& settings, const std::filesystem::path& dataFolder);

}  // namespace setwiper
