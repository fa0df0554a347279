#pragma once
// Where skin files and their pictures lie on disk.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace commonkit {

// The skins folders to look in, in order, for the setting's folder text: a folder inside the
// data or the program folder gives that place in the data folder first, then in the program
// folder; an empty setting gives both folders' "Skins"; any other folder is looked in alone.
std::vector<std::filesystem::path> SkinsFolderCandidates(std::string_view setting);

// The full path of picture `name` of the skin in `skinFolder` (a path ending in a separator).
// "\" separates folders too. Names are matched case-insensitively inside the folder, since
// skins made elsewhere spell them loosely. An empty name, an absolute one, or one that climbs
// out with ".." or through a link gives the skin folder itself, which names no picture.
std::string SkinPicturePath(const std::filesystem::path& skinFolder, std::string_view name);

// A name that may become a file name and a settings key: not empty, no folder separators,
// no control characters, not "." or "..".
bool UsableSkinName(std::string_view name);

}  // namespace commonkit
