// The handlers of the menu form: the classic window's commands (shared), run for the skinned
// window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "tallixp/app/DisplayCommands.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/Helpers.h"
#include "panelkit/program/ShellHelpers.h"
#include "tallixp/gui/MainDisplay.h"
#include "tallixp/gui/QtLauncher.h"
#include "tallixp/gui/SharedDialogs.h"
#include "tallixp/options/OptionsValues.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "tallixp/options/gui/frmOptions.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/LoadSaverCalc.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMenu.h"
#include "winbridge/Menu.h"
#include "winbridge/System.h"
#include "winbridge/Window.h"

namespace tallixp {

namespace {

// The menu items that start a launch-table program.
const char* const kLaunchItems[] = {"mnuMoreCalc1",  "mnuGraphicBuild1",   "mnuXResult1",  "mnuDrobs1",
                                    "mnuCalcS1",     "mnuCalcTarifs",      "mnuFractals",  "mnuIntegrals",
                                    "mnuDecNumConverter", "mnuXMLEditor",  "mnuInspector", "mnuRandomizer1",
                                    "mnuGenSimpleNum",    "mnuCurrUseSetClear"};

// The items that open a dialog shared with the classic window.
const std::pair<const char*, const char*> kDialogItems[] = {
    {"mnuManticeInput", "Mantice"},  {"mnuRunScript", "RunScript"}, {"mnuNumProperties", "NumInfo"},
    {"mnuPrint", "Print"},           {"mnuColor1", "Colors"},       {"mnuLanguages", "Languages"},
    {"mnuEditScripts", "Scripts"},   {"mnuPluginEdit", "Plugins"},  {"mnuHistories", "Histories"},
};

// Handed to CopyDisplay and CutDisplay as the place their text goes. It expects UTF-8, which
// QString::fromStdString decodes.
void WriteClipboard(const std::string& text) {
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(QString::fromStdString(text));
}

}  // namespace

// A null launcher is ignored and the present one stays, because CommandContext dereferences
// launcher_ without a check.
void frmMenu::SetLauncher(std::unique_ptr<Launcher> launcher) {
    if (launcher) launcher_ = std::move(launcher);
}

// Builds a fresh context for each command, with the launcher and program folder current at that
// moment. It dereferences links_.g and links_.panels, so it may run only after Attach has found
// both set.
MenuCommandContext frmMenu::CommandContext() {
    return MenuCommandContext{*links_.g, *links_.panels, *launcher_, ProgramFolderOf(*links_.g), "frmMenu"};
}

// Asks the link on every call instead of keeping a pointer, so the next command picks up a change
// of panel. Null means no link or no panel, and callers must test for it.
GroupPanel* frmMenu::CurrentPanel() const { return links_.panel ? links_.panel() : nullptr; }

std::string frmMenu::MainText(int index) const {
    return links_.g && links_.g->LanguageTable ? links_.g->LanguageTable->MainTexts()->Item(index) : std::string();
}

void frmMenu::Bind(const char* name, void (frmMenu::*handler)()) {
    Handle(QString::fromLatin1(name), [this, handler] { (this->*handler)(); });
}

// Stores the links first, then binds nothing if the globals or the panels are missing. The
// handlers rely on this: they dereference links_.g and links_.panels without testing them again.
void frmMenu::Attach(WindowLinks links) {
    links_ = std::move(links);
    if (!links_.g || !links_.panels) return;
    Bind("mnuCancel", &frmMenu::mnuCancel_Click);
    Bind("mnuRedo", &frmMenu::mnuRedo_Click);
    Bind("mnuCopy1", &frmMenu::mnuCopy1_Click);
    Bind("mnuCut1", &frmMenu::mnuCut1_Click);
    Bind("mnuPaste1", &frmMenu::mnuPaste1_Click);
    Bind("mnuMemsAdd", &frmMenu::mnuMemsAdd_Click);
    Bind("mnuMemsMinus", &frmMenu::mnuMemsMinus_Click);
    Bind("mnuMemsDel", &frmMenu::mnuMemsDel_Click);
    Bind("mnuMemsShow", &frmMenu::mnuMemsShow_Click);
    Bind("mnuMemsComment", &frmMenu::mnuMemsComment_Click);
    Bind("mnuMemoryClear", &frmMenu::mnuMemoryClear_Click);
    Bind("mnuOptions1", &frmMenu::mnuOptions1_Click);
    Bind("mnuGridPad", &frmMenu::mnuGridPad_Click);
    Bind("mnuCHM1", &frmMenu::mnuCHM1_Click);
    Bind("mnuProgHistory", &frmMenu::mnuProgHistory_Click);
    Bind("mnuReadMe", &frmMenu::mnuReadMe_Click);
    // Bound by a lambda because the method takes an optional file name and so does not fit the
    // pointer type of Bind. Called from the menu without a name, it asks for the file.
    Handle(QStringLiteral("mnuSavecalc1"), [this] { mnuSavecalc1_Click(); });
    if (links_.changeView) Handle(QStringLiteral("mnuMaxin"), links_.changeView);
    if (links_.close) Handle(QStringLiteral("mnuExit1"), links_.close);
    if (links_.formulaText) {
        Bind("mnuVarAddText", &frmMenu::mnuVarAddText_Click);
        Bind("mnuVarAddTablo", &frmMenu::mnuVarAddTablo_Click);
        Bind("mnuVarAddBuffer", &frmMenu::mnuVarAddBuffer_Click);
    }
    for (const char* name : kLaunchItems) {
        const std::string command = name;
        Handle(QString::fromLatin1(name), [this, command] { Launch(command); });
    }
    for (const auto& [item, dialog] : kDialogItems) {
        const QString d = QString::fromLatin1(dialog);
        Handle(QString::fromLatin1(item), [this, d] { RunDialog(d); });
    }
    GroupPanel* p = CurrentPanel();
    // Without a panel the memory list is built for one cell. The lists are filled before
    // ApplyLanguage, and LoadBitmapMenu comes last: the pictures are matched to items by caption,
    // so the captions should be settled by then.
    LoadMemoryItems(p ? p->MemCount() : 1, links_.g->LanguageTable.get());
    LoadPanelsName();
    LoadPluginsMenuList();
    if (links_.g->LanguageTable) ApplyLanguage(*links_.g->LanguageTable);
    LoadBitmapMenu();
}

void frmMenu::Reshow() {
    if (links_.window && !links_.window->isVisible()) links_.window->show();
}

// ---- edit ----

void frmMenu::mnuCancel_Click() {
    if (GroupPanel* p = CurrentPanel()) p->Undo();
}

void frmMenu::mnuRedo_Click() {
    if (GroupPanel* p = CurrentPanel()) p->Redo();
}

void frmMenu::mnuCopy1_Click() {
    CopyDisplay(*links_.panels, WriteClipboard);
    Reshow();
}

void frmMenu::mnuCut1_Click() {
    CutDisplay(*links_.panels, WriteClipboard);
    Reshow();
}

void frmMenu::mnuPaste1_Click() {
    // The full trimmed text goes to PasteDisplay, while the refusal message gets at most 40
    // characters: of a clipboard text of 200 characters, the first 40.
    const QString pasted = QApplication::clipboard()->text().trimmed();
    // The display keeps its number; the user learns why nothing came in.
    TellPasteRefused(PasteDisplay(*links_.panels, CurrentPanel(), pasted.toStdString()),
                     links_.g->LanguageTable.get(), pasted.left(40).toStdString());
    Reshow();
}

// ---- memory cells ----

QLabel* frmMenu::MemoryLabel(int index) const {
    if (!links_.window) return nullptr;
    // The labels share one object name, so the Index property tells them apart. A label without
    // that property reads as 0 and would answer for cell 0.
    for (QLabel* l : links_.window->findChildren<QLabel*>(QStringLiteral("lblMem")))
        if (l->property("Index").toInt() == index) return l;
    return nullptr;
}

void frmMenu::RefreshMemoryLabel(int index) {
    GroupPanel* p = CurrentPanel();
    if (!p || !p->ValidMemoryIndex(index)) return;
    std::string text = p->MemoryItem(index);
    // The cell is rewritten in normalised form and then read back, so the mark on the label is
    // drawn from the text the cell really holds.
    p->MemoryItem(index, NormalizeNumberText(text));
    if (QLabel* l = MemoryLabel(index)) ShowMemoryMark(*l, p->MemoryItem(index), links_.panels->Engine());
}

void frmMenu::mnuMem_Click(int index) {
    GroupPanel* p = CurrentPanel();
    if (!p || !p->ValidMemoryIndex(index)) return;
    // The cell becomes the current one first; the add, subtract, delete, show and comment commands
    // later act on that index.
    p->CurrentMemIndex(index);
    p->MemMenuClicker(true);
}

void frmMenu::mnuMemsAdd_Click() {
    GroupPanel* p = CurrentPanel();
    if (!p) return;
    // The panel does the sum in the cell. RefreshMemoryLabel then normalises the result and checks
    // the index itself, so an index out of range leaves the labels alone.
    p->AddDisplayToCell(p->CurrentMemIndex());
    RefreshMemoryLabel(p->CurrentMemIndex());
}

void frmMenu::mnuMemsMinus_Click() {
    GroupPanel* p = CurrentPanel();
    if (!p) return;
    p->SubtractDisplayFromCell(p->CurrentMemIndex());
    RefreshMemoryLabel(p->CurrentMemIndex());
}

void frmMenu::mnuMemsDel_Click() {
    GroupPanel* p = CurrentPanel();
    if (!p || !p->ValidMemoryIndex(p->CurrentMemIndex())) return;
    p->MemoryItem(p->CurrentMemIndex(), "");
    // The label is cleared directly: going through RefreshMemoryLabel would pass the empty text to
    // NormalizeNumberText and write the result back to the cell.
    if (QLabel* l = MemoryLabel(p->CurrentMemIndex())) l->clear();
}

void frmMenu::mnuMemsShow_Click() {
    GroupPanel* p = CurrentPanel();
    if (p && p->ValidMemoryIndex(p->CurrentMemIndex())) links_.panels->DisplayText = p->MemoryItem(p->CurrentMemIndex());
}

void frmMenu::mnuMemsComment_Click() {
    if (GroupPanel* p = CurrentPanel()) CommentCurrentCell(*p, links_.g->LanguageTable.get(), InputBox);
}

void frmMenu::mnuMemoryClear_Click() {
    GroupPanel* p = CurrentPanel();
    if (!p || !ClearAllCells(*p, links_.g->LanguageTable.get())) return;
    for (int i = 0; i < p->MemCount(); ++i)
        if (QLabel* l = MemoryLabel(i)) l->clear();
}

// ---- formula variables ----

void frmMenu::AddVariableFrom(const std::string& value) {
    if (!links_.formulaText) return;
    const auto name = AskVariableName(value, links_.g->LanguageTable.get(), InputBox);
    // Without a name nothing changes: the name list, the stored values and the formula are touched
    // only after this point.
    if (!name) return;
    if (links_.addVariableName) links_.addVariableName(*name);
    links_.g->VariableValues.Add(value, *name);
    // Comes after the value is stored, so the formula does not name the new variable before its
    // value exists. The formula text is fetched now, once the name prompt is done.
    if (links_.setFormulaText) links_.setFormulaText(ReplaceNumberToken(links_.formulaText(), value, *name));
}

// Both items take the display in this window.
void frmMenu::mnuVarAddText_Click() { AddVariableFrom(links_.panels->DisplayText); }

void frmMenu::mnuVarAddTablo_Click() { AddVariableFrom(links_.panels->DisplayText); }

void frmMenu::mnuVarAddBuffer_Click() { AddVariableFrom(QApplication::clipboard()->text().trimmed().toStdString()); }

void frmMenu::mnuVarAddMemIndex_Click(int index) {
    GroupPanel* p = CurrentPanel();
    if (p && p->ValidMemoryIndex(index)) AddVariableFrom(p->MemoryItem(index));
}

// ---- files, options and panels ----

void frmMenu::mnuSavecalc1_Click(std::optional<std::string> startupFile) {
    GroupPanel* p = CurrentPanel();
    if (!p) return;
    std::string file;
    // A startup file skips the dialog. Otherwise an unset OpenFileDialog or an empty answer ends
    // the command before the panel is touched.
    if (startupFile) {
        file = std::move(*startupFile);
    } else {
        if (!OpenFileDialog) return;
        std::shared_ptr<commonkit::MessageItem> message;
        if (links_.g->LanguageTable) message = links_.g->LanguageTable->Messages()->Item("SaveCalc");
        const std::filesystem::path folder = links_.g->DataFolder.empty() ? platform::DataDir() : links_.g->DataFolder;
        file = OpenFileDialog(message ? message->Title() : "Saved calculation",
                              message ? message->TextMessage() : "Saved calculations|*.smc", folder.string());
        if (file.empty()) return;
    }
    StartSavedCalculation(*p, file);
    if (links_.activeLook) links_.activeLook();
    Reshow();
}

void frmMenu::mnuOptions1_Click() {
    // The window looks inactive while the modal dialog is up and active again afterwards. The
    // inner block ends the dialog's life before the active look returns and the menu theme is set.
    if (links_.inactiveLook) links_.inactiveLook();
    {
        frmOptions dialog(*links_.g, links_.window);
        // A factory rather than a finished link: the panel is looked up when the options ask for
        // it, and null tells them there is none.
        dialog.Options()->PanelLink = [this]() -> std::unique_ptr<OptionsPanelLink> {
            GroupPanel* p = CurrentPanel();
            if (!p) return nullptr;
            return std::make_unique<GroupPanelOptionsLink>(*p);
        };
        if (DialogShown) DialogShown(dialog);
        dialog.ShowModal();
    }
    if (links_.activeLook) links_.activeLook();
    // A changed menu style takes effect at once.
    if (menuSystem_) menuSystem_->Window()->Menu()->Theme(static_cast<winbridge::MENU_THEME>(links_.g->XPMenu));
    Reshow();
}

void frmMenu::mnuPanelsName_Click(int index) {
    // The index is a position in panelFiles_, and one outside the list is ignored. Only the file
    // name, without its folder, goes to changePanel.
    if (!links_.changePanel || index < 0 || index >= static_cast<int>(panelFiles_.size())) return;
    links_.changePanel(ExtractFileName(panelFiles_[static_cast<std::size_t>(index)]));
}

void frmMenu::RunDialog(const QString& dialog) {
    SharedDialogContext context;
    context.owner = links_.window;
    // The command context and the panel are passed as calls, not values, so a dialog gets the
    // state of the moment it asks.
    context.commands = [this] { return CommandContext(); };
    context.panel = [this] { return CurrentPanel(); };
    context.dataFolder = links_.g->DataFolder.empty() ? platform::DataDir() : links_.g->DataFolder;
    context.shown = &DialogShown;
    context.exitForRestart = links_.close;
    const auto open = SharedDialogOpener(dialog, context);
    if (!open) return;
    // Only "Colors" switches the window to its inactive look and back. A name without an opener
    // has already returned above, before any change of look.
    const bool framed = dialog == QLatin1String("Colors");
    if (framed && links_.inactiveLook) links_.inactiveLook();
    open();
    if (framed && links_.activeLook) links_.activeLook();
    Reshow();
}

// ---- programs and documents ----

void frmMenu::Launch(const std::string& name) {
    // A name that LaunchCommand does not find starts nothing. Of the launched items, only
    // mnuRandomizer1 brings the window back afterwards.
    if (const auto entry = LaunchCommand(name)) StartComponent(CommandContext(), *entry);
    if (name == "mnuRandomizer1") Reshow();
}

void frmMenu::mnuPluginItem_Click(int index) { StartPluginItem(CommandContext(), index); }

void frmMenu::mnuGridPad_Click() { StartGridPad(CommandContext()); }

void frmMenu::mnuCHM1_Click() {
    OpenHelpFile(CommandContext());
    Reshow();
}

void frmMenu::mnuProgHistory_Click() { OpenProgramHistory(CommandContext()); }

void frmMenu::mnuReadMe_Click() { OpenReadMe(CommandContext()); }

}  // namespace tallixp
