#pragma once
// A fraction drawn as its numerator box over a line over its denominator box, and the same
// followed by "=" and a box for its decimal value. Places are in twips.
class QLineEdit;
class QWidget;

namespace fracto {

struct FractionBoxes {
    QLineEdit* up;
    QLineEdit* down;
    QLineEdit* value;  // none for a bare pair
};

FractionBoxes PlaceFractionPair(QWidget* parent, int left, int top, int width, const char* upName, const char* downName);

// Read-only boxes; the decimal box is called txtFractionResult.
FractionBoxes PlaceFractionResult(QWidget* parent, int left, int top, int width, int valueWidth, const char* upName,
                                  const char* downName);

}  // namespace fracto
