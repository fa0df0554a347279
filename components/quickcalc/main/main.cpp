// quickcalc: the formula calculator's entry point. It reads no command line.
#include <QApplication>

#include "commonkit/gui/QtTranslations.h"
#include "components/quickcalc/app/Program.h"
#include "components/quickcalc/gui/frmQuickCalc.h"
#include "platform/EventLoop.h"
#include "platform/gui/QtMessageSink.h"
#include "platform/CommandSwitches.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("quickcalc", argc, argv)) return *status;
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    quickcalc::Program program;
    quickcalc::frmQuickCalc window(program);
    window.Form_Load();
    window.show();
    return app.exec();
}
