// The keyboard of the skinned window. The window sees every key before its controls: shortcut
// keys run the menu form's commands, Backspace shortens the display, and typed characters go
// through the keyboard map to the panel while the panel page is shown.
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <map>

#include "tallixp/app/FlagScope.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/app/KeyMap.h"
#include "tallixp/gui/MainDisplay.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

namespace {

constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// The key code of the window's handlers: F1 is 112, letters their capitals, Backspace 8.
int KeyCodeOf(const QKeyEvent& e) {
    const int k = e.key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 46;
    default: break;
    }
    return k >= 0x20 && k <= 0x7e ? k : 0;
}

int ShiftOf(const QKeyEvent& e) {
    int bits = 0;
    if (e.modifiers() & Qt::ShiftModifier) bits |= kShift;
    if (e.modifiers() & Qt::ControlModifier) bits |= kCtrl;
    if (e.modifiers() & Qt::AltModifier) bits |= kAlt;
    return bits;
}

struct Shortcut {
    const char* command;
    // The launch-table row when the menu form carries no such item.
    const char* launch;
};

// RULED: one set of keys in both main windows, the classic window's: Ctrl+P prints and Ctrl+Q
// opens the number information, as both menus show; the skinned key table gave Ctrl+P the number
// information, so the key printed in one window and not in the other.
const std::map<int, Shortcut>& CtrlShortcuts() {
    static const std::map<int, Shortcut> table = {
        {66, {"mnuMemoryClear", ""}},         {67, {"mnuCopy1", ""}},
        {69, {"mnuXResult1", "mnuXResult"}},   {70, {"mnuCalcS1", "mnuCalcS"}},
        {76, {"mnuLanguages", ""}},
        {77, {"mnuManticeInput", ""}},        {78, {"mnuMoreCalc1", "mnuMoreCalc"}},
        {79, {"mnuOpen1", ""}},               {80, {"mnuPrint", ""}},
        {82, {"mnuMoreAct1", "SCalc"}},        {83, {"mnuSave1", ""}},
        {84, {"mnuOptions1", ""}},            {86, {"mnuPaste1", ""}},
        {87, {"mnuGraphicBuild1", "mnuGraphicBuild"}}, {88, {"mnuCut1", ""}},
        {112, {"mnuAbout1", ""}},
    };
    return table;
}

}  // namespace

bool frmMainSkins::ButtonPress(int keyCode) const {
    return keyCode >= 0 && keyCode <= 256 && buttonPress_[static_cast<std::size_t>(keyCode)];
}

void frmMainSkins::ButtonPress(int keyCode, bool held) {
    if (keyCode >= 0 && keyCode <= 256) buttonPress_[static_cast<std::size_t>(keyCode)] = held;
}

bool frmMainSkins::Form_KeyDown(int keyCode, int shift) {
    if (keyCode < 0 || keyCode > 256) return false;
    // A held key repeats: its action runs once.
    if (ButtonPress(keyCode)) return false;
    ButtonPress(keyCode, true);
    if (keyDownBusy_) return false;
    const FlagScope busy(keyDownBusy_);
    // RULED: the script dialog's key is the classic window's Ctrl+F5, which the menu shows (through
    // the menu's keys below); F5 alone, the skinned key table's, runs nothing, as in the classic
    // window.
    if (shift == 0) {
        switch (keyCode) {
        case 112: RunCommand(QStringLiteral("mnuCHM1")); return true;
        // The view item's key.
        case 114: RunCommand(QStringLiteral("mnuMaxin")); return true;
        case 8:
            if (formulaGuard_.InFormula()) {
                if (txtResult_) RefuseBracket(*txtResult_, g_.LanguageTable.get());
            } else {
                RunBackspace();
            }
            return true;
        default: return false;
        }
    }
    if (shift == kCtrl) {
        const auto it = CtrlShortcuts().find(keyCode);
        if (it != CtrlShortcuts().end()) {
            RunCommand(QString::fromLatin1(it->second.command), it->second.launch);
            return true;
        }
    }
    // Any other key the menu shows beside an item runs that item.
    int key = 0;
    if (keyCode >= 112 && keyCode < 112 + 24) key = Qt::Key_F1 + (keyCode - 112);
    else if (keyCode >= 0x21 && keyCode <= 0x7e) key = keyCode;
    if (key == 0) return false;
    Qt::KeyboardModifiers modifiers;
    if (shift & kShift) modifiers |= Qt::ShiftModifier;
    if (shift & kCtrl) modifiers |= Qt::ControlModifier;
    if (shift & kAlt) modifiers |= Qt::AltModifier;
    const QAction* item = menu_.ItemOfShortcut(QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))));
    if (!item) return false;
    RunCommand(item->objectName());
    return true;
}

