#pragma once
// What both memory-list dialogs do with their number list: open the list file, save it with a
// failure told to the user, clear it after asking, and report a failed load.
#include <string>

#include "panelkit/program/Global.h"
#include "tallixp/numlist/NumListModel.h"

namespace commonkit {
class LanguageTable;
class TallixErrorsControl;
}  // namespace commonkit

namespace tallixp {

class PanelGlobals;
class TP_NumList;

// The list file: the setting MemListFile, or "memlist.xml" in the data folder while it is empty.
std::string MemListFileOf(const Global& g);

// What the list control shares with the program: the display text, the settings and language.
NumListShared MemListShared(Global& g, PanelGlobals& panels);

// Makes the control the memory list and loads the list file; the caption beside the digit
// count is MemList item 10.
void OpenMemList(TP_NumList& list, Global& g);

// Writes the list; false after telling the user that it could not be written.
bool SaveMemList(TP_NumList& list, commonkit::LanguageTable* language);

// Asks whether to clear the whole list; on Yes empties it and deletes its file.
void AskClearMemList(TP_NumList& list, commonkit::LanguageTable* language);

// The report of a run-time error in a dialog's load: its number, "Form_Load", "global", module.
void ReportLoadError(commonkit::TallixErrorsControl& errGo, const std::string& module);

}  // namespace tallixp
