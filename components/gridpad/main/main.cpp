// gridpad: the table editor's entry point. It reads no command line.
#include <QApplication>
#include <QFileDialog>

#include "commonkit/gui/QtTranslations.h"
#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/SmallDialogs.h"
#include "components/gridpad/gui/frmTable.h"
#include "platform/EventLoop.h"
#include "platform/gui/QtMessageSink.h"
#include "platform/CommandSwitches.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("gridpad", argc, argv)) return *status;
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    gridpad::Program program;
    program.Main();
    gridpad::frmTable window(program);
    program.DataBase().AskWorkingCopy = [&](const std::filesystem::path& offered) {
        return gridpad::AskWorkingCopy(&window, program, offered);
    };
    window.Form_Load();
    window.show();
    return app.exec();
}
