// rozovez: the graph builder's entry point. Its document, when it has one, is the first argument.
#include <QApplication>
#include <QStringList>
#include <filesystem>

#include "commonkit/gui/QtTranslations.h"
#include "components/rozovez/app/Program.h"
#include "components/rozovez/gui/frmGraphics.h"
#include "platform/EventLoop.h"
#include "platform/gui/QtMessageSink.h"
#include "platform/CommandSwitches.h"

int main(int argc, char** argv) {
    if (const auto status = platform::LongSwitch("rozovez", argc, argv)) return *status;
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    platform::SetYieldHook([] { QCoreApplication::processEvents(); });

    rozovez::Program program;
    program.ProgramFolder = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    rozovez::frmGraphics window(program);
    const QStringList args = QCoreApplication::arguments();
    window.Form_Initialize(args.size() > 1 ? args.at(1).toStdString() : std::string());
    window.Form_Load();
    window.show();
    return app.exec();
}
