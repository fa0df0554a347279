// The shaping object on windows: the main window's outline from the layout, the skinned dialogs'
// frame and rounding, and the window helpers.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include "support/RuntimeErrorOf.h"
#include "skinkit/SkinLayoutHome.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/LogSink.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/RezForm.h"
#include "skinkit/gui/ShapeRegion.h"

using skinkit::PixelShape;
using skinkit::RezForm;
using Kind = PixelShape::Kind;

namespace {

// Makes a borderless top-level window of the given size in pixels. The object name matters: the
// test of an outline without area looks for it in the log.
std::unique_ptr<QWidget> Window(int width, int height) {
    auto w = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    w->setObjectName("frmShaped");
    w->resize(width, height);
    return w;
}

// Gives the tests one layout and a RezForm built on it. Both hold the same layout object, so what
// a test changes through layout_ is what the next CreateTransparency reads. layout_ has to stay
// declared before rez_, which is initialised from it.
class Shaping : public commonkit_test::SkinLayoutHome {
protected:
    // A layout holding the given outline for a window of 3000 x 4500 twips.
    void Outline(const std::vector<std::string>& regions, const std::vector<std::string>& combine) {
        // At 15 twips per pixel this is 200 x 300 pixels. The shape is one pixel wider unless
        // ExtraWidthPixel is off, which is why many tests use a window of 201 x 300.
        layout_->WindowSize()->All("3000,4500");
        layout_->Regions()->Clear();
        for (const auto& l : regions) layout_->Regions()->Add(l);
        layout_->Arifmetics(std::make_shared<commonkit::StringList>());
        for (const auto& l : combine) layout_->Arifmetics()->Add(l);
    }
    // A version 6 skin with the given global lines and no region blocks.
    std::shared_ptr<commonkit::TallixSkins> Skin(const std::string& global) {
        return LoadV56(6, {"TitleLeftPosition=0,0", "TitleLeftSize=20,20", "ButtonsPositions=10,40"}, "", global);
    }
    void UseSkin(std::shared_ptr<commonkit::TallixSkins> skin) { layout_->Skins(std::move(skin)); }

    std::shared_ptr<commonkit::UpdateSkin> layout_ = std::make_shared<commonkit::UpdateSkin>();
    RezForm rez_{layout_};
};

TEST_F(Shaping, WindowTakesTheOutlineOfTheLayout) {
    auto w = Window(201, 300);
    Outline({"RoundForm=0,0,24,24"}, {"Summ=1"});
    rez_.CreateTransparency(*w);
    // The corner size 24 is already in pixels and is not divided by 15, unlike the numbers of Rect
    // and Elliptic lines.
    EXPECT_EQ(w->mask(), skinkit::RegionOf({Kind::RoundedRectangle, 0, 0, 201, 300, 24, 24}));
    EXPECT_EQ(w->mask().boundingRect(), QRect(0, 0, 201, 300));

    Outline({"Rect=0,0,1500,1500", "Elliptic=750,750,2250,2250"}, {"Minus=1"});
    rez_.CreateTransparency(*w);
    // 1500 twips are 100 pixels, and the ellipse from 750 to 2250 covers 50 to 150. The new mask
    // replaces the rounded one from the first call; nothing of it is added in.
    EXPECT_EQ(w->mask(), QRegion(0, 0, 100, 100).subtracted(QRegion(QRect(50, 50, 100, 100), QRegion::Ellipse)));
}

TEST_F(Shaping, TheEditorsPreviewLeavesOutTheExtraPixel) {
    auto w = Window(200, 300);
    rez_.ExtraWidthPixel(false);
    Outline({"RoundForm=0,0,0,0"}, {"Summ=1"});
    rez_.CreateTransparency(*w);
    // 3000 / 15 = 200 without the added column; with it the mask would be 201 wide.
    EXPECT_EQ(w->mask(), QRegion(0, 0, 200, 300));
}

TEST_F(Shaping, TwipsPerPixelAreAskedAtEachCall) {
    auto w = Window(250, 375);
    double tpp = 15;
    rez_.TwipsPerPixel([&] { return tpp; }, [&] { return tpp; });
    Outline({"RoundForm=0,0,0,0"}, {"Summ=1"});
    // The value changes after the functions were handed over, so a RezForm that kept the first
    // answer would shape 201 x 300. Asked again it gets 3000 / 12 + 1 = 251 and 4500 / 12 = 375.
    tpp = 12;
    rez_.CreateTransparency(*w);
    EXPECT_EQ(w->mask(), QRegion(0, 0, 251, 375));
}

TEST_F(Shaping, AWrongLineKeepsTheShapeTheWindowHad) {
    auto w = Window(201, 300);
    Outline({"Rect=0,0,1500,1500"}, {"Summ=1"});
    rez_.CreateTransparency(*w);
    const QRegion before = w->mask();
    // The wrong lines are a region without a value, a rectangle with three numbers, a combine step
    // with a number out of range and one with a word for a number. Summ=3 is refused, although
    // ShapeRegionTest.cpp accepts Summ=2 over a single region.
    for (const auto& [regions, combine] : std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
             {{"Rect=0,0,1500,1500", "Rect"}, {"Summ=1"}},
             {{"Rect=0,0,1500"}, {}},
             {{"Rect=0,0,1500,1500"}, {"Summ=3"}},
             {{"Rect=0,0,1500,1500"}, {"Minus=one"}}}) {
        Outline(regions, combine);
        EXPECT_THROW(rez_.CreateTransparency(*w), skinkit::ShapeError);
        // The old mask survives because the lines are read and the shape is built before the
        // window is touched. Setting the mask earlier would leave a window half changed after the
        // throw.
        EXPECT_EQ(w->mask(), before);
    }
    // 1E300 is a readable number but too large for a pixel position. It ends in runtime error 6
    // instead of a ShapeError, and the mask must survive that too.
    Outline({"Rect=0,0,1E300,1500"}, {});
    EXPECT_EQ(RuntimeErrorOf([&] { rez_.CreateTransparency(*w); }), 6);
    EXPECT_EQ(w->mask(), before);
}

