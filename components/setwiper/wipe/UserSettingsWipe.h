#pragma once
// The current user's settings of the suite are one file in the data folder,
// HKEY_CURRENT_USER.reg. Wiping them moves that file aside under a name that carries the time,
// beside it, so the user can move it back; the programs start with the machine's defaults again.
#include <filesystem>
#include <string>

namespace setwiper {

struct WipeResult {
    enum Kind {
        Moved,    // the settings file now is movedTo
        Nothing,  // the user has no settings file
        Failed,   // it could not be moved (error says why); it stays where it was
    };
    Kind kind = Nothing;
    std::filesystem::path settingsFile;
    std::filesystem::path movedTo;
    std::string error;
};

// The file of the user's settings in the data folder.
std::filesystem::path UserSettingsFile(const std::filesystem::path& dataFolder);

// The name the file is moved to: "HKEY_CURRENT_USER.reg.cleared-YYYYMMDD-HHMMSS" beside it,
// with "-2", "-3", ... added when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& settingsFile, const std::string& stamp);

// Moves the settings file aside, holding the settings' own lock while it does, so that no
// program of the suite writes the file in the middle of the move. stamp: the local time as
// "YYYYMMDD-HHMMSS" (empty: now).
WipeResult MoveUserSettingsAside(const std::filesystem::path& dataFolder, std::string stamp = {});

}  // namespace setwiper
