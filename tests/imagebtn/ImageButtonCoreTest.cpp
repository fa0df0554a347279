/*
 * Drives an ImageButtonCore with hand-made mouse calls and checks the events it raises, its
 * ViewState and what it stores in a property bag. The parameterised suite replays short sequences
 * and counts clicks, while the single tests cover event order, a handler that alters its
 * arguments, and persistence. InitProperties comes first on a button that is driven directly, and
 * Resize must follow wherever coordinates are judged, because W and H then form the far edges.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/imagebtn/ImageButtonCore.h"
#include "imagectl/EventLog.h"

using namespace imagebtn;
using imagectl::EmptyPicture;

namespace {

constexpr float W = 1200;
constexpr float H = 450;

struct Op {
    char kind;  // d press, m move, u release, c double click
    std::int16_t button;
    float x, y;
};

struct ClickCase {
    const char* name;
    std::vector<Op> ops;
    int clicks;
    std::int32_t viewState;
};

class ClickCounting : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickCounting, ClickFollowsALeftPressAndItsReleaseStrictlyInside) {
    ImageButtonCore b;
    b.InitProperties();
    b.Resize(W, H);
    EventLog log;
    log.Attach(b.Events);
    for (const Op& o : GetParam().ops) {
        if (o.kind == 'd') b.MouseDown(Element::Main, o.button, 0, o.x, o.y);
        if (o.kind == 'm') b.MouseMove(Element::Main, o.button, 0, o.x, o.y);
        if (o.kind == 'u') b.MouseUp(Element::Main, o.button, 0, o.x, o.y);
        // DblClick takes the element alone, so the button and coordinates of a 'c' step are not
        // used.
        if (o.kind == 'c') b.DblClick(Element::Main);
    }
    const auto events = log.Events();
    // The comparison is on the whole text, so "DblClick" and "MouseUp 1 0 10 10" are not counted.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Click"), GetParam().clicks);
    EXPECT_EQ(b.ViewState(), GetParam().viewState);
    EXPECT_EQ(b.ClickCounter(), 0);
}

// The edges themselves do not count: 0,0 and x = 1200 give no click, while leaving to -5 and
// returning to 20 still gives one. In DoubleClick the second release follows a double click
// instead of a press, so the total stays at 1.
INSTANTIATE_TEST_SUITE_P(
    ImageButton, ClickCounting,
    ::testing::Values(ClickCase{"Inside", {{'d', 1, 10, 10}, {'u', 1, 10, 10}}, 1, 1},
                      ClickCase{"OnTheEdge", {{'d', 1, 0, 0}, {'u', 1, 0, 0}}, 0, 1},
                      ClickCase{"OnTheFarEdge", {{'d', 1, W, 20}, {'u', 1, W, 20}}, 0, 1},
                      ClickCase{"OutAndReleasedOutside", {{'d', 1, 10, 10}, {'m', 1, W + 5, 10}, {'u', 1, W + 5, 10}}, 0, 1},
                      ClickCase{"OutAndBackIn", {{'d', 1, 10, 10}, {'m', 1, -5, 10}, {'m', 1, 20, 10}, {'u', 1, 20, 10}}, 1, 1},
                      ClickCase{"RightPressCancels", {{'d', 1, 10, 10}, {'d', 2, 10, 10}, {'u', 1, 10, 10}}, 0, 1},
                      ClickCase{"RightRelease", {{'d', 2, 10, 10}, {'u', 2, 10, 10}}, 0, 1},
                      ClickCase{"DoubleClick", {{'d', 1, 10, 10}, {'u', 1, 10, 10}, {'c', 1, 10, 10}, {'u', 1, 10, 10}}, 1, 1},
                      ClickCase{"HoverMoveResets", {{'m', 0, 10, 10}, {'u', 1, 10, 10}}, 0, 1}),
    [](const auto& info) { return info.param.name; });

TEST(ImageButton, EventOrderOfAClick) {
    ImageButtonCore b;
    b.InitProperties();
    b.Resize(W, H);
    EventLog log;
    log.Attach(b.Events);
    b.MouseDown(Element::Caption, 1, 0, 10, 10);
    EXPECT_EQ(b.ViewState(), 2);
    b.MouseUp(Element::Caption, 1, 0, 10, 10);
    b.DblClick(Element::Caption);
    // Click is raised by the release, after MouseUp, without a separate call to Click.
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"MouseDown 1 0 10 10", "MouseUp 1 0 10 10", "Click", "DblClick"}));
    EXPECT_EQ(b.ViewState(), 1);
}

TEST(ImageButton, AHostTurningTheButtonAwayKeepsThePressFromCounting) {
    ImageButtonCore b;
    b.InitProperties();
    b.Resize(W, H);
    int clicks = 0;
    b.Events.Click = [&] { ++clicks; };
    // The handler gets the arguments by reference, and the control goes on with the changed button
    // 2. The later left release therefore has no left press to complete.
    b.Events.MouseDown = [](imagectl::MouseArgs& a) { a.Button = 2; };
    b.MouseDown(Element::Main, 1, 0, 10, 10);
    b.MouseUp(Element::Main, 1, 0, 10, 10);
    EXPECT_EQ(clicks, 0);
}

TEST(ImageButton, NoPageStateNoBackPictureNoElementClicks) {
    ImageButtonCore b;
    b.InitProperties();
    const auto hover = EmptyPicture();
    b.PictureUp(hover);
    b.ViewState(1);
    EventLog log;
    log.Attach(b.Events);
    // Neither state replaces the picture, so the one shown for state 1 stays.
    for (std::int32_t s : {3, 4}) {
        b.ViewState(s);
        EXPECT_EQ(b.Picture(), hover);
    }
    b.Click(Element::Main);
    b.MouseDown(Element::Back, 1, 0, 1, 1);
    // Comparing the raw entries shows that the element click and the press on Back added nothing,
    // not even a property notice.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"changed ViewState", "changed ViewState"}));
}

TEST(ImageButton, TheBagKeepsTheFaceButNotTheStatePictures) {
    ImageButtonCore b;
    b.InitProperties();
    // All three are set to real pictures, so their absence from the bag comes from WriteProperties
    // and not from null values.
    b.PictureState(EmptyPicture());
    b.PictureUp(EmptyPicture());
    b.PictureDown(EmptyPicture());
    const auto face = EmptyPicture();
    b.Picture(face);
    b.Caption("OK");
    b.CaptionColor(0);
    imagectl::PropertyBag bag;
    b.WriteProperties(bag);
    const auto names = bag.Names();
    for (const char* name : {"PictureState", "PictureUp", "PictureDown"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    EXPECT_EQ(std::count(names.begin(), names.end(), "Picture"), 1);
    EXPECT_EQ(names.back(), "TransparentColor");
    // InitProperties is left out here, so what the checks find comes from construction and
    // ReadProperties.
    ImageButtonCore r;
    r.ReadProperties(bag);
    EXPECT_EQ(r.Picture(), face);
    EXPECT_EQ(r.Caption(), "OK");
    EXPECT_EQ(r.CaptionColor(), 0u);
    EXPECT_FALSE(r.PictureState());
    EXPECT_FALSE(r.PictureUp());
    EXPECT_FALSE(r.PictureDown());
}

}  // namespace
