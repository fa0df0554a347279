#pragma once
// The open and save dialogs of fracto's windows: (title, filter, initial folder, owner) -> the
// chosen file, empty when cancelled. A test puts its own chooser in place of the common dialog.
#include <functional>
#include <string>

class QWidget;

namespace fracto {

using FileChooser = std::function<std::string(const std::string& title, const std::string& filter,
                                              const std::string& initDir)>;

// The common open (save false) or save dialog owned by owner.
std::string CommonFileDialog(QWidget* owner, bool save, const std::string& title, const std::string& filter,
                             const std::string& initDir);

// A chooser that shows the common open (save false) or save dialog owned by owner. It opens in
// the folder given, else the user's documents folder (never the program's folders); with
// lastFolder, the folder of a chosen file is kept there for the next dialog.
FileChooser CommonChooser(QWidget* owner, bool save, std::string* lastFolder = nullptr);

}  // namespace fracto
