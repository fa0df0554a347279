#pragma once
// Plain coloured pictures for the widget tests.
#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "controls/imagectl/gui/QtBridge.h"

inline QPixmap Filled(const QColor& colour, QSize size = {40, 20}) {
    QPixmap p(size);
    p.fill(colour);
    return p;
}

inline QImage Shot(QWidget& w) { return w.grab().toImage(); }

// A move of the pointer with no button held, delivered whether or not the widget is on screen.
inline void HoverAt(QWidget& w, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, w.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}
