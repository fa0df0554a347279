/*
 * Turns the paint plan of a menu item into QPainter calls, and paints the shadow of a menu window.
 * ExecutePlan builds an Executor for one item, which runs the steps in order, so later steps paint
 * over earlier ones. Besides the painter, the steps share one piece of state, the background
 * colour that a check cell or separator caption leaves for text drawn on an opaque box. Plan
 * rectangles have exclusive right and bottom edges and pass through QRectOf; plan colours are
 * integers and pass through ColourOf.
 */
#include "winbridge/gui/MenuPainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>

#include "winbridge/MenuWindowRules.h"
#include "winbridge/gui/MenuGlyphs.h"

namespace winbridge::gui {

// Menu and MenuBar both read the Window role, as QPalette has no role for a menu bar, so flat and
// ordinary menus get the same grey from here.
SysColours SysColours::FromPalette(const QPalette& pal) {
    SysColours c;
    c.Menu = pal.color(QPalette::Window);
    c.MenuText = pal.color(QPalette::WindowText);
    c.Highlight = pal.color(QPalette::Highlight);
    c.HighlightText = pal.color(QPalette::HighlightedText);
    c.BtnShadow = pal.color(QPalette::Dark);
    c.BtnHighlight = pal.color(QPalette::Light);
    c.Window = pal.color(QPalette::Base);
    c.MenuBar = pal.color(QPalette::Window);
    return c;
}

// Converts exclusive edges to a size: L 10, R 30 gives a width of 20, whose QRect::right() is 29.
QRect QRectOf(const ItemRect& r) { return QRect(r.L, r.T, r.R - r.L, r.B - r.T); }

QColor ColourOf(std::int32_t bgr) { return QColor(RedOf(bgr), GreenOf(bgr), BlueOf(bgr)); }

QFont FontOf(const FontSpec& spec) {
    QFont f;
    // With an empty face or this one the family of the default QFont stays.
    if (!spec.Face.empty() && spec.Face != "Small Fonts") f.setFamily(QString::fromStdString(spec.Face));
    // A negative height is the character height; a positive one the cell height.
    f.setPixelSize(std::max(1, spec.Height < 0 ? -spec.Height : spec.Height * 4 / 5));
    f.setWeight(static_cast<QFont::Weight>(spec.Weight));
    return f;
}

QImage Silhouette(const QImage& picture, const QColor& colour) {
    // In this format the colour is not multiplied by the alpha, so the loop can write the plain
    // colour beside the old alpha.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) line[x] = qRgba(colour.red(), colour.green(), colour.blue(), qAlpha(line[x]));
    }
    return out;
}

