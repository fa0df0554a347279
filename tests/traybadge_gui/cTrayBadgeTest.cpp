/*
 * Tests the tray badge control through its public properties and signals. Some tests put a
 * recording backend in place of the real one, so that adds, changes, deletes and clicks can be
 * followed without a desktop tray; the others use whatever backend the control gets by default.
 * Property changes travel from the badge into the recorded calls, and delivered mouse messages
 * travel back out as Qt signals. The recording factory has to be set before the badge is made and
 * has to outlive it.
 */
#include <gtest/gtest.h>

#include <QPixmap>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <memory>
#include <vector>

#include "../traybadge/RecordingTray.h"
#include "controls/traybadge/gui/cTrayBadge.h"

using namespace traybadge;
using traybadge_test::RecordingTray;
using traybadge_test::TrayCall;

namespace {

// Installs a recording notification area for the controls a test makes.
class RecordingFactory {
public:
    explicit RecordingFactory(bool available = true) {
        old_ = cTrayBadge::SetBackendFactory([this, available](cTrayBadge&) {
            auto b = std::make_unique<RecordingTray>(calls, available);
            // A borrowed pointer, taken before ownership goes to the caller; it may be used only
            // while that backend lives.
            last = b.get();
            return b;
        });
    }
    ~RecordingFactory() { cTrayBadge::SetBackendFactory(std::move(old_)); }
    std::vector<TrayCall> calls;
    RecordingTray* last = nullptr;

private:
    cTrayBadge::BackendFactory old_;
};

TEST(cTrayBadgeTest, SurfaceKeepsItsSizeAndTheDefaults) {
    cTrayBadge badge;
    EXPECT_EQ(badge.size(), QSize(34, 34));
    badge.resize(100, 20);
    EXPECT_EQ(badge.size(), QSize(34, 34));
    EXPECT_EQ(badge.TrayTip(), QString::fromUtf8(TrayBadgeCore::kDefaultTip));
    EXPECT_FALSE(badge.TrayIcon().isNull());
    EXPECT_FALSE(badge.InTray());
}

TEST(cTrayBadgeTest, WithoutANotificationAreaTheControlOnlyKeepsItsState) {
    // The expectations below need a desktop with no tray, so a machine that has one skips them.
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a notification area";
    cTrayBadge badge;
    QSignalSpy changed(&badge, &cTrayBadge::PropertyChanged);
    EXPECT_FALSE(badge.TrayAvailable());
    badge.InTray(true);
    badge.TrayTip(QStringLiteral("Вычислено: 5%"));
    QPixmap p(16, 16);
    p.fill(Qt::red);
    badge.TrayIcon(QIcon(p));
    EXPECT_TRUE(badge.InTray());
    EXPECT_EQ(badge.TrayTip(), QStringLiteral("Вычислено: 5%"));
    badge.InTray(false);
    // Four settings give four signals in the order made. ASSERT stops here on a wrong count, since
    // the lines below index into the list.
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed[0][0].toString(), "InTray");
    EXPECT_EQ(changed[1][0].toString(), "TrayTip");
    EXPECT_EQ(changed[2][0].toString(), "TrayIcon");
    EXPECT_EQ(changed[3][0].toString(), "InTray");
}

TEST(cTrayBadgeTest, IconsReachTheTrayAndANullIconIsIgnored) {
    RecordingFactory tray;
    cTrayBadge badge;
    badge.InTray(true);
    ASSERT_EQ(tray.calls.size(), 1u);
    EXPECT_EQ(tray.calls[0].op, "add");
    // The record carries a number for the icon, and IconOf turns it back into a QIcon. Equal cache
    // keys mean the same icon content, not just a similar picture.
    EXPECT_EQ(badge.IconOf(tray.calls[0].record.Icon).cacheKey(), badge.TrayIcon().cacheKey());

    QPixmap p(16, 16);
    p.fill(Qt::green);
    const QIcon green(p);
    badge.TrayIcon(green);
    ASSERT_EQ(tray.calls.size(), 2u);
    // Changing the picture while in the tray sends one call flagged for the icon alone.
    EXPECT_EQ(tray.calls[1].record.Flags, kFlagIcon);
    EXPECT_EQ(badge.TrayIcon().cacheKey(), green.cacheKey());

    badge.TrayIcon(QIcon());
    EXPECT_EQ(tray.calls.size(), 2u);
    EXPECT_EQ(badge.TrayIcon().cacheKey(), green.cacheKey());
}

TEST(cTrayBadgeTest, ClicksOnTheIconBecomeSignals) {
    RecordingFactory tray;
    cTrayBadge badge;
    QSignalSpy down(&badge, &cTrayBadge::MouseDown);
    QSignalSpy dbl(&badge, &cTrayBadge::MouseDblClick);
    badge.InTray(true);
    tray.last->Deliver(kLeftDoubleClick);
    tray.last->Deliver(kRightDown);
    // The two deliveries give one signal each: a double click does not also count as MouseDown.
    // The argument is the button, 1 for left and 2 for right.
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl[0][0].toInt(), 1);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), 2);
}

TEST(cTrayBadgeTest, DestroyedInTheTrayTakesTheIconOut) {
    RecordingFactory tray;
    {
        // The inner block ends the badge while the factory and its list of calls are still alive
        // to be read.
        cTrayBadge badge;
        badge.InTray(true);
    }
    ASSERT_EQ(tray.calls.size(), 2u);
    EXPECT_EQ(tray.calls.back().op, "delete");
}

}  // namespace
