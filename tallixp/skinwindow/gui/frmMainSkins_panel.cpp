// The panels of the skinned window: the Panels menu and the change of panel, the replies of the
// panel buttons, the memory cells, and the one handler of the menu form's commands.
#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "platform/Conversions.h"
#include "platform/Twips.h"
#include "tallixp/app/Helpers.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/app/MenuCommands.h"
#include "panelkit/program/ShellHelpers.h"
#include "tallixp/gui/MainDisplay.h"
#include "tallixp/gui/QtLauncher.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

// Keeps the list that ChangePanel(int) indexes in step with the menu form's own list. Until this
// has run once, ChangePanelFile has no names to search.
void frmMainSkins::LoadPanelsMenu() {
    // The menu form lists the panels that can be loaded, rebuilt from the folder each time.
    menu_.LoadPanelsName();
    panelFiles_ = menu_.PanelFiles();
}

// Compares the bare file name, exactly as written and without its folder, and the first match
// wins. False means either that no listed file has the name or that ChangePanel refused it.
bool frmMainSkins::ChangePanelFile(const std::string& fileName) {
    for (std::size_t i = 0; i < panelFiles_.size(); ++i)
        if (ExtractFileName(panelFiles_[i]) == fileName) return ChangePanel(static_cast<int>(i));
    return false;
}

// The index counts in panelFiles_ as last filled by LoadPanelsMenu. An index out of range, no
// settings at all or a refused file returns false before anything of the window has changed.
bool frmMainSkins::ChangePanel(int index) {
    if (index < 0 || index >= static_cast<int>(panelFiles_.size())) return false;
    const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
    if (!settings) return false;
    // Read first: a refused file leaves the panel in use as it is.
    std::unique_ptr<GroupPanel> next;
    if (!tallixp::ChangePanel(next, ExtractFileName(panelFiles_[static_cast<std::size_t>(index)]), panels_,
                              *settings))
        return false;
    // Ownership passes to the window here. The steps below read panel_, so this has to come before
    // them.
    LoadPanel(std::shared_ptr<GroupPanel>(std::move(next)));
    menu_.LoadMemoryItems(panel_->MemCount(), g_.LanguageTable.get());
    ButtonsToFont();
    // Refills panelFiles_, so the index passed in may name another file from here on and must not
    // be used again.
    LoadPanelsMenu();
    RelayoutPanel();
    return true;
}

// The order matters: SortingSkin works out the full view, toSkinCurrent resizes the window and
// places the parts from it, and toSkin then fits the body picture to that size. ChangePageView
// follows toSkin because toSkin calls show() on the panel buttons. The window's shape is taken off
// first and made again for the final size.
void frmMainSkins::RelayoutPanel() {
    if (!panel_) return;
    SetLayoutPanelArea();
    skins_.Layout->SortingSkin();
    skins_.Shaper.UnTransparency(*this);
    toSkinCurrent();
    toSkin();
    ChangePageView();
    skins_.Shaper.CreateTransparency(*this);
}

// Replies are matched exactly, and an unknown one does nothing.
void frmMainSkins::ReactToReply(const std::string& reply) {
    if (reply == "TEXT_ADD") {
        ScrollToEnd();
    } else if (reply == "MEMLIST") {
        RunCommand(QStringLiteral("mnuMemList1"));
    } else if (reply == "UNITSHOW") {
        RunCommand(QStringLiteral("UNITSHOW"), "UNITSHOW");
    } else if (reply == "END") {
        AllUnload();
    } else if (reply == "OPTIONSSHOW") {
        RunCommand(QStringLiteral("mnuOptions1"));
    } else if (reply == "CLEAR") {
        const int k = panel_->CurrentMemIndex();
        // The cell has to exist in the panel and have a label too; the second test keeps the index
        // into lblMem_ in range.
        if (panel_->ValidMemoryIndex(k) && k < static_cast<int>(lblMem_.size())) {
            panel_->MemoryItem(k, "");
            lblMem_[static_cast<std::size_t>(k)]->clear();
        }
    } else if (reply == "MEMS") {
        // RULED: the command has acted on the current cell at once; the cell chooser opens on
        // a right click on the key or from the cell list.
        SetMemoryLabel(panel_->CurrentMemIndex());
    } else if (reply == "TEXT_RIGHT") {
        if (txtMAct_) txtMAct_->SetFormula(QString::fromStdString(panel_->FormulaText()));
    }
}

