/*
 * Exercises the tooltip and tray collections of a System against fake windows and services. Calls
 * made on a collection pass through the System's services to fake tip windows or a recording tray,
 * which write into a shared log or call list that the tests compare. Lookup by key and position,
 * refusals and clean-up at the end of a collection are covered for both kinds of collection where
 * they apply. Collections made without a System are tried too, since they have no services to call
 * on.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "support/RuntimeErrorOf.h"

using namespace winbridge;
using winbridge_test::FakeServices;
using winbridge_test::FakeWindow;
using winbridge_test::Log;

namespace {

// The log comes first because the services and windows keep a reference to it. Members are
// destroyed in reverse order, so anything they write while ending still finds it alive.
struct Fixture {
    Log log;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>(log);
    std::shared_ptr<System> sys = System::Create(services);
    std::shared_ptr<FakeWindow> form = std::make_shared<FakeWindow>(log, "frmMain");
    std::shared_ptr<FakeWindow> button = std::make_shared<FakeWindow>(log, "cmdOK", false, 7);
};

}  // namespace

TEST(ToolTipsCollection, DefaultsAndNameAsText) {
    Fixture f;
    auto tip = f.sys->ToolTips()->add(f.form, f.button, "");
    ASSERT_NE(f.services->lastTip, nullptr);
    EXPECT_EQ(f.services->lastStyle, 1u);
    EXPECT_EQ(f.services->lastTip->flags, 17u);
    EXPECT_EQ(f.services->lastTip->icon, ICON::NONE);
    // A tip added with no text shows the name of its control.
    EXPECT_EQ(tip->Text(), "cmdOK");
    tip->Text("A text");
    EXPECT_EQ(tip->Text(), "A text");
    tip->BackColor(0x00FF00);
    EXPECT_EQ(tip->BackColor(), 0x00FF00);
    tip->Delay(DELAYTIME::INITIAL, 70);
    EXPECT_EQ(tip->Delay(DELAYTIME::INITIAL), 70);
}

TEST(ToolTipsCollection, KeysOrderAndErrors) {
    Fixture f;
    auto tips = f.sys->ToolTips();
    auto b2 = std::make_shared<FakeWindow>(f.log, "cmdCancel", false, 8);
    auto first = tips->add(f.form, f.button, "one", "ok");
    auto second = tips->add(f.form, b2, "two");
    // Keys ignore case, so the key "ok" is found as "OK" and "Ok". Positions count from 1: Item(2)
    // is the second tip, and Item(3) with two tips is a subscript error, while an unknown key is
    // an invalid argument.
    EXPECT_EQ(tips->Item("OK"), first);
    EXPECT_EQ(tips->Item(2), second);
    EXPECT_TRUE(tips->exists("Ok"));
    EXPECT_FALSE(tips->exists("none"));
    ASSERT_EQ(tips->NewEnum().size(), 2u);
    EXPECT_EQ(tips->NewEnum()[0].item, first);
    // The count is taken before the refused add. "oK" collides with "ok", and the key has to be
    // checked before a window is created for the number to stay the same.
    const int windows = f.services->tipWindows;
    EXPECT_EQ(RuntimeErrorOf([&] { tips->add(f.form, b2, "again", "oK"); }), platform::errKeyInUse);
    EXPECT_EQ(f.services->tipWindows, windows) << "a refused key makes no window";
    EXPECT_EQ(tips->Count(), 2u);
    EXPECT_EQ(RuntimeErrorOf([&] { tips->Item("missing"); }), platform::errInvalidArgument);
    EXPECT_EQ(RuntimeErrorOf([&] { tips->Item(3); }), platform::errSubscript);
    EXPECT_EQ(RuntimeErrorOf([&] { tips->remove("missing"); }), platform::errInvalidArgument);
    f.log.clear();
    // The test gives up its own reference so that the collection holds the last one. Otherwise the
    // tip would outlive the removal and its window would not yet be destroyed when the log is
    // compared.
    first.reset();
    tips->remove("ok");
    EXPECT_FALSE(tips->exists("ok"));
    EXPECT_EQ(f.log, (Log{"tip remove one", "tip window destroyed"}));
}

// A ToolTips made directly still returns a tip object, but one with no window behind it. Its text
// then reads as empty although "t" was passed, and activating it does nothing.
TEST(ToolTipsCollection, WithoutASystemTheTipHasNoWindow) {
    Log log;
    ToolTips tips;
    auto form = std::make_shared<FakeWindow>(log, "f");
    auto tip = tips.add(form, std::make_shared<FakeWindow>(log, "c", false), "t");
    EXPECT_EQ(tip->TipWindowOf(), nullptr);
    EXPECT_EQ(tip->Text(), "");
    tip->Activate(true);
    EXPECT_TRUE(log.empty());
}

TEST(ToolTipsCollection, ActivationPoint) {
    const ScreenRect r{100, 200, 180, 221};
    using D = ACTIVATION_DIRECTION;
    // The height is halved in whole numbers: 200 + (221 - 200) / 2 = 210. Only x depends on the
    // direction: 100 at the left edge, 180 at the right, 140 in the middle.
    EXPECT_EQ(ActivationPoint(r, D::ACTIVATION_LEFT, 0, 0), (ScreenPoint{100, 210}));
    EXPECT_EQ(ActivationPoint(r, D::ACTIVATION_RIGHT, 0, 0), (ScreenPoint{180, 210}));
    EXPECT_EQ(ActivationPoint(r, D::ACTIVATION_CENTER, 0, 0), (ScreenPoint{140, 210}));
    // A custom point takes y first and x second, so 5, 70000 becomes x 70000, y 5. The large x
    // shows that coordinates are not cut to 16 bits. A direction outside the enum is treated as
    // custom.
    EXPECT_EQ(ActivationPoint(r, D::ACTIVATION_CUSTOM, 5, 70000), (ScreenPoint{70000, 5}));
    EXPECT_EQ(ActivationPoint(r, static_cast<D>(9), 5, 6), (ScreenPoint{6, 5}));

    Fixture f;
    f.button->rect = r;
    auto tip = f.sys->ToolTips()->add(f.form, f.button, "t");
    f.log.clear();
    tip->Activate(true, D::ACTIVATION_RIGHT);
    tip->Activate(false);
    // The position is sent before the activation. Switching off sends one as well, and with no
    // direction given it is the centre, 140,210.
    EXPECT_EQ(f.log, (Log{"track 180,210", "activate 1", "track 140,210", "activate 0"}));
}

// ---- Trays ----

TEST(TraysCollection, RecordsOfAnIcon) {
    const auto simple = TrayRecordOf(1, 42, TRAY_STYLE::SIMPLE, "", "", TRAY_MESSAGEICON::NONE, MOUSEMESSAGES::MOUSEOVER, 0);
    // The styles share the bits 3. SIMPLE adds 4, even with an empty tip, giving 7; BALLOON adds
    // 16, giving 0x13; a style outside the enum adds nothing.
    EXPECT_EQ(simple.Flags, 7u);
    EXPECT_EQ(simple.Icon, 42u);
    EXPECT_EQ(simple.CallbackMessage, 512u);
    EXPECT_EQ(simple.Tip, "");
    const auto balloon = TrayRecordOf(1, 0, TRAY_STYLE::BALLOON, "Done", "Tallix", TRAY_MESSAGEICON::INFO,
                                      MOUSEMESSAGES::LEFTBUTTONUP, 70000);
    EXPECT_EQ(balloon.Flags, 0x13u);
    EXPECT_EQ(balloon.Timeout, 70000u) << "the timeout goes whole";
    EXPECT_EQ(balloon.InfoFlags, 1u);
    EXPECT_EQ(balloon.Info, "Done");
    EXPECT_EQ(balloon.InfoTitle, "Tallix");
    EXPECT_EQ(balloon.Tip, "");
    const auto other = TrayRecordOf(1, 0, static_cast<TRAY_STYLE>(5), "x", "", TRAY_MESSAGEICON::NONE, MOUSEMESSAGES::MOUSEOVER, 0);
    EXPECT_EQ(other.Flags, 3u);
    // Limits count characters: 200 Cyrillic letters become 127.
    std::string longTip;
    for (int i = 0; i < 200; ++i) longTip += "Ж";
    // Each letter takes two bytes in UTF-8, so the 400 bytes are cut to 254. A cut at 127 bytes
    // would have split a letter in half.
    EXPECT_EQ(TrayRecordOf(1, 0, TRAY_STYLE::SIMPLE, longTip, "", TRAY_MESSAGEICON::NONE, MOUSEMESSAGES::MOUSEOVER, 0).Tip.size(),
              127u * 2);
}

TEST(TraysCollection, AddModifyRemoveAndTheEnd) {
    Fixture f;
    {
        // The collection and tray pointers stay inside this block. A reference kept beyond it
        // could hold the last icon in the tray after the System is reset.
        auto trays = f.sys->Trays();
        auto tray = trays->add(f.form, 42, TRAY_STYLE::SIMPLE, "tip", "", TRAY_MESSAGEICON::NONE, "main");
        tray->modify();
        ASSERT_EQ(f.services->trayCalls.size(), 2u);
        EXPECT_EQ(f.services->trayCalls[0].op, "add");
        EXPECT_EQ(f.services->trayCalls[0].record.Tip, "tip");
        EXPECT_EQ(f.services->trayCalls[1].op, "modify");
        EXPECT_EQ(f.services->trayCalls[1].record.Icon, 0u) << "a modify without a picture clears it";
        // The unchanged Id ties the modify to the icon that was added.
        EXPECT_EQ(f.services->trayCalls[1].record.Id, f.services->trayCalls[0].record.Id);
        auto other = std::make_shared<FakeWindow>(f.log, "frmOther", true, 200);
        trays->add(other, 43);
        EXPECT_EQ(trays->Item(1), tray);
        EXPECT_EQ(trays->Item("MAIN"), tray);
        trays->remove("main");
        EXPECT_FALSE(trays->exists("main"));
        EXPECT_EQ(f.services->trayCalls.back().op, "delete");
        EXPECT_EQ(f.services->trayCalls.back().record.Flags, 7u);
    }
    f.sys.reset();
    EXPECT_EQ(f.services->trayCalls.back().op, "delete") << "the collection's end takes the last icon out";
    // The five calls are add, modify, add, delete and delete. They can be read after the System
    // has gone because the list belongs to the services, which the fixture still holds.
    EXPECT_EQ(f.services->trayCalls.size(), 5u);
}

TEST(TraysCollection, RefusedBeforeAnythingIsAdded) {
    Fixture f;
    auto trays = f.sys->Trays();
    trays->add(f.form, 42, TRAY_STYLE::SIMPLE, "", "", TRAY_MESSAGEICON::NONE, "k");
    const auto calls = f.services->trayCalls.size();
    auto other = std::make_shared<FakeWindow>(f.log, "frmOther", true, 200);
    // A different window is used here, so the key is the only ground for refusal: "K" equals "k".
    EXPECT_EQ(RuntimeErrorOf([&] { trays->add(other, 1, TRAY_STYLE::SIMPLE, "", "", TRAY_MESSAGEICON::NONE, "K"); }),
              platform::errKeyInUse);
    // One icon per window: a second for the same window is refused.
    EXPECT_EQ(RuntimeErrorOf([&] { trays->add(f.form, 1); }), platform::errInvalidArgument);
    EXPECT_EQ(RuntimeErrorOf([&] { trays->add(nullptr, 1); }), platform::errInvalidArgument);
    // None of the three refused adds reached the tray, and the collection still lists one icon.
    EXPECT_EQ(f.services->trayCalls.size(), calls);
    EXPECT_EQ(trays->Count(), 1u);
}

TEST(TraysCollection, NoNotificationAreaListsNothing) {
    Log log;
    // With false the recording tray reports itself as not available. The add then fails, and its
    // key must not stay behind in the collection.
    auto services = std::make_shared<FakeServices>(log, false);
    auto sys = System::Create(services);
    auto form = std::make_shared<FakeWindow>(log, "f");
    EXPECT_EQ(RuntimeErrorOf([&] { sys->Trays()->add(form, 1, TRAY_STYLE::SIMPLE, "", "", TRAY_MESSAGEICON::NONE, "k"); }),
              platform::errInvalidArgument);
    EXPECT_FALSE(sys->Trays()->exists("k"));
    EXPECT_TRUE(services->trayCalls.empty());
    // Trays made without a System have no backend to ask and refuse with the same error.
    Trays direct;
    EXPECT_EQ(RuntimeErrorOf([&] { direct.add(form, 1); }), platform::errInvalidArgument);
}

TEST(TraysCollection, MouseActivityReachesTheOwner) {
    Fixture f;
    auto trays = f.sys->Trays();
    auto other = std::make_shared<FakeWindow>(f.log, "frmOther", true, 200);
    trays->add(f.form, 1);
    auto second = trays->add(other, 2, TRAY_STYLE::SIMPLE, "", "", TRAY_MESSAGEICON::NONE, "", MOUSEMESSAGES::LEFTBUTTONUP);
    f.log.clear();
    // The Id picks the window that is told, here the second icon's. The first number in the log,
    // 514, is the callback message given to add; the second, 517, is the mouse message that
    // arrived.
    f.services->tray->Notify(static_cast<std::uint32_t>(MOUSEMESSAGES::RIGHTBUTTONUP), second->Id());
    // No icon has the Id 999, so this message leaves no trace in the log.
    f.services->tray->Notify(512, 999);
    EXPECT_EQ(f.log, (Log{"frmOther tray 514 517"}));
}
