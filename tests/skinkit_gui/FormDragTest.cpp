// Drag sequences over a borderless window: the window follows the pointer, or an outline does
// and the window jumps on the release; where the program may not place windows, the window
// system moves it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "skinkit/gui/FormDrag.h"

using skinkit::DragRect;
using skinkit::FormDrag;

namespace {

// The scale the helpers use to turn screen pixels into twips. The drag object is given 12 in one
// test only, so the other tests rely on its own default agreeing with this 15.
constexpr int kTpp = 15;

class Drag : public ::testing::Test {
protected:
    // Without a frame the window's x() and y() are also the corner of its contents, which X() and
    // Y() count from. ClientPlacement(true) selects the path where the program moves the window
    // itself, so most tests here do not depend on the platform.
    void SetUp() override {
        window_.setWindowFlag(Qt::FramelessWindowHint);
        window_.setGeometry(100, 80, 200, 120);
        window_.show();
        drag_.ClientPlacement(true);
    }
    // The pointer pressed, moved and released at screen pixels, over a title picture at the
    // window's top-left corner; X and Y are twips within that picture, as mouse events give them.
    float X(QPoint pointer) const { return float((pointer.x() - window_.x()) * kTpp); }
    // X() and Y() read the window's position at the time of the call. After a live move the same
    // screen point therefore gives other picture coordinates, just as it would in a real mouse
    // event.
    float Y(QPoint pointer) const { return float((pointer.y() - window_.y()) * kTpp); }
    void Press(QPoint p) { drag_.BeginFormDrag(window_, X(p), Y(p)); }
    void Move(QPoint p, std::int16_t button = 1) { drag_.DragForm(window_, button, 0, X(p), Y(p)); }
    void Release(QPoint p, std::int16_t button = 1) { drag_.EndFormDrag(window_, button, 0, X(p), Y(p)); }

    // Counts outlines among the application's top-level widgets rather than asking drag_, so an
    // outline left over from an earlier drag would be counted too. A hidden outline does not
    // count.
    int VisibleOutlines() const {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "DragOutline" && w->isVisible()) ++n;
        return n;
    }

    QWidget window_;
    FormDrag drag_;
};

TEST_F(Drag, LiveTheWindowFollowsThePointer) {
    drag_.IsShowingMove(true);
    Press({110, 85});
    // The grab point is kept in twips: (110, 85) lies 10 and 5 pixels inside a window at (100,
    // 80), which gives 150 and 75.
    EXPECT_EQ(drag_.DragOffsetX(), 150);
    EXPECT_EQ(drag_.DragOffsetY(), 75);
    // Each move starts from where the last one left the window. For (135, 100) the window is at x
    // 120, so the local x is 225 twips; 225 - 150 = 75 twips moves it 5 pixels to 125. The later
    // points check large steps and a position left of the screen.
    for (const QPoint p : {QPoint(130, 95), QPoint(135, 100), QPoint(60, 300), QPoint(-20, 7)}) {
        Move(p);
        EXPECT_EQ(window_.pos(), p - QPoint(10, 5));
    }
    // No move was sent for this point, so the release has to place the window by itself: 70 - 10 =
    // 60 and 40 - 5 = 35.
    Release({70, 40});
    EXPECT_EQ(window_.pos(), QPoint(60, 35));
    EXPECT_EQ(window_.size(), QSize(200, 120));
    EXPECT_EQ(VisibleOutlines(), 0);
}

TEST_F(Drag, MovesWithOtherButtonsDoNothingButTheReleaseStillMoves) {
    for (const bool live : {true, false}) {
        drag_.IsShowingMove(live);
        // The release at the end of the first pass leaves the window at (130, 95), so each pass
        // has to put it back.
        window_.move(100, 80);
        Press({110, 85});
        // Button 3 contains the bit of button 1 and must still do nothing: a move counts only when
        // the value is exactly 1.
        for (const std::int16_t button : {2, 4, 3, 0}) {
            Move({150, 150}, button);
            EXPECT_EQ(window_.pos(), QPoint(100, 80));
            EXPECT_EQ(VisibleOutlines(), 0);
        }
        Release({140, 100}, 2);
        EXPECT_EQ(window_.pos(), QPoint(130, 95));
    }
}