// The maximum is the number of characters that do not fit: 30 characters with 12 visible give 18.
// It is set before the value because a scroll bar clamps its value to its range.
void frmMainSkins::ScrollToEnd() {
    if (hscResult_->maximum() <= 0) return;
    const int max = std::max(0, static_cast<int>(panels_.DisplayText.size()) - displayLength_);
    hscResult_->setMaximum(max);
    hscResult_->setValue(max);
}

// Puts the buttons other than index back to view state 0. An index of -1 matches none, so they all
// go back.
void frmMainSkins::imbButtons_MouseMove(int index) {
    for (std::size_t i = 0; i < imbButtons_.size(); ++i)
        if (imbButtons_[i] && static_cast<int>(i) != index) imbButtons_[i]->Core().ViewState(0);
}

void frmMainSkins::mouseMoveEvent(QMouseEvent* event) {
    ResetToolbarStates();
    imbButtons_MouseMove(-1);
    if (!Busy) RestButtons(true, true, true);
    QWidget::mouseMoveEvent(event);
}

// ---- memory cells ----

void frmMainSkins::SetMemoryLabel(int index) {
    if (panel_) ShowCellMark(*panel_, lblMem_, index, panels_.Engine());
}

void frmMainSkins::CheckMemory() {
    if (panel_) CheckCurrentCell(*panel_, lblMem_, panels_.Engine());
}

// Replaces the whole display text with the cell's content; the display timer brings it to the
// screen.
void frmMainSkins::lblMem_Click(int index) {
    if (panel_ && panel_->ValidMemoryIndex(index)) panels_.DisplayText = panel_->MemoryItem(index);
}

void frmMainSkins::lblMem_MouseDown(int index, Qt::MouseButton button) {
    if (button != Qt::RightButton || !panel_) return;
    // Set before the menu opens, since popup() returns at once and does not wait for a choice.
    panel_->CurrentMemIndex(index);
    if (QMenu* m = menu_.mnuMemLists()) m->popup(QCursor::pos());
}

// Called first by eventFilter; true ends the event there. Key events are handed to KeyEvent
// whichever watched object they came to.
bool frmMainSkins::OwnEvent(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride)
        return KeyEvent(static_cast<QKeyEvent*>(event));
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || label->objectName() != QLatin1String("lblMem")) return false;
    // A cell's label is known by its object name and carries its number in the "Index" property; a
    // label without that property would read as cell 0.
    const int index = label->property("Index").toInt();
    if (t == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton) lblMem_Click(index);
        // Called for whichever button was pressed, as lblMem_MouseDown itself ignores all but the
        // right one.
        lblMem_MouseDown(index, button);
        return true;
    }
    if ((t == QEvent::MouseMove || t == QEvent::Enter) && panel_)
        label->setToolTip(QString::fromStdString(panel_->MemoryComment(index)));
    return false;
}

// ---- commands ----

void frmMainSkins::SetLauncher(std::unique_ptr<Launcher> launcher) {
    // A null launcher is ignored, so the one in use stays.
    if (launcher) launcher_ = std::move(launcher);
}

// Tries the menu item first, then the save command, then a component to start. CommandRan hears of
// the name before it is known whether anything will run.
void frmMainSkins::RunCommand(const QString& name, const std::string& launchKey) {
    if (CommandRan) CommandRan(name);
    if (QAction* a = menu_.Item(name)) {
        // A disabled item ends the command here; it does not fall through to the launch below.
        if (a->isEnabled()) a->trigger();
        return;
    }
    // Saving the display has a key and no menu item.
    if (name == QLatin1String("mnuSave1")) {
        mnuSave1_Click();
        return;
    }
    // The launch key, when given, takes the place of the name. A key without an entry is dropped
    // quietly.
    const auto entry = LaunchCommand(launchKey.empty() ? name.toStdString() : launchKey);
    if (!entry) return;
    if (!launcher_) launcher_ = std::make_unique<QtLauncher>();
    StartComponent(MenuCommandContext{g_, panels_, *launcher_, ProgramFolderOf(g_), "frmMainSkins"}, *entry);
}

}  // namespace tallixp
