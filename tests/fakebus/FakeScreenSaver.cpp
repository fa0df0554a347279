// A small org.freedesktop.ScreenSaver on the session bus for the tests: Inhibit gives a cookie,
// UnInhibit takes it back, and Active (the tests' own method) tells how many are held.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <cstdio>

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public slots:
    uint Inhibit(const QString&, const QString&) {
        held_.insert(++next_);
        return next_;
    }
    void UnInhibit(uint cookie) { held_.remove(cookie); }
    uint Active() const { return static_cast<uint>(held_.size()); }

private:
    QSet<uint> held_;
    uint next_ = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    FakeScreenSaver saver;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "fake_screensaver: the session bus refused the service\n");
        return 1;
    }
    return app.exec();
}

#include "FakeScreenSaver.moc"
