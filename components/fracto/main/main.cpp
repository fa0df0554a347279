// fracto: the fraction and number-set tools. The first argument chooses the tool window, the
// second is its document.
#include <QApplication>
#include <QStringList>
#include <iostream>

#include "commonkit/gui/QtTranslations.h"
#include "components/fracto/app/Startup.h"
#include "components/fracto/gui/OpenTool.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/gui/QtMessageSink.h"
#include "platform/CommandSwitches.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("fracto", argc, argv)) return *status;
    if (fracto::SwitchTool(argc > 1 ? argv[1] : "") == fracto::Tool::None) {
        // RULED: no tool chosen, no window, as before; the switches there are go to standard
        // error with status 2, so a user who typed a wrong word learns what to type.
        // The hand-back of an earlier run goes all the same, so the calculator takes no stale one.
        fracto::ClearHandBacks(platform::DataDir());
        std::cerr << platform::SwitchList("fracto");
        return 2;
    }
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    fracto::Program program;
    fracto::Start(program);
    std::vector<std::string> args;
    const QStringList list = QCoreApplication::arguments();
    for (int i = 1; i < list.size(); ++i) args.push_back(list.at(i).toStdString());
    int rc = 0;
    if (auto window = fracto::OpenTool(program, args)) {
        window->show();
        rc = app.exec();
    }
    program.FlushTrace();
    return rc;
}
