#pragma once
// A control's place given in twips, as a rectangle in pixels.
#include <QRect>

#include "platform/Twips.h"

namespace components {

inline QRect TwipsRect(int left, int top, int width, int height) {
    using platform::TwipsToPixels;
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace components
