// The skinned dialogs' frame on a borderless window: the shaped and the plain frame with each
// dialog's differences, the single title, the close button's place and states, and the drag by
// the title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/MessageSink.h"
#include "skinkit/gui/FormDrag.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/RezForm.h"
#include "skinkit/gui/SkinDialogFrame.h"
#include "skinkit/gui/SkinPictures.h"

using skinkit::FrameStyle;
using skinkit::SkinDialogFrame;

namespace {

// Pixel sizes of the test pictures.
constexpr QSize kLeft(6, 40), kRight(7, 40), kBottomLeft(10, 8), kBottomMiddle(20, 6), kBottomRight(12, 9);

// A skin whose every value the test sets, with pictures of known sizes in a private folder.
class TestSkin : public commonkit::TallixSkins {
public:
    // Writes real picture files and enters their paths, so the tests run through the normal
    // loading. The sizes differ on purpose: a title picture 8 wide is the standard one, 9 the
    // active one and 50 the single one.
    explicit TestSkin(const std::filesystem::path& folder) {
        // Saves a one-colour picture, puts its path in the numbered slot and returns the path, so
        // that TitleMain can be given the same file.
        auto picture = [&](std::size_t slot, const char* name, QSize size, QColor colour) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(colour);
            const std::string file = (folder / name).string();
            image.save(QString::fromStdString(file));
            PictureSlot(slot) = file;
            return file;
        };
        picture(22, "StandartLeft.png", kLeft, Qt::red);
        picture(23, "StandartRight.png", kRight, Qt::red);
        picture(24, "StandartBottomLeft.png", kBottomLeft, Qt::green);
        picture(25, "StandartBottomMiddle.png", kBottomMiddle, Qt::green);
        picture(26, "StandartBottomRight.png", kBottomRight, Qt::green);
        picture(39, "StandartTitleLeft.png", QSize(8, 30), Qt::blue);
        picture(40, "StandartTitleMiddle.png", QSize(8, 30), Qt::blue);
        picture(41, "StandartTitleRight.png", QSize(8, 30), Qt::blue);
        picture(0, "TitleActiveLeft.png", QSize(9, 30), Qt::cyan);
        picture(15, "TitleActiveMiddle.png", QSize(9, 30), Qt::cyan);
        picture(16, "TitleActiveRight.png", QSize(9, 30), Qt::cyan);
        picture(6, "CloseState.png", QSize(16, 14), Qt::gray);
        picture(29, "ButtonState.png", QSize(30, 10), Qt::darkGray);
        picture(30, "ButtonUp.png", QSize(30, 10), Qt::lightGray);
        picture(31, "ButtonDown.png", QSize(30, 10), Qt::black);
        TitleMain(picture(1, "TitleMain.png", QSize(50, 30), Qt::magenta));
        QImage frame(QSize(4, 4), QImage::Format_RGB32);
        frame.fill(Qt::yellow);
        for (const char* name : {"LeftFrame.png", "BottomFrame.png", "RightFrame.png"})
            frame.save(QString::fromStdString((folder / name).string()));
        LeftFrameField() = (folder / "LeftFrame.png").string();
        BottomFrameField() = (folder / "BottomFrame.png").string();
        RightFrameField() = (folder / "RightFrame.png").string();
        VersionField() = 5;
        CircularField() = true;
        Round("0,0,16,16");
        // The lowest byte is red: 0x102030 is expected on the dialog as red 0x30, green 0x20, blue
        // 0x10. In the same way the caption colour 0x00FFFF comes out yellow.
        StandartColorField() = 0x102030;
        ColorCaptionField() = 0x00FFFF;
        StandartButtonColor(0x404040);
        // These four values are in pixels, while the places given to AddPieces are in twips.
        CloseButtonLeftField() = 5;
        CloseButtonWidthField() = 16;
        CloseButtonTopField() = 4;
        CloseButtonHeightField() = 14;
    }
    // Chooses between the shaped frame (true) and the plain one (false) for the next BuildFrame.
    void Circular(bool on) { CircularField() = on; }
    void Version(std::uint8_t v) { VersionField() = v; }
};

