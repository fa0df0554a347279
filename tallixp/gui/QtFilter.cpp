#include "tallixp/gui/QtFilter.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <QFileInfo>

#include <QRegularExpression>
#include <QStringList>

#include "commonkit/gui/FileTypeNames.h"
#include "commonkit/lang/UserMessages.h"

namespace tallixp {

QString QtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    // A description that already ends in its patterns ("Scripts (*.tds)") loses them: Qt reads
    // the patterns from the last parentheses, and they are written once, from the pattern part.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)\\s*$"));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        QString description = QString(parts[i]).remove(trailingPatterns);
        if (description.isEmpty()) description = patterns;
        out << description + " (" + patterns + ")";
    }
    if (out.isEmpty() && !filter.empty()) out << QString::fromStdString(filter);
    return out.join(";;");
}

QString ChooserFolder(const QString& folder) {
    if (folder.isEmpty()) return folder;
    QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo(at).isDir()) {
        const QString up = QFileInfo(at).path();
        if (up == at) return QDir::homePath() + QLatin1Char('/');
        at = up;
    }
    return at.endsWith(QLatin1Char('/')) ? at : at + QLatin1Char('/');
}

std::string SavedCalculationType() {
    return commonkit::TableText("saved_calculation_type", "Сохранённое вычисление");
}

QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    QFileDialog dialog(parent, title, ChooserFolder(folder), filter);
    commonkit::FileTypeNames types;
    types.Name(QString::fromLatin1(kSavedCalculationSuffix), QString::fromStdString(SavedCalculationType()));
    dialog.setIconProvider(&types);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The detail view's columns follow their texts ("Saved calculation", "36.2 MiB", a whole date).
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view->header()->setStretchLastSection(false);
    }
    if (!dialog.findChildren<QTreeView*>().isEmpty()) dialog.resize(std::max(dialog.width(), 900), dialog.height());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace tallixp
