/*
 * Picks the folder a file dialog opens in and remembers the folder of the chosen file; the caller
 * holds the remembered text and passes it to both functions.
 */
#include "components/shared/gui/DialogFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <filesystem>

namespace components {

std::string DialogFolder(const std::string& last) {
    std::error_code ec;
    // With ec given, a path that cannot be examined counts as no folder instead of throwing.
    if (!last.empty() && std::filesystem::is_directory(last, ec)) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents.toStdString();
    return QDir::homePath().toStdString();
}

void KeepDialogFolder(std::string& last, const std::string& file) {
    if (!file.empty()) last = std::filesystem::path(file).parent_path().string();
}

}  // namespace components
