#pragma once
// A result box that shows a slice of a longer number (the rest reached through a scroll bar):
// a copy with nothing or the whole slice selected, by key or by the context menu, puts the whole
// number on the clipboard; a copy of part of the slice copies that part.
#include <QString>
#include <functional>

class QLineEdit;

namespace components {

void CopyWhole(QLineEdit& box, std::function<QString()> whole);

}  // namespace components
