#pragma once
// Toolbar files of the skinned window: a small XML document whose root names the picture folder
// (attribute "folder", relative to the toolbar folder) and whose children, in order, are the
// buttons: "name" the command key, "file" the picture, "maskcolor" an optional RRGGBB colour that
// turns transparent.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tallixp {

struct ToolbarButtonEntry {
    std::string Name;
    std::string File;
    std::string MaskColor;
};

struct ToolbarFile {
    std::string Folder;
    std::vector<ToolbarButtonEntry> Buttons;
};

// Reads a toolbar file; nothing when it cannot be read or parsed.
std::optional<ToolbarFile> ReadToolbarFile(const std::filesystem::path& file);

// The toolbar file of the settings: `name` in the Toolbar folder of the settings folder, else in
// the shipped one; an empty name takes the file named after the skin. Empty when none exists.
std::filesystem::path FindToolbarFile(const std::string& settingsFolder, const std::string& name,
                                      const std::string& skinName);

// The colour (red in the low byte) of an RRGGBB text; a shorter text is filled with "0" on the
// left, a longer one read from its first two, third and fourth, and last two characters.
std::uint32_t HexToColor(const std::string& text);

// The menu-form command of a toolbar key (keys match with their case); empty for an unknown key.
std::string ToolbarCommand(const std::string& key);

}  // namespace tallixp
