// skinforge: the skin editor. It reads no command line but the suite's long switches.
#include <QApplication>

#include "commonkit/gui/QtTranslations.h"
#include "platform/CommandSwitches.h"
#include "platform/gui/QtMessageSink.h"
#include "skinforge/gui/mdiMain.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("skinforge", argc, argv)) return *status;
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    skinforge::mdiMain window;
    window.MDIForm_Load();
    window.show();
    return app.exec();
}
