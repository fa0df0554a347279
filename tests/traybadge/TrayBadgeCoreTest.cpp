/*
 * Tests the logic behind a tray icon without a desktop. A recording backend writes down each add,
 * modify and delete the core sends, and plays the desktop by delivering mouse messages back to it.
 * Two further logs collect property notices and mouse events, so a test can tell what reached the
 * tray from what merely changed in the core. Settings made before the icon is shown travel with
 * the add; later ones go out as modifications that carry just the changed field.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "RecordingTray.h"
#include "controls/traybadge/TrayBadgeCore.h"

using namespace traybadge;
using traybadge_test::RecordingTray;
using traybadge_test::TrayCall;

namespace {

class TrayBadgeCoreTest : public ::testing::Test {
protected:
    // The core takes ownership of the backend, so the plain pointer is kept beforehand; it stays
    // usable only as long as the core lives.
    TrayBadgeCoreTest() {
        auto backend = std::make_unique<RecordingTray>(calls);
        tray = backend.get();
        core = std::make_unique<TrayBadgeCore>(std::move(backend));
        core->PropertyChanged = [this](const std::string& name) { changed.push_back(name); };
        core->Event = [this](TrayEvent e, std::int16_t button, std::int32_t id) {
            events.emplace_back(e, button, id);
        };
    }

    // Declared before the core and so destroyed after it: a core that ends in the tray still sends
    // a delete, which needs this log alive.
    std::vector<TrayCall> calls;
    std::vector<std::string> changed;
    std::vector<std::tuple<TrayEvent, std::int16_t, std::int32_t>> events;
    RecordingTray* tray = nullptr;
    std::unique_ptr<TrayBadgeCore> core;
};

TEST_F(TrayBadgeCoreTest, InTrayTwiceAddsOneIconWithOneNotice) {
    core->InitProperties(7);
    // Drops whatever notices the initialisation raised, so those counted below come from InTray
    // alone.
    changed.clear();
    core->InTray(true);
    core->InTray(true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "add");
    const TrayRecord& r = calls[0].record;
    // Icon and tip were set before the icon was added, so a single add carries all three fields
    // and no modify follows.
    EXPECT_EQ(r.Flags, kFlagMessage | kFlagIcon | kFlagTip);
    EXPECT_EQ(r.CallbackMessage, kCallbackMessage);
    EXPECT_EQ(r.Icon, 7u);
    EXPECT_EQ(r.Tip, TrayBadgeCore::kDefaultTip);
    EXPECT_EQ(r.Id, 0);
    EXPECT_EQ(changed, std::vector<std::string>{"InTray"});
    EXPECT_TRUE(core->Shown());

    core->InTray(false);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].op, "delete");
    EXPECT_FALSE(core->Shown());
    // Out of the tray, the icon hears nothing.
    tray->Deliver(kLeftDown);
    // The message was delivered after the delete, and it must not become an event.
    EXPECT_TRUE(events.empty());
}

TEST_F(TrayBadgeCoreTest, DesignModeSendsNothingButKeepsTheValue) {
    // Outside user mode InTray is just a stored value: it reads back true while Shown stays false,
    // and the notices are raised as usual.
    core->UserMode(false);
    core->InTray(true);
    EXPECT_TRUE(core->InTray());
    EXPECT_FALSE(core->Shown());
    core->TrayTip("tip");
    core->InTray(false);
    EXPECT_FALSE(core->InTray());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(changed, (std::vector<std::string>{"InTray", "TrayTip", "InTray"}));
}

TEST_F(TrayBadgeCoreTest, AddCarriesOnlyTheFieldsThatHaveValues) {
    struct Case {
        IconKey icon;
        std::string tip;
        std::uint32_t flags;
    };
    // An icon of 0 and an empty tip count as having no value, and their flags stay out; the
    // message flag is there in each case, since the mouse depends on it.
    const Case cases[] = {
        {0, "", kFlagMessage},
        {5, "", kFlagMessage | kFlagIcon},
        {0, "x", kFlagMessage | kFlagTip},
        {5, "x", kFlagMessage | kFlagIcon | kFlagTip},
    };
    for (const Case& c : cases) {
        std::vector<TrayCall> log;
        TrayBadgeCore fresh(std::make_unique<RecordingTray>(log));
        // Zero is skipped because the setter refuses it; the case then relies on a new core having
        // no icon.
        if (c.icon) fresh.TrayIcon(c.icon);
        fresh.TrayTip(c.tip);
        fresh.InTray(true);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].record.Flags, c.flags) << c.icon << " '" << c.tip << "'";
        EXPECT_EQ(log[0].record.CallbackMessage, kCallbackMessage);
    }
}

TEST_F(TrayBadgeCoreTest, TipIsCutForTheTrayButReadsBackWhole) {
    core->InTray(true);
    calls.clear();
    const std::string ascii(70, 'a');
    core->TrayTip(ascii);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "modify");
    EXPECT_EQ(calls[0].record.Flags, kFlagTip);
    // 63 of the 70 characters go to the tray, while the property keeps all 70.
    EXPECT_EQ(calls[0].record.Tip, std::string(63, 'a'));
    EXPECT_EQ(core->TrayTip(), ascii);

    // Characters, not bytes: a Cyrillic tip keeps 63 whole letters.
    std::string cyrillic;
    for (int i = 0; i < 70; ++i) cyrillic += "ж";
    core->TrayTip(cyrillic);
    // Each letter takes two bytes in UTF-8, so 63 letters make 126 bytes; a cut by bytes would
    // have kept only 31 and half of another.
    EXPECT_EQ(calls.back().record.Tip.size(), 63u * 2);
    EXPECT_EQ(core->TrayTip(), cyrillic);

    // An empty tip clears the tip of the icon.
    core->TrayTip("");
    // Unlike an add, a modification names the tip even when it is empty, because without the flag
    // the old tip would stay on the icon.
    EXPECT_EQ(calls.back().record.Flags, kFlagTip);
    EXPECT_EQ(calls.back().record.Tip, "");
}

TEST_F(TrayBadgeCoreTest, NoPictureIsIgnored) {
    core->TrayIcon(3);
    core->InTray(true);
    calls.clear();
    changed.clear();
    // The refused picture is reported by the return value and leaves no trace: the old icon stays,
    // nothing is sent and no notice is raised.
    EXPECT_FALSE(core->TrayIcon(0));
    EXPECT_EQ(core->TrayIcon(), 3u);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(core->TrayIcon(4));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].record.Flags, kFlagIcon);
    EXPECT_EQ(calls[0].record.Icon, 4u);
}

TEST_F(TrayBadgeCoreTest, MouseNotificationsBecomeEvents) {
    core->InTray(true);
    // Left is button 1 and right is button 2; a move carries button 0.
    const struct {
        std::uint32_t message;
        TrayEvent event;
        std::int16_t button;
    } cases[] = {
        {kMouseMove, TrayEvent::MouseMove, 0},       {kLeftDown, TrayEvent::MouseDown, 1},
        {kLeftUp, TrayEvent::MouseUp, 1},            {kLeftDoubleClick, TrayEvent::MouseDblClick, 1},
        {kRightDown, TrayEvent::MouseDown, 2},       {kRightUp, TrayEvent::MouseUp, 2},
        {kRightDoubleClick, TrayEvent::MouseDblClick, 2},
    };
    for (const auto& c : cases) {
        events.clear();
        tray->Deliver(c.message);
        ASSERT_EQ(events.size(), 1u) << c.message;
        EXPECT_EQ(events[0], std::make_tuple(c.event, c.button, 0)) << c.message;
    }
    // The middle button and other messages raise nothing.
    events.clear();
    // The messages are delivered in a row without clearing, so one stray event from any of them
    // fails the check.
    for (std::uint32_t m : {0x207u, 0x208u, 0x209u, 0x100u}) tray->Deliver(m);
    EXPECT_TRUE(events.empty());
}

TEST_F(TrayBadgeCoreTest, AHandlerMayTakeTheIconOut) {
    core->InTray(true);
    // The handler removes the icon while the tray is still delivering the message, so the core
    // must bear a change of its own state in the middle of a notification.
    core->Event = [this](TrayEvent e, std::int16_t, std::int32_t) {
        if (e == TrayEvent::MouseDown) core->InTray(false);
    };
    tray->Deliver(kLeftDown);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].op, "delete");
    EXPECT_FALSE(core->InTray());
}

TEST_F(TrayBadgeCoreTest, RestoredInTrayAddsFirstThenIconThenTip) {
    std::vector<TrayCall> log;
    TrayBadgeCore restored(std::make_unique<RecordingTray>(log));
    TrayBadgeProperties bag;
    bag.InTray = true;
    bag.TrayIcon = 9;
    bag.TrayTip = "kept";
    // InTray is applied before the icon and the tip, so the add carries only the message flag and
    // the other two follow as modifications.
    restored.ReadProperties(bag, 1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].op, "add");
    EXPECT_EQ(log[0].record.Flags, kFlagMessage);
    EXPECT_EQ(log[1].op, "modify");
    EXPECT_EQ(log[1].record.Flags, kFlagIcon);
    EXPECT_EQ(log[1].record.Icon, 9u);
    EXPECT_EQ(log[2].op, "modify");
    EXPECT_EQ(log[2].record.Flags, kFlagTip);
    EXPECT_EQ(log[2].record.Tip, "kept");
    const TrayBadgeProperties saved = restored.WriteProperties();
    EXPECT_EQ(saved.InTray, true);
    EXPECT_EQ(saved.TrayIcon, 9u);
    EXPECT_EQ(saved.TrayTip, "kept");

    // Missing values read as the defaults.
    std::vector<TrayCall> none;
    TrayBadgeCore blank(std::make_unique<RecordingTray>(none));
    blank.ReadProperties({}, 1);
    EXPECT_FALSE(blank.InTray());
    // The icon falls back to the second argument of ReadProperties, here 1, and the tip to the
    // built-in text.
    EXPECT_EQ(blank.TrayIcon(), 1u);
    EXPECT_EQ(blank.TrayTip(), TrayBadgeCore::kDefaultTip);
    EXPECT_TRUE(none.empty());
}

TEST_F(TrayBadgeCoreTest, EndingInTheTrayDeletesTheIcon) {
    core->InTray(true);
    // Nothing calls InTray(false), so the delete comes from the destructor; otherwise the icon
    // would outlive its owner.
    core.reset();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].op, "delete");
}

TEST_F(TrayBadgeCoreTest, WithoutBackendTheStateStillFollows) {
    // With no backend the setters still work on the stored values, so callers need no special
    // case; only Shown and TrayAvailable tell the difference.
    TrayBadgeCore alone;
    alone.InTray(true);
    EXPECT_TRUE(alone.InTray());
    EXPECT_FALSE(alone.Shown());
    EXPECT_FALSE(alone.TrayAvailable());
    alone.TrayTip("t");
    alone.InTray(false);
    EXPECT_FALSE(alone.InTray());
}

}  // namespace
