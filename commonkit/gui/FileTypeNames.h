#pragma once
// The type column of the suite's file dialogs: a suffix named here shows its name (the suite's
// own files, in the user's language), any other file the desktop's name for its type. The
// desktop's database may know a suffix of ours by another program's type (*.smc as a game image).
#include <QFileIconProvider>
#include <QString>
#include <utility>
#include <vector>

namespace commonkit {

class FileTypeNames : public QFileIconProvider {
public:
    // Files ending in "." + suffix (any case) are of the type `name`.
    void Name(QString suffix, QString name);
    QString type(const QFileInfo& info) const override;

private:
    std::vector<std::pair<QString, QString>> names_;
};

}  // namespace commonkit
