// solver: the equation solver's entry point. The switch is the first argument, the document the
// second.
#include <QApplication>
#include <QStringList>
#include <iostream>
#include <string>
#include <vector>

#include "commonkit/gui/QtTranslations.h"
#include "components/solver/app/Program.h"
#include "components/solver/gui/frmXResult.h"
#include "platform/EventLoop.h"
#include "platform/gui/QtMessageSink.h"
#include "platform/CommandSwitches.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("solver", argc, argv)) return *status;
    if (solver::SwitchAction(argc > 1 ? argv[1] : "") == solver::StartAction::None) {
        // RULED: no switch it knows, no window, as before (the start still removes an earlier
        // run's result); the switches there are go to standard error with status 2, so a user
        // who typed a wrong word learns what to type. Decided before Qt starts, so that no
        // display is needed to be told.
        solver::Program program;
        solver::StartUp(program);
        program.Errors->PastWrite();
        std::cerr << platform::SwitchList("solver");
        return 2;
    }
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    solver::Program program;
    solver::StartUp(program);
    std::vector<std::string> arguments;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) arguments.push_back(args.at(i).toStdString());
    switch (solver::ReadCommandLine(program, arguments)) {
        case solver::StartAction::Help:
            solver::ShowHelp(program);
            return 0;
        case solver::StartAction::MainWindow: {
            solver::frmXResult window(program);
            window.Form_Load();
            window.show();
            return app.exec();
        }
        case solver::StartAction::None:
            break;
    }
    program.Errors->PastWrite();
    std::cerr << platform::SwitchList("solver");
    return 2;
}
