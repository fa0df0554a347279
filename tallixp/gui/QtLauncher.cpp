#include "tallixp/gui/QtLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "panelkit/program/Global.h"
#include "platform/Folders.h"

namespace tallixp {

namespace {

// The programs started are the calculator's own children, reaped as soon as they end: left to
// the system's first process, an ended program can stay in the process table for seconds.
class ChildReaper {
public:
    static ChildReaper& Instance() {
        static ChildReaper reaper;
        return reaper;
    }
    void Watch(pid_t pid) {
        children_.push_back(pid);
        if (!timer_ && QCoreApplication::instance()) {
            timer_ = new QTimer(QCoreApplication::instance());
            timer_->setInterval(100);
            QObject::connect(timer_, &QTimer::timeout, [this] { Reap(); });
        }
        if (timer_ && !timer_->isActive()) timer_->start();
    }

private:
    void Reap() {
        std::erase_if(children_, [](pid_t pid) {
            int status = 0;
            const pid_t r = ::waitpid(pid, &status, WNOHANG);
            return r == pid || r < 0;
        });
        if (children_.empty() && timer_) timer_->stop();
    }
    std::vector<pid_t> children_;
    QTimer* timer_ = nullptr;
};

}  // namespace

bool QtLauncher::StartProgram(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    if (::posix_spawnattr_init(&attr) != 0) return false;
    // A session of its own, as a detached start gives: a signal to the calculator's terminal
    // does not reach it.
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    if (failed != 0) return false;
    StartedProcess = pid;
    ChildReaper::Instance().Watch(pid);
    return true;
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
