#pragma once
// Connects the message sink to Qt message boxes, owned by the active window.
#include <memory>

class QMessageBox;
class QWidget;

namespace platform {

struct Message;

void InstallQtMessageSink();

// The box that shows a message: its title, text, buttons and icon, and at least as wide as its
// title needs in the window's title bar, so a short text does not leave the title cut.
std::unique_ptr<QMessageBox> MessageBoxFor(const Message& m, QWidget* parent);

}  // namespace platform
