/*
 * Ties a TP_NumList control to the program state in Global and PanelGlobals. MemListShared
 * collects the pointers the control works through, and OpenMemList points it at the file
 * MemListFileOf picks. Saving and clearing then act on the control alone and speak to the user
 * through platform::ShowMessage, with English texts passed along beside the table keys.
 */
#include "tallixp/dialogs/gui/MemListActions.h"

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/numlist/gui/TP_NumList.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

std::string MemListFileOf(const Global& g) {
    if (!g.MemListFile.empty()) return g.MemListFile;
    // The folder set in Global goes before the platform's data folder.
    const std::filesystem::path folder = g.DataFolder.empty() ? platform::DataDir() : g.DataFolder;
    return (folder / "memlist.xml").string();
}

// The result holds addresses of members of both arguments, so `g` and `panels` must outlive
// whatever uses it.
NumListShared MemListShared(Global& g, PanelGlobals& panels) {
    NumListShared shared;
    shared.DisplayText = &panels.DisplayText;
    shared.MemListUpdate = &g.MemListUpdate;
    shared.PastPath = &g.PastPath;
    // The panel's own settings come first; the program-wide ones stand in when it has none.
    shared.Settings = panels.Settings ? panels.Settings : g.RegistrySettings;
    shared.Language = g.LanguageTable;
    return shared;
}

void OpenMemList(TP_NumList& list, Global& g) {
    // Without a language table the section is null, and SectionText then gives the control's
    // default caption.
    const commonkit::StringList* texts = g.LanguageTable ? g.LanguageTable->MemList().get() : nullptr;
    list.IsNumList(true);
    list.FileName(MemListFileOf(g));
    list.InfoCaption(SectionText(texts, 10, TP_NumList::kDefaultInfoCaption).toStdString());
}

bool SaveMemList(TP_NumList& list, commonkit::LanguageTable* language) {
    if (list.ExecSave()) return true;
    platform::ShowMessage(commonkit::TableMessageIn(language, "mlSaveError", "Tallix Pro",
                                                    "Error of saving xml list of numbers!", {},
                                                    platform::MessageButtons::OK, platform::MessageIcon::Critical));
    return false;
}

void AskClearMemList(TP_NumList& list, commonkit::LanguageTable* language) {
    const platform::MessageAnswer answer = platform::ShowMessage(commonkit::TableMessageIn(
        language, "mlNumClear", "Number list", "Clear the whole list of numbers?", {},
        platform::MessageButtons::YesNo, platform::MessageIcon::Warning));
    // Any answer but Yes leaves the list as it is.
    if (answer == platform::MessageAnswer::Yes) list.CleanList();
}

void ReportLoadError(commonkit::TallixErrorsControl& errGo, const std::string& module) {
    // The error number is read at this moment, so call this before another run-time error can take
    // its place. ShowError comes last, after the details are set.
    errGo.GetErrorsNumber(platform::CurrentErrorNumber());
    errGo.GetFunction("Form_Load");
    errGo.TypeErrors("global");
    errGo.GetModules(module);
    errGo.ShowError();
}

}  // namespace tallixp
