// gridpad: the table editor's entry point. It reads no command line.
#include <QApplication>

#include "components/gridpad/app/Program.h"
#include "platform/EventLoop.h"
#include "platform/gui/QtMessageSink.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    gridpad::Program program;
    program.Main();
    return 0;
}
