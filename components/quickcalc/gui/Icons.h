#pragma once
// The two pictures of the formula tree: a group node and a formula node.
#include <QIcon>

namespace quickcalc {

QIcon GroupIcon();
QIcon FormulaIcon();

}  // namespace quickcalc
