#pragma once
// The property window's side of the skin: the tree of the skin's properties (the same 160 nodes
// for every skin), what the selection of a node shows, and how an edited value goes back into
// the skin. Nodes are found by their path, the captions from the root down joined by "\".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skinkit/model/TallixSkins.h"

namespace skinforge {

class EditableSkin;

enum class PropertyKind { Number = 0, TextBlock = 1, Colour = 2, Picture = 3, Text = 4, NoSelection = 5 };

// The value frames: 0 the value line, 1 the picture or colour swatch, 2 the text block, 3 the
// coordinate line.
enum PropertyFrame : int { frameLine = 0, frameSwatch = 1, frameBlock = 2, frameCoordinate = 3, frameKept = -1 };

struct PropertyNode {
    std::string Key;
    std::string Caption;
    std::string ParentKey;  // empty for a root
    int Image = 1;          // 1 a group, 2 a value
};

// The tree in build order: each node after its parent, children in order.
const std::vector<PropertyNode>& PropertyTree();
// The path of node `index` of PropertyTree().
std::string PropertyPath(std::size_t index);

// What the selection of a node shows.
struct PropertyShown {
    PropertyKind Kind = PropertyKind::NoSelection;
    int Frame = frameKept;
    std::optional<std::string> Line;     // the value line or the coordinate line
    std::optional<std::string> Block;    // the text block
    std::optional<std::string> Picture;  // the picture file shown in the swatch
    std::optional<commonkit::SkinColor> Colour;
    int Relative = -1;                   // the coordinate list: 1 relative, 0 absolute
};

// The value of the node at `path`, numbers written with `decimalSeparator`.
PropertyShown ReadProperty(EditableSkin& skin, const std::string& path, char decimalSeparator);

// What an edit gives: the typed line, the edited text block, the chosen picture file or colour.
struct PropertyEdit {
    std::string Line;
    std::string Block;
    std::string FileName;
    commonkit::SkinColor Colour = 0;
};

// Writes the edit into the property at `path` (below "Global", "Info", "View" or "Regions", or
// NameOf and Caption); false when the path names nothing that is written this way.
bool WriteProperty(EditableSkin& skin, const std::string& path, const PropertyEdit& edit);

// Whether a skin file of `version` keeps the property at `path`: version 2 holds no caption,
// view positions, regions, Round, Icon or dialog title pictures; only version 6 (and the versions
// written as 6) holds the title view, the body picture and the progress bar.
bool KeepsProperty(std::uint8_t version, const std::string& path);

// A number as the value line shows it: the shortest text of at most seven significant digits.
std::string NumberText(float value, char decimalSeparator);
// A typed number: the number the line begins with, "." as the decimal point; 0 without one.
float NumberOf(const std::string& line);

// A typed version: a whole number from 0 to 255 (a fraction rounded half to even); nothing for
// any other text.
std::optional<std::uint8_t> VersionOf(const std::string& line);
// The change of a skin's version to `wanted`: only a version-2 skin raised above 2 changes, to
// version 5 with the default regions "main" and "min". True when the skin was converted.
bool ConvertVersion(EditableSkin& skin, std::uint8_t wanted);

}  // namespace skinforge
