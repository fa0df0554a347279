/*
 * Takes over copying from one line edit through an event filter that CopyWhole installs. The
 * filter first looks at the selection: where only part of the shown text is selected, the event
 * goes on to the box. Otherwise the copy key and the menu's Copy entry both end in Copy, which
 * asks for the whole text at that moment.
 */
#include "components/shared/gui/WholeCopy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace components {

namespace {

// The line edit's own Copy entry: named "edit-copy" by newer Qt, known by its text (the line
// edit's, translated as the line edit translates it) before.
bool IsCopy(const QAction& a) {
    if (a.objectName() == QLatin1String("edit-copy")) return true;
    const QString text = a.text();
    // The text may carry its shortcut after a tab; without a tab indexOf gives -1, for which left
    // returns the whole text.
    return text.left(text.indexOf(QLatin1Char('\t'))) == QCoreApplication::translate("QLineEdit", "&Copy");
}

class WholeCopyFilter : public QObject {
public:
    // The box is also the QObject parent, so it deletes the filter and the reference does not
    // outlive it.
    WholeCopyFilter(QLineEdit& box, std::function<QString()> whole) : QObject(&box), box_(box), whole_(std::move(whole)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_ || !CopiesWhole()) return false;
        switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
                if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
                // Accepting the ShortcutOverride makes the key arrive as a KeyPress, instead of
                // setting off a shortcut of the window; only the KeyPress copies.
                event->accept();
                if (event->type() == QEvent::KeyPress) Copy();
                return true;
            case QEvent::ContextMenu: {
                const std::unique_ptr<QMenu> menu(box_.createStandardContextMenu());
                for (QAction* a : menu->actions()) {
                    if (!IsCopy(*a)) continue;
                    // Without this the box's own copy would still run beside the new one.
                    a->disconnect();
                    a->setEnabled(!Whole().isEmpty());
                    connect(a, &QAction::triggered, this, [this] { Copy(); });
                }
                menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            default: return false;
        }
    }

private:
    // Without a function the box's own text is the whole.
    QString Whole() const { return whole_ ? whole_() : box_.text(); }
    // Part of the slice selected is copied as the box copies it.
    bool CopiesWhole() const { return !box_.hasSelectedText() || box_.selectedText() == box_.text(); }
    void Copy() const {
        const QString text = Whole();
        if (!text.isEmpty()) QApplication::clipboard()->setText(text);
    }

    QLineEdit& box_;
    std::function<QString()> whole_;
};

}  // namespace

void CopyWhole(QLineEdit& box, std::function<QString()> whole) {
    box.installEventFilter(new WholeCopyFilter(box, std::move(whole)));
}

}  // namespace components
