// tallixp: the calculator's entry point.
#include <dlfcn.h>

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <functional>
#include <iostream>
#include <latch>
#include <memory>
#include <string>
#include <thread>

#include "commonkit/gui/QtTranslations.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/gui/Sound.h"
#include "panelkit/program/Global.h"
#include "platform/settings/SettingsStore.h"
#include "tallixp/app/Startup.h"
#include "tallixp/gui/QtLauncher.h"
#include "tallixp/gui/QtMessages.h"
#include "tallixp/gui/QtStartupUi.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/MainWindows.h"
#include "platform/CommandSwitches.h"

namespace {

// Fontconfig reads its configuration and font caches (some 10 ms) on a helper thread while the
// program loads Qt, its settings and its language; the first window's fonts then find it done.
// Once the application is up, the same thread fills Qt's font database (every installed family,
// some 3 ms) while the first window's controls are made; Qt's font lock makes a font that is
// needed sooner wait for it. Qt loads fontconfig itself: the program looks it up rather than
// linking it.
class FontSetUp {
public:
    FontSetUp() {
        using Init = int (*)();
        auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"));
        if (!init) {
            configured_.count_down();
            return;
        }
        thread_ = std::thread([this, init] {
            init();
            configured_.count_down();
            applicationUp_.wait();
            QFontDatabase::families();
        });
    }
    ~FontSetUp() { Join(); }
    void ApplicationUp() { applicationUp_.count_down(); }
    void WaitConfigured() { configured_.wait(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::latch configured_{1};
    std::latch applicationUp_{1};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    // RULED: a first word beginning with "--" is a switch, not the file of the command line:
    // Linux users type tallixp --help and tallixp --version and expect them to print and end.
    if (const auto status = platform::ComponentSwitch("tallixp", argc, argv, std::cerr)) return *status;
    if (const auto status = platform::LongSwitch("tallixp", argc, argv)) return *status;
    FontSetUp fontSetUp;
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    fontSetUp.ApplicationUp();
    tallixp::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    tallixp::Global g;
    g.RegistrySettings = std::make_shared<commonkit::Registries>();
    // The start reads some hundreds of settings: each hive file is read once for them, until the
    // window is up.
    g.RegistrySettings->Store().HoldReads(true);
    g.AttachLanguage(std::make_shared<commonkit::LanguageTable>(g.RegistrySettings));
    g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
    g.PlaySound = [](const std::string& file) { platform::Sound::Play(QString::fromStdString(file)); };

    tallixp::PanelGlobals panels;
    panels.Settings = g.RegistrySettings;
    panels.ProgramEngine = g.Func;
    panels.Program = &g;
    g.Panels = &panels;

    tallixp::QtStartupUi ui(g);
    ui.SetBeforeFirstWindow([&fontSetUp] {
        // Qt loads its picture format plug-ins when it first reads a picture (the classic
        // window's menu bar, its extension button's): they load while fontconfig is still busy.
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        fontSetUp.WaitConfigured();
    });
    auto splashStep = [&](int p, int t) {
        if (p >= 0) ui.SplashProgress(p);
        if (t > 0 && g.LanguageTable) ui.SplashState(g.LanguageTable->SplashLoad()->Item(t));
    };
    // Past a switch, the whole command line is one file path: a saved calculation is resumed once
    // the window is up, any other file is for the number manager.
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

    tallixp::StartupHooks hooks;
    hooks.AfterFirstIdle = [](std::function<void()> step) { QTimer::singleShot(0, std::move(step)); };
    const tallixp::MainWindowKind opened = tallixp::Main(g, ui, hooks);
    g.RegistrySettings->Store().HoldReads(false);
    fontSetUp.Join();
    // No window came up: the panel loader has told the user why and ended the start.
    if (opened == tallixp::MainWindowKind::None) return 1;
    return app.exec();
}
