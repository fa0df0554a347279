#pragma once
// Small helpers of the solver's windows: texts between std::string and QString, a language
// item with its design text as the fallback, and a control made with its name and place.
#include <QString>
#include <string>

#include "commonkit/strings/StringList.h"
#include "components/shared/gui/TwipsRect.h"
#include "components/solver/lang/LangAppGraph.h"

namespace solver {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// Item `index` of a language list; the design text (UTF-8) when the item is missing or empty.
inline QString Text(const commonkit::StringList& list, long long index, const char* design) {
    return Q(TextOr(list, index, design));
}

template <class W>
W* Placed(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return components::PlacedChild<W>(parent, name, components::TwipsRect(left, top, width, height));
}

}  // namespace solver
