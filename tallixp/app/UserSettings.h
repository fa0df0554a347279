#pragma once
// Loading and saving the user settings (current-user hive, under Software\Tallix).
#include <string>

#include "commonkit/registry/Registries.h"
#include "panelkit/program/Global.h"

namespace tallixp {

// Reads every setting into g, then hands the engine its share.
void LoadSettings(Global& g);
// Writes the settings back (not PastPath, the folders or Skins) and hands the engine the values
// of pi and the update indexes again; the visible display length becomes TextSize.
void SaveSettings(Global& g);

// The eight values of a font key (Name, Bold, Italic, Size, Charset, Strikethrough,
// Underline, Weight), read from and written to `root`.
FontDescription ReadFont(commonkit::Registries& reg, std::uint32_t root, const std::string& key);
void WriteFont(commonkit::Registries& reg, std::uint32_t root, const std::string& key,
               const FontDescription& font);

}  // namespace tallixp
