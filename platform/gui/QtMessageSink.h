#pragma once
// Connects the message sink to Qt message boxes, owned by the active window.
namespace platform {

void InstallQtMessageSink();

}  // namespace platform
