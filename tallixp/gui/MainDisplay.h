#pragma once
// Controls and the display step that both main windows share: the display line, a memory
// label, and one tick's copy of the display text into the display and its scroll bar.
#include <QFont>
#include <cstdint>
#include <string>
#include <vector>

#include "panelkit/DisplayString.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace commonkit {
class LanguageTable;
}
namespace numcore {
class NumCore;
}

namespace commonkit {
class Registries;
}

namespace tallixp {

class GroupPanel;

// The read-only, right-aligned display line, showing "0", in `family` at 13.5 points.
QLineEdit* NewMainDisplay(QWidget* parent, const QString& family = QStringLiteral("MS Sans Serif"));
// The mark of the angle unit in the display's left corner, where the number never reaches.
QLabel* NewAngleUnitMark(QLineEdit& display);
// The mark shows the unit of `degreezType` (text and tooltip from the `Main` texts of `table`) at
// the display's left, vertically centred, with the number kept clear of it. Cheap when nothing
// changed, so the display tick can call it and follow the options and the display's size.
void ShowAngleUnit(QLabel& mark, QLineEdit& display, std::int32_t degreezType,
                   commonkit::LanguageTable* table);
// The mark of the number type beside the angle unit's ("NUM", "DEC" or "256", text and tooltip
// from the `TypeNum` texts of `table`), the number kept clear of both. Cheap when nothing changed.
void ShowNumberMode(QLineEdit& display, const QLabel& angleMark, std::int32_t typeNum,
                    commonkit::LanguageTable* table);
// The number type every program of the suite runs in (Software\Tallix\Pro\TypeNum);
// `fallback` without settings or a stored value.
std::int32_t StoredTypeNum(commonkit::Registries* settings, std::int32_t fallback);
// Brackets typed on the display, which calculates number by number: the `Main` text of `table`
// that sends them to the Formula page, shown under the display.
void RefuseBracket(QLineEdit& display, commonkit::LanguageTable* table);
// The label of memory cell `index`: boxed, centred, in the memory font (italic in the skinned
// window), 495 x 375 twips in a column of 425-twip rows.
QLabel* NewMemoryLabel(QWidget* parent, int index, bool italic);
// The mark of a memory cell's value on its label: "M+", "M0" or "M-", nothing for an empty cell;
// a value that is no number keeps the mark the label had.
void ShowMemoryMark(QLabel& label, const std::string& cell, numcore::NumCore& engine);
// The mark of cell `index` on its label, where the cell has one.
void ShowCellMark(const GroupPanel& panel, const std::vector<QLabel*>& labels, int index, numcore::NumCore& engine);
// The current cell's value trimmed, with "," as the point, and its mark on its label.
void CheckCurrentCell(GroupPanel& panel, const std::vector<QLabel*>& labels, numcore::NumCore& engine);


// The display's font at its own size, or smaller where its text would not fit beside the marks:
// a line edit keeps the end of a longer text in view and hides its first digits (a skin's display
// may be narrow).
void FitDisplayFont(QLineEdit& text);

// The visible part of the display text into the display, the scroll range into the scroll bar,
// then the text trimmed (shown whole when that changed it), in a font that shows it whole. False
// when the text is longer than the scroll range: the tick ends there, before any hand-back is
// taken.
bool ShowDisplayText(DisplayString& display, int visible, QLineEdit& text, QScrollBar& scroll);

}  // namespace tallixp
