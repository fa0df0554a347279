/*
 * Checks the tooltip and tray services against live Qt widgets. The tooltip tests build a TipForm,
 * add a tip through its System and then find the popup as a child widget of the form, so position,
 * visibility and pixels are read from the real window. The tray test replaces the tray with a
 * recording one and follows a notification from it back to the owner form as a Qt event. The
 * screenshot test also saves a picture of the balloon and is skipped unless Qt runs on X.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <filesystem>

#include "../traybadge/RecordingTray.h"
#include "winbridge/Miscellaneous.h"
#include "winbridge/gui/QtServices.h"
#include "winbridge/gui/QtWindowObject.h"
#include "winbridge/gui/ToolTipPopup.h"

using namespace winbridge;
using winbridge::gui::ObjectOf;
using winbridge::gui::ToolTipPopup;

namespace {

// A form with one button at a known place on the screen.
struct TipForm {
    // Members are destroyed in reverse order, so the System goes while the form still exists, and
    // the form then deletes its child button.
    QWidget form;
    QPushButton* button = new QPushButton("OK", &form);
    std::shared_ptr<System> sys = gui::NewSystem();
    TipForm() {
        form.setObjectName("frmMain");
        button->setObjectName("cmdOK");
        form.setGeometry(100, 150, 300, 200);
        button->setGeometry(20, 30, 80, 21);
        form.show();
        // Fatal gtest assertions cannot be used in a constructor, so a form that is not exposed in
        // time is reported here and the test carries on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // The search is repeated on each call and gives null when the form has no such child, which is
    // how the tests see that a removed tip took its popup along.
    ToolTipPopup* Popup() const { return form.findChild<ToolTipPopup*>("ToolTipPopup"); }
};

constexpr auto kBalloon = static_cast<std::uint32_t>(TOOLTIP_STYLE::BALLOON);
constexpr auto kTracking = static_cast<std::uint32_t>(BEHAVIOR::TRACKING);

}  // namespace

TEST(ToolTipOnQt, ShownAtTheActivationPoint) {
    TipForm f;
    const QPoint buttonAt = f.button->mapToGlobal(QPoint(0, 0));
    struct Case {
        std::uint32_t style;
        ACTIVATION_DIRECTION direction;
        QPoint anchor;
        int stem;
    };
    // The anchors follow from the 80 x 21 button: RIGHT is its right edge (x + 80), LEFT its left
    // edge, CENTER its middle (x + 40). The 10 is half the height, 21 / 2 rounded down.
    const Case cases[] = {
        {1, ACTIVATION_DIRECTION::ACTIVATION_RIGHT, buttonAt + QPoint(80, 10), 0},
        {kBalloon, ACTIVATION_DIRECTION::ACTIVATION_LEFT, buttonAt + QPoint(0, 10), ToolTipPopup::kStemOffset},
        {kBalloon, ACTIVATION_DIRECTION::ACTIVATION_CENTER, buttonAt + QPoint(40, 10), ToolTipPopup::kStemOffset},
    };
    for (const auto& c : cases) {
        auto tips = f.sys->ToolTips();
        auto tip = tips->add(ObjectOf(&f.form), ObjectOf(f.button), "Confirm the value", "k", "Title", c.style,
                             ICON::INFO, kTracking);
        tip->Activate(true, c.direction);
        ToolTipPopup* popup = f.Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        // A balloon starts kStemOffset pixels left of its anchor so that the stem meets the
        // anchor; a plain tip has its top left corner there.
        EXPECT_EQ(popup->pos() + QPoint(c.stem, 0), c.anchor);
        tip->Activate(false);
        EXPECT_FALSE(popup->isVisible());
        // The test drops its own reference before the removal. No event loop runs in between, so
        // the popup must be gone by the time remove() returns, and the key is then free for the
        // next case.
        tip.reset();
        tips->remove("k");
        EXPECT_EQ(f.Popup(), nullptr) << "the removed tooltip takes its window along";
    }
}

TEST(ToolTipOnQt, ShowsOnHoverAfterTheInitialDelayAndPopsAway) {
    TipForm f;
    auto tip = f.sys->ToolTips()->add(ObjectOf(&f.form), ObjectOf(f.button), "");
    // Long enough that a loaded machine cannot miss the shown tip between two polls.
    tip->Delay(DELAYTIME::AUTOMATIC, 200);
    // One AUTOMATIC value sets three delays: 200 gives an initial delay of 200, ten times that
    // (2000) for popping away and a fifth (40) for showing again.
    EXPECT_EQ(tip->Delay(DELAYTIME::INITIAL), 200);
    EXPECT_EQ(tip->Delay(DELAYTIME::AUTOPOPUP), 2000);
    EXPECT_EQ(tip->Delay(DELAYTIME::RESHOW), 40);
    EXPECT_EQ(tip->Text(), "cmdOK");
    // Sending the event directly keeps the test independent of the real pointer. The popup has to
    // exist when sendEvent returns, but stays hidden until the initial delay has passed.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(f.button, &enter);
    ToolTipPopup* popup = f.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    // qWaitFor runs the event loop, without which the delay timers could not fire. The limits are
    // upper bounds, far above the 200 and 2000 ms expected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 20000));
    tip->Delay(DELAYTIME::AUTOMATIC, -1);
    EXPECT_EQ(tip->Delay(DELAYTIME::INITIAL), 500);
}

TEST(ToolTipOnQt, ColoursPassAsTheyAre) {
    TipForm f;
    auto tip = f.sys->ToolTips()->add(ObjectOf(&f.form), ObjectOf(f.button), "x", "", "", 1, ICON::NONE, kTracking);
    EXPECT_EQ(tip->BackColor(), RGB(255, 255, 225));
    tip->BackColor(RGB(10, 20, 30));
    // This value has its top bit set and is negative as a signed 32-bit number, hence the cast in
    // the comparison below. It must come back unchanged, not resolved to a concrete colour.
    tip->TextColor(0x80000005);
    EXPECT_EQ(tip->BackColor(), RGB(10, 20, 30));
    EXPECT_EQ(tip->TextColor(), static_cast<std::int32_t>(0x80000005));
    tip->Activate(true);
    ToolTipPopup* popup = f.Popup();
    ASSERT_NE(popup, nullptr);
    const QImage shot = popup->grab().toImage();
    // The sample lies close to the right edge at half height, where the popup should show plain
    // background.
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() / 2), QColor(10, 20, 30));
}

TEST(TrayOnQt, ActivationsBecomeMouseMessagesForTheOwner) {
    using gui::QtTrayIcons;
    EXPECT_EQ(QtTrayIcons::MouseMessageOf(QSystemTrayIcon::Trigger), 514u);
    EXPECT_EQ(QtTrayIcons::MouseMessageOf(QSystemTrayIcon::DoubleClick), 515u);
    EXPECT_EQ(QtTrayIcons::MouseMessageOf(QSystemTrayIcon::Context), 517u);
    EXPECT_EQ(QtTrayIcons::MouseMessageOf(QSystemTrayIcon::MiddleClick), 520u);
    EXPECT_EQ(QtTrayIcons::MouseMessageOf(QSystemTrayIcon::Unknown), 0u);

    std::vector<traybadge_test::TrayCall> calls;
    traybadge_test::RecordingTray* tray = nullptr;
    // The services take ownership of the tray, and the test keeps a bare pointer to drive it. The
    // factory captures calls and tray by reference, so both are declared before sys and outlive
    // it.
    auto sys = System::Create(std::make_shared<gui::QtServices>([&] {
        auto t = std::make_unique<traybadge_test::RecordingTray>(calls);
        tray = t.get();
        return t;
    }));
    QWidget form;
    struct Catcher : QObject {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> got;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == gui::TrayMessageEvent::EventType()) {
                auto* m = static_cast<gui::TrayMessageEvent*>(e);
                got.emplace_back(m->CallbackMessage, m->MouseMessage);
            }
            // Returning false lets the event travel on to the form; the catcher just listens.
            return false;
        }
    } catcher;
    form.installEventFilter(&catcher);
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    const QIcon icon(picture);
    auto entry = sys->Trays()->add(ObjectOf(&form), gui::PictureOf(icon));
    ASSERT_EQ(calls.size(), 1u);
    // Equal cache keys mean that the record carries the same icon data, not a repainted copy.
    EXPECT_EQ(gui::IconOf(calls[0].record.Icon).cacheKey(), icon.cacheKey());
    // Plays the part of the desktop reporting a click. The form is checked after processEvents(),
    // so queued delivery is also covered.
    tray->Notify(514, entry->Id());
    QCoreApplication::processEvents();
    ASSERT_EQ(catcher.got.size(), 1u);
    EXPECT_EQ(catcher.got[0], std::make_pair(512u, 514u));
}

TEST(BalloonScreenshot, BalloonTooltip) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    TipForm f;
    auto tip = f.sys->ToolTips()->add(ObjectOf(&f.form), ObjectOf(f.button), "The result was copied to the clipboard.",
                                      "", "Tallix", kBalloon, ICON::INFO, kTracking);
    tip->Activate(true, ACTIVATION_DIRECTION::ACTIVATION_CENTER);
    ToolTipPopup* popup = f.Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QTest::qWait(250);
    const QImage shot = popup->grab().toImage();
    // The picture goes into a screenshots folder beside TALLIX_BIN_DIR, not inside it.
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(shot.save(QString::fromStdString((out / "winbridge-balloon.png").string())));
    // The balloon's body carries the tooltip colour; its corners and the sides of the stem are
    // outside the shape.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 4), QColor(255, 255, 225));
    EXPECT_FALSE(popup->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(popup->mask().contains(QPoint(popup->width() - 1, popup->height() - 1)));
    // Both this point and the next lie in row 3, above the balloon's body: one just right of the
    // stem's offset is inside the shape, one at x = 2 is not.
    EXPECT_TRUE(popup->mask().contains(QPoint(ToolTipPopup::kStemOffset + 1, 3)));
    EXPECT_FALSE(popup->mask().contains(QPoint(2, 3)));
}
