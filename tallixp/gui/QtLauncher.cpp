#include "tallixp/gui/QtLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include "panelkit/program/Global.h"
#include "platform/Folders.h"

namespace tallixp {

namespace {

QStringList Arguments(const std::vector<std::string>& args) {
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    return list;
}

}  // namespace

bool QtLauncher::StartProgram(const std::string& program, const std::vector<std::string>& args) {
    return QProcess::startDetached(QString::fromStdString(program), Arguments(args), QString(), &StartedProcess);
}

bool QtLauncher::OpenDocument(const std::string& fileOrUrl) {
    const QString text = QString::fromStdString(fileOrUrl);
    const QUrl url(text);
    // An address keeps its scheme; anything else is a local file name, spaces and all.
    const bool address = url.isValid() && url.scheme().size() > 1 &&
                         (url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto" ||
                          url.scheme() == "file");
    return QDesktopServices::openUrl(address ? url : QUrl::fromLocalFile(text));
}

std::filesystem::path ProgramFolderOf(const Global& g) {
    if (!g.ProgramFolder.empty()) return platform::ComponentProgramDir(g.ProgramFolder);
    return platform::ComponentProgramDir(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
}

}  // namespace tallixp
