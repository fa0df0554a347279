/*
 * Looks up a file's type name by suffix, the first entry added winning, and otherwise falls back
 * to Qt's.
 */
#include "commonkit/gui/FileTypeNames.h"

#include <QFileInfo>

namespace commonkit {

void FileTypeNames::Name(QString suffix, QString name) { names_.emplace_back(std::move(suffix), std::move(name)); }

QString FileTypeNames::type(const QFileInfo& info) const {
    // A folder called "x.smc" skips the list and keeps Qt's folder type.
    if (!info.isDir())
        for (const auto& [suffix, name] : names_)
            if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0) return name;
    return QFileIconProvider::type(info);
}

}  // namespace commonkit
