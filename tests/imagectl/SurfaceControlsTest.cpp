/*
 * Drives the cores of a progress bar, a scroll control and a frame through their properties, and
 * checks the values, rectangles, events and bag contents that result. In the progress bar, Value,
 * Min and Max combine with the width and height shares to give ProgressRect, and the order of the
 * setters matters. The scroll control stores what it is given, and the frame derives its outline
 * from its size and style. Refused values go through RuntimeErrorOf, after which the old state is
 * read again to show that it was kept.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "support/RuntimeErrorOf.h"
#include "controls/imagectl/ImageProgressBarCore.h"
#include "controls/imagectl/ImageScrollCore.h"
#include "controls/imagectl/XPFrameCore.h"

using namespace imagectl;

namespace {

// One range and value with the expected outcome. readBack differs from value where the bar clamps:
// above Max it becomes Max, but below Min it is kept as given.
struct WidthCase {
    float min, max, value;
    float readBack;
    float share;  // of 0.96 x the control's width
};

class ProgressWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ProgressWidth, ShareOfTheRange) {
    const WidthCase& c = GetParam();
    ImageProgressBarCore bar;
    bar.InitProperties();
    bar.Resize(5895, 600);
    bar.ProgressPicture(EmptyPicture());
    // The range comes before Value because Value is clamped against the Max in force: 1000 set
    // while Max is still 100 would be cut to 100.
    bar.Max(c.max);
    bar.Min(c.min);
    bar.Value(c.value);
    EXPECT_FLOAT_EQ(bar.Value(), c.readBack);
    EXPECT_NEAR(bar.ProgressRect().Width, c.share * 5895 * 0.96f, 0.01);
}

// The share is (value - min) / (max - min): for 200, 1000 and 600 that is 400 / 800 = 0.5. Without
// Min it would be 0.6. A value below Min gives a width of 0, not a negative one.
INSTANTIATE_TEST_SUITE_P(ImageProgressBar, ProgressWidth,
                         ::testing::Values(WidthCase{0, 1000, 500, 500, 0.5f},   // 2829.6 twips
                                           WidthCase{0, 1000, 1000, 1000, 1.0f},
                                           WidthCase{0, 1000, 1001, 1000, 1.0f},  // clamped to Max
                                           WidthCase{200, 1000, 600, 600, 0.5f},  // Min counts
                                           WidthCase{200, 1000, 100, 100, 0.0f},
                                           WidthCase{0, 100, -5, -5, 0.0f}));

// With Min and Max both 30 the share would divide by Max - Min = 0. The error has to come before
// anything is stored, so value, rectangle and event log all stay as they were.
TEST(ImageProgressBar, AnEmptyRangeIsAClearErrorAndChangesNothing) {
    ImageProgressBarCore bar;
    EventLog log;
    bar.InitProperties();
    bar.ProgressPicture(EmptyPicture());
    bar.Value(50);
    const Rect before = bar.ProgressRect();
    log.Attach(bar.Events);
    // Lowering Max below the current 50 neither clamps Value nor moves the bar; the rectangle
    // taken before these calls still matches at the end.
    bar.Max(30);
    bar.Min(30);
    // Drops whatever setting the range has logged, so that the last check speaks for the failed
    // Value alone.
    log.entries.clear();
    EXPECT_EQ(RuntimeErrorOf([&] { bar.Value(10); }), platform::errDivisionByZero);
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(bar.ProgressRect(), before);
    EXPECT_TRUE(log.entries.empty());
}

TEST(ImageProgressBar, PicturesAndSharesPlaceTheElements) {
    ImageProgressBarCore bar;
    bar.InitProperties();
    bar.Resize(1000, 500);
    bar.BackPicture(EmptyPicture());
    EXPECT_EQ(bar.BackRect(), (Rect{0, 0, 1000, 500}));
    bar.ProgressPicture(EmptyPicture());
    // A new picture is placed at the full shares, 1000 x 0.96 and 500 x 0.9, whatever the value.
    EXPECT_EQ(bar.ProgressRect(), (Rect{0, 0, 960, 450}));
    bar.Value(25);
    // A quarter of the range gives a quarter of the full width: 960 x 0.25 = 240.
    EXPECT_FLOAT_EQ(bar.ProgressRect().Width, 240);
    bar.ProgressWidth(0.5f);  // back to the full share
    // Setting a share computes 1000 x 0.5 = 500 and leaves the value out; with Value 25 still
    // counted it would be 125.
    EXPECT_EQ(bar.ProgressRect(), (Rect{0, 0, 500, 450}));
    bar.Resize(2000, 900);  // nothing follows a resize
    EXPECT_EQ(bar.ProgressRect(), (Rect{0, 0, 500, 450}));
    EXPECT_EQ(bar.BackRect(), (Rect{0, 0, 1000, 500}));
}

TEST(ImageProgressBar, ChangeTypeZeroDrawsAtTheNaturalSizeAnyOtherStretches) {
    ImageProgressBarCore bar;
    bar.InitProperties();
    EXPECT_TRUE(bar.ProgressStretch());  // the design mode until a type is set
    // Type 0 comes up again after 2 to show that stretching is switched off again, and -3 shows
    // that any nonzero number turns it on.
    for (auto [type, stretch] : {std::pair{0, false}, {1, true}, {2, true}, {0, false}, {-3, true}}) {
        bar.ProgressChangeType(type);
        EXPECT_EQ(bar.ProgressStretch(), stretch) << type;
    }
}

TEST(ImageProgressBar, BagRoundTripInTableOrder) {
    ImageProgressBarCore bar;
    bar.InitProperties();
    bar.BackColor(1);
    bar.ForeColor(2);
    bar.Enabled(false);
    bar.BorderStyle(1);
    bar.BackPicture(EmptyPicture());
    bar.ProgressPicture(EmptyPicture());
    bar.ProgressChangeType(1);
    bar.Max(1000);
    bar.Value(500);
    bar.ProgressWidth(0.5f);
    bar.ProgressHeight(0.5f);
    bar.Min(10);
    PropertyBag bag;
    bar.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"BackColor", "ForeColor", "Enabled", "BorderStyle",
                                                     "BackPicture", "ProgressPicture", "ProgressChangeType", "Value",
                                                     "ProgressWidth", "ProgressHeight", "Max", "Min",
                                                     "PicturePage"}));
    ImageProgressBarCore r;
    r.ReadProperties(bag);
    PropertyBag again;
    r.WriteProperties(again);
    EXPECT_EQ(again.Names(), bag.Names());
    // Value stands before Max in the bag, yet 500 must come back, so reading may not clamp it to
    // the smaller Max of a new bar.
    EXPECT_EQ(r.Value(), 500);
    EXPECT_EQ(r.Min(), 10);
    EXPECT_FALSE(r.Enabled());
    EXPECT_EQ(r.BackPicture(), bar.BackPicture());
    // The progress picture takes its shares at (0, 0).
    EXPECT_EQ(r.ProgressRect(), (Rect{0, 0, ImageProgressBarCore::kDesignWidth * 0.5f,
                                      ImageProgressBarCore::kDesignHeight * 0.5f}));
}

// Two different refusals: 70000 does not fit into 16 bits, while 2 fits but is not an accepted
// style. Neither may change the stored 0.
TEST(ImageProgressBar, BorderStyleOutsideItsValuesFails) {
    ImageProgressBarCore bar;
    EXPECT_EQ(RuntimeErrorOf([&] { bar.BorderStyle(70000); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { bar.BorderStyle(2); }), platform::errInvalidArgument);
    EXPECT_EQ(bar.BorderStyle(), 0);
}

TEST(SurfaceControls, SurfaceEventsAreRelayedAndProgressScrollChangeNeverFire) {
    ImageProgressBarCore bar;
    ImageScrollCore scroll;
    bool fired = false;
    bar.Progress = [&](float) { fired = true; };
    scroll.Scroll = [&] { fired = true; };
    scroll.Change = [&] { fired = true; };
    // The casts give both list elements the same type, so one loop can drive the two controls
    // through their common base.
    for (SurfaceControl* s : {static_cast<SurfaceControl*>(&bar), static_cast<SurfaceControl*>(&scroll)}) {
        EventLog log;
        log.Attach(s->Events);
        s->MouseDown(1, 2, 30, 45);
        s->MouseMove(1, 0, 300, 45);
        s->MouseUp(1, 0, 300, 45);
        s->Click();
        s->DblClick();
        s->KeyDown(65, 1);
        s->KeyPress(97);
        s->KeyUp(65, 1);
        EXPECT_EQ(log.entries, (std::vector<std::string>{"MouseDown 1 2 30 45", "MouseMove 1 0 300 45",
                                                         "MouseUp 1 0 300 45", "Click", "DblClick", "KeyDown",
                                                         "KeyPress", "KeyUp"}));
        // The log ends with this pass of the loop while the controls live on, so its handlers must
        // go before Value is set below.
        s->Events = {};
    }
    // Changing the value is where Progress, Scroll or Change might be expected, yet the handlers
    // set above stay silent.
    bar.Value(50);
    scroll.Value(5);
    EXPECT_FALSE(fired);
}

// Unlike the progress bar, the scroll control does not clamp: Value 50 stays above Max 10, also
// after a round trip. The bag follows a fixed order, so ForeColor, set last, is written first.
TEST(ImageScroll, StoresAnyCombinationAndKeepsItInTheBag) {
    ImageScrollCore s;
    s.InitProperties();
    // A new control holds an empty picture and not a null reference; the first operand keeps a
    // null from being dereferenced.
    EXPECT_TRUE(s.Image() && s.Image()->IsEmpty());
    const PictureRef pic = EmptyPicture();
    s.Image(pic);
    s.Max(10);
    s.Value(50);
    s.LargeChange(3);
    s.ForeColor(0xFF);
    EXPECT_EQ(s.Value(), 50);
    EXPECT_EQ(s.Image(), pic);
    PropertyBag bag;
    s.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"ForeColor", "Image", "Value", "Max", "LargeChange"}));
    ImageScrollCore r;
    r.ReadProperties(bag);
    EXPECT_EQ(r.Value(), 50);
    EXPECT_EQ(r.Max(), 10);
    EXPECT_EQ(r.Image(), pic);
}

TEST(XPFrame, LayoutAndDesignValues) {
    XPFrameCore f;
    EXPECT_EQ(f.Caption(), "Title");
    EXPECT_TRUE(f.CaptionVisible());
    EXPECT_TRUE(f.FrameVisible());
    EXPECT_EQ(f.BorderStyle(), XPFrameCore::Solid);
    EXPECT_EQ(f.BorderColor(), kActiveTitleBar);
    f.Resize(6135, 735);
    // The outline is set in by 50 on each side: 6135 - 100 = 6035 and 735 - 100 = 635. A control
    // of 60 by 20 would come out negative, so both sizes stop at 0.
    EXPECT_EQ(f.OutlineRect(), (Rect{50, 50, 6035, 635}));
    f.Resize(60, 20);
    EXPECT_EQ(f.OutlineRect(), (Rect{50, 50, 0, 0}));
}

TEST(XPFrame, WhichStylesDrawAnOutline) {
    XPFrameCore f;
    // Runs past both ends of the drawing styles 1 to 6: numbers outside them are accepted and
    // simply draw nothing.
    for (std::int32_t style = -1; style <= 8; ++style) {
        f.BorderStyle(style);
        EXPECT_EQ(f.OutlineShown(), style >= 1 && style <= 6) << style;
    }
    f.BorderStyle(XPFrameCore::Solid);
    f.FrameVisible(false);
    EXPECT_FALSE(f.OutlineShown());
}

TEST(XPFrame, BorderStyleOutside16BitsIsAnOverflowAndKeepsTheOutline) {
    XPFrameCore f;
    f.BorderStyle(XPFrameCore::Rupture);
    EventLog log;
    log.Attach(f.Events);
    // 65538 cut to 16 bits would be 2, a style that draws, so a silent wrap would look valid. The
    // next line tries the first number below the 16-bit minimum.
    EXPECT_EQ(RuntimeErrorOf([&] { f.BorderStyle(65536 + 2); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { f.BorderStyle(-32769); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { f.BorderWidth(40000); }), platform::errOverflow);
    EXPECT_EQ(f.BorderStyle(), XPFrameCore::Rupture);
    EXPECT_TRUE(log.entries.empty());
}

TEST(XPFrame, BagRoundTripAndTheHiddenDefaultsOfTheVisibilityFlags) {
    XPFrameCore f;
    PropertyBag bag;
    f.WriteProperties(bag);
    // A new frame shows caption and outline, which the bag holds explicitly.
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"CaptionVisible", "FrameVisible"}));
    f.BackColor(0x00FF00);
    f.ForeColor(1);
    f.Enabled(false);
    f.BorderStyle(XPFrameCore::SolidInside);
    f.Caption(" Sound ");
    f.BorderColor(2);
    f.BorderWidth(3);
    PropertyBag full;
    f.WriteProperties(full);
    EXPECT_EQ(full.Names(), (std::vector<std::string>{"BackColor", "ForeColor", "Enabled", "BorderStyle", "Caption",
                                                      "BorderColor", "BorderWidth", "CaptionVisible",
                                                      "FrameVisible"}));
    XPFrameCore r;
    r.ReadProperties(full);
    EXPECT_EQ(r.Caption(), " Sound ");
    EXPECT_EQ(r.BorderWidth(), 3);
    EXPECT_EQ(r.BorderStyle(), XPFrameCore::SolidInside);
    // No name in the bag holds the caption's background; it follows the BackColor that was read.
    EXPECT_EQ(r.CaptionBackColor(), 0x00FF00u);
    EXPECT_FALSE(r.Enabled());
    XPFrameCore bare;
    // The bag's default for both flags is False while a new frame starts with True. That is why a
    // new frame writes them, and why reading an empty bag hides caption and outline.
    bare.ReadProperties(PropertyBag());
    EXPECT_FALSE(bare.CaptionVisible());
    EXPECT_FALSE(bare.FrameVisible());
}

}  // namespace
