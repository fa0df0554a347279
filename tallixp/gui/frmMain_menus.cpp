// The menus and the toolbar of the classic window and the commands whose logic lives in the
// window: clipboard, undo and redo, panels, collapse, component programs, plug-ins and help.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <set>
#include <filesystem>

#include "commonkit/lang/LanguageTable.h"
#include "numcore/engine/NumCore.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/app/FileTypes.h"
#include "tallixp/app/Helpers.h"
#include "panelkit/program/ShellHelpers.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "tallixp/app/DisplayCommands.h"
#include "tallixp/gui/MainMenus.h"
#include "tallixp/gui/ToolbarPictures.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/LoadSaverCalc.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

namespace {

// Toolbar keys in their order on the bar.
const char* const kToolbarKeys[] = {"ManagerNumbers", "Cut",   "Copy",       "Paste",     "Undo",       "Redo",
                                    "Options",        "Graph", "MoreNum",    "CalcTarifs", "GridPad",   "XRes",
                                    "Drobs",          "QuickCalc", "Fractals", "Integrals", "DecConv",   "xml",
                                    "Properties",     "Print", "HistoryPanels", "Skins",   "Help"};

// The windows of later parts of the program, with the menu items and toolbar keys that open them.
struct DialogRow {
    // The key under which SetDialogOpener stores the function that opens the dialog.
    const char* dialog;
    // Names that begin with "mnu" are menu items, the others toolbar keys; EnableCommandsOf looks
    // them up by that prefix.
    std::vector<const char*> commands;
};
// The one table behind the menu connections, the enabling of commands and DialogNames. A menu name
// added here must also be made by BuildMenus, which looks it up with at() and would throw
// otherwise.
const std::vector<DialogRow>& DialogTable() {
    static const std::vector<DialogRow> table = {
        {"NumberManager", {"mnuOpen", "ManagerNumbers"}},
        {"Mantice", {"mnuManticeInput"}},
        {"RunScript", {"mnuRunScript"}},
        {"MemList", {"mnuMemList"}},
        {"NumInfo", {"mnuNumProperties", "Properties"}},
        {"Print", {"mnuPrint", "Print"}},
        {"Colors", {"mnuColor"}},
        {"Skins", {"mnuSkins", "Skins"}},
        {"Options", {"mnuOptions", "Options"}},
        {"Languages", {"mnuLanguages"}},
        {"Scripts", {"mnuEditScripts"}},
        {"Plugins", {"mnuPluginsEdit"}},
        {"Histories", {"mnuHistories", "HistoryPanels"}},
        {"About", {"mnuAbout"}},
    };
    return table;
}

}  // namespace

// Makes the item and enters it in actions_ under its name, where the connections and MenuAction
// find it. A second item of the same name would replace the first there. A null shortcut means
// none.
QAction* frmMain::AddMenuItem(QMenu* menu, const char* name, const char* caption, const char* shortcut) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (shortcut) {
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    actions_[a->objectName()] = a;
    return a;
}

