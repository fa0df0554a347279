/*
 * Places the boxes of a fraction in twips; the result form builds on the bare pair and sets the
 * equals sign and decimal box level with the fraction line.
 */
#include "components/fracto/gui/FractionBoxes.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "components/shared/gui/PlacedControl.h"

namespace fracto {

using components::PlacedControl;

FractionBoxes PlaceFractionPair(QWidget* parent, int left, int top, int width, const char* upName, const char* downName) {
    // The braces leave value null, and for a bare pair it stays so; test it before use.
    FractionBoxes b{};
    b.up = PlacedControl<QLineEdit>(parent, upName, left, top, width, 330);
    auto* line = PlacedControl<QFrame>(parent, "linFraction", left, top + 405, width, 30);
    line->setFrameShape(QFrame::HLine);
    b.down = PlacedControl<QLineEdit>(parent, downName, left, top + 510, width, 330);
    b.up->setAlignment(Qt::AlignCenter);
    b.down->setAlignment(Qt::AlignCenter);
    return b;
}

FractionBoxes PlaceFractionResult(QWidget* parent, int left, int top, int width, int valueWidth, const char* upName,
                                  const char* downName) {
    FractionBoxes b = PlaceFractionPair(parent, left, top, width, upName, downName);
    // Top 255 and height 330 put the middle at 420, which is the middle of the line (405 plus half
    // of 30).
    auto* equals = PlacedControl<QLabel>(parent, "lblEquals", left + width + 90, top + 255, 240, 330);
    equals->setText("=");
    equals->setAlignment(Qt::AlignCenter);
    b.value = PlacedControl<QLineEdit>(parent, "txtFractionResult", left + width + 420, top + 255, valueWidth, 330);
    for (QLineEdit* box : {b.up, b.down, b.value}) box->setReadOnly(true);
    return b;
}

}  // namespace fracto
