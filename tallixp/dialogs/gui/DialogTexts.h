#pragma once
// Small helpers of the main program's dialogs: controls placed in twips and texts taken from a
// numbered section of the language table.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace commonkit {
class StringList;
}

namespace tallixp {

inline int Px(int twips) { return twips / 15; }

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h);
QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h);

// Entry `index` (from 1) of the section, or the fallback where the section lacks it.
QString SectionText(const commonkit::StringList* section, int index, const char* fallback);

// Every "%" of text replaced by value.
QString ReplacePercent(QString text, const QString& value);

}  // namespace tallixp
