/*
 * Builds one window with the picture controls inside a frame, brings a tab and the OK button into
 * a mouse state, saves a grab of the window as PNG and checks five of its pixels. Each button
 * state has a face of its own colour, so one pixel tells which face was painted. The order
 * matters: controls are set up first, the window is then shown and exposed, the mouse events
 * follow, and the grab comes last.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <filesystem>

#include "Faces.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageProgressBar.h"
#include "controls/imagectl/gui/ImageScroll.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/imagectl/gui/XPFrame.h"

using namespace imagectl;

namespace {

// A flat rounded face in one colour.
QPixmap FlatFace(const QColor& fill, QSize size = {120, 36}) {
    // A new QPixmap has undefined content, so it is cleared first; otherwise the corners outside
    // the rounded shape would show leftovers.
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    return p;
}

// Works for any widget whose Core() has these setters, here ImageXButton and
// imagebtn::ImageButton. Up is a lighter and down a darker shade of the base colour, which view
// state 0 shows.
template <class B>
void Faces(B& b, const QColor& base) {
    b.Core().PictureState(MakePicture(FlatFace(base)));
    b.Core().PictureUp(MakePicture(FlatFace(base.lighter(120))));
    b.Core().PictureDown(MakePicture(FlatFace(base.darker(130))));
    b.Core().ViewState(0);
    b.Core().CaptionColor(ToOleColor(Qt::white));
    b.Core().HorizontalAlignment(kAlignCenter);
    // This is a copy, so the new size reaches the control only when the font is set again.
    FontSpec f = b.Core().Font();
    f.Size = 10;
    b.Core().Font(f);
    b.Core().VerticalAligment(kAlignCenter);
}

TEST(GalleryScreenshot, PictureControls) {
    // On any other Qt platform the test is skipped, not failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    QWidget window;
    window.setObjectName("frmGallery");
    window.resize(420, 260);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF8));
    window.setPalette(pal);
    window.setAutoFillBackground(true);

    // The frame belongs to the window and the controls below belong to the frame, so Qt deletes
    // them all along with the window and nothing here needs a delete.
    auto* frame = new XPFrame(&window);
    frame->setGeometry(10, 10, 400, 240);
    frame->Caption(" Picture controls ");
    frame->BackColor(QColor(0xF4, 0xF6, 0xF8));
    frame->BorderColor(QColor(0x4A, 0x7B, 0xD0));

    const QColor blue(0x3B, 0x82, 0xF6), slate(0x64, 0x74, 0x8B);
    const char* names[] = {"imbTab0", "imbTab1", "imbCheck"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new ImageXButton(frame);
        b->setObjectName(names[i]);
        // The lefts are 20, 145 and 270: buttons 120 wide with gaps of 5, measured inside the
        // frame.
        b->setGeometry(20 + i * 125, 25, 120, 36);
        b->Core().BackVisible(false);
        b->Core().BackColor(ToOleColor(QColor(0xF4, 0xF6, 0xF8)));
        Faces(*b, i == 2 ? slate : blue);
        // A darker shade than the pressed face (150 against 130), so that the chosen page cannot
        // be mistaken for a button held down.
        b->Core().PicturePage(MakePicture(FlatFace(blue.darker(150))));
        b->Core().Caption(i == 2 ? "Check" : i == 0 ? "Page one" : "Page two");
        b->Core().Style(i == 2 ? imb_WorkAsCheck : imb_WorkAsPage);
    }
    auto* ok = new imagebtn::ImageButton(frame);
    ok->setObjectName("imbOK");
    ok->setGeometry(20, 75, 120, 36);
    Faces(*ok, QColor(0x10, 0xB9, 0x81));
    ok->Core().Caption("OK");

    auto* bar = new ImageProgressBar(frame);
    bar->setObjectName("prgMain");
    bar->setGeometry(20, 125, 360, 24);
    bar->Core().BackPicture(MakePicture(FlatFace(QColor(0xE2, 0xE8, 0xF0), {360, 24})));
    bar->Core().ProgressPicture(MakePicture(FlatFace(blue, {360, 24})));
    bar->Core().ProgressChangeType(Resizing);
    // Max goes first, since Value is clamped to it. Half the range then fills 360 x 0.96 x 0.5 =
    // 172.8 pixels.
    bar->Core().Max(1000);
    bar->Core().Value(500);

    auto* scroll = new ImageScroll(frame);
    scroll->setObjectName("iscMain");
    scroll->setGeometry(20, 165, 315, 48);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The first tab as the chosen page, the OK button under the mouse.
    QTest::mousePress(window.findChild<ImageXButton*>("imbTab0"), Qt::LeftButton, {}, QPoint(60, 18));
    HoverAt(*ok, QPoint(60, 18));
    QTest::qWait(50);

    const QImage shot = window.grab().toImage();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(shot.save(QString::fromStdString((out / "imagectl-gallery.png").string())));

    const qreal dpr = shot.devicePixelRatio();
    // The grab is in device pixels while widget positions are logical, hence the factor: at a
    // ratio of 2 the point (5, 18) is read at (10, 36).
    auto at = [&](QWidget* w, QPoint p) { return shot.pixel(w->mapTo(&window, p) * dpr); };
    // x = 5 at half height lies inside the face, clear of the rounded corners and left of the
    // centred caption.
    EXPECT_EQ(at(window.findChild<ImageXButton*>("imbTab0"), {5, 18}), QColor(blue.darker(150)).rgb());
    EXPECT_EQ(at(window.findChild<ImageXButton*>("imbTab1"), {5, 18}), QColor(blue).rgb());
    EXPECT_EQ(at(ok, {5, 18}), QColor(QColor(0x10, 0xB9, 0x81).lighter(120)).rgb());
    // 100 lies within the 172.8 filled pixels; 300, checked next, lies past them and shows the
    // back picture.
    EXPECT_EQ(at(bar, {100, 12}), QColor(blue).rgb());
    EXPECT_EQ(at(bar, {300, 12}), QColor(QColor(0xE2, 0xE8, 0xF0)).rgb());
}

}  // namespace