namespace {

// The reverse of ColourOf, for the rules that compute with integer colours. The alpha is dropped.
std::int32_t BgrOf(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// A picture drawn on white and laid over the destination: white keeps it, black takes the
// colour, greys take it in part.
QImage OnWhiteMask(const QImage& picture, const QColor& colour) {
    QImage onWhite(picture.size(), QImage::Format_ARGB32);
    onWhite.fill(Qt::white);
    {
        QPainter q(&onWhite);
        q.drawImage(0, 0, picture);
    }
    QImage out(picture.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, qRgba(colour.red(), colour.green(), colour.blue(), 255 - qGray(onWhite.pixel(x, y))));
    return out;
}

// Holds references to the painter, the content and the colours, so it must not outlive the call
// that made it. ExecutePlan uses it as a temporary for one item.
class Executor {
public:
    Executor(QPainter& p, const ItemRect& item, const ItemContent& content, const SysColours& c)
        : p_(p), item_(item), content_(content), c_(c), background_(c.Menu) {}

    void Run(const std::vector<PaintStep>& steps) {
        p_.save();
        p_.setFont(content_.Font);
        bool arrowCut = false;
        for (const PaintStep& s : steps) {
            // The flag counts wherever the step stands in the plan, as the arrow is decided only
            // after the loop.
            if (s.Op == PaintOp::ExcludeArrowArea) arrowCut = true;
            Step(s);
        }
        // An empty plan draws nothing at all, so it gets no arrow either.
        if (content_.HasSubMenu && !arrowCut && !steps.empty()) SystemArrow();
        p_.restore();
    }

private:
    void Fill(const ItemRect& r, const QColor& colour) { p_.fillRect(QRectOf(r), colour); }
    void Frame(const ItemRect& r, const QColor& colour) {
        const QRect q = QRectOf(r);
        // For an empty rectangle QRect::bottom() lies above top(), so the lines would land outside
        // it.
        if (q.width() <= 0 || q.height() <= 0) return;
        p_.fillRect(QRect(q.left(), q.top(), q.width(), 1), colour);
        p_.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), colour);
        p_.fillRect(QRect(q.left(), q.top(), 1, q.height()), colour);
        p_.fillRect(QRect(q.right(), q.top(), 1, q.height()), colour);
    }
    // A one-pixel edge: `topLeft` along the top and left, `bottomRight` along the others.
    void Edge(const ItemRect& r, const QColor& topLeft, const QColor& bottomRight) {
        const QRect q = QRectOf(r);
        if (q.width() <= 0 || q.height() <= 0) return;
        p_.fillRect(QRect(q.left(), q.top(), q.width(), 1), topLeft);
        p_.fillRect(QRect(q.left(), q.top(), 1, q.height()), topLeft);
        // Drawn second, so the bottom-left and top-right corners take this colour.
        p_.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), bottomRight);
        p_.fillRect(QRect(q.right(), q.top(), 1, q.height()), bottomRight);
    }
    // The striped cell: columns alternate between the background and the text colour, as the
    // one-pixel pattern lies on the window.
    void CheckCell(const ItemRect& r, const QColor& back, const QColor& text) {
        // Remembered for a separator caption later in the same plan, which fills its text box with
        // it.
        background_ = back;
        const QRect q = QRectOf(r);
        // The parity is that of the painter's x and not of the cell's own column, so neighbouring
        // cells continue one pattern. With equal colours, as the plain check cell passes, the cell
        // comes out solid.
        for (int x = q.left(); x <= q.right(); ++x) p_.fillRect(QRect(x, q.top(), 1, q.height()), (x & 1) ? text : back);
        Edge(r, c_.BtnShadow, c_.BtnHighlight);
    }
    QImage Picture(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) const {
        // The ratio of 1.0 asks for plain 16 pixel pictures whatever the screen's scale, which the
        // masks and the pixel offsets here count on.
        return icon.pixmap(QSize(16, 16), 1.0, mode).toImage();
    }
    static QImage GlyphIcon(const char* key) { return MenuGlyph(QLatin1String(key)); }
    void DrawAt(const ItemRect& r, const QImage& image, bool stretch) {
        if (image.isNull()) return;
        // Stretching fits the picture to the rectangle; otherwise it keeps its own size and only
        // the top left corner of the rectangle counts.
        if (stretch) p_.drawImage(QRectOf(r), image);
        else p_.drawImage(QPoint(r.L, r.T), image);
    }
    static QImage Disabled(const QImage& image) {
        // Goes through QIcon so that the style greys the glyph the same way as a disabled picture.
        return QIcon(QPixmap::fromImage(image)).pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
    }
    int TextFlags(bool caption, Qt::Alignment align) const {
        int f = align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
        // Both flags treat & as a mark and not as text; they differ only in drawing the underline.
        // NoAccel applies to captions and leaves shortcuts alone.
        f |= (caption && content_.NoAccel) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
        return f;
    }
    void Text(const ItemRect& caption, const ItemRect& shortcut, const QColor& colour) {
        p_.setPen(colour);
        p_.drawText(QRectOf(caption), TextFlags(true, Qt::AlignLeft), content_.Caption);
        if (!content_.Shortcut.isEmpty()) p_.drawText(QRectOf(shortcut), TextFlags(false, Qt::AlignRight), content_.Shortcut);
    }
    void Centred(const ItemRect& r, const QColor& colour, const QColor* opaque) {
        if (content_.SeparatorCaption.isEmpty()) return;
        const int flags = TextFlags(true, Qt::AlignHCenter);
        // Only the box of the text is filled, which clears whatever an earlier step drew behind
        // it, such as a separator line. It must come before the text.
        if (opaque) p_.fillRect(p_.boundingRect(QRectOf(r), flags, content_.SeparatorCaption), *opaque);
        p_.setPen(colour);
        p_.drawText(QRectOf(r), flags, content_.SeparatorCaption);
    }
    QColor ImageColumn() const { return content_.FlatMenus ? c_.MenuBar : ColourOf(kXPImageColumn); }
    // SelectionBlend works on integer colours, hence the conversion both ways.
    QColor Blend() const { return ColourOf(SelectionBlend(BgrOf(c_.Window), BgrOf(c_.Highlight))); }

    void SideBar(const ItemRect& r) {
        // A gradient caption bar turned a quarter: its start at the bottom, its text running up.
        const QRect q = QRectOf(r);
        QLinearGradient g(q.bottomLeft(), q.topLeft());
        g.setColorAt(0, c_.Highlight);
        g.setColorAt(1, c_.Highlight.lighter(160));
        p_.fillRect(q, g);
        p_.save();
        QFont f = content_.Font;
        f.setBold(true);
        p_.setFont(f);
        p_.setPen(c_.HighlightText);
        // The origin moves to the bottom left corner, one past the last row. After the turn x runs
        // up the bar and y runs to the right, so height and width change places in the text
        // rectangle. A bar of 20 x 100 gets text in (4, 0, 96, 20), starting 4 pixels above the
        // bottom.
        p_.translate(q.left(), q.bottom() + 1);
        p_.rotate(-90);
        p_.drawText(QRect(4, 0, q.height() - 4, q.width()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic,
                    content_.Caption);
        p_.restore();
    }

    void SystemArrow() {
        // The glyph's own arrow begins at its column 8, so it shows from 10 pixels before the
        // item's right edge.
        const ItemRect r{item_.R - 18, item_.T + 1, item_.R, item_.B};
        // Only the classic selection is filled with the plain highlight colour and needs the
        // contrasting text colour; the XP selection is a blend, on which the menu text colour is
        // used.
        DrawAt(r, Silhouette(GlyphIcon("arrow"), content_.Selected && !content_.XP ? c_.HighlightText : c_.MenuText), false);
    }

    // Maps one operation to colours and helpers. Most use s.Rect alone; s.Second holds the
    // shortcut's rectangle for text and a second frame, caption or picture position elsewhere. The
    // embossed text cases call Step again for their upper layer.
    void Step(const PaintStep& s) {
        const ItemRect& r = s.Rect;
        switch (s.Op) {
            case PaintOp::FillItemClassic:
            case PaintOp::FillTextAreaClassic:
            case PaintOp::FillImageCellClassic:
            case PaintOp::FillSideBarBackground: Fill(r, c_.Menu); break;
            case PaintOp::FillSelectionClassic:
            case PaintOp::FillSelectionFullClassic: Fill(r, c_.Highlight); break;
            case PaintOp::DrawImageFrameClassic:
                // The fill must come first, as the edge lies inside the same rectangle.
                Fill(r, c_.Menu);
                Edge(r, c_.BtnHighlight, c_.BtnShadow);
                break;
            case PaintOp::DrawCheckCellClassic: CheckCell(r, c_.Menu, c_.HighlightText); break;
            case PaintOp::DrawCheckCellPlainClassic: CheckCell(r, c_.Menu, c_.Menu); break;
            case PaintOp::DrawImageClassic:
            case PaintOp::DrawImageXP: DrawAt(r, Picture(content_.Picture), true); break;
            case PaintOp::DrawImageDisabledClassic:
            case PaintOp::DrawImageDisabledXP: DrawAt(r, Picture(content_.Picture, QIcon::Disabled), false); break;
            case PaintOp::DrawImageEmbossedClassic: {
                const QImage pic = Picture(content_.Picture);
                // The light copy goes down first, one pixel right and below, and the shadow copy
                // covers it, leaving a light rim. The source rectangle cuts the picture to the
                // size of the cell.
                p_.drawImage(QPoint(r.L + 1, r.T + 1), OnWhiteMask(pic, c_.HighlightText), QRect(0, 0, r.R - r.L, r.B - r.T));
                p_.drawImage(QPoint(r.L, r.T), OnWhiteMask(pic, c_.BtnShadow), QRect(0, 0, r.R - r.L, r.B - r.T));
                break;
            }
            case PaintOp::DrawImageMonochrome:
                p_.drawImage(QPoint(r.L, r.T), OnWhiteMask(Picture(content_.Picture), c_.BtnShadow),
                             QRect(0, 0, r.R - r.L, r.B - r.T));
                break;
            case PaintOp::DrawCheckMarkClassic:
            case PaintOp::DrawCheckMarkXP:
            case PaintOp::DrawCheckMarkDisabledXP: DrawAt(r, GlyphIcon("checkmark"), true); break;
            case PaintOp::DrawCheckMarkDisabled: DrawAt(r, Disabled(GlyphIcon("checkmark")), false); break;
            case PaintOp::DrawTextClassic:
            case PaintOp::DrawTextXP:
            case PaintOp::DrawTextSelectedXP: Text(r, s.Second, c_.MenuText); break;
            case PaintOp::DrawTextSelectedClassic: Text(r, s.Second, c_.HighlightText); break;
            case PaintOp::DrawTextEmbossedClassic:
                Text(r, s.Second, c_.HighlightText);
                // The shadow-coloured caption goes over the light one. Its rectangles are worked
                // out anew from the whole item, not from this step.
                Step(StepFor(PaintOp::DrawCaptionDisabledClassic, item_));
                break;
            case PaintOp::DrawTextEmbossedXP:
                Text(r, s.Second, c_.HighlightText);
                Step(StepFor(PaintOp::DrawCaptionDisabledXP, item_));
                break;
            case PaintOp::DrawCaptionDisabledClassic:
            case PaintOp::DrawCaptionDisabledXP: Text(r, s.Second, c_.BtnShadow); break;
            case PaintOp::DrawSeparatorClassic: {
                // The etched line along the rectangle's top.
                const QRect q = QRectOf(r);
                p_.fillRect(QRect(q.left(), q.top(), q.width(), 1), c_.BtnShadow);
                p_.fillRect(QRect(q.left(), q.top() + 1, q.width(), 1), c_.BtnHighlight);
                break;
            }
            case PaintOp::DrawSeparatorCaptionClassic: {
                p_.save();
                p_.setFont(FontOf(OwnerDrawnMenu::SeparatorFont()));
                // Only the light first pass fills its text box. If the second did so too, it would
                // wipe out the light copy beneath it.
                Centred(r, c_.HighlightText, &background_);
                Centred(s.Second, c_.BtnShadow, nullptr);
                // Brings back the item's font for the steps that follow.
                p_.restore();
                break;
            }
            case PaintOp::DrawSubMenuArrowDisabled: DrawAt(r, Disabled(GlyphIcon("arrow")), false); break;
            // Neither draws: the arrow cut is acted on in Run, before the step gets here.
            case PaintOp::ExcludeArrowArea:
            case PaintOp::SkipDrawing: break;
            case PaintOp::DrawSideBar: SideBar(r); break;
            case PaintOp::FillItemXP:
            case PaintOp::FillItemBackgroundXP:
            case PaintOp::FillTextAreaXP: Fill(r, ColourOf(kXPMenuBackground)); break;
            case PaintOp::FillImageColumnXP:
            case PaintOp::FillImageColumnFullXP: Fill(r, ImageColumn()); break;
            case PaintOp::FillSelectionXP:
            case PaintOp::FillSelectionFullXP:
            case PaintOp::FillImageColumnSelectedXP: Fill(r, Blend()); break;
            case PaintOp::FrameSelectionXP:
            case PaintOp::FrameCheckCellXP: Frame(r, c_.Highlight); break;
            case PaintOp::DrawCheckBackgroundXP:
                Fill(r, ColourOf(kXPCheckCellSelected));
                // The frame has its own rectangle and is drawn after the fill, so it stays visible
                // where they overlap.
                Frame(s.Second, c_.Highlight);
                break;
            case PaintOp::DrawCheckBackgroundLightXP:
                Fill(r, content_.FlatMenus ? c_.MenuBar : ColourOf(kXPCheckCellLight));
                Frame(s.Second, c_.Highlight);
                break;
            case PaintOp::DrawImageXPHot: {
                const QImage pic = Picture(content_.Picture);
                // The flat silhouette is the shadow, so it must be drawn before the picture that
                // covers part of it.
                DrawAt(r, Silhouette(pic, ColourOf(kXPRaisedShadow)), false);
                DrawAt(s.Second, pic, true);
                break;
            }
            case PaintOp::DrawSeparatorXP: Fill(r, c_.BtnShadow); break;
            case PaintOp::DrawSeparatorCaptionXP: {
                p_.save();
                p_.setFont(FontOf(OwnerDrawnMenu::SeparatorFont()));
                // The XP caption does not depend on what an earlier check cell left here.
                background_ = ColourOf(kXPMenuBackground);
                Centred(r, c_.BtnShadow, &background_);
                p_.restore();
                break;
            }
            case PaintOp::DrawSubMenuArrowColored: DrawAt(r, Silhouette(GlyphIcon("arrow"), c_.MenuText), false); break;
        }
    }

    QPainter& p_;
    const ItemRect item_;
    const ItemContent& content_;
    const SysColours& c_;
    QColor background_;
};

}  // namespace