// A dialog of 7725 x 6915 twips with one picture button and the frame's pieces.
class Frame : public ::testing::Test {
protected:
    Frame() {
        // The process number keeps test programs running at the same time from deleting each
        // other's pictures.
        folder_ = std::filesystem::temp_directory_path() / ("skin-frame-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        skin_ = std::make_shared<TestSkin>(folder_);
        layout_->Skins(skin_);
        closePictures_ = {Solid(Qt::gray), Solid(Qt::black), Solid(Qt::white)};
    }
    ~Frame() override {
        // The dialog goes before its folder and before the objects its frame was given. The
        // error_code form of remove_all reports a failure without throwing, which a destructor
        // must not do.
        frame_ = nullptr;
        dialog_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    static imagectl::PictureRef Solid(QColor c) {
        QPixmap p(4, 4);
        p.fill(c);
        return imagectl::MakePicture(p);
    }
    // Builds a new dialog and destroys the one before, so pointers taken earlier from Piece() or
    // Button() are no longer valid. The skin is shared: what a test changed in it is still in
    // force for the new dialog.
    void Make(FrameStyle style) {
        dialog_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        dialog_->setObjectName("frmTest");
        dialog_->resize(515, 461);
        for (const char* name : {"imbOK", "imbCancel"}) {
            auto* b = new imagebtn::ImageButton(dialog_.get());
            b->setObjectName(name);
            // Both buttons have the same place, which does no harm because Send() delivers events
            // straight to a widget and not by position.
            b->setGeometry(100, 400, 60, 25);
        }
        auto* label = new QLabel(dialog_.get());
        label->setObjectName("lblInfo");
        frame_ = new SkinDialogFrame(*dialog_, style, rez_, drag_, pictures_);
        frame_->Skin(skin_);
        // Handed over by address, so the array has to stay in place as long as the frame uses it;
        // the fixture owns it.
        frame_->ClosePictures(&closePictures_);
        frame_->CloseClick = [this] { ++closes_; };
        skinkit::FramePlaces places;
        // Left, top, width and height in twips, as a dialog's design would give them. The height
        // 450 is 30 pixels, which returns in the test of the single title.
        places.TitleLeft = {0, 0, 2025, 450};
        places.TitleMiddle = {2040, 0, 1575, 495};
        places.TitleRight = {6240, 0, 1455, 495};
        places.Title = {120, 75, 2175, 375};
        places.Close = {7320, 120, 255, 255};
        frame_->AddPieces(places);
    }
    QLabel* Piece(const char* name) { return dialog_->findChild<QLabel*>(name); }
    imagebtn::ImageButton* Button(const char* name) { return dialog_->findChild<imagebtn::ImageButton*>(name); }
    // Copies of a pixmap share its cache key, so equal keys mean the very same picture, not just
    // one that looks alike. A piece without a picture gives 0.
    qint64 Shown(const char* name) {
        const auto p = skinkit::PictureOf(Piece(name));
        return p ? imagectl::PixmapOf(*p).cacheKey() : 0;
    }
    static qint64 Key(const imagectl::PictureRef& p) { return imagectl::PixmapOf(p).cacheKey(); }
    // button is the one that caused the event, NoButton for a move, and buttons are those held
    // down afterwards. The point may lie outside the widget, as it does in Qt while a pressed
    // widget keeps the mouse.
    void Send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), to->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }

    std::filesystem::path folder_;
    std::shared_ptr<TestSkin> skin_;
    std::shared_ptr<commonkit::UpdateSkin> layout_ = std::make_shared<commonkit::UpdateSkin>();
    skinkit::RezForm rez_{layout_};
    skinkit::FormDrag drag_;
    skinkit::SkinPictures pictures_;
    // In order: normal, pressed, and under the pointer.
    std::array<imagectl::PictureRef, 3> closePictures_;
    std::unique_ptr<QWidget> dialog_;
    SkinDialogFrame* frame_ = nullptr;
    int closes_ = 0;
    // Collects the messages shown to the user while the fixture lives; the last test expects none.
    platform::MessageRecorder messages_;
};

// One dialog's expected differences. Places are in twips and only the corner height is in pixels,
// so the test rounds the first two fields before comparing.
struct StyleCase {
    const char* dialog;
    FrameStyle style;
    int leftBorderLeft;    // twips
    int inset;             // twips
    int bottomRightPixels; // height of the bottom-right corner
    bool labelsShaped;     // "lbl" controls take the skin's back colour in the shaped frame
    bool labelsPlain;      // ... in the plain frame
};

