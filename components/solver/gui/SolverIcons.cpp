/*
 * Paints the toolbar pictures in code, so no image files are needed. SolverToolIcon turns a button
 * key into a tile colour and a glyph lambda, and Tile hands both to the shared IconTile. Glyph
 * coordinates are written for a 24-unit tile and keep between 5 and 19, which leaves a margin
 * around the strokes. The function pictures go through Curve, which expects values from 0 to 1.
 */
#include "components/solver/gui/SolverIcons.h"

#include <QPainterPath>
#include <cmath>

#include "components/shared/gui/IconTile.h"

namespace solver {

namespace {

const QColor kFile(0x2f, 0x6f, 0xd6), kEdit(0x1f, 0x9e, 0x8f), kRun(0x2e, 0x9d, 0x4f), kStop(0xd6, 0x45, 0x3d),
    kForm(0x7c, 0x4d, 0xd6);

template <class Glyph>
QIcon Tile(const QColor& color, Glyph glyph) {
    return components::IconTile(24, 5, 2, color, glyph);
}

void Page(QPainter& p) {
    p.drawPolygon(QPolygonF({QPointF(7, 5), QPointF(14, 5), QPointF(17, 8), QPointF(17, 19), QPointF(7, 19)}));
}

// A curve y(t) for t in [0, 1] drawn over the tile's inner square.
template <class F>
void Curve(QPainter& p, F y) {
    QPainterPath path;
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        // Painter y grows downward, so the value is flipped: y = 0 lands on 19, y = 1 on 5, and t
        // = 0.5 with y = 0.5 on (12, 12). A value outside 0 to 1 would leave the inner square.
        const QPointF at(5 + 14 * t, 19 - 14 * y(t));
        // Without the first moveTo the path would begin with a stray line from (0, 0).
        if (i == 0) path.moveTo(at);
        else path.lineTo(at);
    }
    p.drawPath(path);
}

}  // namespace

QIcon SolverToolIcon(const QString& key) {
    if (key == "NewAll") return Tile(kFile, [](QPainter& p) { Page(p); });
    if (key == "New")
        return Tile(kFile, [](QPainter& p) {
            p.drawLine(QPointF(12, 6), QPointF(12, 18));
            p.drawLine(QPointF(6, 12), QPointF(18, 12));
        });
    if (key == "Open")
        return Tile(kFile, [](QPainter& p) {
            p.drawPolygon(QPolygonF({QPointF(5, 8), QPointF(10, 8), QPointF(12, 10), QPointF(19, 10), QPointF(19, 18),
                                     QPointF(5, 18)}));
        });
    if (key == "Save")
        return Tile(kFile, [](QPainter& p) {
            p.drawRect(QRectF(6, 6, 12, 12));
            p.drawRect(QRectF(9, 6, 6, 4));
        });
    if (key == "Edit")
        return Tile(kEdit, [](QPainter& p) {
            p.drawLine(QPointF(7, 17), QPointF(16, 8));
            p.drawLine(QPointF(6, 18), QPointF(9, 18));
        });
    if (key == "Cut")
        return Tile(kEdit, [](QPainter& p) {
            p.drawEllipse(QPointF(8.5, 16), 2.5, 2.5);
            p.drawEllipse(QPointF(15.5, 16), 2.5, 2.5);
            p.drawLine(QPointF(10, 14), QPointF(16, 6));
            p.drawLine(QPointF(14, 14), QPointF(8, 6));
        });
    if (key == "Copy")
        return Tile(kEdit, [](QPainter& p) {
            p.drawRect(QRectF(6, 6, 8, 9));
            p.drawRect(QRectF(10, 10, 8, 9));
        });
    if (key == "Del")
        return Tile(kStop, [](QPainter& p) {
            p.drawLine(QPointF(8, 8), QPointF(16, 16));
            p.drawLine(QPointF(16, 8), QPointF(8, 16));
        });
    if (key == "Go")
        return Tile(kRun, [](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({QPointF(9, 7), QPointF(17, 12), QPointF(9, 17)}));
        });
    if (key == "Stop")
        return Tile(kStop, [](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(8, 8, 8, 8));
        });
    if (key == "Linear") return Tile(kForm, [](QPainter& p) { Curve(p, [](double t) { return t; }); });
    if (key == "Quadro")
        return Tile(kForm, [](QPainter& p) { Curve(p, [](double t) { return 4 * (t - 0.5) * (t - 0.5); }); });
    // Shifted and scaled so that the curve starts at exactly 0 and ends at 1; halfway it has
    // reached about 0.18.
    if (key == "Exp")
        return Tile(kForm, [](QPainter& p) { Curve(p, [](double t) { return (std::exp(3 * t) - 1) / (std::exp(3.0) - 1); }); });
    if (key == "Polynom")
        return Tile(kForm, [](QPainter& p) {
            Curve(p, [](double t) {
                // Maps t to u in [-1, 1], where the cubic 4u³ - 3u stays within -1 to 1, so the
                // drawn value stays within 0.05 to 0.95. At t = 0.25, u is -0.5, the cubic is 1
                // and the value 0.95.
                const double u = 2 * t - 1;
                return 0.5 + 0.45 * (4 * u * u * u - 3 * u);
            });
        });
    // An unknown key gives a null icon; keys are compared with case.
    return {};
}

}  // namespace solver