// Makes all the menus first and connects them afterwards, because the connections look the actions
// up by name and at() throws for one that isn't there yet.
void frmMain::BuildMenus() {
    mnuBar_ = new QMenuBar(this);
    mnuBar_->setObjectName(QStringLiteral("mnuBar"));
    // Keeps the bar inside the window on platforms with a global menu bar, as the layout gives it
    // a place and a width of its own.
    mnuBar_->setNativeMenuBar(false);
    mnuBar_->setGeometry(0, 0, width(), Px(330));

    // The bar's menus from the table both main windows share.
    MenuMaker make;
    // No parent means a menu of the bar itself. The menu goes into menus_ and its action into
    // actions_ under the same name, so a submenu can be found either way.
    make.menu = [this](QMenu* parent, const MainMenuRow& row) {
        const QString caption = QString::fromUtf8(row.Caption(kClassicMenus));
        QMenu* m = parent ? parent->addMenu(caption) : mnuBar_->addMenu(caption);
        const QString name = QString::fromLatin1(row.classic);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        menus_[name] = m;
        actions_[name] = m->menuAction();
        return m;
    };
    make.item = [this](QMenu* menu, const MainMenuRow& row) {
        return AddMenuItem(menu, row.classic, row.Caption(kClassicMenus), row.Shortcut(kClassicMenus));
    };
    BuildMainMenus(kClassicMenus, nullptr, make, captionKeys_);
    // These two are filled later from the panels and plug-ins found, so they are kept at hand.
    // at() throws if the shared table lacks one of them.
    mnuPanels_ = menus_.at(QStringLiteral("mnuPanels"));
    mnuPlugins_ = menus_.at(QStringLiteral("mnuPlugins"));

    // The three pop-up menus: never on the bar.
    mnuMemNum_ = new QMenu(QStringLiteral("Num"), this);
    mnuMemNum_->setObjectName(QStringLiteral("mnuMemNum"));
    mnuMemLists_ = new QMenu(QStringLiteral("Mem"), this);
    mnuMemLists_->setObjectName(QStringLiteral("mnuMemLists"));
    for (const MainMenuRow& row : MemListsMenuRows())
        AddMenuItem(mnuMemLists_, row.classic, row.Caption(kClassicMenus));
    mnuBtnVarAdd_ = new QMenu(QStringLiteral("BtnVarAdd"), this);
    mnuBtnVarAdd_->setObjectName(QStringLiteral("mnuBtnVarAdd"));
    for (const MainMenuRow& row : VarAddMenuRows())
        AddMenuItem(mnuBtnVarAdd_, row.classic, row.Caption(kClassicMenus));
    // A submenu made here by hand, so it is entered in actions_ by hand too.
    mnuVarAddMems_ = mnuBtnVarAdd_->addMenu(QStringLiteral("Число из ячеек памяти"));
    mnuVarAddMems_->setObjectName(QStringLiteral("mnuVarAddMems"));
    mnuVarAddMems_->menuAction()->setObjectName(QStringLiteral("mnuVarAddMems"));
    actions_[QStringLiteral("mnuVarAddMems")] = mnuVarAddMems_->menuAction();
    // The pop-ups did not go through make.menu; without this step PopupMenu would not find them.
    for (QMenu* m : {mnuMemNum_, mnuMemLists_, mnuBtnVarAdd_, mnuVarAddMems_}) menus_[m->objectName()] = m;

    // Connects a named item to a handler without parameters; the lambda drops the checked flag
    // that triggered carries.
    auto on = [this](const char* name, void (frmMain::*handler)()) {
        connect(actions_.at(QString::fromLatin1(name)), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on("mnuOpen", &frmMain::mnuOpen_Click);
    on("mnuSaveCalc", &frmMain::mnuSaveCalc_Click);
    on("mnuExit", &frmMain::mnuExit_Click);
    on("mnuCancel", &frmMain::mnuCancel_Click);
    on("mnuRedo", &frmMain::mnuRedo_Click);
    on("mnuCut", &frmMain::mnuCut_Click);
    on("mnuCopy", &frmMain::mnuCopy_Click);
    on("mnuPaste", &frmMain::mnuPaste_Click);
    on("mnuMaxin", &frmMain::mnuMaxin_Click);
    on("mnuGridPad", &frmMain::mnuGridPad_Click);
    on("mnuCHM", &frmMain::mnuCHM_Click);
    on("mnuProgHistory", &frmMain::mnuProgHistory_Click);
    on("mnuReadMe", &frmMain::mnuReadMe_Click);
    on("mnuMemoryClear", &frmMain::mnuMemoryClear_Click);
    on("mnuMemsAdd", &frmMain::mnuMemsAdd_Click);
    on("mnuMemsMinus", &frmMain::mnuMemsMinus_Click);
    on("mnuMemsDel", &frmMain::mnuMemsDel_Click);
    on("mnuMemsShow", &frmMain::mnuMemsShow_Click);
    on("mnuMemsComment", &frmMain::mnuMemsComment_Click);
    on("mnuVarAddText", &frmMain::mnuVarAddText_Click);
    on("mnuVarAddTablo", &frmMain::mnuVarAddTablo_Click);
    on("mnuVarAddBuffer", &frmMain::mnuVarAddBuffer_Click);
    for (const char* name : {"mnuMoreCalc", "mnuGraphicBuild", "mnuXResult", "mnuDrobs", "mnuCalcS", "mnuCalcTarifs",
                             "mnuFractals", "mnuIntegrals", "mnuDecNumConverter", "mnuXMLEditor", "mnuInspector",
                             "mnuRandomizer", "mnuGenSimpleNum", "mnuCurrUserSetClear"}) {
        // A copy for the lambda, which outlives the loop. The launch table is asked at the click,
        // not now.
        const std::string command = name;
        connect(actions_.at(QString::fromLatin1(name)), &QAction::triggered, this, [this, command] {
            if (auto entry = LaunchCommand(command)) StartComponent(*entry);
        });
    }
    for (const DialogRow& row : DialogTable()) {
        const QString dialog = QString::fromLatin1(row.dialog);
        for (const char* command : row.commands) {
            const QString name = QString::fromLatin1(command);
            // mnuOpen has its own handler (it also serves the command line).
            if (!name.startsWith(QLatin1String("mnu")) || name == QLatin1String("mnuOpen")) continue;
            // Only the dialog's name is captured, and RunDialog looks for the opener at the click,
            // so openers may be set or replaced after the menus are built. Toolbar keys are
            // skipped above; they run through tblMain_ButtonClick.
            connect(actions_.at(name), &QAction::triggered, this, [this, dialog] { RunDialog(dialog); });
        }
    }
}

// Each key gets an action, which carries its state and tip, and a button that shows it. Enabling
// or ticking the action is enough to change the button.
void frmMain::BuildToolbar() {
    // Tool buttons in rows over the window's width (LayoutToolbar), each showing one action.
    tblMain_ = new QWidget(clbMain_);
    tblMain_->setObjectName(QStringLiteral("tblMain"));
    const std::filesystem::path pictures = platform::ProgramDir() / "Toolbar";
    for (const char* k : kToolbarKeys) {
        const QString key = QString::fromLatin1(k);
        const QIcon icon = ToolbarPicture(k);
        // A missing picture is logged but does not stop the bar: the button is made all the same
        // and its command works.
        if (icon.isNull()) LogProblem("The toolbar picture of " + std::string(k) + " is missing in " + pictures.string());
        auto* a = new QAction(icon, key, tblMain_);
        // ToolbarAction searches the actions of this widget, so an action not added here would not
        // be found and could not be enabled.
        tblMain_->addAction(a);
        a->setObjectName(key);
        // The key is kept as a property for the lookup and the grouping, so neither depends on the
        // text or tip shown.
        a->setProperty("Key", key);
        a->setToolTip(key);
        if (key == QLatin1String("HistoryPanels")) a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, key] { tblMain_ButtonClick(key); });
        auto* b = new QToolButton(tblMain_);
        b->setObjectName(QStringLiteral("tblMainButton"));
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setIconSize(QSize(20, 20));
        // Typed keys must go on reaching the display after a click on the bar.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(28, 28);
    }
    LayoutToolbar();
}

