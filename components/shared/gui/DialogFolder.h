#pragma once
// Where a program's file dialog opens: the folder the user last chose a file in, where there is
// one and it still exists, else the user's documents folder (the home folder without one) —
// never the program's own folders.
#include <string>

namespace components {

std::string DialogFolder(const std::string& last);
// Keeps the folder of a chosen file in last for the next dialog; an empty file (none chosen)
// leaves last as it is.
void KeepDialogFolder(std::string& last, const std::string& file);

}  // namespace components
