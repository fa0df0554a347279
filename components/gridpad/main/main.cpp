// gridpad: the table editor's entry point. It reads no command line.
#include <QApplication>

#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/SmallDialogs.h"
#include "platform/EventLoop.h"
#include "platform/gui/QtMessageSink.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    gridpad::Program program;
    program.Main();
    program.DataBase().AskLogin = [&program](gridpad::LoginSecret& secret) {
        return gridpad::frmLogin::Ask(QApplication::activeWindow(), program, secret);
    };
    // The table window is not part of this program yet: start-up ends here.
    return 0;
}
