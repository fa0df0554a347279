// Preloaded into an installed program (LD_PRELOAD) to watch it from inside without being linked
// to the suite's own libraries: once the program's window shows, one line goes to the file
// TALLIX_PROBE_REPORT:
//   <executable> window=<objectName> buttons=<cmdButton count> <name>=<text> ... title=<title>
// with the texts of the objects named in TALLIX_PROBE_TEXTS (comma-separated; an action's text,
// or a menu's title). The action named TALLIX_PROBE_TRIGGER, when the window has one, is then
// triggered, and the window is closed, so the program ends as if the user closed it. A message
// box that opens at any time is reported ("box=<text>") and closed. Windows named in TALLIX_PROBE_SKIP
// (a splash) are not the program's window. After 60 s the program is ended with code 3.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

QStringList EnvList(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name)).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void Report(const QString& line) {
    QFile out(QString::fromLocal8Bit(qgetenv("TALLIX_PROBE_REPORT")));
    if (!out.open(QIODevice::Append | QIODevice::Text)) return;
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    out.write((exe + QLatin1Char(' ') + line + QLatin1Char('\n')).toUtf8());
}

QString TextOf(QWidget* window, const QString& name) {
    for (QAction* a : window->findChildren<QAction*>(name)) return a->text();
    for (QMenu* m : window->findChildren<QMenu*>(name)) return m->title();
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>(name)) return b->text();
    return QStringLiteral("<none>");
}

bool g_reported = false;

void Look() {
    QTimer::singleShot(100, qApp, Look);
    const QStringList skip = EnvList("TALLIX_PROBE_SKIP");
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QMenu*>(w) || skip.contains(w->objectName())) continue;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            Report(QStringLiteral("box=") + box->text().simplified());
            box->done(QMessageBox::Cancel);
            return;
        }
        if (g_reported) continue;
        g_reported = true;
        QString line = QStringLiteral("window=") + w->objectName() + QStringLiteral(" buttons=") +
                       QString::number(w->findChildren<QAbstractButton*>(QStringLiteral("cmdButton")).size());
        for (const QString& name : EnvList("TALLIX_PROBE_TEXTS")) line += QLatin1Char(' ') + name + QLatin1Char('=') + TextOf(w, name);
        Report(line + QStringLiteral(" title=") + w->windowTitle());
        const QString trigger = QString::fromLocal8Bit(qgetenv("TALLIX_PROBE_TRIGGER"));
        if (!trigger.isEmpty())
            if (QAction* a = w->findChild<QAction*>(trigger)) a->trigger();
        w->close();
        return;
    }
}

void Start() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QTimer::singleShot(100, qApp, Look);
    QTimer::singleShot(60000, qApp, [] {
        Report(QStringLiteral("timeout"));
        std::_Exit(3);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
