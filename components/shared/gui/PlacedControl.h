#pragma once
// Controls of the component windows, made with their control names and placed in twips.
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

// A one-window program's window: its control name, a fixed single border without a maximise
// button, and its fixed size in twips.
inline void FixedWindow(QWidget& window, const char* name, int width, int height) {
    window.setObjectName(QString::fromLatin1(name));
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint);
    window.setFixedSize(TwipsRect(0, 0, width, height).size());
}

}  // namespace components
