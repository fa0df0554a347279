// benchmark: the speed test plug-in. It reads no command line.
#include <QApplication>

#include "components/benchmark/gui/frmMain.h"
#include "platform/EventLoop.h"
#include "platform/gui/QtMessageSink.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    speedtest::frmMain window;
    window.Form_Load();
    window.show();
    return app.exec();
}