// Places the buttons from left to right, wraps them at the band's width and gives the band the
// height needed. Callers that change the width must run it again, and then ArrangeViews, so the
// display follows the band's new lower edge.
void frmMain::LayoutToolbar() {
    if (!tblMain_) return;
    // A small gap before each group of commands: file, edit, options, programs, view, help.
    static const std::set<QString> groupStarts = {QStringLiteral("Cut"), QStringLiteral("Undo"),
                                                  QStringLiteral("Options"), QStringLiteral("Graph"),
                                                  QStringLiteral("Properties"), QStringLiteral("Help")};
    constexpr int kGap = 6;
    // Never narrower than one button.
    const int width = std::max(clbMain_->width() - 4, 28);
    int x = 2;
    int y = 1;
    // The children come in the order they were made, that of kToolbarKeys. In a band 200 wide the
    // limit is 196: Redo ends at 182, the gap puts Options at 188, and as 188 + 28 is 216, it
    // moves to x 2, y 30.
    for (QToolButton* b : tblMain_->findChildren<QToolButton*>(QStringLiteral("tblMainButton"))) {
        const bool groupStart = groupStarts.count(b->defaultAction()->property("Key").toString()) > 0;
        // No gap at the start of a row; a gap added before a wrap is dropped, since x goes back to
        // 2.
        if (groupStart && x > 2) x += kGap;
        // The second test keeps a button wider than the band in its row, where it would otherwise
        // leave an empty row above it.
        if (x + b->width() > width && x > 2) {
            x = 2;
            y += b->height() + 1;
        }
        b->move(x, y);
        x += b->width();
    }
    // y is the top of the last row, so a bar of two rows, with y at 30, becomes 59 high.
    tblMain_->setGeometry(0, 0, clbMain_->width(), y + 28 + 1);
    clbMain_->resize(clbMain_->width(), tblMain_->height());
}

