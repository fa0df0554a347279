#include "tallixp/app/gui/HelpersForm.h"

#include <QFont>
#include <QWidget>

namespace tallixp {

namespace {

void SetFamily(QWidget* w, const QString& fontName) {
    QFont font = w->font();
    font.setFamily(fontName);
    w->setFont(font);
}

}  // namespace

void SetFormFont(QWidget* window, const QString& fontName) {
    if (!window) return;
    SetFamily(window, fontName);
    for (QWidget* child : window->findChildren<QWidget*>()) SetFamily(child, fontName);
}

}  // namespace tallixp
