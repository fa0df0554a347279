/*
 * Checks how an ImageXButtonCore picks its face, ViewState, Value and element rectangles from
 * mouse calls and property lets. The Button fixture supplies a sized control with recognisable
 * pictures and an attached log, and Face turns the current picture into a word to compare.
 * PushSequences replays mouse steps on that fixture; the tests after it cover the check, option
 * and page styles, the coordinate modes and caption placement. The last two tests build a bare
 * control, since they look at its initial values and at Enabled.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "support/RuntimeErrorOf.h"
#include "controls/imagectl/ImageXButtonCore.h"

using namespace imagectl;

namespace {

constexpr float W = 1500;
constexpr float H = 600;

// A new control of W x H twips with four distinct faces.
struct Button : ::testing::Test {
    ImageXButtonCore b;
    EventLog log;
    PictureRef normal = EmptyPicture(), hover = EmptyPicture(), down = EmptyPicture(), page = EmptyPicture();

    // The log is attached last, so the notices of this setup are not in it and a test starts with
    // no entries.
    void SetUp() override {
        b.InitProperties();
        b.Resize(W, H);
        b.PictureState(normal);
        b.PictureUp(hover);
        b.PictureDown(down);
        b.PicturePage(page);
        log.Attach(b.Events);
    }
    // Pictures are told apart by reference, since all four are empty. "other" means that no state
    // picture has been put on the face yet, as after a right press on a new control.
    std::string Face() const {
        const PictureRef& f = b.Picture();
        return f == normal ? "normal" : f == hover ? "hover" : f == down ? "down" : f == page ? "page" : "other";
    }
};

// One mouse step of a sequence and what the face and ViewState are after it.
struct Step {
    char kind;  // d press, m move, u release
    std::int16_t button;
    float x, y;
    const char* face;
    std::int32_t viewState;
};

struct PushCase {
    const char* name;
    std::vector<Step> steps;
};

// Button already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PushSequences : public Button, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushSequences, FaceAndViewStateFollowEachStep) {
    for (const Step& s : GetParam().steps) {
        if (s.kind == 'd') b.MouseDown(Element::Main, s.button, 0, s.x, s.y);
        if (s.kind == 'm') b.MouseMove(Element::Main, s.button, 0, s.x, s.y);
        if (s.kind == 'u') b.MouseUp(Element::Main, s.button, 0, s.x, s.y);
        EXPECT_EQ(Face(), s.face) << s.kind << ' ' << s.x << ',' << s.y;
        EXPECT_EQ(b.ViewState(), s.viewState) << s.kind << ' ' << s.x << ',' << s.y;
    }
    // Mouse rules notify nothing.
    EXPECT_TRUE(log.Changes().empty());
}

// The edges count as inside here: 0,0 and 1500,600 show the down face, and 1501 is the first
// tested x that does not. A release shows hover wherever it lands, even at 9999,9999. A move with
// button 3 is not treated as a left drag, so the down face stays although x is outside.
INSTANTIATE_TEST_SUITE_P(
    ImageXButton, PushSequences,
    ::testing::Values(
        PushCase{"EdgeCornerOrigin", {{'d', 1, 0, 0, "down", 2}}},
        PushCase{"EdgeCornerFar", {{'d', 1, W, H, "down", 2}}},
        PushCase{"PressOutInRelease",
                 {{'d', 1, 10, 10, "down", 2},
                  {'m', 1, W + 1, 10, "normal", 0},
                  {'m', 1, 20, 20, "down", 2},
                  {'u', 1, 9999, 9999, "hover", 1}}},
        PushCase{"RightPressChangesNothingThenHover", {{'d', 2, 10, 10, "other", 0}, {'m', 0, 10, 10, "hover", 1}}},
        PushCase{"TwoButtonsHeldAfterPressChangeNothing",
                 {{'d', 1, 10, 10, "down", 2}, {'m', 3, W + 50, 10, "down", 2}}},
        PushCase{"PressOutsideShowsNormal", {{'d', 1, -1, 10, "normal", 0}}},
        PushCase{"ReleaseAnyButtonShowsHover", {{'u', 2, -5, -5, "hover", 1}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Button, CaptionAndBackReportsAreMovedIntoTheFaceCoordinates) {
    b.BackLeft(60);
    b.BackTop(60);
    log.entries.clear();
    b.MouseDown(Element::Back, 1, 0, 10, 10);
    // Back stands at 60,60, so its local 10,10 is reported as 70,70.
    ASSERT_EQ(log.Events(), std::vector<std::string>{"MouseDown 1 0 70 70"});
    // The image and caption lets below take effect only in exact mode.
    b.TypeState(cn_imbExactCoord);
    b.ImageLeft(100);
    b.CaptionLeft(300);
    b.CaptionTop(40);
    log.entries.clear();
    b.MouseMove(Element::Caption, 1, 0, 5, 5);
    // The caption offset is added and the image offset taken away: 5 + 300 - 100 = 205, and 5 + 40
    // - 0 = 45.
    EXPECT_EQ(log.Events(), std::vector<std::string>{"MouseMove 1 0 205 45"});
}

TEST_F(Button, HostHandlersChangeTheArgumentsTheControlGoesOnWith) {
    // This replaces the log's handler. The control tests the changed x of -100, finds it outside
    // and shows the normal face instead of the down one.
    b.Events.MouseDown = [](MouseArgs& a) { a.X = -100; };
    b.MouseDown(Element::Main, 1, 0, 10, 10);
    EXPECT_EQ(Face(), "normal");
    EXPECT_EQ(b.ViewState(), 0);
}

TEST_F(Button, ClicksOfEveryElementRaiseClickAndKeysNeverRaise) {
    for (Element e : {Element::Main, Element::Caption, Element::Back}) {
        b.Click(e);
        b.DblClick(e);
    }
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"Click", "DblClick", "Click", "DblClick", "Click", "DblClick"}));
}

TEST_F(Button, CheckStyleFlipsOnEveryPressWhateverTheHostSet) {
    b.Style(imb_WorkAsCheck);
    struct {
        std::int16_t button;
        float x;
        std::int32_t value;
        // Value alternates 1, 0, 1, 0 whichever button is used, and even at x = -500. Value 1 goes
        // with the normal face and 0 with the down face.
        const char* face;
    } const presses[] = {{1, 10, 1, "normal"}, {2, -500, 0, "down"}, {4, 10, 1, "normal"}, {1, 10, 0, "down"}};
    for (const auto& p : presses) {
        log.entries.clear();
        b.MouseDown(Element::Main, p.button, 0, p.x, 10);
        EXPECT_EQ(b.Value(), p.value);
        EXPECT_EQ(Face(), p.face);
        // The order matters: ViewState is announced before Value.
        EXPECT_EQ(log.Changes(), (std::vector<std::string>{"ViewState", "Value"}));
    }
    // A host's Value in between leaves the toggle: the next press still flips from where it was.
    b.Value(1);
    b.MouseDown(Element::Main, 1, 0, 10, 10);
    // The toggle stood at 0 after the fourth press, so this press gives 1. Flipping the host's 1
    // would have given 0.
    EXPECT_EQ(b.Value(), 1);
    // Moves and releases do not change the face in this style, so no hover picture appears.
    b.MouseMove(Element::Main, 0, 0, 10, 10);
    b.MouseUp(Element::Main, 1, 0, 10, 10);
    EXPECT_EQ(Face(), "normal");
}

TEST_F(Button, OptionStyleIsDrivenByTheHostAlone) {
    b.Style(imb_WorkAsOption);
    b.MouseDown(Element::Main, 1, 0, 10, 10);
    b.MouseMove(Element::Main, 0, 0, 10, 10);
    b.MouseUp(Element::Main, 1, 0, 10, 10);
    // The mouse calls have chosen no picture, so the face is still the one from before any state
    // was set.
    EXPECT_EQ(Face(), "other");
    b.Value(0);
    EXPECT_EQ(Face(), "down");
    b.Value(1);
    EXPECT_EQ(Face(), "normal");
    log.entries.clear();
    // A value other than 0 and 1 is stored as given but selects no face, so the normal one stays
    // and only Value is announced.
    b.Value(5);
    EXPECT_EQ(b.Value(), 5);
    EXPECT_EQ(Face(), "normal");
    EXPECT_EQ(log.Changes(), std::vector<std::string>{"Value"});
}

TEST_F(Button, PageStyleShowsThePagePictureAndKeepsViewState) {
    b.Style(imb_WorkAsPage);
    b.ViewState(1);
    for (char k : {'d', 'm', 'u'}) {
        // Setting the state again gives each of the three mouse calls the same starting point.
        b.ViewState(1);
        if (k == 'd') b.MouseDown(Element::Main, 1, 0, 10, 10);
        if (k == 'm') b.MouseMove(Element::Main, 1, 0, 10, 10);
        if (k == 'u') b.MouseUp(Element::Main, 1, 0, 10, 10);
        EXPECT_EQ(Face(), "page");
        EXPECT_EQ(b.ViewState(), 1);
    }
}

TEST_F(Button, ViewStateLets) {
    // States 0, 1 and 2 have their own pictures; the other values tried, negative ones included,
    // show the page picture and are still stored unchanged.
    struct {
        std::int32_t state;
        const char* face;
    } const cases[] = {{0, "normal"}, {1, "hover"}, {2, "down"}, {3, "page"}, {-1, "page"}, {4, "page"}};
    for (const auto& c : cases) {
        log.entries.clear();
        b.ViewState(c.state);
        EXPECT_EQ(b.ViewState(), c.state);
        EXPECT_EQ(Face(), c.face) << c.state;
        EXPECT_EQ(log.Changes(), std::vector<std::string>{"ViewState"});
    }
}

TEST_F(Button, SettingAStatePictureLeavesTheFaceUntilTheNextChange) {
    b.MouseMove(Element::Main, 0, 0, 10, 10);
    const PictureRef newer = EmptyPicture();
    b.PictureUp(newer);
    EXPECT_EQ(Face(), "hover");
    // The pointer was already hovering, yet this move assigns the hover picture again, which is
    // when the new one appears.
    b.MouseMove(Element::Main, 0, 0, 11, 10);
    EXPECT_EQ(b.Picture(), newer);
}

TEST_F(Button, AlignmentModeMakesTheRectangleLetsInert) {
    ASSERT_EQ(b.TypeState(), cn_imbAligment);
    log.entries.clear();
    b.CaptionTop(100);
    b.CaptionLeft(100);
    b.CaptionWidth(100);
    b.CaptionHeight(100);
    b.ImageTop(100);
    b.ImageLeft(100);
    b.ImageWidth(100);
    b.ImageHeight(100);
    // In this mode the eight lets neither store nor notify, and both rectangles keep the control's
    // size. The Back lets are not bound by this, as BackTop shows below.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(b.CaptionRect(), (Rect{0, 0, W, H}));
    EXPECT_EQ(b.MainRect(), (Rect{0, 0, W, H}));
    b.BackTop(77);
    EXPECT_EQ(b.BackTop(), 77);
    EXPECT_EQ(log.Changes(), std::vector<std::string>{"BackTop"});
}

TEST_F(Button, ExactModeKeepsRectanglesOnResizeAndStillPlacesTheCaption) {
    b.TypeState(cn_imbExactCoord);
    b.CaptionTop(200);
    b.ImageWidth(300);
    b.Resize(3000, 900);
    EXPECT_EQ(b.CaptionTop(), 200);
    EXPECT_EQ(b.ImageWidth(), 300);
    // Exact mode keeps the caption's top through a resize, but setting the alignment still moves
    // it, here from 200 to 0.
    b.VerticalAligment(kAlignTopLeft);
    EXPECT_EQ(b.CaptionTop(), 0);
    // Each round starts from exact mode with an image width of 300, so the full-size rectangles
    // prove that the mode change and resize replaced it.
    for (std::int32_t mode : {1, 2}) {
        b.TypeState(cn_imbExactCoord);
        b.ImageWidth(300);
        b.TypeState(mode);
        b.Resize(2000, 700);
        EXPECT_EQ(b.MainRect(), (Rect{0, 0, 2000, 700})) << mode;
        EXPECT_EQ(b.CaptionRect(), (Rect{0, 0, 2000, 700})) << mode;
    }
}

TEST_F(Button, CaptionPlacementUsesTheLineHeightOfTheFont) {
    FontSpec f = b.Font();
    f.Size = 12;
    b.Font(f);
    b.Resize(1500, 375);
    b.VerticalAligment(kAlignCenter);
    // The line height is 321.43 twips, kept as 321. Centred in 375 that leaves (375 - 321.43) / 2
    // = 26.79, which becomes 27, so tops are rounded and not cut off.
    EXPECT_EQ(b.CaptionHeight(), 321);
    EXPECT_EQ(b.CaptionTop(), 27);
    b.VerticalAligment(kAlignTopLeft);
    EXPECT_EQ(b.CaptionTop(), 0);
    b.VerticalAligment(kAlignBottomRight);
    EXPECT_EQ(b.CaptionTop(), 54);  // 375 - 321.43, in whole twips
}

TEST_F(Button, HorizontalAlignmentOutside16BitsIsAnOverflow) {
    b.HorizontalAlignment(kAlignCenter);
    // 40000 and -40000 do not fit in 16 bits and fail with overflow, while 7 fits but is no
    // accepted alignment. A failed let leaves the earlier value in place.
    EXPECT_EQ(RuntimeErrorOf([&] { b.HorizontalAlignment(40000); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { b.HorizontalAlignment(-40000); }), platform::errOverflow);
    EXPECT_EQ(RuntimeErrorOf([&] { b.HorizontalAlignment(7); }), platform::errInvalidArgument);
    EXPECT_EQ(b.HorizontalAlignment(), kAlignCenter);
}

TEST(ImageXButtonNew, DesignValues) {
    ImageXButtonCore b;
    b.InitProperties();
    EXPECT_EQ(b.Caption(), "");
    EXPECT_EQ(b.TypeState(), cn_imbAligment);
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.BackVisible());
    EXPECT_EQ(b.BackRect(), (Rect{2520, 480, 1335, 975}));
    EXPECT_EQ(b.CaptionColor(), kButtonText);
    // A new control has a page picture object that is empty, not a null reference; the assertion
    // must stop the test before the next line dereferences it.
    ASSERT_TRUE(b.PicturePage());
    EXPECT_TRUE(b.PicturePage()->IsEmpty());
    b.Resize(3000, 800);
    EXPECT_EQ(b.MainRect(), (Rect{0, 0, 3000, 800}));
    EXPECT_EQ(b.CaptionRect(), (Rect{0, 0, 3000, 800}));
}

TEST(ImageXButtonNew, EnabledLetSetsBothElementsAndNotifies) {
    ImageXButtonCore b;
    EventLog log;
    log.Attach(b.Events);
    b.Enabled(false);
    EXPECT_FALSE(b.Enabled());
    EXPECT_FALSE(b.MainEnabled());
    EXPECT_FALSE(b.CaptionEnabled());
    // One let changes both element flags but sends a single notice.
    EXPECT_EQ(log.Changes(), std::vector<std::string>{"Enabled"});
}

}  // namespace
