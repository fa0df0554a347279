#pragma once
// The toolbar file of the skinned windows: an XML document whose first top-level element names
// the picture folder (attribute "folder", below the toolbar folder) and whose child elements are
// the buttons in file order, each with its command key ("name"), its picture file ("file") and,
// optionally, its transparent colour ("maskcolor", six hexadecimal digits RRGGBB). Element names
// are not read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace commonkit {
class ToolBoxItem;
}

namespace skinkit {

struct ToolbarEntry {
    std::string Name;
    std::string File;
    std::string MaskColor;
};

struct ToolbarFile {
    std::string Folder;
    std::vector<ToolbarEntry> Entries;
};

// The file's buttons; nothing when the file cannot be read as XML or has no top-level element.
std::optional<ToolbarFile> ReadToolbarFile(const std::filesystem::path& file);

// The picture file of a button: its "file" in the picture folder, both below the toolbar file's
// own folder. A name that would climb out of that folder gives the folder itself, which names no
// picture (as a skin's picture names stay in the skin's folder).
std::string ToolbarPicturePath(const std::filesystem::path& toolbarFile, const ToolbarFile& file,
                               const ToolbarEntry& entry);

// The toolbar set of a skinned window whose ToolbarFile setting is empty, whatever its skin.
inline constexpr const char* kDefaultToolbarFile = "VistaSkin.xml";

// The toolbar file of the ToolbarFile setting `name` (kDefaultToolbarFile when empty): in the
// Toolbar folder of the settings folder, else in the shipped one. Empty when none exists or the
// name would leave the toolbar folders.
std::filesystem::path FindToolbarFile(const std::string& settingsFolder, const std::string& name);

// RRGGBB as a colour (red in the lowest byte); shorter texts are padded with "0" on the left,
// digits that are not hexadecimal count as 0.
std::uint32_t HexToColor(const std::string& text);

// The tool tips of the toolbar buttons from the language's toolbar texts. A button whose command
// key names a slot takes that slot's text; the others take the texts in slot order from 0, each
// after the slot the one before took, passing over a "-" slot below the last one. Buttons beyond
// the last slot get no text.
std::vector<std::string> ToolbarTips(const commonkit::ToolBoxItem& texts, const std::vector<ToolbarEntry>& entries);

}  // namespace skinkit