TEST_F(Frame, EachDialogsDifferencesInTheShapedAndThePlainFrame) {
    // Only the about dialog insets its left border and gives the bottom-right corner its own
    // height of 9. The other two cut that corner to the 6 of the middle piece.
    const StyleCase cases[] = {
        {"memory list", FrameStyle::MemoryList(), 0, 25, kBottomMiddle.height(), false, true},
        {"options", FrameStyle::Options(), 0, 25, kBottomMiddle.height(), false, false},
        {"about", FrameStyle::About(), 22, 22, kBottomRight.height(), true, true},
    };
    const QColor back(0x30, 0x20, 0x10);
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Each half starts with a new dialog, because a palette or mask left from the step before
        // would hide a missing one.
        Make(c.style);
        // Set on the label itself, not inherited from the window.
        auto labelPainted = [this] { return dialog_->findChild<QLabel*>("lblInfo")->testAttribute(Qt::WA_SetPalette); };
        frame_->Colours();
        frame_->BuildFrame();
        const int W = 515, H = 461;
        // The title bar: 400 twips at each end, 500 high.
        EXPECT_EQ(Piece("imgTitleLeft")->geometry(), QRect(0, 0, 27, 33));
        // Each value is rounded by itself: 400 twips are 26.67 pixels, so 27, and the middle is
        // 7725 - 800 = 6925 twips, 461.67, so 462 = 515 - 53.
        EXPECT_EQ(Piece("imgTitleMiddle")->geometry(), QRect(27, 0, W - 53, 33));
        EXPECT_EQ(Piece("imgTitleRight")->geometry(), QRect(W - 27, 0, 27, 33));
        // Borders sized by their pictures' own pixels.
        const QRect left = Piece("imgLeft")->geometry();
        // 22 twips are 1.47 pixels and round to 1. The inset of 25 below is 1.67 and rounds to 2.
        EXPECT_EQ(left.x(), qRound(c.leftBorderLeft / 15.0));
        EXPECT_EQ(left.width(), kLeft.width());
        EXPECT_EQ(left.y(), 33);
        // 260 twips are 17.33 pixels, so the height is about 410.67. One pixel of difference is
        // allowed for the rounding.
        EXPECT_NEAR(left.height(), H - 33 - 260 / 15.0, 1);
        const int inset = qRound(c.inset / 15.0);
        // The bottom pieces stand on the inset, not on the window's edge: 461 - 8 - 2 = 451 for
        // the memory list and 461 - 8 - 1 = 452 for the about dialog.
        EXPECT_EQ(Piece("imgBottomLeft")->geometry(),
                  QRect(0, H - kBottomLeft.height() - inset, kBottomLeft.width(), kBottomLeft.height()));
        EXPECT_EQ(Piece("imgBottomMiddle")->geometry(),
                  QRect(kBottomLeft.width(), H - kBottomMiddle.height() - inset, W - 2 * kBottomLeft.width(),
                        kBottomMiddle.height()));
        const QRect br = Piece("imgBottomRight")->geometry();
        EXPECT_EQ(br.x(), W - kBottomLeft.width());
        EXPECT_EQ(br.height(), c.bottomRightPixels);
        EXPECT_EQ(br.y(), H - c.bottomRightPixels - inset);
        EXPECT_EQ(br.width(), kBottomRight.width());
        const QRect right = Piece("imgRight")->geometry();
        EXPECT_EQ(right.x(), W - kRight.width() - 1);
        EXPECT_EQ(right.width(), kRight.width());
        // The height leaves out the title and the corner but not the inset: 461 - 6 - 33 = 422, or
        // 419 with the about dialog's corner of 9.
        EXPECT_EQ(right.height(), H - c.bottomRightPixels - 33);
        EXPECT_FALSE(dialog_->mask().isEmpty());
        EXPECT_EQ(dialog_->palette().color(QPalette::Window), back);
        EXPECT_EQ(Piece("lblTitle")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        EXPECT_EQ(labelPainted(), c.labelsShaped);

        // The plain frame: a full-width title strip, 100-twip borders, no corners, no new shape.
        skin_->Circular(false);
        Make(c.style);
        frame_->BuildFrame();
        EXPECT_EQ(Piece("imgTitleMiddle")->geometry(), QRect(0, 0, W, 33));
        // 100 twips are 6.67 pixels and round to 7.
        EXPECT_EQ(Piece("imgLeft")->geometry(), QRect(0, 33, 7, H));
        EXPECT_EQ(Piece("imgBottomMiddle")->geometry(), QRect(0, H - 7, W, 7));
        EXPECT_EQ(Piece("imgRight")->geometry(), QRect(W - 7, 33, 7, H));
        // The dialog is new and so had no mask; the plain frame must not give it one.
        EXPECT_TRUE(dialog_->mask().isEmpty());
        EXPECT_TRUE(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgBottomLeft"))).isNull());
        EXPECT_EQ(labelPainted(), c.labelsPlain);
        // Holds for the options dialog too, whose label is not painted itself and takes the colour
        // from the window. Colours() was not called in this half, so BuildFrame alone is enough.
        EXPECT_EQ(dialog_->findChild<QLabel*>("lblInfo")->palette().color(QPalette::Window), back);
        // The skin is shared by all three cases, so the next one needs it circular again.
        skin_->Circular(true);
    }
}

TEST_F(Frame, VersionTwoShowsTheActiveTitleAndOthersTheStandardOne) {
    Make(FrameStyle::Options());
    skin_->Version(2);
    frame_->BuildFrame();
    // The width tells which picture was loaded: 9 is the active title, 8 the standard one.
    EXPECT_EQ(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgTitleMiddle"))).width(), 9);
    skin_->Version(6);
    frame_->BuildFrame();
    EXPECT_EQ(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgTitleMiddle"))).width(), 8);
    // Versions below 2 get no title pictures, but every other piece.
    Make(FrameStyle::Options());
    // Made on a new dialog, since a title picture from the BuildFrame before could otherwise still
    // be in place.
    skin_->Version(1);
    frame_->BuildFrame();
    EXPECT_TRUE(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgTitleMiddle"))).isNull());
    EXPECT_EQ(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgLeft"))).size(), kLeft);
}

TEST_F(Frame, SingleTitleSpansTheWindowAndTheMemoryListKeepsItsDesignHeight) {
    skin_->SingleTitle(true);
    Make(FrameStyle::Options());
    frame_->BuildFrame();
    // The options dialog takes this step after BuildFrame, so the single title has the full 500
    // twips, 33 pixels. The memory list below takes it first and keeps the 450 twips of its
    // design, 30 pixels.
    frame_->SingleTitleStep();
    EXPECT_EQ(Piece("imgTitleLeft")->geometry(), QRect(0, 0, 515, 33));
    EXPECT_EQ(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgTitleLeft"))).width(), 50);
    EXPECT_TRUE(Piece("imgTitleMiddle")->isHidden());
    EXPECT_TRUE(Piece("imgTitleRight")->isHidden());

    Make(FrameStyle::MemoryList());
    frame_->SingleTitleStep();
    frame_->BuildFrame();
    EXPECT_EQ(Piece("imgTitleLeft")->geometry(), QRect(0, 0, 515, 30));
    // The title bar was not placed and the standard title pictures not loaded over the single one.
    EXPECT_EQ(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgTitleLeft"))).width(), 50);
    // The side border starts below the title as it really is, at 30 and not at the usual 33.
    EXPECT_EQ(Piece("imgLeft")->y(), 30);
}

TEST_F(Frame, CloseButtonIsPlacedFromTheRightEdge) {
    Make(FrameStyle::MemoryList());
    frame_->PlaceCloseButton();
    // 7725 - (5 + 16) x 15 = 7410 twips, 60 down, 240 x 210.
    EXPECT_EQ(Piece("imgClose")->geometry(), QRect(494, 4, 16, 14));
    // The size shows that the picture came from the skin's own file; those in closePictures_ are 4
    // x 4.
    EXPECT_EQ(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgClose"))).size(), QSize(16, 14));
}

TEST_F(Frame, CloseButtonStatesAndClick) {
    Make(FrameStyle::About());
    frame_->PlaceCloseButton();
    dialog_->show();
    QLabel* close = Piece("imgClose");
    // No button is held, so this is plain hovering and shows the third picture.
    Send(close, QEvent::MouseMove, {3, 3}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Shown("imgClose"), Key(closePictures_[2]));
    // Pressed, moved off and released elsewhere: no close, the pressed picture stays.
    Send(close, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(Shown("imgClose"), Key(closePictures_[1]));
    EXPECT_TRUE(frame_->ClosePressed());
    // (60, 60) is outside the button of 16 x 14. While the button is held, moving off must not
    // change its picture.
    Send(close, QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Shown("imgClose"), Key(closePictures_[1]));
    Send(close, QEvent::MouseButtonRelease, {60, 60}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(closes_, 0);
    EXPECT_FALSE(frame_->ClosePressed());
    EXPECT_EQ(Shown("imgClose"), Key(closePictures_[1]));
    // The window's background brings the normal picture back.
    Send(dialog_.get(), QEvent::MouseMove, {200, 200}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Shown("imgClose"), Key(closePictures_[0]));
    // A left click on it closes.
    Send(close, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    Send(close, QEvent::MouseButtonRelease, {3, 3}, Qt::LeftButton, Qt::NoButton);
    // Still 1 in all: the first press, released outside, added nothing.
    EXPECT_EQ(closes_, 1);
}

TEST_F(Frame, TitleDragMovesTheWindowAndResetsTheCloseButton) {
    Make(FrameStyle::Options());
    drag_.ClientPlacement(true);
    drag_.IsShowingMove(true);
    dialog_->move(100, 80);
    dialog_->show();
    // Starts from the hover picture, so the normal one seen during the drag must have been put
    // there by the title's mouse move.
    skinkit::SetPictureOf(Piece("imgClose"), closePictures_[2]);
    for (const char* name : {"imgTitleMiddle", "lblTitle"}) {
        SCOPED_TRACE(name);
        const QPoint start = dialog_->pos();
        QWidget* title = Piece(name);
        Send(title, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        // The drag works from the difference to the press, (20, 15), so it makes no difference
        // that the label and the picture sit at different places in the window.
        Send(title, QEvent::MouseMove, {30, 25}, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(dialog_->pos(), start + QPoint(20, 15));
        EXPECT_EQ(Shown("imgClose"), Key(closePictures_[0]));
        // The window has moved along with the pointer, so the pointer is again over the grabbed
        // point (10, 10) and the release must add no further move.
        Send(title, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(dialog_->pos(), start + QPoint(20, 15));
    }
}

TEST_F(Frame, PictureButtonRecipesAndHoverResets) {
    Make(FrameStyle::MemoryList());
    // This recipe centres the caption and takes its colour and the normal picture from the skin:
    // 30 x 10 is the size of ButtonState.png.
    frame_->SkinButtonsAligned();
    imagebtn::ImageButton* ok = Button("imbOK");
    imagebtn::ImageButton* cancel = Button("imbCancel");
    EXPECT_EQ(ok->Core().TypeState(), imagectl::cn_imbAligment);
    EXPECT_EQ(ok->Core().HorizontalAlignment(), imagectl::kAlignCenter);
    EXPECT_EQ(ok->Core().CaptionColor(), 0x404040u);
    EXPECT_EQ(imagectl::PixmapOf(ok->Core().PictureState()).size(), QSize(30, 10));

    frame_->SkinButtonsSized(false);
    // The second recipe sizes caption and image to the button itself, in twips: 60 x 15 = 900 wide
    // and 25 x 15 = 375 high.
    EXPECT_FLOAT_EQ(cancel->Core().CaptionWidth(), 60 * 15);
    EXPECT_FLOAT_EQ(cancel->Core().ImageHeight(), 25 * 15);
    EXPECT_EQ(imagectl::PixmapOf(cancel->Core().Picture()).size(), QSize(30, 10));

    // A move over one button takes the other back to its normal picture.
    cancel->Core().Picture(cancel->Core().PictureUp());
    dialog_->show();
    Send(ok, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Key(cancel->Core().Picture()), Key(cancel->Core().PictureState()));
    // A hosted control's move: every button's view back to normal.
    ok->Core().ViewState(imagectl::imb_ButtonUp);
    frame_->ResetButtonViews();
    // Here the view state is reset, not the picture: ResetButtonViews needs no mouse event and no
    // button to start from.
    EXPECT_EQ(ok->Core().ViewState(), imagectl::imb_ButtonOff);
}

TEST_F(Frame, MissingFramePictureLeavesThePieceEmptyAndTheWindowOpens) {
    // The file goes after the skin was built, so the skin still names it and only the loading
    // fails.
    std::filesystem::remove(folder_ / "StandartLeft.png");
    Make(FrameStyle::About());
    frame_->BuildFrame();
    EXPECT_TRUE(imagectl::PixmapOf(*skinkit::PictureOf(Piece("imgLeft"))).isNull());
    // The borders take their width from their picture, so one that is missing gives a width of 0,
    // and the user gets no message.
    EXPECT_EQ(Piece("imgLeft")->width(), 0);
    EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace
