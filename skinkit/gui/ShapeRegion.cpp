/*
 * Turns shape plans into Qt regions, starting from the first shape and uniting or subtracting the
 * others step by step.
 */
#include "skinkit/gui/ShapeRegion.h"

#include <QPainterPath>
#include <QPolygon>

namespace skinkit {

QRegion RegionOf(const PixelShape& s) {
    // Right and bottom are exclusive: left 10 and right 110 give a width of 100, covering pixels
    // 10 to 109.
    const QRect rect(s.left, s.top, s.right - s.left, s.bottom - s.top);
    switch (s.kind) {
        case PixelShape::Kind::Rectangle: return QRegion(rect);
        case PixelShape::Kind::Ellipse: return QRegion(rect, QRegion::Ellipse);
        case PixelShape::Kind::RoundedRectangle: {
            if (s.cornerWidth <= 0 || s.cornerHeight <= 0) return QRegion(rect);
            QPainterPath path;
            // The corner sizes are full widths and heights of the corner ellipse, while Qt wants
            // radii, so a corner width of 20 becomes a radius of 10.
            path.addRoundedRect(QRectF(rect), s.cornerWidth / 2.0, s.cornerHeight / 2.0);
            return QRegion(path.toFillPolygon().toPolygon());
        }
    }
    return QRegion(rect);
}

BuiltShape BuildShape(const ShapePlan& plan) {
    if (plan.shapes.empty() || !plan.shapes.front()) return {};
    QRegion shape = RegionOf(*plan.shapes.front());
    for (const CombineStep& step : plan.steps) {
        // Slot 1 as an operand is the shape as combined so far.
        std::optional<QRegion> operand;
        // Slots count from 0 here, so slot 0 is slot 1 of the plan. Subtracting it removes
        // everything, and the result is then reported as noArea.
        if (step.slot == 0)
            operand = shape;
        else if (step.slot < plan.shapes.size() && plan.shapes[step.slot])
            operand = RegionOf(*plan.shapes[step.slot]);
        if (!operand) continue;
        shape = step.op == CombineStep::Op::Unite ? shape.united(*operand) : shape.subtracted(*operand);
    }
    if (shape.isEmpty()) return {std::nullopt, true};
    return {shape, false};
}

}  // namespace skinkit
