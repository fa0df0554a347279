#pragma once
// The skin list the skin chooser shows and changes: numbered values "1", "2", ... of the user's
// Software\Tallix\Pro\Skins naming the skins (the list ends at the first empty number), a key
// per skin with its caption and file, and "Default" naming the current skin.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace commonkit {
class Registries;
}  // namespace commonkit

namespace tallixp {

struct SkinEntry {
    std::string name;
    // The text of the list: the Caption of the skin's key when its default value is not empty,
    // else the name.
    std::string caption;
};

// The listed skins, "1" up to the first empty number.
std::vector<SkinEntry> ReadSkinList(commonkit::Registries& settings);

// Removes entry `index` (0-based) and writes the others to "1" ... k without gaps, emptying
// k + 1 to k + 3. The skin's key, its files and Default stay. False for an index outside the list.
bool RemoveSkinEntry(commonkit::Registries& settings, std::size_t index);

// The skins folders, the one new skins are copied into first.
std::vector<std::filesystem::path> SkinsFolders(commonkit::Registries& settings);

// The skin of that name is read from the program folder: one of the shipped skins, which the
// chooser never removes. A skin whose file is found nowhere is none.
bool ShippedSkin(commonkit::Registries& settings, const std::string& name);

struct AddedSkin {
    SkinEntry entry;
    // The file the skin is read from now (inside a skins folder).
    std::filesystem::path file;
    // Empty when the skin was added; else what went wrong, for the user.
    std::string error;
};

// Adds the skin file `file` (version 2, 5 or 6; `name` a usable name) at the first free
// number. A file that does not lie in a folder of its own inside a skins folder has that folder's
// files copied into a new folder of the first skins folder first, so the skin loads there later.
// A version 2 skin in its default place (<name>\<name>.tsk) is listed by name; any other gets
// the key's default value, Caption and Path ("<folder>\<file>").
AddedSkin AddSkinFile(commonkit::Registries& settings, const std::string& name, int version,
                      const std::string& caption, const std::filesystem::path& file);

}  // namespace tallixp
