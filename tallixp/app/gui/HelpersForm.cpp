#include "tallixp/app/gui/HelpersForm.h"

#include <QFont>
#include <QWidget>

namespace tallixp {

namespace {

void SetFamily(QWidget* w, const QString& fontName) {
    QFont font = w->font();
    // Already in the family (most controls inherit the window's): setting the same font again
    // changes nothing that shows and costs the start (a combo box builds its list for it, a menu
    // bar lays out its items anew).
    if (font.family() == fontName) return;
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
