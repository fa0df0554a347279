// inspector: the symbolic analysis program. It reads no command line.
#include <QApplication>

#include "commonkit/gui/QtTranslations.h"
#include "components/inspector/gui/frmMain.h"
#include "platform/gui/QtMessageSink.h"
#include "platform/CommandSwitches.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("inspector", argc, argv)) return *status;
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();

    inspector::frmMain window;
    window.Form_Load();
    // The close box, Esc and OK all end in the dialog's reject.
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}
