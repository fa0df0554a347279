#pragma once
// A control's place given in twips, as a rectangle in pixels.
#include <QRect>
#include <QWidget>

#include "platform/Twips.h"

namespace components {

inline QRect TwipsRect(int left, int top, int width, int height) {
    using platform::TwipsToPixels;
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// A new child control of parent with its name and place.
template <class W>
W* PlacedChild(QWidget* parent, const char* name, QRect at) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(at);
    return w;
}

}  // namespace components