TEST_F(Shaping, AnOutlineWithoutAreaLeavesTheWindowWhole) {
    auto w = Window(201, 300);
    Outline({"Rect=0,0,1500,1500"}, {"Summ=1"});
    rez_.CreateTransparency(*w);
    // Starts after the first, valid shaping, so the entries it holds come from the shape without
    // area.
    platform::LogRecorder log;
    // Minus=0 cuts the first region from itself. An empty region set as a Qt mask means no mask,
    // so the window shows whole instead of vanishing, and the log names it.
    Outline({"Rect=0,0,1500,1500"}, {"Minus=0"});
    rez_.CreateTransparency(*w);
    EXPECT_TRUE(w->mask().isEmpty());
    EXPECT_TRUE(log.Contains("frmShaped"));
    EXPECT_TRUE(log.Contains("no area"));
}

TEST_F(Shaping, NoRegionLinesMeanNoShapeAndNoReport) {
    auto w = Window(201, 300);
    Outline({"Rect=0,0,1500,1500"}, {"Summ=1"});
    rez_.CreateTransparency(*w);
    platform::LogRecorder log;
    // The combine line stays but has nothing to work on. The result looks the same as for a shape
    // without area; only the silent log tells the two cases apart.
    Outline({}, {"Summ=1"});
    rez_.CreateTransparency(*w);
    EXPECT_TRUE(w->mask().isEmpty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Shaping, ASkinWithoutRegionBlocksGivesAPlainWindow) {
    UseSkin(Skin(""));
    SetPanel(*layout_, 3000, 2400);
    auto w = Window(201, 300);
    // The mask set here shows that the shaping takes an old shape away, rather than just adding
    // none.
    w->setMask(QRegion(0, 0, 10, 10));
    // Each entry is a member function that arranges the layout for one view. It must run before
    // CreateTransparency, which reads the layout as it stands.
    for (auto sorting : {&commonkit::UpdateSkin::SortingSkin, &commonkit::UpdateSkin::SortingMin,
                         &commonkit::UpdateSkin::SortingXMin}) {
        ((*layout_).*sorting)();
        rez_.CreateTransparency(*w);
        EXPECT_TRUE(w->mask().isEmpty());
    }
}

TEST_F(Shaping, ShippedSkinsShapeEachView) {
    SetSkinsFolder(std::string(TALLIX_SOURCE_RESOURCES) + "/Skins");
    for (const char* name : {"VistaSkin", "Graphite", "Classic"}) {
        auto skin = std::shared_ptr<commonkit::TallixSkins>(NewModel());
        skin->LoadSkin(name);
        // Despite its name, ErrorsLoad() is true when the skin loaded.
        ASSERT_TRUE(skin->ErrorsLoad()) << name;
        UseSkin(skin);
        SetPanel(*layout_, 3600, 3000);
        for (auto sorting : {&commonkit::UpdateSkin::SortingSkin, &commonkit::UpdateSkin::SortingMin,
                             &commonkit::UpdateSkin::SortingXMin}) {
            ((*layout_).*sorting)();
            const auto size = skinkit::WindowPixels(*layout_->WindowSize(), 15, 15, true);
            // WindowPixels is asked here for the width with the extra pixel. The window is made
            // one narrower, and the mask is then expected to reach one pixel past its right edge.
            const int width = size.width - 1, height = size.height;
            auto w = Window(width, height);
            rez_.CreateTransparency(*w);
            SCOPED_TRACE(std::string(name) + " " + layout_->WindowSize()->All());
            EXPECT_EQ(w->mask().boundingRect(), QRect(0, 0, width + 1, height));
            EXPECT_TRUE(w->mask().contains(QPoint(width / 2, height / 2)));
            // Rounded skins cut the corners; the square one keeps them.
            EXPECT_EQ(w->mask().contains(QPoint(0, 0)), !skin->Circular());
        }
    }
}

TEST_F(Shaping, UnTransparencyMakesAPlainRectangle) {
    auto w = Window(201, 300);
    // A window that never had a shape must be accepted as well. The ASSERT further down makes sure
    // there is a mask before the second call, which would otherwise prove nothing.
    rez_.UnTransparency(*w);
    EXPECT_TRUE(w->mask().isEmpty());
    Outline({"RoundForm=0,0,24,24"}, {"Summ=1"});
    rez_.CreateTransparency(*w);
    ASSERT_FALSE(w->mask().isEmpty());
    rez_.UnTransparency(*w);
    EXPECT_TRUE(w->mask().isEmpty());
}

// A dialog of 6705 x 5610 twips.
TEST_F(Shaping, MakeWindowRecordsTheFrame) {
    auto w = Window(447, 374);
    // Set by the caller and left alone by MakeWindow, as the check for 7 below shows.
    rez_.LeftWindowLeft(7);
    rez_.MakeWindow(*w, true, 2000, 500);
    EXPECT_EQ(rez_.TitleMiddleLeft(), 2000);
    // Both title ends take 2000 twips, so the middle is 6705 - 2 x 2000 = 2705.
    EXPECT_EQ(rez_.TitleMiddleWidth(), 2705);
    EXPECT_EQ(rez_.TitleRightLeft(), 2705);
    EXPECT_EQ(rez_.RightWindowLeft(), 2705);
    EXPECT_EQ(rez_.LeftWindowTop(), 500);
    EXPECT_EQ(rez_.RightWindowTop(), 500);
    // The height left between title and bottom bar, both 500 high: 5610 - 2 x 500 = 4610. The
    // bottom row starts at 5610 - 500 = 5110.
    EXPECT_EQ(rez_.RightWindowHeight(), 4610);
    EXPECT_EQ(rez_.BottomTop(), 5110);
    EXPECT_EQ(rez_.LeftWindowBottomTop(), 5110);
    EXPECT_EQ(rez_.MiddleWindowBottomTop(), 5110);
    EXPECT_EQ(rez_.MiddleWindowBottomLeft(), 2000);
    EXPECT_EQ(rez_.MiddleWindowBottomWidth(), 2705);
    EXPECT_EQ(rez_.TitleMiddleTop(), 0);
    EXPECT_EQ(rez_.LeftWindowLeft(), 7);
    EXPECT_EQ(rez_.Resizable(), 1);
    // Zero sizes are not recorded as zero: the title width becomes 19 and the title height 30.
    rez_.MakeWindow(*w, false, 0, 0);
    EXPECT_EQ(rez_.TitleMiddleLeft(), 19);
    EXPECT_EQ(rez_.LeftWindowTop(), 30);
    EXPECT_EQ(rez_.Resizable(), 0);
}

TEST_F(Shaping, MakeWindowRoundsTheDialogOnlyForACircularSkin) {
    auto w = Window(447, 374);
    const QRegion earlier(0, 0, 10, 10);
    w->setMask(earlier);
    // The skin has a Round line but no Regions=1, so it is not circular and MakeWindow keeps the
    // mask the window had.
    UseSkin(Skin("Round=0,0,16,16\r\n"));
    rez_.MakeWindow(*w, false, 2000, 500);
    EXPECT_EQ(w->mask(), earlier);

    UseSkin(Skin("Regions=1\r\nRound=0,0,16,16\r\n"));
    rez_.MakeWindow(*w, false, 2000, 500);
    EXPECT_EQ(w->mask(), skinkit::RegionOf({Kind::RoundedRectangle, 0, 0, 447, 374, 16, 16}));

    // With only two numbers the corners count as 0. The shape is then a plain rectangle from (4,
    // 5) to the window's far corner: 447 - 4 = 443 by 374 - 5 = 369.
    UseSkin(Skin("Regions=1\r\nRound=4,5\r\n"));
    rez_.MakeWindow(*w, false, 2000, 500);
    EXPECT_EQ(w->mask(), QRegion(4, 5, 443, 369));

    // A circular skin without a Round line clears the mask from the step before. This differs from
    // the skin that is not circular, which leaves the mask alone.
    UseSkin(Skin("Regions=1\r\n"));
    rez_.MakeWindow(*w, false, 2000, 500);
    EXPECT_TRUE(w->mask().isEmpty());
}

TEST_F(Shaping, DoTransparencyOfAVersionTwoSkinHasCornersOf24) {
    SetSkinsFolder(std::string(TALLIX_SOURCE_RESOURCES) + "/Skins");
    auto skin = std::shared_ptr<commonkit::TallixSkins>(NewModel());
    skin->LoadSkin("Classic");
    // The corners of 24 belong to version 2, so the test stops here if the shipped skin should
    // change its version.
    ASSERT_EQ(skin->Version(), 2);
    UseSkin(skin);
    auto w = Window(447, 374);
    rez_.DoTransparency(*w);
    EXPECT_EQ(w->mask(), skinkit::RegionOf({Kind::RoundedRectangle, 0, 0, 447, 374, 24, 24}));
}

// Adds the three title pictures, each in its own colour. The visible one starts white, so red or
// blue tells which of the other two was copied into it, and white that nothing was.
class TitleButtons : public Shaping {
protected:
    void SetUp() override {
        // The base class has to prepare the skin folder and model first.
        Shaping::SetUp();
        w_ = Window(300, 200);
        for (const auto& [name, colour] : {std::pair{"imgTitleMaximize", Qt::red}, std::pair{"imgTitleRestore", Qt::blue},
                                           std::pair{"imgTitleMaxRestore", Qt::white}}) {
            auto* l = new QLabel(w_.get());
            l->setObjectName(name);
            QPixmap p(8, 8);
            p.fill(colour);
            l->setPixmap(p);
        }
    }
    QRgb Shown() const {
        return w_->findChild<QLabel*>("imgTitleMaxRestore")->pixmap().toImage().pixel(0, 0);
    }
    std::unique_ptr<QWidget> w_;
};

TEST_F(TitleButtons, ChangeStateMaximisesAndRestores) {
    w_->show();
    // Records the window as resizable, so the 0 checked at the end must come from ChangeState.
    rez_.MakeWindow(*w_, true, 0, 0);
    rez_.ChangeState(*w_);
    EXPECT_TRUE(w_->isMaximized());
    EXPECT_EQ(Shown(), QColor(Qt::blue).rgb());
    rez_.ChangeState(*w_);
    EXPECT_FALSE(w_->isMaximized());
    EXPECT_EQ(Shown(), QColor(Qt::red).rgb());
    // Maximising recorded the window as not resizable.
    EXPECT_EQ(rez_.Resizable(), 0);
}

TEST_F(TitleButtons, SetStateBtnShowsTheRestoreOrMaximisePicture) {
    // State 3 shows the restore picture and 0 the maximise picture. State 1 also needs the restore
    // picture, as the test of the missing picture shows.
    rez_.SetStateBtn(*w_, 3);
    EXPECT_EQ(Shown(), QColor(Qt::blue).rgb());
    rez_.SetStateBtn(*w_, 0);
    EXPECT_EQ(Shown(), QColor(Qt::red).rgb());
}

TEST_F(TitleButtons, AWindowWithoutThePicturesIsError5AndStaysAsItWas) {
    // Only the restore picture goes, so just the steps that need it may fail: maximising, and
    // SetStateBtn with a state other than 0.
    delete w_->findChild<QLabel*>("imgTitleRestore");
    w_->show();
    EXPECT_EQ(RuntimeErrorOf([&] { rez_.ChangeState(*w_); }), 5);
    // The picture is looked for before the window changes. In the other order the error would
    // leave a maximised window with the wrong button.
    EXPECT_FALSE(w_->isMaximized());
    EXPECT_EQ(Shown(), QColor(Qt::white).rgb());
    EXPECT_EQ(RuntimeErrorOf([&] { rez_.SetStateBtn(*w_, 1); }), 5);
    EXPECT_EQ(RuntimeErrorOf([&] { rez_.SetStateBtn(*w_, 0); }), 0);
}

TEST_F(Shaping, DoDragHandsTheMoveToTheWindowSystemUnlessMaximised) {
    auto w = Window(300, 200);
    int moves = 0;
    // The comma expression counts the call and then returns true, so the move is reported as
    // started.
    rez_.SystemMoveHook([&](QWidget&) { return ++moves, true; });
    w->show();
    rez_.DoDrag(*w);
    EXPECT_EQ(moves, 1);
    w->showMaximized();
    // The count stays at 1 because a maximised window is not handed over for moving.
    rez_.DoDrag(*w);
    EXPECT_EQ(moves, 1);
}

TEST_F(Shaping, AlwaysOnTopKeepsTheWindowShownWhereItWas) {
    auto w = Window(300, 200);
    w->move(40, 50);
    w->show();
    // Changing the flags of a visible Qt window hides it, so AlwaysOnTop has to show it again.
    // That is why visibility and size are checked after the change.
    rez_.AlwaysOnTop(*w, true);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(300, 200));
    rez_.AlwaysOnTop(*w, false);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