TEST_F(Drag, OutlineFollowsThePointerAndTheWindowJumpsOnTheRelease) {
    drag_.IsShowingMove(false);
    Press({110, 85});
    for (const QPoint p : {QPoint(130, 95), QPoint(135, 100), QPoint(400, 300)}) {
        Move(p);
        EXPECT_EQ(window_.pos(), QPoint(100, 80));
        const QPoint place = p - QPoint(10, 5);
        // DragRect holds left, top, right and bottom, not a width and height. The pointer at (130,
        // 95) gives 120, 90, 320, 210.
        EXPECT_EQ(drag_.LastDragRect(), (DragRect{place.x(), place.y(), place.x() + 200, place.y() + 120}));
        ASSERT_TRUE(drag_.Outline());
        EXPECT_EQ(drag_.Outline()->geometry(), QRect(place, QSize(200, 120)));
        EXPECT_EQ(VisibleOutlines(), 1);
    }
    // Only the frame of two pixels shows.
    const QRegion frame = drag_.Outline()->mask();
    EXPECT_TRUE(frame.contains(QPoint(0, 0)));
    EXPECT_TRUE(frame.contains(QPoint(1, 60)));
    // The outline is 200 x 120, so its right and bottom frame begin at 198 and 118. (2, 2) is the
    // first pixel of the open middle.
    EXPECT_TRUE(frame.contains(QPoint(198, 118)));
    EXPECT_FALSE(frame.contains(QPoint(2, 2)));
    EXPECT_FALSE(frame.contains(QPoint(100, 60)));

    // The point differs from the last move on purpose: the window must land at the release, (410,
    // 305), and not at the last outline, (390, 295).
    Release({420, 310});
    EXPECT_EQ(window_.pos(), QPoint(410, 305));
    EXPECT_EQ(VisibleOutlines(), 0);
    EXPECT_EQ(drag_.LastDragRect(), DragRect{});
}

TEST_F(Drag, PressAndReleaseAtOnePointLeaveTheWindowWhereItIs) {
    for (const bool live : {true, false}) {
        drag_.IsShowingMove(live);
        Press({150, 100});
        Release({150, 100});
        EXPECT_EQ(window_.pos(), QPoint(100, 80));
        EXPECT_EQ(VisibleOutlines(), 0);
    }
}

TEST_F(Drag, OutlineEdgesComeFromIntegerDivision) {
    drag_.IsShowingMove(false);
    window_.move(0, 0);
    drag_.BeginFormDrag(window_, 0, 0);
    // 1799 / 15 is 119.93 and 29 / 15 is 1.93. Both must be cut to 119 and 1, where rounding would
    // give 120 and 2; the window's size then makes the right and bottom 319 and 121.
    drag_.DragForm(window_, 1, 0, 1799, 29);
    EXPECT_EQ(drag_.LastDragRect(), (DragRect{119, 1, 319, 121}));
    drag_.EndFormDrag(window_, 1, 0, 1799, 29);
    EXPECT_EQ(window_.pos(), QPoint(119, 1));
}

TEST_F(Drag, OtherTwipsPerPixel) {
    drag_.IsShowingMove(true);
    // At 12 twips per pixel the move of 240 and 120 twips is 20 and 10 pixels, from (10, 10) to
    // (30, 20). At 15 it would end at (26, 18).
    drag_.TwipsPerPixel([] { return 12.0; }, [] { return 12.0; });
    window_.move(10, 10);
    drag_.BeginFormDrag(window_, 60, 60);
    drag_.DragForm(window_, 1, 0, 60 + 240, 60 + 120);
    EXPECT_EQ(window_.pos(), QPoint(30, 20));
}

// A title picture that starts the drag on the press, as the skinned windows' title handlers do.
class Title : public QWidget {
public:
    Title(QWidget* parent, FormDrag& drag) : QWidget(parent), drag_(drag) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // The drag needs the top-level window, not this picture, hence window(). The position
        // stays relative to the picture and is only scaled to twips. The button is passed over
        // without a look, so FormDrag has to tell the left press from others.
        drag_.BeginFormDrag(*window(), float(e->position().x() * kTpp), float(e->position().y() * kTpp));
    }

private:
    FormDrag& drag_;
};

TEST_F(Drag, WhereTheProgramMayNotPlaceWindowsTheWindowSystemMovesThem) {
    drag_.ClientPlacement(false);
    int systemMoves = 0;
    // Takes the place of the real system move, so the test can count the requests and check which
    // window they are for.
    drag_.SystemMoveHook([&](QWidget& w) {
        EXPECT_EQ(&w, &window_);
        ++systemMoves;
        return true;
    });
    auto* title = new Title(&window_, drag_);
    title->setGeometry(0, 0, 200, 20);
    title->show();
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(systemMoves, 1);
    for (const bool live : {true, false}) {
        drag_.IsShowingMove(live);
        // Once the window system has the drag, later moves and releases must neither place the
        // window nor show an outline, whichever mode is set.
        Move({300, 300});
        Release({300, 300});
        EXPECT_EQ(window_.pos(), QPoint(100, 80));
        EXPECT_EQ(VisibleOutlines(), 0);
    }
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(10, 5));
    // Title calls BeginFormDrag for this press as well, so the unchanged count shows that FormDrag
    // itself refuses the right button.
    QTest::mousePress(title, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_EQ(systemMoves, 1);
    QTest::mouseRelease(title, Qt::RightButton, {}, QPoint(10, 5));
}

}  // namespace
