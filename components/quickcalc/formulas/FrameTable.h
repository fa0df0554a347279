#pragma once
// The formulas of the tree, in tree order, with the input frame of each: its controls from top
// to bottom (text boxes with their labels, list boxes with their design entries) and where the
// language table's frame-list items 2, 3, ... go.
#include <string>
#include <vector>

namespace quickcalc {

struct ControlDef {
    enum Kind { Text, List };
    Kind kind = Text;
    std::string name;   // txt... or cbo...
    std::string label;  // lbl...; empty for a list box without a label
    std::string caption;
    std::vector<std::string> entries;  // design entries of a list box
    bool rightColumn = false;
};

struct FrameDef {
    std::string key;
    std::string group;  // "Geometric" or "Phisics"
    std::string treeCaption;
    std::string frame;
    std::string frameCaption;
    std::vector<ControlDef> controls;
    // Targets of frame-list items 2, 3, ...: a label name, or a list box entry "cboName#n".
    std::vector<std::string> itemTargets;
};

// The thirty formulas (28 geometry, 2 physics) in tree order.
const std::vector<FrameDef>& Frames();
// The frame of a formula key; nullptr for a key that names none.
const FrameDef* FrameOf(const std::string& key);

}  // namespace quickcalc
