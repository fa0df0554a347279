/*
 * Keeps the formula in one of two states: with cut_ false the line's own text is the formula, with
 * cut_ true it is whole_ and the text is only a short view. SetFormula picks the state by length,
 * and the key, paste and insert code builds a new formula and passes it there, so a formula can
 * change state in both directions. The showing_ flag separates the text changes made by SetFormula
 * from those coming from elsewhere.
 */
#include "tallixp/gui/FormulaLine.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <string>

#include "commonkit/lang/UserMessages.h"
#include "tallixp/app/PageMath.h"

namespace tallixp {

FormulaLine::FormulaLine(QWidget* parent) : QLineEdit(parent) {
    // The same bound as in SetFormula, one character past the limit, so text entered through the
    // widget itself can also be seen to be too long.
    setMaxLength(kFormulaLineLimit + 1);
    // A text set by any other road than SetFormula is the formula now.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Without the showing_ test, setting the cut view would land here and wipe the whole_ that
        // was just stored.
        if (showing_ || !cut_) return;
        cut_ = false;
        whole_.clear();
        setReadOnly(false);
    });
}

void FormulaLine::SetFormula(const QString& formula) {
    // One character past the bound is kept, so that a longer formula is told, never cut unseen.
    const QString kept = formula.size() > kFormulaLineLimit + 1 ? formula.left(kFormulaLineLimit + 1) : formula;
    showing_ = true;
    // 16384 characters are still shown whole; 16385 switch to the cut view.
    if (kept.size() <= kShownWhole) {
        cut_ = false;
        whole_.clear();
        setReadOnly(false);
        setText(kept);
    } else {
        // The state is set before setText: CutView reads whole_, and slots run by textChanged may
        // ask for Formula() before this method returns.
        cut_ = true;
        whole_ = kept;
        setReadOnly(true);
        setText(CutView());
        // The length shows at the line's right end.
        end(false);
    }
    showing_ = false;
}

// A formula of 20000 characters gives, with the fallback text, its first 40 characters followed by
// "… (формула из 20000 знаков)".
QString FormulaLine::CutView() const {
    const std::string start = whole_.left(kShownStart).toStdString();
    const std::string length = std::to_string(whole_.size());
    return QString::fromStdString(commonkit::TableMessage("formula_shown_cut", "Формула", "%1… (формула из %2 знаков)",
                                                          {start, length})
                                      .text);
}

void FormulaLine::InsertAtCursor(const QString& inserted) {
    if (cut_) return SetFormula(whole_ + inserted);
    const QString now = text();
    // With a selection the text goes in front of it and nothing is replaced. In "12+34" with the
    // cursor at 2, inserting "*5" gives "12*5+34".
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    SetFormula(now.left(at) + inserted + now.mid(at));
}

void FormulaLine::PasteText(const QString& pasted) {
    if (pasted.isEmpty()) return;
    if (cut_) return SetFormula(whole_ + pasted);
    const QString now = text();
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? from + static_cast<int>(selectedText().size()) : from;
    // Counts the length after the paste: 16380 characters with 10 selected and 14 pasted make
    // 16384, which still fits. Here insert() is used because it keeps the undo history, which
    // setText clears; a longer result has to go through SetFormula to be cut.
    if (now.size() - (to - from) + pasted.size() <= kShownWhole) return insert(pasted);
    SetFormula(now.left(from) + pasted + now.mid(to));
}

void FormulaLine::keyPressEvent(QKeyEvent* event) {
    // Taken before the state is looked at, since the base class would refuse a paste into the
    // read-only view and would never switch a whole line to the cut view.
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (!cut_) return QLineEdit::keyPressEvent(event);
    event->accept();
    // Compared with the text shown, so selecting the entire view counts as selecting the entire
    // formula.
    const bool all = hasSelectedText() && selectedText() == text();
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        QGuiApplication::clipboard()->setText(whole_);
        if (event->matches(QKeySequence::Cut)) SetFormula(QString());
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit returnPressed();
            return;
        case Qt::Key_Backspace:
            // Taking one character from 16385 leaves 16384, and SetFormula makes the line an
            // ordinary editable one again.
            SetFormula(all ? QString() : whole_.chopped(1));
            return;
        case Qt::Key_Delete:
            // A cursor position in the view does not correspond to one in the formula, so Delete
            // acts only when everything is selected.
            if (all) SetFormula(QString());
            return;
        default:
            break;
    }
    const QString typed = event->text();
    // Keys held with Ctrl or Alt are left out so that shortcuts are not added to the formula as
    // text.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        SetFormula(all ? typed : whole_ + typed);
        return;
    }
    // Selecting and moving about the start shown.
    QLineEdit::keyPressEvent(event);
}

void FormulaLine::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste")) {
            // Drops Qt's built-in connection, which would otherwise act on the shown text as well.
            // Paste is enabled by the clipboard alone, because the standard menu turns it off for
            // a read-only line.
            a->disconnect();
            a->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
            connect(a, &QAction::triggered, this, [this] { PasteText(QGuiApplication::clipboard()->text()); });
        } else if (cut_ && a->objectName() == QLatin1String("edit-copy")) {
            a->disconnect();
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(whole_); });
        }
    }
    menu->exec(event->globalPos());
    // createStandardContextMenu leaves the menu to its caller; exec returns only after the menu
    // has closed.
    delete menu;
}

void FormulaLine::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The base class pastes the selection clipboard itself on this release and skips read-only
    // lines, so the event is handled here in both states.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        PasteText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FormulaLine::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) return QLineEdit::dropEvent(event);
    // Dropped text takes the same path as a paste, so a large drop also ends in the cut view.
    PasteText(event->mimeData()->text());
    event->acceptProposedAction();
}

}  // namespace tallixp
