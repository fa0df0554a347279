// setwiper: started by the calculator's "Clear the settings of the current user" item, without
// arguments. Asks, moves the user's settings of the suite aside and says where they went.
#include <QApplication>

#include "commonkit/gui/QtTranslations.h"
#include "commonkit/registry/Registries.h"
#include "components/setwiper/gui/SetWiper.h"
#include "platform/CommandSwitches.h"
#include "platform/Folders.h"
#include "platform/gui/QtMessageSink.h"

int main(int argc, char** argv) {
    // Any argument ends it before the question: it never acts on a word it does not know.
    if (const auto status = platform::NoArguments("setwiper", argc, argv)) return *status;
    QApplication app(argc, argv);
    commonkit::InstallQtTranslations();  // Qt's own buttons and dialogs in the chosen language
    platform::InstallQtMessageSink();
    commonkit::Registries settings;
    return setwiper::RunSetWiper(settings, platform::DataDir());
}
