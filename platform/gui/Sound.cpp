#include "platform/gui/Sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

QPointer<QProcess>& Current() {
    static QPointer<QProcess> process;
    return process;
}

QString Player() { return QStandardPaths::findExecutable(QStringLiteral("aplay")); }

// A playback device of the kernel, or a sound server that ALSA's default device reaches.
bool OutputThere() {
    const QStringList pcm =
        QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*D*p")}, QDir::System);
    if (!pcm.isEmpty()) return true;
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return false;
    return QFileInfo::exists(runtime + QStringLiteral("/pulse/native")) ||
           QFileInfo::exists(runtime + QStringLiteral("/pipewire-0"));
}

}  // namespace

bool Sound::Available() { return !Player().isEmpty() && OutputThere(); }

void Sound::Stop() {
    QPointer<QProcess>& p = Current();
    if (!p) return;
    if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(200)) {
            p->kill();
            p->waitForFinished(200);
        }
    }
    delete p.data();
}

bool Sound::Play(const QString& file) {
    Stop();
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    const QString player = Player();
    if (player.isEmpty() || !OutputThere()) return false;

    auto* p = new QProcess(QCoreApplication::instance());
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    // An argument list, and "--" so that a file name starting with "-" stays a file name.
    p->start(player, {QStringLiteral("-q"), QStringLiteral("--"), file});
    if (!p->waitForStarted(2000)) {
        delete p;
        return false;
    }
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    Current() = p;
    return true;
}

}  // namespace platform
