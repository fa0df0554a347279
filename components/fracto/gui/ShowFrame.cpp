/*
 * Hides the other frx pages, however deeply nested, before showing the named one; an unknown name
 * leaves them hidden.
 */
#include "components/fracto/gui/ShowFrame.h"

#include <QWidget>

namespace fracto {

void ShowFrame(const QString& name, QWidget& window) {
    QWidget* shown = nullptr;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->objectName().startsWith(QLatin1String("frx"))) continue;
        if (w->objectName() == name) shown = w;
        else w->hide();
    }
    if (shown) shown->show();
}

}  // namespace fracto
