#pragma once
// Connects the library's message sink to Qt message boxes.
namespace tallixp {

void InstallQtMessageSink();

}  // namespace tallixp