// An unknown name gives null rather than a new empty entry, so callers have to test the result.
QAction* frmMain::MenuAction(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// Null for an unknown key and also before the toolbar is built, so openers may be registered at
// any time.
QAction* frmMain::ToolbarAction(const QString& key) const {
    if (!tblMain_) return nullptr;
    for (QAction* a : tblMain_->actions())
        if (a->property("Key").toString() == key) return a;
    return nullptr;
}

QMenu* frmMain::PopupMenu(const QString& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// Taken from the table once, in its order; the reference stays valid for the whole run.
const std::vector<QString>& frmMain::DialogNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const DialogRow& row : DialogTable()) out.push_back(QString::fromLatin1(row.dialog));
        return out;
    }();
    return names;
}

// Stores or replaces the opener of a dialog and brings its menu items and toolbar keys in line. An
// empty function disables them again. A name that is not in the table is stored, but no command
// changes with it.
void frmMain::SetDialogOpener(const QString& dialog, std::function<void()> open) {
    dialogOpeners_[dialog] = std::move(open);
    // Each command belongs to one dialog: only that dialog's commands change.
    for (const DialogRow& row : DialogTable())
        if (dialog == QLatin1String(row.dialog)) EnableCommandsOf(row.dialog, row.commands);
}

// Does for all dialogs what SetDialogOpener does for one, for openers that were set before the
// menu items or buttons existed.
void frmMain::EnableDialogCommands() {
    for (const DialogRow& row : DialogTable()) EnableCommandsOf(row.dialog, row.commands);
}

void frmMain::EnableCommandsOf(const char* dialog, const std::vector<const char*>& commands) {
    const auto it = dialogOpeners_.find(QString::fromLatin1(dialog));
    // An entry that holds an empty function counts as no opener.
    const bool present = it != dialogOpeners_.end() && it->second;
    for (const char* command : commands) {
        const QString name = QString::fromLatin1(command);
        // A command whose item or button does not exist is passed over.
        if (QAction* a = name.startsWith(QLatin1String("mnu")) ? MenuAction(name) : ToolbarAction(name))
            a->setEnabled(present);
    }
}

// Opens a dialog and, once its opener has returned, applies what it may have changed. A dialog
// without an opener does nothing, and then nothing is applied either.
void frmMain::RunDialog(const QString& dialog, bool reapply) {
    const auto it = dialogOpeners_.find(dialog);
    if (it == dialogOpeners_.end() || !it->second) return;
    it->second();
    // The page tabs move and the bitmap menu is loaded again only if the caller asks for it; the
    // panel's own OPTIONSSHOW word passes false.
    if (dialog == QLatin1String("Options") && reapply) {
        LoadBitmapMenu();
        sstMain_->setTabPosition(g_.PageOrientationUp ? QTabWidget::North : QTabWidget::South);
    } else if (dialog == QLatin1String("Colors")) {
        // The colours are read from the settings again, so this has to come after the dialog.
        ApplyColors();
    }
}

// Keys with a handler or dialog of their own are tested first, and the rest go to the launch
// table: "Graph" matches none of the tests and starts rozovez. A key found nowhere does nothing.
void frmMain::tblMain_ButtonClick(const QString& key) {
    const std::string k = key.toStdString();
    if (k == "ManagerNumbers") mnuOpen_Click();
    else if (k == "Cut") mnuCut_Click();
    else if (k == "Copy") mnuCopy_Click();
    else if (k == "Paste") mnuPaste_Click();
    else if (k == "Undo") mnuCancel_Click();
    else if (k == "Redo") mnuRedo_Click();
    else if (k == "Help") mnuCHM_Click();
    else if (k == "GridPad") mnuGridPad_Click();
    else if (k == "Options") RunDialog(QStringLiteral("Options"));
    else if (k == "Skins") RunDialog(QStringLiteral("Skins"));
    else if (k == "Properties") RunDialog(QStringLiteral("NumInfo"));
    else if (k == "Print") RunDialog(QStringLiteral("Print"));
    else if (k == "HistoryPanels") RunDialog(QStringLiteral("Histories"));
    else if (auto entry = LaunchCommand(k)) StartComponent(*entry);
}

