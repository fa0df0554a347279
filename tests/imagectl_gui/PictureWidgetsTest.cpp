/*
 * Paints the Qt widgets into images and reads single pixels to see what was drawn where, and sends
 * mouse events to see which signals come out. State is set through Core() or the frame's own
 * methods, and each Shot is a picture of that moment, so a change needs a new one. Sizes, mouse
 * positions and pixels count in pixels, while the cores count in twips, 15 to the pixel. The typed
 * tests run the same steps on both button widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "Faces.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageProgressBar.h"
#include "controls/imagectl/gui/ImageScroll.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "support/RuntimeErrorOf.h"

using namespace imagectl;

namespace {

// One plain colour for each face: red appears in view state 0, green in 1 and blue in 2, so a
// single pixel names the state that was painted.
template <class ButtonWidget>
void GiveFaces(ButtonWidget& b) {
    b.Core().PictureState(MakePicture(Filled(Qt::red)));
    b.Core().PictureUp(MakePicture(Filled(Qt::green)));
    b.Core().PictureDown(MakePicture(Filled(Qt::blue)));
}

template <class ButtonWidget>
class ButtonFaces : public ::testing::Test {};
using ButtonWidgets = ::testing::Types<ImageXButton, imagebtn::ImageButton>;
// Each TYPED_TEST below runs once for ImageXButton and once for imagebtn::ImageButton, so the two
// must agree in faces and clicks.
TYPED_TEST_SUITE(ButtonFaces, ButtonWidgets);

TYPED_TEST(ButtonFaces, APixelOfEachFaceAfterHoverPressAndRelease) {
    TypeParam b;
    b.resize(100, 40);
    GiveFaces(b);
    b.Core().ViewState(0);
    // The faces are 40 by 20, so this point would miss one drawn at its own size in the top left
    // corner.
    const QPoint at(50, 20);
    EXPECT_EQ(Shot(b).pixelColor(at), QColor(Qt::red));
    HoverAt(b, at);
    EXPECT_EQ(b.Core().ViewState(), 1);
    EXPECT_EQ(Shot(b).pixelColor(at), QColor(Qt::green));
    QTest::mousePress(&b, Qt::LeftButton, {}, at);
    EXPECT_EQ(b.Core().ViewState(), 2);
    EXPECT_EQ(Shot(b).pixelColor(at), QColor(Qt::blue));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, at);
    // The pointer is still over the button, so the release goes back to the hover face and not to
    // the red one.
    EXPECT_EQ(Shot(b).pixelColor(at), QColor(Qt::green));
}

TYPED_TEST(ButtonFaces, AClickOfQtIsOneClickAndTheMouseArgumentsAreInTwips) {
    TypeParam b;
    b.resize(100, 40);
    int clicks = 0;
    std::vector<MouseArgs> downs;
    QObject::connect(&b, &PictureButtonWidget::Click, [&] { ++clicks; });
    QObject::connect(&b, &PictureButtonWidget::MouseDown, [&](MouseArgs& a) { downs.push_back(a); });
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 4));
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(downs.size(), 1u);
    // Left button, no shift keys, and the point (10, 4) times 15 twips: 150 and 60.
    EXPECT_EQ(downs[0], (MouseArgs{1, 0, 150, 60}));
    // The second press of a double click is no press; it still gives one DblClick.
    int doubles = 0;
    QObject::connect(&b, &PictureButtonWidget::DblClick, [&] { ++doubles; });
    QTest::mouseDClick(&b, Qt::LeftButton, {}, QPoint(10, 4));
    EXPECT_EQ(doubles, 1);
}

// The release that ends a double click is no click of its own: a quick second click gives one
// Click (the first) and one DblClick.
TYPED_TEST(ButtonFaces, TheReleaseAfterADoubleClickIsNoClick) {
    TypeParam b;
    b.resize(100, 40);
    int clicks = 0, doubles = 0;
    QObject::connect(&b, &PictureButtonWidget::Click, [&] { ++clicks; });
    QObject::connect(&b, &PictureButtonWidget::DblClick, [&] { ++doubles; });
    const QPointF at(10, 4);
    // The events are built by hand to fix the exact sequence of press, release, double click,
    // release. held names the buttons still down after the event, so it is empty for a release.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent e(type, at, b.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&b, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    // This release follows the double click, not a press, so the count has to stay at 1.
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
}

TEST(ImageXButtonWidget, BackPictureLiesInFrontAndTheTransparentColourShowsTheSurface) {
    ImageXButton b;
    b.resize(100, 40);
    GiveFaces(b);
    b.Core().ViewState(0);
    b.Core().BackColor(ToOleColor(Qt::yellow));
    b.Core().BackPicture(MakePicture(Filled(Qt::black, {10, 10})));
    // 150 twips are 10 pixels, so the black picture covers pixels 10 to 19 each way: (15, 15) lies
    // on it and (50, 30) on the red face beside it.
    b.Core().BackLeft(150);
    b.Core().BackTop(150);
    b.Core().BackWidth(150);
    b.Core().BackHeight(150);
    QImage shot = Shot(b);
    EXPECT_EQ(shot.pixelColor(15, 15), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(50, 30), QColor(Qt::red));
    b.Core().TransparentColor(ToOleColor(Qt::red));
    b.Core().UseTransparentColor(true);
    // Red is now left out of the painting, so the same pixel shows the yellow BackColor behind the
    // face.
    EXPECT_EQ(Shot(b).pixelColor(50, 30), QColor(Qt::yellow));
}

TEST(ImageXButtonWidget, CaptionIsDrawnInItsColour) {
    ImageXButton b;
    b.resize(120, 40);
    // With the back hidden, no faces set and a white ground, a dark pixel can come only from the
    // caption.
    b.Core().BackVisible(false);
    b.Core().BackColor(ToOleColor(Qt::white));
    b.Core().CaptionColor(ToOleColor(Qt::black));
    b.Core().Caption("WWWW");
    const QImage shot = Shot(b);
    bool dark = false;
    // Searches the top left quarter for one dark pixel instead of testing a fixed point, since the
    // glyphs depend on the installed font and its smoothing.
    for (int y = 0; y < 20 && !dark; ++y)
        for (int x = 0; x < 60 && !dark; ++x) dark = shot.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(dark);
}

TEST(ImageProgressBarWidget, NaturalSizeIsClippedStretchedFillsTheShare) {
    ImageProgressBar bar;
    bar.resize(200, 40);
    bar.Core().BackPicture(MakePicture(Filled(Qt::white, {4, 4})));
    bar.Core().ProgressPicture(MakePicture(Filled(Qt::blue, {30, 10})));
    bar.Core().Max(100);
    bar.Core().ProgressChangeType(PartInShowed);
    // 200 x 0.96 x 0.5 gives the 96. At its natural size the 30 by 10 picture covers only part of
    // that, so x = 50 and y = 30 both fall past it.
    bar.Core().Value(50);  // 96 pixels wide
    QImage shot = Shot(bar);
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(50, 5), QColor(Qt::white));  // past the picture's own width
    EXPECT_EQ(shot.pixelColor(5, 30), QColor(Qt::white));
    bar.Core().ProgressChangeType(Resizing);
    shot = Shot(bar);
    // Stretched, the picture fills its share: 90 lies inside the 96 pixels and 100 just outside.
    EXPECT_EQ(shot.pixelColor(90, 30), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(100, 30), QColor(Qt::white));
}

TEST(ImageScrollWidget, MouseOverTheSurfaceRaisesItsEventsOnly) {
    ImageScroll s;
    std::vector<std::string> seen;
    QObject::connect(&s, &SurfaceWidget::MouseDown, [&](MouseArgs&) { seen.push_back("down"); });
    QObject::connect(&s, &SurfaceWidget::MouseUp, [&](MouseArgs&) { seen.push_back("up"); });
    QObject::connect(&s, &SurfaceWidget::Click, [&] { seen.push_back("click"); });
    // These two handlers write into the same list, so a call to either would show up as an extra
    // entry.
    s.Core().Scroll = [&] { seen.push_back("scroll"); };
    s.Core().Change = [&] { seen.push_back("change"); };
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(XPFrameWidget, CaptionBreaksTheTopLineOfAnOutlineSetInFromTheEdges) {
    XPFrame frame;
    EXPECT_EQ(frame.Caption(), "Title");
    EXPECT_TRUE(frame.CaptionVisible());
    EXPECT_TRUE(frame.FrameVisible());
    EXPECT_EQ(frame.BorderStyle(), XPFrame::Solid);
    frame.resize(300, 200);
    // Set in by 3 pixels on each side: 300 - 6 = 294 and 200 - 6 = 194.
    EXPECT_EQ(frame.OutlineRect(), QRect(3, 3, 294, 194));
    frame.Caption(" Sound ");
    QLabel* title = frame.TitleLabel();
    EXPECT_EQ(title->text(), " Sound ");
    EXPECT_EQ(title->pos(), QPoint(7, -2));
    // The caption's band straddles the outline's top line.
    EXPECT_GT(title->y() + title->height(), 3);
    frame.BorderStyle(XPFrame::Rupture);
    EXPECT_EQ(RuntimeErrorOf([&] { frame.BorderStyle(65536 + 2); }), platform::errOverflow);
    EXPECT_EQ(frame.BorderStyle(), XPFrame::Rupture);
    frame.BackColor(Qt::red);
    // The label takes the frame's BackColor too, so that its band matches the surface where it
    // interrupts the line.
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(Qt::red));
}

TEST(XPFrameWidget, OutlineStylesAtWidth) {
    XPFrame frame;
    frame.resize(200, 100);
    frame.BackColor(Qt::white);
    frame.BorderColor(Qt::black);
    frame.CaptionVisible(false);
    // The width makes the two styles differ at pixel 1; a thin line at the rectangle's edge would
    // miss it in both.
    frame.BorderWidth(5);
    // Solid reaches into the margin, SolidInside stays inside the rectangle (from pixel 3).
    frame.BorderStyle(XPFrame::Solid);
    EXPECT_EQ(Shot(frame).pixelColor(1, 50), QColor(Qt::black));
    frame.BorderStyle(XPFrame::SolidInside);
    QImage shot = Shot(frame);
    EXPECT_EQ(shot.pixelColor(1, 50), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(4, 50), QColor(Qt::black));
    // Hidden, or FrameVisible off, draws nothing; the children stay.
    auto* child = new QLabel("x", &frame);
    frame.BorderStyle(XPFrame::Hidden);
    EXPECT_EQ(Shot(frame).pixelColor(4, 50), QColor(Qt::white));
    // Back to a style that draws, so that the white pixel below is due to FrameVisible and not to
    // Hidden.
    frame.BorderStyle(XPFrame::Solid);
    frame.FrameVisible(false);
    EXPECT_EQ(Shot(frame).pixelColor(4, 50), QColor(Qt::white));
    EXPECT_EQ(child->parentWidget(), &frame);
}

}  // namespace
