// randomizer: the number list generator. It reads no command line.
#include <QApplication>

#include "components/randomizer/gui/frmRandomizer.h"
#include "platform/gui/QtMessageSink.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::InstallQtMessageSink();

    randomizer::frmRandomizer window;
    window.Form_Load();
    // The close box, Esc and OK all end in the dialog's reject.
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}