// ---- commands ----

void frmMain::mnuOpen_Click() {
    // Set before the opener is called, so the flag already holds while the dialog runs.
    NumberManagerOpen = true;
    const auto it = dialogOpeners_.find(QStringLiteral("NumberManager"));
    if (it != dialogOpeners_.end() && it->second) it->second();
}

// Starts a saved calculation on the current panel. The file comes from the command line when such
// a calculation is being resumed, otherwise from the file dialog.
void frmMain::mnuSaveCalc_Click() {
    if (!panel_) return;
    // Stays null without a language table; the English title and filter below then stand in.
    std::shared_ptr<commonkit::MessageItem> message;
    if (g_.LanguageTable) message = g_.LanguageTable->Messages()->Item("SaveCalc");
    std::string file;
    if (panels_.ResumeCommandLineCalc) {
        file = CommandLineFile;
    } else {
        // The file dialog is a function set from outside; without one the command ends here.
        if (!OpenFileDialog) return;
        file = OpenFileDialog(message ? message->Title() : "Saved calculation",
                              message ? message->TextMessage() : "Saved calculations|*.smc",
                              DataFolder().string());
        // An empty name means that no file was chosen.
        if (file.empty()) return;
    }
    StartSavedCalculation(*panel_, file);
}

// close() sends a close event first, so this exit takes the same road as the window's own close
// button.
void frmMain::mnuExit_Click() { close(); }

// The Undo step, for the menu and for the toolbar key "Undo" alike.
void frmMain::mnuCancel_Click() {
    if (panel_) panel_->Undo();
}

void frmMain::mnuRedo_Click() {
    if (panel_) panel_->Redo();
}

// The display command gets the clipboard as a function, so the copying itself needs nothing of
// this window.
void frmMain::mnuCopy_Click() {
    CopyDisplay(panels_, [this](const std::string& text) { SetClipboardText(text); });
}

void frmMain::mnuCut_Click() {
    CutDisplay(panels_, [this](const std::string& text) { SetClipboardText(text); });
}

void frmMain::mnuPaste_Click() {
    // Spaces and line ends around a copied number are cut off before it is judged. PasteDisplay
    // gets the whole text, while a refusal quotes only its first 40 characters.
    const QString pasted = QApplication::clipboard()->text().trimmed();
    // The display keeps its number; the user learns why nothing came in.
    TellPasteRefused(PasteDisplay(panels_, panel_.get(), pasted.toStdString()), g_.LanguageTable.get(),
                     pasted.left(40).toStdString());
}

// Switches between the full and the collapsed window. The flag is turned first because
// ArrangeViews reads it to hide the pages and the memory column and to set the height.
void frmMain::mnuMaxin_Click() {
    FullView = !FullView;
    fraViewPro_->setVisible(FullView);
    // One rule for both heights: the layout's, 1000 twips below the last view shown.
    ArrangeViews();
}

// An index outside the list is ignored. If the panel can't be loaded, the steps below are skipped
// and the shown one stays. ResizeItems comes last, as it measures the tab control that
// ResizeToPanel has just sized.
void frmMain::mnuPanelName_Click(int index) {
    if (index < 0 || index >= static_cast<int>(panelFiles_.size())) return;
    // LoadPanels takes the bare file name, the same form that MarkCurrentPanel compares with the
    // settings.
    const std::string fileName = ExtractFileName(panelFiles_[static_cast<std::size_t>(index)]);
    if (!LoadPanels(fileName)) return;
    MarkCurrentPanel();
    ApplyColors();
    ResizeToPanel();
    ResizeItems();
}

// The namespace is written out because this member hides the free function of the same name. The
// context is made afresh for each command.
bool frmMain::StartComponent(const LaunchEntry& entry) { return tallixp::StartComponent(CommandContext(), entry); }

void frmMain::mnuGridPad_Click() { StartGridPad(CommandContext()); }

void frmMain::mnuPluginItem_Click(int index) { StartPluginItem(CommandContext(), index); }

void frmMain::mnuCHM_Click() { OpenHelpFile(CommandContext()); }

void frmMain::mnuProgHistory_Click() { OpenProgramHistory(CommandContext()); }

void frmMain::mnuReadMe_Click() { OpenReadMe(CommandContext()); }

}  // namespace tallixp
