#pragma once
// The action history of a panel as the calculations a user made, one a line ("7 x 6 + 1 = 43"),
// for the history dialog; the history itself keeps its action texts.
#include <string>
#include <vector>

namespace tallixp {

class GroupPanel;

// Each calculation of the history with its result where the panel saw it; a calculation still
// being entered comes last, as far as it goes. Entries without notes (a history read from a
// file) are read from their digits.
std::vector<std::string> CalculationLines(GroupPanel& panel);

}  // namespace tallixp
