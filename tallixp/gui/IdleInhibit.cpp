/*
 * Asks the desktop over D-Bus not to go idle, and takes the request back later. Hold tries the
 * services in turn and stops at the first that answers; kind_, path_ and cookie_ then record whom
 * to tell, and Release reads them to address the matching call. HoldProgramAwake drives one shared
 * object with both. Holds do not nest: a second Hold changes nothing, and a single Release ends
 * it.
 */
#include "tallixp/gui/IdleInhibit.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>
#include <string>
#include <string_view>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "platform/LogSink.h"

namespace tallixp {

namespace {

// This limits each call, and the calls block. Hold makes up to four in a row, so its thread can
// wait about 8 seconds when none answers in time.
constexpr int kTimeoutMs = 2000;
constexpr uint kIdleFlag = 8;  // the idle bit of the session manager's and the portal's flags
const char* const kApplication = "Tallix";

QDBusMessage Call(QDBusConnection& bus, const QString& service, const QString& path, const QString& iface,
                  const QString& method, const QList<QVariant>& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, iface, method);
    m.setArguments(args);
    return bus.call(m, QDBus::Block, kTimeoutMs);
}

// Callers read the first argument straight away, so a reply without arguments counts as no answer,
// like an error or a timeout.
bool Answered(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

}  // namespace

IdleInhibit::IdleInhibit(QDBusConnection bus) : bus_(std::move(bus)) {}

IdleInhibit::~IdleInhibit() {
    // At the program's end the bus may be gone; the desktop drops the inhibit with the process.
    if (QCoreApplication::instance()) Release();
}

bool IdleInhibit::Hold(const QString& reason) {
    // Asking again would overwrite the cookie or path of the inhibit already held, and Release
    // could no longer end that one.
    if (kind_ != Kind::None) return true;
    if (bus_.isConnected()) {
        // The service may answer at either object path; the one that did is kept, so that Release
        // calls the same object.
        for (const char* path : {"/org/freedesktop/ScreenSaver", "/ScreenSaver"}) {
            const QDBusMessage r = Call(bus_, QStringLiteral("org.freedesktop.ScreenSaver"), QString::fromLatin1(path),
                                        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"),
                                        {QString::fromLatin1(kApplication), reason});
            if (!Answered(r)) continue;
            kind_ = Kind::ScreenSaver;
            path_ = QString::fromLatin1(path);
            cookie_ = r.arguments().front().toUInt();
            return true;
        }
        // The 0 stands for the window the inhibit belongs to: none is named.
        const QDBusMessage gnome =
            Call(bus_, QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
                 QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Inhibit"),
                 {QString::fromLatin1(kApplication), uint{0}, reason, kIdleFlag});
        if (Answered(gnome)) {
            kind_ = Kind::Gnome;
            cookie_ = gnome.arguments().front().toUInt();
            return true;
        }
        // The portal returns no cookie but the path of a request object, which Release closes to
        // end the inhibit.
        const QDBusMessage portal =
            Call(bus_, QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
                 QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"),
                 {QString(), kIdleFlag, QVariantMap{{QStringLiteral("reason"), reason}}});
        if (Answered(portal)) {
            kind_ = Kind::Portal;
            path_ = portal.arguments().front().value<QDBusObjectPath>().path();
            return true;
        }
    }
    // Shared by all objects of the class, and reached without a single call when the bus is not
    // connected.
    static bool told = false;
    if (!told) {
        told = true;
        // The one line goes to errors.log in the data folder, where a user looks for it.
        constexpr std::string_view kNoAnswer =
            "IdleInhibit: no desktop service answered the idle inhibit (org.freedesktop.ScreenSaver, "
            "org.gnome.SessionManager, org.freedesktop.portal.Inhibit); the screen saver may start during "
            "calculations";
        if (!commonkit::SharedErrorsControl().AddErrorLine(kNoAnswer))
            platform::LogProblem("IdleInhibit", std::string(kNoAnswer));
    }
    // kind_ is still None here, so the next Hold tries every service again.
    return false;
}

// The replies are not looked at: the state is cleared either way, and a second Release does
// nothing.
void IdleInhibit::Release() {
    switch (kind_) {
        case Kind::None:
            return;
        case Kind::ScreenSaver:
            // The two interfaces spell this method differently, UnInhibit here and Uninhibit
            // below, and D-Bus names are case-sensitive.
            Call(bus_, QStringLiteral("org.freedesktop.ScreenSaver"), path_, QStringLiteral("org.freedesktop.ScreenSaver"),
                 QStringLiteral("UnInhibit"), {cookie_});
            break;
        case Kind::Gnome:
            Call(bus_, QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
                 QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Uninhibit"), {cookie_});
            break;
        case Kind::Portal:
            Call(bus_, QStringLiteral("org.freedesktop.portal.Desktop"), path_, QStringLiteral("org.freedesktop.portal.Request"),
                 QStringLiteral("Close"), {});
            break;
    }
    kind_ = Kind::None;
    path_.clear();
    cookie_ = 0;
}

QString IdleInhibit::Holder() const {
    switch (kind_) {
        case Kind::None: return {};
        case Kind::ScreenSaver: return QStringLiteral("org.freedesktop.ScreenSaver");
        case Kind::Gnome: return QStringLiteral("org.gnome.SessionManager");
        case Kind::Portal: return QStringLiteral("org.freedesktop.portal.Inhibit");
    }
    return {};
}

IdleInhibit& ProgramIdleInhibit() {
    // Built on the first call and destroyed after main returns, which is when the destructor's
    // check for the application object matters.
    static IdleInhibit inhibit;
    return inhibit;
}

void HoldProgramAwake(bool hold) {
    if (hold) ProgramIdleInhibit().Hold(QString::fromStdString(commonkit::TableText("idle_reason", "Идёт вычисление")));
    else ProgramIdleInhibit().Release();
}

}  // namespace tallixp
