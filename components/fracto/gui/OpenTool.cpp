/*
 * Turns the command line into one loaded tool window: the document goes into the program first,
 * then the switch picks the window, which is built and loaded and passes to the caller unshown.
 */
#include "components/fracto/gui/OpenTool.h"

#include "components/fracto/gui/frmCalcMoreNum.h"
#include "components/fracto/gui/frmFraction.h"
#include "components/fracto/gui/frmSimpleNum.h"
#include "components/fracto/gui/frmTransUnit.h"
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"
#include "platform/MessageSink.h"

namespace fracto {

std::unique_ptr<QWidget> OpenTool(Program& program, const std::vector<std::string>& args) {
    const CommandLine line = ReadCommandLine(args);
    // Stored before a window is built, so the document is already in program when the constructor
    // and Form_Load receive it.
    program.Document = line.Document;
    program.DocumentGiven = line.DocumentGiven;
    switch (SwitchTool(line.Switch)) {
        case Tool::CalcMoreNum: {
            auto w = std::make_unique<frmCalcMoreNum>(program);
            w->Form_Load();
            return w;
        }
        case Tool::TransUnit: {
            auto w = std::make_unique<frmTransUnit>(program);
            w->Form_Load();
            return w;
        }
        case Tool::Fraction: {
            auto w = std::make_unique<frmFraction>(program);
            w->Form_Load();
            return w;
        }
        case Tool::SimpleNum: {
            auto w = std::make_unique<frmSimpleNum>(program);
            w->Form_Load();
            return w;
        }
        case Tool::Help:
            platform::ShowMessage(HelpText(program.Language), HelpTitle(program.Language),
                                  platform::MessageButtons::OK, platform::MessageIcon::Information);
            // Null here means the help was shown; the caller gets the same null for Tool::None and
            // must be ready for it.
            return nullptr;
        case Tool::TelefoneTarif: {
            auto w = std::make_unique<frmTelefoneTarif>(program);
            w->Form_Load();
            return w;
        }
        case Tool::None:
            return nullptr;
    }
    return nullptr;
}

}  // namespace fracto
