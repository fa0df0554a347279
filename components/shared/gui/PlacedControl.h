#pragma once
// A child control of a window, made with its control name and placed at a spot given in twips.
#include <QString>
#include <QWidget>

#include "components/shared/gui/TwipsRect.h"

namespace components {

template <class W>
W* PlacedControl(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(TwipsRect(left, top, width, height));
    return w;
}

}  // namespace components
