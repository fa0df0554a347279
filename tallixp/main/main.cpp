// tallixp: the calculator's entry point.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/gui/Sound.h"
#include "tallixp/app/Global.h"
#include "tallixp/app/Startup.h"
#include "tallixp/gui/QtMessages.h"
#include "tallixp/gui/QtStartupUi.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tallixp::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    tallixp::Global g;
    g.RegistrySettings = std::make_shared<commonkit::Registries>();
    g.AttachLanguage(std::make_shared<commonkit::LanguageTable>(g.RegistrySettings));
    g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
    g.PlaySound = [](const std::string& file) { platform::Sound::Play(QString::fromStdString(file)); };

    tallixp::QtStartupUi ui(g);
    // The main windows register their openers here (SetClassicWindowOpener, SetSkinnedWindowOpener).

    if (tallixp::Main(g, ui) == tallixp::MainWindowKind::None) {
        std::fprintf(stderr, "tallixp: this build has no main window yet; the start-up ran and ends here.\n");
        // Leave the splash up for a moment, so a start from the desktop shows something.
        QTimer::singleShot(1500, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
