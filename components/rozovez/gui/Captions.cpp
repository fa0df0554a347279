/*
 * Puts the texts of a language section on the controls of a window, pairing an entry's key with a
 * control's object name and choosing the setter by the control's type.
 */
#include "components/rozovez/gui/Captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "commonkit/strings/StringList.h"

namespace rozovez {

void ApplyCaptions(QWidget& window, const commonkit::StringList& entries) {
    for (QObject* control : window.findChildren<QObject*>()) {
        const std::string name = control->objectName().toStdString();
        if (name.empty()) continue;
        bool named = false;
        // The keys are numbered from 1. They are searched before the text is fetched, so a control
        // without an entry is skipped and its built-in caption is not overwritten.
        for (std::size_t i = 1; i <= entries.Count() && !named; ++i) named = entries.Key(static_cast<long long>(i)) == name;
        if (!named) continue;
        const QString text = QString::fromStdString(entries.CaptionFromKey(name));
        if (auto* a = qobject_cast<QAction*>(control)) a->setText(text);
        else if (auto* m = qobject_cast<QMenu*>(control)) m->setTitle(text);
        else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->text().isEmpty() ? b->setToolTip(text) : b->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(text);
    }
}

}  // namespace rozovez
