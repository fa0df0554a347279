#pragma once
// "Text|*.ext|Other|*.x" as the dialogs of the language files write filters, in Qt's form.
#include <QString>
#include <string>

namespace tallixp {

QString QtFilter(const std::string& filter);
// The folder a file chooser opens in: the nearest folder that exists, written so that the
// chooser's name box stays empty (a folder that is not there would be taken for a file name).
QString ChooserFolder(const QString& folder);
inline QString ChooserFolder(const std::string& folder) { return ChooserFolder(QString::fromStdString(folder)); }

}  // namespace tallixp
