#pragma once
// Runs a menu item's paint plan with QPainter. The system colours the looks name come from the
// palette: menu = Window, menu text = WindowText, highlight = Highlight, highlight text =
// HighlightedText, button shadow = Dark, button highlight = Light, window = Base.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <vector>

#include "winbridge/MenuPaintPlan.h"

class QPainter;

namespace winbridge::gui {

struct SysColours {
    QColor Menu, MenuText, Highlight, HighlightText, BtnShadow, BtnHighlight, Window, MenuBar;
    static SysColours FromPalette(const QPalette& palette);
};

// What the item shows.
struct ItemContent {
    QString Caption;
    QString Shortcut;
    QString SeparatorCaption;
    QIcon Picture;
    QFont Font;
    bool NoAccel = false;  // hide the access-key underline of captions
    bool FlatMenus = false;
    bool HasSubMenu = false;
    bool Selected = false;
    bool XP = false;
};

QRect QRectOf(const ItemRect& r);
QColor ColourOf(std::int32_t bgr);
QFont FontOf(const FontSpec& spec);

// Paints the steps in order. An item with a submenu whose plan does not cut the arrow area gets
// the ordinary submenu arrow at the end, as the window system would add it.
void ExecutePlan(QPainter& p, const std::vector<PaintStep>& steps, const ItemRect& item,
                 const ItemContent& content, const SysColours& colours);

// The drop shadow of a menu window of the rectangle's size into its right and bottom strips:
// over `backdrop` (the screen behind the window, same size) darkened exactly; without one, black
// with the factor as alpha, for a compositor to blend.
void PaintMenuShadow(QPainter& p, const QRect& window, const QImage& backdrop);

// A picture's shape filled with one colour, keeping its alpha.
QImage Silhouette(const QImage& picture, const QColor& colour);

}  // namespace winbridge::gui
