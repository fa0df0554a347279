#pragma once
// "Text|*.ext|Other|*.x" as the dialogs of the language files write filters, in Qt's form.
#include <QString>
#include <string>

class QWidget;

namespace tallixp {

QString QtFilter(const std::string& filter);
// The folder a file chooser opens in: the nearest folder that exists, written so that the
// chooser's name box stays empty (a folder that is not there would be taken for a file name).
QString ChooserFolder(const QString& folder);
inline QString ChooserFolder(const std::string& folder) { return ChooserFolder(QString::fromStdString(folder)); }

// The suffix of a saved calculation and the name of its type, in the user's language.
inline constexpr const char* kSavedCalculationSuffix = "smc";
std::string SavedCalculationType();

// A file to open, chosen in the desktop's chooser; where the chooser is Qt's own, its columns
// (name, size, type, date) are as wide as their texts and a saved calculation is named so.
// "" when none was chosen.
QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter);

}  // namespace tallixp
