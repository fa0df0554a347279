// skinforge: the skin editor. It reads no command line.
#include <QApplication>

#include "platform/gui/QtMessageSink.h"
#include "skinforge/gui/mdiMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::InstallQtMessageSink();
    skinforge::mdiMain window;
    window.MDIForm_Load();
    window.show();
    return app.exec();
}
