// tallixp: the calculator's entry point.
#include <QApplication>
#include <QStringList>
#include <memory>
#include <string>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/gui/Sound.h"
#include "tallixp/app/Global.h"
#include "tallixp/app/Startup.h"
#include "tallixp/gui/QtLauncher.h"
#include "tallixp/gui/QtMessages.h"
#include "tallixp/gui/QtStartupUi.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/panel/GroupPanel.h"
#include "tallixp/panel/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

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
    std::unique_ptr<tallixp::frmMain> classic;
    ui.SetClassicWindowOpener([&] {
        classic = std::make_unique<tallixp::frmMain>(g, panels);
        classic->SplashStep = splashStep;
        classic->Form_Initialize(commandLine());
        // Without a panel that loads the program has already been ended by the panel loader.
        if (!classic->Form_Load()) return false;
        if (tallixp::TakeMinimizedStart()) classic->showMinimized();
        else classic->show();
        g.MainLoaded = true;
        return true;
    });
    tallixp::SkinObjects skinObjects;
    std::unique_ptr<tallixp::frmMenu> menu;
    std::unique_ptr<tallixp::frmMainSkins> skinned;
    ui.SetSkinnedWindowOpener([&] {
        menu = std::make_unique<tallixp::frmMenu>();
        skinned = std::make_unique<tallixp::frmMainSkins>(g, panels, skinObjects, *menu);
        skinned->SplashStep = splashStep;
        skinned->Form_Initialize(commandLine());
        // No skin that loads: the user has been told, and the classic window opens instead.
        if (!skinned->Form_Load()) {
            skinned.reset();
            panels.WindowStyle = 0;
            return false;
        }
        skinned->show();
        return true;
    });

    // No window came up: the panel loader has told the user why and ended the start.
    if (tallixp::Main(g, ui) == tallixp::MainWindowKind::None) return 1;
    return app.exec();
}
