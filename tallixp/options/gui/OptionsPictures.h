#pragma once
// The pictures of the options tree, drawn flat: a rounded tile of one colour with a white sign.
#include <QIcon>
#include <vector>

namespace tallixp {

// Index 1 the root, 2 to 8 the pages as the tree assigns them (element 0 is empty).
const std::vector<QIcon>& OptionsTreePictures();

}  // namespace tallixp
