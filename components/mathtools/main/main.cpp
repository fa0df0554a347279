// mathtools: fractals (/f), definite integrals (/i), the number-base converter (/c), the XML
// editor (/x [file]). The first argument is the switch; any other word opens no window.
#include <QApplication>
#include <QStringList>
#include <iostream>
#include <memory>

#include "commonkit/gui/QtTranslations.h"
#include "commonkit/registry/ProgramPaths.h"
#include "components/mathtools/app/Program.h"
#include "components/mathtools/gui/frmDecNumConverter.h"
#include "components/mathtools/gui/frmFractals.h"
#include "components/mathtools/gui/frmIntegrals.h"
#include "components/mathtools/gui/frmXML.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/gui/QtMessageSink.h"
#include "platform/CommandSwitches.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("mathtools", argc, argv)) return *status;
    if (mathtools::SwitchOf(argc > 1 ? argv[1] : "") == mathtools::Switch::None) {
        // RULED: no switch it knows, no window, as before; the switches there are go to standard
        // error with status 2, so a user who typed a wrong word learns what to type.
        // The hand-back of an earlier run goes all the same, so the calculator takes no stale one.
        std::error_code ec;
        std::filesystem::remove(platform::DataDir() / "calcs.ini", ec);
        std::cerr << platform::SwitchList("mathtools");
        return 2;
    }
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    std::vector<std::string> args;
    const QStringList list = QCoreApplication::arguments();
    for (qsizetype i = 1; i < list.size(); ++i) args.push_back(list.at(i).toStdString());

    mathtools::Program program;
    std::unique_ptr<QWidget> window;
    const mathtools::Switch chosen = mathtools::Main(program, args);
    // The XML editor's association written while the component programs lay in bin/.
    commonkit::MoveStoredProgramPaths(*program.Settings, platform::ComponentProgramDir(),
                                      commonkit::UserApplicationsDir());
    switch (chosen) {
        case mathtools::Switch::Fractals: {
            auto w = std::make_unique<mathtools::frmFractals>(program);
            w->Form_Load();
            window = std::move(w);
            break;
        }
        case mathtools::Switch::Integrals: {
            auto w = std::make_unique<mathtools::frmIntegrals>(program);
            w->Form_Load();
            window = std::move(w);
            break;
        }
        case mathtools::Switch::Converter: {
            auto w = std::make_unique<mathtools::frmDecNumConverter>(program);
            w->Form_Load();
            window = std::move(w);
            break;
        }
        case mathtools::Switch::XmlEditor: {
            auto w = std::make_unique<mathtools::frmXML>(program);
            w->Form_Load();
            window = std::move(w);
            break;
        }
        case mathtools::Switch::Help: platform::ShowMessage(mathtools::HelpMessage()); return 0;
        case mathtools::Switch::None: return 2;
    }
    window->show();
    return app.exec();
}
