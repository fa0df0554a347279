// The idle inhibit on a private session bus (the test runs under dbus-run-session) against a
// small org.freedesktop.ScreenSaver: held while a run of the calculator lasts (of the keys or of
// the formula line), gone after it.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "platform/EventLoop.h"
#include "tallixp/gui/IdleInhibit.h"
#include "platform/Folders.h"

namespace tallixp_test {
namespace {

// How many inhibits the fake service holds, or -1 when it does not answer.
int Active() {
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                    QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                    QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Active"));
    const QDBusMessage r = QDBusConnection::sessionBus().call(m, QDBus::Block, 2000);
    return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() ? static_cast<int>(r.arguments().front().toUInt())
                                                                               : -1;
}

class IdleInhibitBus : public MainWindowTest {
protected:
    IdleInhibitBus() : MainWindowTest(false) {}
    void SetUp() override {
        const char* fake = std::getenv("TALLIX_FAKE_SCREENSAVER");
        // Run by its own test under dbus-run-session, which names the service; never skipped there.
        ASSERT_NE(fake, nullptr) << "run under dbus-run-session with TALLIX_FAKE_SCREENSAVER set";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus";
        service.start(QString::fromLocal8Bit(fake), {});
        ASSERT_TRUE(service.waitForStarted(5000));
        for (int i = 0; i < 100 && !QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                        QStringLiteral("org.freedesktop.ScreenSaver"));
             ++i)
            QTest::qWait(50);
        ASSERT_EQ(Active(), 0);
    }
    void TearDown() override {
        service.kill();
        service.waitForFinished(5000);
    }
    QProcess service;
};

// A run of the keys and a formula typed on the formula line and entered as a user does (it runs
// in the progress window): the engines yield to the event loop while they work, and there the
// service is asked what it holds.
TEST_F(IdleInhibitBus, ARunHoldsTheInhibitAndLetsItGoAtItsEnd) {
    panels.Program = &g;
    GroupPanel& p = *window->Panel();
    std::vector<int> during;
    QString holder;
    auto oldYield = platform::SetYieldHook([&] {
        if (!during.empty()) return;
        during.push_back(Active());
        holder = tallixp::ProgramIdleInhibit().Holder();
    });
    for (const bool line : {false, true}) {
        for (const bool option : {true, false}) {
            SCOPED_TRACE(std::string(line ? "formula line" : "keys") + (option ? " with the option" : " without it"));
            g.ScreenSaverNoExist = option;
            during.clear();
            g.TypeNum = panels.TypeNum = 1;
            if (line) {
                window->findChild<QTabWidget*>("sstMain")->setCurrentIndex(1);
                auto* formula = window->findChild<QLineEdit*>("txtMAct");
                formula->setText(QStringLiteral("factorial(3000)"));
                QTest::keyClick(formula, Qt::Key_Return);
                window->tmrMain_Timer();
                EXPECT_EQ(panels.DisplayText.size(), 9131u);  // 3000! has 9131 digits
            } else {
                p.CurrentButtonType(0);
                p.FunctionName("Factorial");
                p.FirstNum("3000");
                p.Calculate();
                EXPECT_EQ(p.LastRunStatus(), GroupPanel::RunStatus::Ok);
            }
            ASSERT_FALSE(during.empty());
            EXPECT_EQ(during.front(), option ? 1 : 0) << "inhibits held during the run";
            EXPECT_EQ(holder, option ? QStringLiteral("org.freedesktop.ScreenSaver") : QString());
            EXPECT_EQ(Active(), 0) << "inhibits held after the run";
        }
    }
    platform::SetYieldHook(std::move(oldYield));
}

// Where no service answers, the hold is refused with one line in errors.log and nothing else.
TEST_F(IdleInhibitBus, WithoutAServiceOneLineIsLogged) {
    service.kill();
    service.waitForFinished(5000);
    for (int i = 0; i < 100 && QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                   QStringLiteral("org.freedesktop.ScreenSaver"));
         ++i)
        QTest::qWait(50);
    tallixp::IdleInhibit inhibit;
    const std::filesystem::path errors = platform::DataDir() / "errors.log";
    std::filesystem::remove(errors);
    EXPECT_FALSE(inhibit.Hold(QStringLiteral("test")));
    EXPECT_FALSE(inhibit.Hold(QStringLiteral("test")));
    inhibit.Release();
    std::ifstream in(errors);
    int lines = 0;
    for (std::string l; std::getline(in, l);)
        if (l.find("idle inhibit") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << errors;
}

}  // namespace
}  // namespace tallixp_test
