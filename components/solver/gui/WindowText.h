#pragma once
// Small helpers of the solver's windows: texts between std::string and QString, a language
// item with its design text as the fallback, and a control made with its name and place.
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <string>

#include "commonkit/strings/StringList.h"
#include "components/shared/gui/TwipsRect.h"
#include "components/solver/lang/LangAppGraph.h"
#include "platform/gui/QtText.h"

namespace solver {

using platform::toQt;
using platform::fromQt;
// Item `index` of a language list; the design text (UTF-8) when the item is missing or empty.
inline QString Text(const commonkit::StringList& list, long long index, const char* design) {
    return toQt(TextOr(list, index, design));
}

template <class W>
W* Placed(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return components::PlacedChild<W>(parent, name, components::TwipsRect(left, top, width, height));
}

// A label and its text box on one row; the label's text is its design caption (UTF-8).
inline void LabelledBox(QWidget* parent, const char* label, const char* box, int top, int boxLeft, int boxWidth,
                        const char* caption, QLabel*& l, QLineEdit*& t) {
    l = Placed<QLabel>(parent, label, 120, top + 45, boxLeft - 240, 285);
    l->setText(QString::fromUtf8(caption));
    t = Placed<QLineEdit>(parent, box, boxLeft, top, boxWidth, 345);
}

// The formula box of f(x) = 0 across a frame 5775 twips wide, with "= 0" after it.
inline QLineEdit* FormulaBox(QWidget* frame) {
    Placed<QLabel>(frame, "lblEqualsZero", 5055, 360, 600, 285)->setText("= 0");
    return Placed<QLineEdit>(frame, "txtXRes", 120, 330, 4815, 345);
}

}  // namespace solver