void frmMainSkins::Form_KeyUp(int keyCode) { ButtonPress(keyCode, false); }

void frmMainSkins::RunBackspace() {
    ButtonItem* item = panel_ ? panel_->Item(0) : nullptr;
    if (!item) return;
    const std::string command = item->Action(0, "Text.DelRight 1");
    if (CommandFields(command)[0] != "TEXT_DELRIGHT" || panels_.DisplayText.empty()) return;
    item->ExecuteCommand(command);
    // The number keeps its point unless the point itself went.
    const bool point = panels_.DisplayText.find('.') != std::string::npos;
    panels_.PointEntered = point;
    panel_->PointIs(point);
}

void frmMainSkins::Form_KeyPress(char32_t keyAscii) {
    if (keyDownBusy_ || currentPage_ != 0 || !SkinnedWindowActive || g_.KeyBusy || !panel_) return;
    if (formulaGuard_.Refuses(keyAscii)) {
        if (txtResult_) RefuseBracket(*txtResult_, g_.LanguageTable.get());
        return;
    }
    ButtonItem* item = panel_->Item(0);
    if (!item) return;
    std::string command;
    {
        // Free for the next key on every way out of the map.
        struct Release {
            bool& flag;
            ~Release() { flag = false; }
        } release{g_.KeyBusy};
        command = KeyToAction(g_, *panel_, keyAscii);
    }
    if (command.empty()) return;
    // The word alone: a result's command holds all its digits.
    const std::string verb(CommandField(command, 0));
    if (verb == "TEXT_CLEAR") {
        item->ExecuteCommand(command);
    } else if (verb == "TEXT_ADD") {
        const bool afterResult = panel_->ResultStands();
        // A key that does not start a new number only appends to the display: what it typed is
        // the display past its old length, found without a copy or a comparison of a long text.
        const bool anew = panel_->NumberStartsAnew();
        const std::size_t before = panels_.DisplayText.size();
        if (!item->ExecuteCommand(command).empty() && txtMAct_) {
            // The formula box follows what was typed; a number typed over a result starts it anew.
            const std::string& now = panels_.DisplayText;
            const std::string typed = !anew && now.size() > before ? now.substr(before) : now;
            txtMAct_->SetFormula((afterResult ? QString() : txtMAct_->Formula()) + QString::fromStdString(typed));
        }
        ScrollToEnd();
    } else if (verb == "TEXT_RIGHT") {
        TitleUpdate();
        item->ExecuteCommand(std::move(command));
        if (txtMAct_) txtMAct_->SetFormula(QString::fromStdString(panel_->FormulaText()));
    } else if (verb == "ADD_NUMERIC") {
        panels_.NewNumberPending = true;
    }
}

bool frmMainSkins::KeyEvent(QKeyEvent* event) {
    const QEvent::Type t = event->type();
    const int shift = ShiftOf(*event);
    if (t == QEvent::ShortcutOverride) {
        // Ctrl keys are the window's shortcuts, never a text box's own copy or paste.
        if (shift & (kCtrl | kAlt)) {
            event->ignore();
            return true;
        }
        return false;
    }
    const int code = KeyCodeOf(*event);
    if (t == QEvent::KeyRelease) {
        if (!event->isAutoRepeat()) Form_KeyUp(code);
        return false;
    }
    const bool ran = Form_KeyDown(code, shift);
    const bool panelPage = currentPage_ == 0;
    if (code == 8 || (shift & (kCtrl | kAlt))) return ran || panelPage;
    const QString text = event->text();
    if (!text.isEmpty() && panelPage)
        for (char32_t c : text.toUcs4()) Form_KeyPress(c);
    // On the pages the text boxes take what they are typed.
    return ran || panelPage;
}

void frmMainSkins::WatchKeys(QWidget* control) {
    if (control) control->installEventFilter(this);
}

void frmMainSkins::keyPressEvent(QKeyEvent* event) {
    if (!KeyEvent(event)) QWidget::keyPressEvent(event);
}

void frmMainSkins::keyReleaseEvent(QKeyEvent* event) {
    KeyEvent(event);
    QWidget::keyReleaseEvent(event);
}

}  // namespace tallixp
