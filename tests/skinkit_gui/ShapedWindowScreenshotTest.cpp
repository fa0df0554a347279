// The default skin's window shaped by its outline while an outline drag shows, on a virtual X
// server: the screen outside the rounded corners belongs to what lies beneath.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "skinkit/SkinLayoutHome.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "skinkit/gui/FormDrag.h"
#include "skinkit/gui/RezForm.h"
#include "skinkit/gui/SkinPictures.h"

namespace {

// The skin's frame pieces placed by the layout, the background inside.
class SkinnedWindow : public QWidget {
public:
    // Loads each picture once, here. The places are kept as layout objects and read only while
    // painting, so the layout must be arranged before the window is shown.
    SkinnedWindow(commonkit::UpdateSkin& layout, commonkit::TallixSkins& skin, skinkit::SkinPictures& pictures)
        : QWidget(nullptr, Qt::FramelessWindowHint), layout_(layout) {
        setObjectName("frmShapedPreview");
        // The background has no position, which stands for the whole window. It comes first
        // because the parts are painted in list order and would otherwise be covered by it.
        parts_ = {{skin.Background(), nullptr, nullptr},
                  {skin.TitleActiveLeft(), layout.TitleLeftPosition(), layout.TitleLeftSize()},
                  {skin.TitleActiveMiddle(), layout.TitleMiddlePosition(), layout.TitleMiddleSize()},
                  {skin.TitleActiveRight(), layout.TitleRightPosition(), layout.TitleRightSize()},
                  {skin.WindowLeft(), layout.LeftPosition(), layout.LeftSize()},
                  {skin.WindowRight(), layout.RightPosition(), layout.RightSize()},
                  {skin.BottomLeft(), layout.LeftBottomPosition(), layout.LeftBottomSize()},
                  {skin.BottomMiddle(), layout.MiddleBottomPosition(), layout.MiddleBottomSize()},
                  {skin.BottomRight(), layout.RightBottomPosition(), layout.RightBottomSize()}};
        for (auto& part : parts_) part.pixmap = imagectl::PixmapOf(pictures.LoadSkinPicture(part.file));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const auto& part : parts_) {
            // Twips become pixels by dividing by 15 and dropping the fraction. The pictures are
            // stretched to the resulting rectangle.
            const QRect r = part.position
                                ? QRect(int(commonkit::XOf(*part.position) / 15), int(commonkit::YOf(*part.position) / 15),
                                        int(commonkit::XOf(*part.size) / 15), int(commonkit::YOf(*part.size) / 15))
                                : rect();
            painter.drawPixmap(r, part.pixmap);
        }
    }

private:
    // position and size are either both set or both null: painting tests only position before it
    // reads size.
    struct Part {
        std::string file;
        std::shared_ptr<commonkit::Position> position, size;
        QPixmap pixmap;
    };
    commonkit::UpdateSkin& layout_;
    std::vector<Part> parts_;
};

class ShapedWindowScreenshot : public commonkit_test::SkinLayoutHome {};

TEST_F(ShapedWindowScreenshot, DefaultSkinWhileDragged) {
    // The test reads pixels back from the real screen, where the mask decides what lies beneath
    // the corners, so it needs an X server.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    SetSkinsFolder(std::string(TALLIX_SOURCE_RESOURCES) + "/Skins");
    auto skin = std::shared_ptr<commonkit::TallixSkins>(NewModel());
    skin->LoadSkin("VistaSkin");
    ASSERT_TRUE(skin->ErrorsLoad());
    auto layout = std::make_shared<commonkit::UpdateSkin>(skin);
    SetPanel(*layout, 3600, 3300);
    // Works out the places and the window size, which the window and the shaping below read.
    layout->SortingSkin();

    skinkit::SkinPictures pictures;
    pictures.UseMoreMemoryForSkins(true);
    SkinnedWindow window(*layout, *skin, pictures);
    window.resize(int(commonkit::XOf(*layout->WindowSize()) / 15), int(commonkit::YOf(*layout->WindowSize()) / 15));
    window.move(60, 60);
    skinkit::RezForm rez(layout);
    // Shaped before it is shown, so the window is never on screen with square corners.
    rez.CreateTransparency(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    skinkit::FormDrag drag;
    drag.IsShowingMove(false);
    drag.BeginFormDrag(window, 300, 150);
    // The press was at 300 and 150 twips, and this point is 90 and 40 pixels further. The window
    // stays put and the outline shows at that distance.
    drag.DragForm(window, 1, 0, 300 + 90 * 15, 150 + 40 * 15);
    // Gives the X server and the event loop time to draw the outline before the picture is taken.
    QTest::qWait(200);

    QScreen* screen = window.screen();
    // Window id 0 grabs the screen itself, from its top-left corner. The picture's coordinates
    // therefore match the screen positions used below.
    const QImage shot = screen->grabWindow(0, 0, 0, 600, 500).toImage();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(shot.save(QString::fromStdString((out / "skinkit-shaped-window.png").string())));

    const QPoint origin = window.pos();
    const QRgb inside = shot.pixel(origin + QPoint(window.width() / 2, window.height() / 2));
    EXPECT_NE(shot.pixel(origin), inside);  // the top-left corner is cut away
    const QRect outline = drag.Outline()->geometry();
    EXPECT_EQ(outline.topLeft(), origin + QPoint(90, 40));
    // Half way down the left edge lies on the frame of the outline, which is painted in the
    // highlight colour.
    EXPECT_EQ(shot.pixel(outline.topLeft() + QPoint(0, outline.height() / 2)),
              drag.Outline()->palette().color(QPalette::Highlight).rgb());

    // Releasing where the last move was puts the window exactly on the outline. The outline object
    // still exists afterwards and is only hidden.
    drag.EndFormDrag(window, 1, 0, 300 + 90 * 15, 150 + 40 * 15);
    EXPECT_EQ(window.pos(), origin + QPoint(90, 40));
    EXPECT_FALSE(drag.Outline()->isVisible());
}

}  // namespace
