// The key interpreter of the classic window and the panel buttons: a typed key goes through the
// keyboard map and the window carries out the command string; a button carries out its own and
// the window reacts to the word it returns.
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>
#include <cctype>

#include "commonkit/lang/UserMessages.h"
#include "numcore/engine/NumCore.h"
#include "platform/MessageSink.h"
#include "tallixp/app/KeyMap.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/gui/MainDisplay.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

namespace {

constexpr int kScrollMax = 32767;

// The character of a key press; Backspace and Delete as their control characters, which not
// every platform puts in the event's text.
QString KeyText(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace) return QString(QChar(8));
    if (key.key() == Qt::Key_Delete) return QString(QChar(127));
    return key.text();
}

}  // namespace

void frmMain::cmdButton_Click(int index) {
    if (!panel_ || !panel_->Item(index)) return;
    pendingMemButton_ = -1;
    // RULED: a command on the current cell acts at once, as on a desktop calculator (M+ is one
    // click); the cell chooser opens on a right click (cmdButton_RightClick) or from the cell list.
    RunButton(index);
}

void frmMain::cmdButton_RightClick(int index) {
    ButtonItem* item = panel_ ? panel_->Item(index) : nullptr;
    if (!item || !mnuMemNum_ || panel_->MemCount() < 2 || !IsCurrentCellCommand(item->ActionName())) return;
    // The command acts on the cell picked.
    pendingMemButton_ = index;
    mnuMemNum_->popup(QCursor::pos());
}

void frmMain::RunButton(int index) {
    ButtonItem* item = panel_ ? panel_->Item(index) : nullptr;
    // While the formula line calculates, the display and the panel wait for its result.
    if (!item || CalculationRunning) return;
    formulaGuard_.End();
    const std::string word = item->ActivateButton(index);
    ReactToWord(word);
    txtResult_->setFocus();
}

void frmMain::ReactToWord(const std::string& word) {
    if (word == "TEXT_ADD") {
        ScrollToEnd();
    } else if (word == "TEXT_RIGHT") {
        txtMAct_->SetFormula(QString::fromStdString(panel_->FormulaText()));
    } else if (word == "MEMLIST") {
        RunDialog(QStringLiteral("MemList"));
    } else if (word == "UNITSHOW") {
        if (auto entry = LaunchCommand("UNITSHOW")) StartComponent(*entry);
    } else if (word == "END") {
        // Through the regular ending, so the trace is written like at any other exit.
        ExitApplication();
    } else if (word == "OPTIONSSHOW") {
        RunDialog(QStringLiteral("Options"), false);
    } else if (word == "CLEAR") {
        const int k = panel_->CurrentMemIndex();
        if (panel_->ValidMemoryIndex(k)) {
            panel_->MemoryItem(k, "");
            lblMem_[static_cast<std::size_t>(k)]->clear();
        }
    } else if (word == "MEMS") {
        SetMemoryLabel(panel_->CurrentMemIndex());
    }
}

void frmMain::CheckNewNum() {
    if (panel_) panel_->CheckNewNum();
}

void frmMain::ScrollToEnd() {
    if (hscResult_->maximum() < 1) return;
    const int len = static_cast<int>(std::min<std::size_t>(panels_.DisplayText.size(), kScrollMax));
    const int max = std::clamp(len - g_.VisibleTextLen, 0, kScrollMax);
    hscResult_->setMaximum(max);
    hscResult_->setValue(max);
}

void frmMain::txtResult_KeyPress(char32_t keyAscii) {
    if (!panel_) return;
    // RULED: brackets are refused with a word, not dropped, and the formula with them: the
    // display calculates number by number, and (-8)^(1/3) typed without them, or its rest after
    // them, would give a wrong number.
    if (formulaGuard_.Refuses(keyAscii)) {
        RefuseBracket(*txtResult_, g_.LanguageTable.get());
        return;
    }
    std::string command = KeyToAction(g_, *panel_, keyAscii);
    g_.KeyBusy = false;
    if (command.empty()) return;
    // The word alone: a result's command holds all its digits.
    const std::string verb(CommandField(command, 0));
    if (verb == "TEXT_CLEAR") {
        // The clear of the button road, so Esc and C start afresh alike.
        if (ButtonItem* item = panel_->Item(0)) item->ExecuteCommand(command);
    } else if (verb == "TEXT_ADD") {
        // The button road's own step, so a typed and a clicked digit after a result agree.
        if (ButtonItem* item = panel_->Item(0)) item->ExecuteCommand(command);
        ScrollToEnd();
    } else if (verb == "ADD_NUMERIC") {
        panels_.NewNumberPending = true;
    } else if (verb == "TEXT_RIGHT") {
        ShowResultOfKey(std::move(command));
    } else if (verb == "TEXT_DELRIGHT") {
        if (ButtonItem* item = panel_->Item(0)) item->ExecuteCommand(command);
        // The point may have gone with the deleted character.
        panel_->PointIs(panels_.DisplayText.find('.') != std::string::npos);
    }
}

void frmMain::ShowResultOfKey(std::string command) {
    txtMAct_->SetFormula(QString::fromStdString(panel_->FormulaText()));
    if (command == "TEXT_RIGHT") {
        panel_->KeepStandingResult();
    } else if (CommandField(command, 1) != "HEX") {
        // The command is cut to the result's field in place, and that text moves on to the display.
        const std::size_t from = command.find(':') + 1;
        command.resize(from + CommandField(command, 1).size());
        command.erase(0, from);
        panel_->ShowResult(std::move(command));
    } else {
        SetClipboardText(std::string(CommandField(command, 2)));
        ShowMessage(commonkit::TableMessageIn(g_.LanguageTable.get(), "hex_copied", kHexCopiedTitle, kHexCopiedText,
                                              {}, platform::MessageButtons::OK, platform::MessageIcon::Information));
    }
    // RULED: the history stays after a typed result, so a typed calculation can be undone like a
    // clicked one; emptied, Undo after a typed "=" had nothing to go back to.
    panels_.HistoryChanged = false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtResult_) {
        if (event->type() == QEvent::ShortcutOverride) {
            // The display is read-only: copy, paste and the rest are the window's own commands
            // on the display value, never the text box's.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
                event->ignore();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = KeyText(*key);
            if (!text.isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                for (char32_t c : text.toUcs4()) txtResult_KeyPress(c);
                return true;
            }
        }
    }
    if (auto* label = qobject_cast<QLabel*>(watched); label && label->objectName() == QLatin1String("lblMem")) {
        const int index = label->property("Index").toInt();
        if (event->type() == QEvent::MouseButtonPress) {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton) lblMem_Click(index);
            lblMem_MouseDown(index, button);
            return true;
        }
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            if (panel_) label->setToolTip(QString::fromStdString(panel_->MemoryComment(index)));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // On the panel page every key belongs to the display.
    const QString text = KeyText(*event);
    if (sstMain_->currentIndex() == 0 && !text.isEmpty() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        txtResult_->setFocus();
        for (char32_t c : text.toUcs4()) txtResult_KeyPress(c);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tallixp