void ExecutePlan(QPainter& p, const std::vector<PaintStep>& steps, const ItemRect& item, const ItemContent& content,
                 const SysColours& colours) {
    Executor(p, item, content, colours).Run(steps);
}

void PaintMenuShadow(QPainter& p, const QRect& window, const QImage& backdrop) {
    const int w = window.width(), h = window.height();
    // A backdrop smaller than the window in either direction is not used at all, as some points
    // would have no pixel to read.
    const bool exact = !backdrop.isNull() && backdrop.width() >= w && backdrop.height() >= h;
    // A screen grab holds device pixels: at a scale of 2 each point of the window is two of
    // them across, and the point's own colour lies at twice its place.
    const double across = exact ? static_cast<double>(backdrop.width()) / w : 1;
    const double down = exact ? static_cast<double>(backdrop.height()) / h : 1;
    auto paint = [&](int x, int y) {
        const std::int32_t f = ShadowFactor(x, y, w, h);
        // A negative factor marks a point the shadow does not touch.
        if (f < 0) return;
        QColor c;
        if (exact) {
            const QColor under = backdrop.pixelColor(static_cast<int>(x * across), static_cast<int>(y * down));
            c = ColourOf(ShadowColour(BgrOf(under), f));
        } else {
            c = QColor(0, 0, 0, f);
        }
        p.fillRect(QRect(window.left() + x, window.top() + y, 1, 1), c);
    };
    p.save();
    // The computed colour already contains the backdrop, so it replaces the pixel instead of
    // blending with it.
    if (exact) p.setCompositionMode(QPainter::CompositionMode_Source);
    // The right strip takes the full height, the corner included; the bottom strip below stops
    // before it. Without a backdrop a point painted twice would turn out too dark. The lower limit
    // of 0 covers windows narrower than the strip.
    for (int x = std::max(0, w - kShadowStrip); x < w; ++x)
        for (int y = 0; y < h; ++y) paint(x, y);
    for (int y = std::max(0, h - kShadowStrip); y < h; ++y)
        for (int x = 0; x < w - kShadowStrip; ++x) paint(x, y);
    p.restore();
}

}  // namespace winbridge::gui
