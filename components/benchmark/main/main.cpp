// benchmark: the speed test plug-in. It reads no command line.
#include <QApplication>

#include "commonkit/gui/QtTranslations.h"
#include "components/benchmark/gui/frmMain.h"
#include "platform/EventLoop.h"
#include "platform/gui/QtMessageSink.h"
#include "platform/CommandSwitches.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("benchmark", argc, argv)) return *status;
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    speedtest::frmMain window;
    window.Form_Load();
    window.show();
    return app.exec();
}
