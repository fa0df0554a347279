/*
 * Paints menus with Qt and compares single pixels and sizes. The first group works on images
 * alone: Render plans and paints one item with fixed colours, and the shadow and the glyphs are
 * painted or fetched directly. The second group shows a real form with a menu bar, binds it to a
 * Window and opens its File menu, so that conversion, measuring, style and painting run together.
 * The last test saves pictures of the open menu in both looks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <filesystem>

#include "winbridge/MenuWindowRules.h"
#include "winbridge/gui/MenuGlyphs.h"
#include "winbridge/gui/MenuPainter.h"
#include "winbridge/gui/QtMenuHost.h"
#include "winbridge/gui/QtServices.h"
#include "winbridge/gui/QtWindowObject.h"

using namespace winbridge;
using namespace winbridge::gui;

namespace {

// Fixed colours keep the expected pixels independent of the desktop's palette.
SysColours TestColours() {
    SysColours c;
    c.Menu = QColor(240, 240, 240);
    c.MenuText = Qt::black;
    c.Highlight = QColor(49, 106, 197);
    c.HighlightText = Qt::white;
    c.BtnShadow = QColor(160, 160, 160);
    c.BtnHighlight = Qt::white;
    c.Window = Qt::white;
    c.MenuBar = QColor(236, 233, 216);
    return c;
}

// Magenta is none of the colours used by the painter here, so a spot left unpainted stands out.
// The image is as large as the item's right and bottom edges, which lets pixel positions be read
// as item coordinates. The picture flag must reach both the plan and the content, as the plan
// decides whether there is a picture step and the content supplies the picture.
QImage Render(std::int32_t theme, std::uint32_t state, bool picture, const ItemRect& item = {0, 0, 150, 22}) {
    PlanInput in;
    in.Theme = theme;
    in.Request.State = state;
    in.Request.Item = item;
    in.HasPicture = picture;
    QImage image(item.R, item.B, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    ItemContent content;
    content.Caption = QStringLiteral("&Open");
    content.Shortcut = QStringLiteral("Ctrl+O");
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    if (picture) content.Picture = QIcon(QPixmap::fromImage(red));
    QPainter p(&image);
    ExecutePlan(p, PlanItem(in), item, content, TestColours());
    return image;
}

}  // namespace

TEST(MenuPainting, ClassicSelectionAndCheckCell) {
    // Selected without picture: the highlight over the whole item, image cell included.
    const QImage selected = Render(0, ODS_SELECTED, false, {0, 0, 150, 20});
    EXPECT_EQ(selected.pixelColor(2, 2), TestColours().Highlight);
    EXPECT_EQ(selected.pixelColor(140, 18), TestColours().Highlight);
    // Checked, unselected: the sunken cell striped in menu and highlight-text colours, the
    // check mark at (L+2, T+2).
    const QImage checked = Render(0, ODS_CHECKED, false, {0, 0, 150, 20});
    EXPECT_EQ(checked.pixelColor(2, 15), TestColours().Menu);
    EXPECT_EQ(checked.pixelColor(3, 15), TestColours().HighlightText);
    EXPECT_EQ(checked.pixelColor(0, 10), TestColours().BtnShadow) << "sunken edge";
    // The glyph's own point (10, 5) is black, and the offset of 2 puts it at (12, 7).
    EXPECT_EQ(checked.pixelColor(2 + 10, 2 + 5), QColor(Qt::black)) << "check mark";
    // Selected and checked: a plain cell, the highlight from L+21.
    const QImage both = Render(0, ODS_SELECTED | ODS_CHECKED, false, {0, 0, 150, 20});
    EXPECT_EQ(both.pixelColor(3, 15), TestColours().Menu);
    // Column 21 is the first one of the highlight, and column 19 the last one of the 20 pixel wide
    // cell. Checking right at the borders catches a shift by one.
    EXPECT_EQ(both.pixelColor(21, 10), TestColours().Highlight);
    EXPECT_EQ(both.pixelColor(19, 10), TestColours().BtnHighlight) << "sunken edge, light side";
}

TEST(MenuPainting, XPSelectionBlendFrameAndRaisedPicture) {
    const QColor blend = ColourOf(SelectionBlend(RGB(255, 255, 255), RGB(49, 106, 197)));
    // The blend comes from the same function the painter may use, so it is pinned to fixed numbers
    // first. Otherwise an error in it could pass unnoticed.
    EXPECT_EQ(blend, QColor(194, 211, 238));
    const QImage plain = Render(1, 0, false);
    EXPECT_EQ(plain.pixelColor(10, 10), QColor(219, 216, 209)) << "image column";
    EXPECT_EQ(plain.pixelColor(140, 10), QColor(249, 248, 247)) << "menu background";
    const QImage selected = Render(1, ODS_SELECTED, false);
    EXPECT_EQ(selected.pixelColor(140, 10), blend);
    EXPECT_EQ(selected.pixelColor(1, 10), TestColours().Highlight) << "frame";
    EXPECT_EQ(selected.pixelColor(148, 0), TestColours().Highlight);
    EXPECT_EQ(selected.pixelColor(30, 0), TestColours().Highlight) << "frame";
    // For this item the blend covers columns 0 to 149 in rows 1 to 20, the frame columns 1 to 148
    // in rows 0 to 21. Column 149 therefore has the blend but no frame, and the corners in row 0
    // keep what was painted before.
    EXPECT_EQ(selected.pixelColor(149, 5), blend) << "the blend reaches past the frame";
    EXPECT_EQ(selected.pixelColor(149, 0), QColor(249, 248, 247)) << "but leaves the top row";
    EXPECT_EQ(selected.pixelColor(0, 0), QColor(219, 216, 209));
    // The raised picture: its grey silhouette two pixels down and right of the picture.
    const QImage hot = Render(1, ODS_SELECTED, true);
    // The picture starts at (3, 2) and ends before (19, 18). The point (20, 19) lies outside it
    // but inside the silhouette, which starts at (5, 4) and ends before (21, 20).
    EXPECT_EQ(hot.pixelColor(3, 2), QColor(Qt::red));
    EXPECT_EQ(hot.pixelColor(20, 19), QColor(136, 141, 157));
    // A checked, selected item: the dark check cell framed in the highlight.
    const QImage checked = Render(1, ODS_SELECTED | ODS_CHECKED, false);
    // The cell spans columns 1 to 24 and its inner part 2 to 23. Column 2 is the frame, column 3
    // the first one of the dark filling.
    EXPECT_EQ(checked.pixelColor(3, 12), QColor(133, 146, 181));
    EXPECT_EQ(checked.pixelColor(2, 12), TestColours().Highlight);
}

TEST(MenuPainting, ShadowOverWhiteAndGrey) {
    for (const int v : {255, 128}) {
        QImage backdrop(100, 50, QImage::Format_RGB32);
        backdrop.fill(QColor(v, v, v));
        QImage window(100, 50, QImage::Format_ARGB32);
        window.fill(Qt::magenta);
        {
            // The painter lives in a block of its own so that it has finished before the pixels
            // are read.
            QPainter p(&window);
            PaintMenuShadow(p, window.rect(), backdrop);
        }
        // Factors 75 and 15 belong to the inner and outer column of the right strip. For 255 this
        // gives 180 and 240, for 128 it gives 128 - 37 = 91 and 128 - 7 = 121.
        const int dark = v - v * 75 / 255, light = v - v * 15 / 255;
        EXPECT_EQ(window.pixelColor(99, 20), QColor(light, light, light)) << v;
        EXPECT_EQ(window.pixelColor(95, 20), QColor(dark, dark, dark)) << v;
        // Row 1 has factor 0. The point is still taken from the backdrop, or it would be magenta.
        EXPECT_EQ(window.pixelColor(99, 1), QColor(v, v, v)) << "copied unchanged";
        EXPECT_EQ(window.pixelColor(50, 45), QColor(dark, dark, dark));
        EXPECT_EQ(window.pixelColor(94, 20), QColor(Qt::magenta)) << "outside the strips";
    }
    // Without the screen behind: black with the factor as alpha, for the compositor.
    QImage window(100, 50, QImage::Format_ARGB32);
    window.fill(Qt::transparent);
    {
        QPainter p(&window);
        PaintMenuShadow(p, window.rect(), QImage());
    }
    // The alpha is the factor itself, 75 on the inner and 15 on the outer column.
    EXPECT_EQ(qAlpha(window.pixel(95, 20)), 75);
    EXPECT_EQ(qAlpha(window.pixel(99, 20)), 15);
}

// At a scale of 2 the screen behind holds twice the points across and down: the shadow darkens
// what lies right under it, not what lies at half its place (a piece of the window magnified).
TEST(MenuPainting, ShadowOverAScaledScreen) {
    QImage backdrop(200, 100, QImage::Format_RGB32);
    backdrop.fill(Qt::white);
    {
        QPainter p(&backdrop);
        // Grey starts at column 150 of the backdrop, which is column 75 of the window. Window
        // column 95 belongs to backdrop column 190 and must come out as darkened grey; reading
        // column 95 of the backdrop instead would give white.
        p.fillRect(QRect(150, 0, 50, 100), QColor(128, 128, 128));
    }
    QImage window(100, 50, QImage::Format_ARGB32);
    window.fill(Qt::magenta);
    {
        QPainter p(&window);
        PaintMenuShadow(p, window.rect(), backdrop);
    }
    const int dark = 128 - 128 * 75 / 255;
    EXPECT_EQ(window.pixelColor(95, 20), QColor(dark, dark, dark));
    // The bottom strip left of the grey stays over white.
    const int white = 255 - 255 * 75 / 255;
    EXPECT_EQ(window.pixelColor(50, 45), QColor(white, white, white));
}

TEST(MenuPainting, Glyphs) {
    const QImage check = MenuGlyph(QStringLiteral("checkmark"));
    EXPECT_EQ(check.pixelColor(10, 5), QColor(Qt::black));
    EXPECT_EQ(check.pixelColor(6, 10), QColor(Qt::black));
    EXPECT_EQ(qAlpha(check.pixel(0, 0)), 0);
    const QImage arrow = MenuGlyph(QStringLiteral("arrow"));
    EXPECT_EQ(arrow.pixelColor(11, 8), QColor(Qt::black));
    // The tip of the arrow is at column 11, and the next column must already be transparent.
    EXPECT_EQ(qAlpha(arrow.pixel(12, 8)), 0);
    // An unknown name gives a null image and no error.
    EXPECT_TRUE(MenuGlyph(QStringLiteral("question")).isNull());
}

namespace {

// A form with a menu bar: File (Open with a shortcut, a checked item, a separator, a submenu,
// Exit) and a window menu.
struct MenuFormFixture {
    // The form comes first and is destroyed last. It owns the menu bar as a Qt parent, so the raw
    // pointers below need no delete, and they stay valid while window and menu are taken down.
    QWidget form;
    QMenuBar* bar = new QMenuBar(&form);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open"));
    QAction* check = file->addAction(QStringLiteral("&Numbers"));
    QAction* separator = file->addSeparator();
    QMenu* recent = file->addMenu(QStringLiteral("&Recent"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    std::shared_ptr<System> sys = NewSystem();
    std::shared_ptr<winbridge::Window> window = sys->Window();
    std::shared_ptr<winbridge::Menu> menu;

    explicit MenuFormFixture(MENU_THEME theme) {
        form.setObjectName(QStringLiteral("frmMain"));
        form.setGeometry(80, 80, 420, 300);
        // A native menu bar would be moved out of the form on some platforms, away from the
        // geometry set here.
        bar->setNativeMenuBar(false);
        bar->setGeometry(0, 0, 420, 22);
        open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        check->setCheckable(true);
        check->setChecked(true);
        recent->addAction(QStringLiteral("numbers.num"));
        form.show();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        window->Init(ObjectOf(&form));
        menu = window->Menu();
        menu->Theme(theme);
        QImage pic(16, 16, QImage::Format_ARGB32);
        pic.fill(QColor(40, 150, 90));
        // Setting the picture converts the matching item at once, so a test starts with one record
        // before a popup has been opened.
        menu->BitmapImage(ControlOf(open), PictureOf(QIcon(QPixmap::fromImage(pic))));
    }
    ~MenuFormFixture() {
        // The popup is closed and the window unbound while the form and its menus still exist.
        file->hide();
        window->UnInit();
    }
    QMenu* Open() {
        // The point lies two pixels below the bar, which is 22 high.
        file->popup(form.mapToGlobal(QPoint(10, 24)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(file));
        QTest::qWait(50);
        return file;
    }
};

}  // namespace

TEST(ThemedMenuOnQt, OpeningAPopupConvertsAndMeasuresItsItems) {
    MenuFormFixture f(MENU_THEME::MENU_THEME_WIN2K);
    ASSERT_EQ(f.menu->ItemCount(), 1u) << "the picture's item, by its caption";
    QMenu* popup = f.Open();
    // Five records are Open, Numbers, the separator, Recent and Exit. The entry inside Recent is
    // not among them, since that submenu has not been opened.
    EXPECT_EQ(f.menu->ItemCount(), 5u) << "the whole popup once it opens";
    auto* host = dynamic_cast<QtMenuHost*>(f.window->FormObject()->Menus());
    ASSERT_NE(host, nullptr);
    const auto open = f.menu->Item(host->ItemIdOf(f.open));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->ImageHandle() != 0, true);
    // The shortcut comes from the action's key sequence; the text set in the fixture has no tab
    // part.
    EXPECT_EQ(open->ShortcutText(), "Ctrl+O");
    // Every item is as wide as the widest measured item; heights are the look's.
    int widest = 0;
    // Just the three plain text items are measured. The check below relies on neither Recent nor
    // the separator being wider, which holds because Open carries a shortcut.
    for (QAction* a : {f.open, f.check, f.exit}) widest = std::max(widest, f.menu->MeasureMenuItem(host->ItemIdOf(a))->Width);
    EXPECT_EQ(popup->actionGeometry(f.open).width(), widest);
    EXPECT_EQ(popup->actionGeometry(f.open).height(), 20);
    EXPECT_EQ(popup->actionGeometry(f.separator).height(), 9);
    // Opening it again adds no records.
    popup->hide();
    f.Open();
    EXPECT_EQ(f.menu->ItemCount(), 5u);
    // The classic look's selection: the highlight from L+21 beside the picture.
    popup->setActiveAction(f.open);
    const QImage shot = popup->grab().toImage();
    const QRect r = popup->actionGeometry(f.open);
    // Sixty pixels in is well past the picture cell, and two rows down keeps near the item's top
    // edge.
    EXPECT_EQ(shot.pixelColor(r.left() + 60, r.top() + 2), popup->palette().color(QPalette::Highlight));
}

TEST(ThemedMenuOnQt, XPLookKeepsAShadowStrip) {
    MenuFormFixture f(MENU_THEME::MENU_THEME_WINXP);
    QMenu* popup = f.Open();
    // Right and bottom are 6 where the other sides are 1: the shadow strip is 5 pixels wide and
    // the border adds one.
    EXPECT_EQ(popup->contentsMargins(), QMargins(1, 1, 6, 6));
    const QImage shot = popup->grab().toImage();
    const QRect r = popup->actionGeometry(f.exit);
    EXPECT_EQ(shot.pixelColor(r.left() + 2, r.top() + 10), QColor(219, 216, 209)) << "image column";
    EXPECT_EQ(shot.pixelColor(r.right() - 2, r.top() + 10), QColor(249, 248, 247));
    // Three pixels from the edge is inside the strip. What lies behind the popup is not known
    // here, so the test can just rule out the menu background.
    EXPECT_NE(shot.pixelColor(shot.width() - 3, shot.height() / 2), QColor(249, 248, 247)) << "shadow strip";
}

TEST(ThemedMenuOnQt, SideBarStandsInAColumnOfItsOwn) {
    MenuFormFixture f(MENU_THEME::MENU_THEME_WIN2K);
    f.menu->SideBar(ControlOf(f.open), false);  // converts nothing more: Open has its record
    // The title is inserted before Open and belongs to the File menu, which deletes it.
    QAction* title = new QAction(QStringLiteral("Tallix"), f.file);
    f.file->insertAction(f.open, title);
    f.menu->SideBar(ControlOf(title), true);
    EXPECT_FALSE(title->isEnabled()) << "the side bar is greyed";
    QMenu* popup = f.Open();
    EXPECT_EQ(popup->contentsMargins().left(), 21);
    // The side bar takes no row among the items. The wider left margin makes room for it, and Open
    // starts to the right of it.
    EXPECT_TRUE(popup->actionGeometry(title).isEmpty());
    EXPECT_GE(popup->actionGeometry(f.open).left(), 21);
    const QImage shot = popup->grab().toImage();
    // The bar runs down the left edge in the highlight's gradient.
    const QColor bar = shot.pixelColor(5, shot.height() - 8);
    EXPECT_NE(bar, popup->palette().color(QPalette::Window));
    // The highlight comes from the running palette, so the test asks for a bluish tone and not for
    // an exact colour.
    EXPECT_GT(bar.blue(), bar.red());
}

TEST(ThemedMenuOnQt, CloseButtonToggles) {
    MenuFormFixture f(MENU_THEME::MENU_THEME_WIN2K);
    f.menu->SystemCloseButtonEnabled(false);
    EXPECT_FALSE(f.form.windowFlags() & Qt::WindowCloseButtonHint);
    f.menu->SystemCloseButtonEnabled(true);
    EXPECT_TRUE(f.form.windowFlags() & Qt::WindowCloseButtonHint);
    // Qt hides a widget when its window flags change, so the form has to be shown again after the
    // switch.
    EXPECT_TRUE(f.form.isVisible());
}

TEST(ThemedMenuOnQt, UnInitGivesThePopupsBackToTheApplicationStyle) {
    MenuFormFixture f(MENU_THEME::MENU_THEME_WIN2K);
    QMenu* popup = f.Open();
    // While bound, the popup has a style of its own. After UnInit it must be back on the
    // application's style, because it lives on with the form.
    EXPECT_NE(popup->style(), QApplication::style());
    popup->hide();
    f.window->UnInit();
    EXPECT_EQ(popup->style(), QApplication::style());
}

TEST(MenuScreenshot, OpenMenuInBothLooks) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    // The pictures go to a "screenshots" directory beside the binary directory. They stay there
    // after the test, and the next run writes the same names.
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    for (const auto& [theme, name] : {std::pair{MENU_THEME::MENU_THEME_WIN2K, "winbridge-menu-classic.png"},
                                      std::pair{MENU_THEME::MENU_THEME_WINXP, "winbridge-menu-xp.png"}}) {
        // The fixture is built anew for each look, so the first form and its menu are gone before
        // the second one appears.
        MenuFormFixture f(theme);
        QMenu* popup = f.Open();
        popup->setActiveAction(f.open);
        QTest::qWait(200);
        const QImage shot = popup->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        ASSERT_TRUE(shot.save(QString::fromStdString((out / name).string())));
        const QRect r = popup->actionGeometry(f.exit);
        EXPECT_EQ(r.height(), theme == MENU_THEME::MENU_THEME_WIN2K ? 20 : 22);
    }
}
