#pragma once
// Shape plans as regions of window pixels.
#include <QRegion>
#include <optional>

#include "skinkit/ShapePlan.h"

namespace skinkit {

QRegion RegionOf(const PixelShape& shape);

struct BuiltShape {
    // The window's shape; none for a plain rectangle.
    std::optional<QRegion> mask;
    // Slot 1 was there but the combine steps left it without area: a window that could not be
    // seen or reached, so it gets no shape instead.
    bool noArea = false;
};

// Slot 1 with every step applied in turn; a step on an empty slot changes nothing, and with
// slot 1 empty the steps have no effect at all.
BuiltShape BuildShape(const ShapePlan& plan);

}  // namespace skinkit
