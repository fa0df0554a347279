// tallixp: the calculator's entry point.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/gui/Sound.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/Startup.h"
#include "tallixp/gui/QtLauncher.h"
#include "tallixp/gui/QtMessages.h"
#include "tallixp/gui/QtStartupUi.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/MainWindows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tallixp::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    tallixp::Global g;
    g.RegistrySettings = std::make_shared<commonkit::Registries>();
    g.AttachLanguage(std::make_shared<commonkit::LanguageTable>(g.RegistrySettings));
    g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
    g.PlaySound = [](const std::string& file) { platform::Sound::Play(QString::fromStdString(file)); };

    tallixp::PanelGlobals panels;
    panels.Settings = g.RegistrySettings;
    panels.ProgramEngine = g.Func;
    panels.Program = &g;
    g.Panels = &panels;

    tallixp::QtStartupUi ui(g);
    auto splashStep = [&](int p, int t) {
        if (p >= 0) ui.SplashProgress(p);
        if (t > 0 && g.LanguageTable) ui.SplashState(g.LanguageTable->SplashLoad()->Item(t));
    };
    // The whole command line is one file path: a saved calculation is resumed once the window is
    // up, any other file is for the number manager.
    auto commandLine = [] {
        QStringList args = QCoreApplication::arguments();
        args.removeFirst();
        return args.join(' ').toStdString();
    };
    tallixp::MainWindows windows(g, panels);
    windows.SplashStep = splashStep;
    windows.CommandLine = commandLine;
    ui.SetClassicWindowOpener([&] { return windows.OpenClassic(); });
    ui.SetSkinnedWindowOpener([&] { return windows.OpenSkinned(); });

    // No window came up: the panel loader has told the user why and ended the start.
    tallixp::StartupHooks hooks;
    hooks.AfterFirstIdle = [](std::function<void()> step) { QTimer::singleShot(0, std::move(step)); };
    if (tallixp::Main(g, ui, hooks) == tallixp::MainWindowKind::None) return 1;
    return app.exec();
}
