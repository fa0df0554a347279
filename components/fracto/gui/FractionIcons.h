#pragma once
// The fraction projects window's toolbar pictures, drawn in the suite's flat style.
#include <QIcon>
#include <QString>

namespace fracto {

// Keys: "NewFile", "OpenFile", "SaveFile", "NewFraction", "OpenFraction", "SaveFraction", "CalcFraction".
QIcon FractionIcon(const QString& key);

}  // namespace fracto
