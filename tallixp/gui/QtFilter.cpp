#include "tallixp/gui/QtFilter.h"

#include <QDir>
#include <QFileInfo>

#include <QRegularExpression>
#include <QStringList>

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

}  // namespace tallixp
