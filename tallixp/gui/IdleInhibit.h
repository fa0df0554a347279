#pragma once
// The desktop's idle inhibit over the session bus: the first of org.freedesktop.ScreenSaver,
// org.gnome.SessionManager (the idle flag) and org.freedesktop.portal.Inhibit that answers
// holds the screen awake until Release. The desktop drops an inhibit whose process ends, so no
// setting of the user's is touched.
#include <QDBusConnection>
#include <QString>

namespace tallixp {

class IdleInhibit {
public:
    explicit IdleInhibit(QDBusConnection bus = QDBusConnection::sessionBus());
    ~IdleInhibit();
    IdleInhibit(const IdleInhibit&) = delete;
    IdleInhibit& operator=(const IdleInhibit&) = delete;

    // Asks for the inhibit; true when a service holds it. Where none answers, one log line for
    // the life of the program and nothing else.
    bool Hold(const QString& reason);
    void Release();
    bool Held() const { return kind_ != Kind::None; }
    // The service that holds it ("" for none).
    QString Holder() const;

private:
    enum class Kind { None, ScreenSaver, Gnome, Portal };
    QDBusConnection bus_;
    Kind kind_ = Kind::None;
    QString path_;  // the ScreenSaver object that answered, or the portal's request handle
    uint cookie_ = 0;
};

// The program's own inhibit, on the session bus.
IdleInhibit& ProgramIdleInhibit();
// Holds the program's inhibit, with the language table's reason, or lets it go.
void HoldProgramAwake(bool hold);

}  // namespace tallixp
