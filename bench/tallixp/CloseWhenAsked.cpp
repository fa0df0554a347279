// Preloaded into tallixp by the start-up benchmark (LD_PRELOAD): once the file named by
// TALLIX_BENCH_CLOSE_FILE exists, every window is closed, as a user closes the program, so the
// start ends the way a user's does and leaves what a user's leaves for the next one.
#include <QApplication>
#include <QFile>
#include <QTimer>

namespace {

void Watch() {
    static const QString file = QString::fromLocal8Bit(qgetenv("TALLIX_BENCH_CLOSE_FILE"));
    if (file.isEmpty()) return;
    if (QFile::exists(file)) {
        QApplication::closeAllWindows();
        return;
    }
    QTimer::singleShot(5, qApp, Watch);
}

void Start() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QTimer::singleShot(0, qApp, Watch);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
