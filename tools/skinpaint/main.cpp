// Draws the pictures of the shipped skins into resources/Skins, one folder per skin, in one
// flat style: solid title colours, one-pixel edges, small rounded corners. Runs offscreen:
//   QT_QPA_PLATFORM=offscreen skinpaint <resources/Skins>
// The skin files (.tsk) beside the pictures are written by hand and name these files. Each skin
// also gets a picture toolbar in the Toolbar folder beside the skins folder: the pictures in
// Toolbar/<skin>/ and the toolbar file Toolbar/<skin>.xml.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The styles in main fill this struct by position, so a field that is added or moved must be added
// or moved in all three initialisers too. Most colour fields share one type, so a swapped pair
// still compiles and only shows in the pictures. version decides which extra pictures Skin writes,
// and radius is the corner radius of the title and the preview frame, in pixels.
struct Style {
    QString name;
    QString caption;
    int version;
    QColor title, titleInactive, titleText, titleTextInactive;
    QColor body, edge, face, faceHover, facePressed, faceEdge, faceText, accent, closeHover;
    int radius;
};

// Page tabs use Pressed for the active tab. Inactive is only drawn by TitleButton, for the buttons
// of a window without focus colours.
enum class State { Normal, Hover, Pressed, Inactive };

// Destination folder for Save. Skin sets it before drawing, and Toolbar switches it to its own
// folder and puts the old value back, so nothing may call Save before one of them has run.
QString g_folder;
// Counts saved pictures and also the toolbar XML files; main prints the total.
int g_written = 0;

void Save(const QImage& image, const QString& file) {
    const QString path = g_folder + "/" + file;
    if (!image.save(path)) {
        std::fprintf(stderr, "skinpaint: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ++g_written;
}

// The format has no alpha channel, so whatever lies outside a rounded corner keeps the fill
// colour, and smoothed corner pixels blend into it. Callers therefore pass the colour the picture
// will sit on.
QImage Canvas(int w, int h, const QColor& fill) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The painter lives only for this call, so painting has ended by the time the caller hands the
// image to Save. The callback runs before Draw returns, which is why the callers' lambdas can
// capture locals by reference.
void Draw(QImage& image, const std::function<void(QPainter&)>& paint) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p);
}

// The size is set in pixels rather than points, so text keeps its height in these fixed-size
// pictures whatever the screen resolution is.
QFont Font(int pixels, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// ---- window frame ----

enum class Piece { Left, Middle, Right };

// A title piece: solid colour with a one-pixel light line on top and a darker one below.
void TitlePiece(const Style& s, int w, int h, Piece piece, bool active, const QString& file) {
    const QColor c = active ? s.title : s.titleInactive;
    QImage image = Canvas(w, h, s.body);
    Draw(image, [&](QPainter& p) {
        QPainterPath path;
        // The shape is made larger than the image so that unwanted round corners fall outside it.
        // With w = 40, h = 30 and r = 8 the left piece uses a 48 x 38 rectangle: its right corners
        // begin at x = 40 and its lower ones at y = 30, both off the canvas, so only the top left
        // corner stays round.
        const int r = s.radius;
        QRectF rect(0, 0, w, h + r);
        if (piece == Piece::Middle) rect = QRectF(-r, 0, w + 2 * r, h + r);
        if (piece == Piece::Left) rect = QRectF(0, 0, w + r, h + r);
        if (piece == Piece::Right) rect = QRectF(-r, 0, w + r, h + r);
        path.addRoundedRect(rect, r, r);
        p.fillPath(path, c);
        p.setPen(c.lighter(125));
        // The light line keeps clear of the rounded corner by starting at r or stopping at w - r.
        // The y of 0.5 is the centre of the first pixel row, so the smoothed one-pixel line fills
        // that row instead of spreading over two.
        p.drawLine(QPointF(piece == Piece::Left ? r : 0, 0.5), QPointF(piece == Piece::Right ? w - r : w, 0.5));
        p.setPen(c.darker(125));
        p.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
    });
    Save(image, file);
}

// The whole title as one picture, with the left and right pieces' corners.
void TitleWhole(const Style& s, int w, int h, bool active, const QString& file) {
    const QColor c = active ? s.title : s.titleInactive;
    QImage image = Canvas(w, h, s.body);
    Draw(image, [&](QPainter& p) {
        QPainterPath path;
        // Only the height is extended by the radius, not the width, so both upper corners are
        // rounded while the lower ones are cut off below the image.
        path.addRoundedRect(QRectF(0, 0, w, h + s.radius), s.radius, s.radius);
        p.fillPath(path, c);
        p.setPen(c.darker(125));
        p.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
    });
    Save(image, file);
}

// The two corner values draw both of their outer edges; the plain ones draw a single edge.
enum class Side { Left, Right, Bottom, BottomLeft, BottomRight };

// A side or bottom piece of the frame: body colour, one edge line on the outer side(s).
void FramePiece(const Style& s, int w, int h, Side side, const QString& file) {
    QImage image = Canvas(w, h, s.body);
    Draw(image, [&](QPainter& p) {
        // Draw has switched smoothing on. These lines use whole-number coordinates, and with
        // smoothing each would be smeared across two pixel rows or columns.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(s.edge);
        // Both end points of an integer line are painted, hence h - 1 and w - 1 for the last row
        // and column.
        if (side == Side::Left || side == Side::BottomLeft) p.drawLine(0, 0, 0, h - 1);
        if (side == Side::Right || side == Side::BottomRight) p.drawLine(w - 1, 0, w - 1, h - 1);
        if (side == Side::Bottom || side == Side::BottomLeft || side == Side::BottomRight)
            p.drawLine(0, h - 1, w - 1, h - 1);
        p.setPen(s.body.lighter(104));
        // The highlight sits in the second column and stops at row h - 2, so in the bottom left
        // corner it does not paint over the bottom edge line in row h - 1.
        if (side == Side::Left || side == Side::BottomLeft) p.drawLine(1, 0, 1, h - 2);
    });
    Save(image, file);
}

// ---- title buttons ----

enum class Glyph { Close, Max, Min };

// The canvas is filled with the title colour of the matching window state, so the button blends
// into the title bar. Only hover and pressed change the back colour, and the close button takes
// closeHover there where the others use a lighter or darker title colour.
void TitleButton(const Style& s, int w, int h, Glyph glyph, State state, const QString& file) {
    const bool inactive = state == State::Inactive;
    const QColor base = inactive ? s.titleInactive : s.title;
    QColor back = base;
    if (state == State::Hover) back = glyph == Glyph::Close ? s.closeHover : base.lighter(120);
    if (state == State::Pressed) back = glyph == Glyph::Close ? s.closeHover.darker(120) : base.darker(120);
    QImage image = Canvas(w, h, base);
    Draw(image, [&](QPainter& p) {
        // Normal and inactive buttons have the same back as the title, so they need no plate and
        // show the glyph alone.
        if (back != base) {
            QPainterPath path;
            path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
            p.fillPath(path, back);
        }
        QPen pen(inactive ? s.titleTextInactive : s.titleText, 1.6);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const QPointF c(w / 2.0, h / 2.0);
        // Half the glyph size, taken from the shorter side so the glyph fits and stays square. A
        // 28 x 20 button gives 20 * 0.22 = 4.4, so the cross spans 8.8 pixels around the centre
        // (14, 10).
        const double a = std::min(w, h) * 0.22;
        if (glyph == Glyph::Close) {
            p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
            p.drawLine(c + QPointF(-a, a), c + QPointF(a, -a));
        } else if (glyph == Glyph::Max) {
            p.drawRect(QRectF(c.x() - a, c.y() - a, 2 * a, 2 * a));
        } else {
            // The minimise bar lies below the centre: with a = 4.4 and a centre at y = 10 it is
            // drawn at 12.64.
            p.drawLine(c + QPointF(-a, a * 0.6), c + QPointF(a, a * 0.6));
        }
    });
    Save(image, file);
}

// ---- buttons, progress, page tabs ----

void FaceButton(const Style& s, int w, int h, State state, const QString& file) {
    // Any state other than Hover and Pressed gets the plain face colour.
    QColor face = state == State::Hover ? s.faceHover : state == State::Pressed ? s.facePressed : s.face;
    QImage image = Canvas(w, h, s.body);
    Draw(image, [&](QPainter& p) {
        QPainterPath path;
        // The half-pixel inset puts the outline on pixel centres. For a 33 x 25 button the path
        // runs from 0.5 to 32.5 across, so the one-pixel pen covers columns 0 and 32 fully and
        // nothing is clipped.
        path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
        p.fillPath(path, face);
        p.setPen(QPen(state == State::Hover ? s.accent : s.faceEdge, 1));
        p.drawPath(path);
        // Only the resting button gets this shade line. It lies in row h - 2, directly above the
        // outline in row h - 1, and starts 3 pixels in to stay clear of the rounded corners.
        if (state == State::Normal) {
            p.setPen(face.darker(112));
            p.drawLine(QPointF(3, h - 1.5), QPointF(w - 3, h - 1.5));
        }
    });
    Save(image, file);
}

// Draws either the trough or, with bar set, the filled bar, both with the same outline path so
// that one fits over the other.
void Progress(const Style& s, int w, int h, bool bar, const QString& file) {
    QImage image = Canvas(w, h, s.body);
    Draw(image, [&](QPainter& p) {
        QPainterPath path;
        // A radius of half the height gives fully round ends. At 200 x 14 the radius asked for is
        // 7, which Qt limits to half of the 13-pixel-high path, so each end is a half circle.
        path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2.0, h / 2.0);
        if (bar) {
            p.fillPath(path, s.accent);
            p.setPen(s.accent.lighter(130));
            // The highlight runs between the centres of the round ends, from x = 7 to x = 193 at
            // 200 x 14, so it does not stick out of the curve.
            p.drawLine(QPointF(h / 2.0, 2.5), QPointF(w - h / 2.0, 2.5));
        } else {
            p.fillPath(path, s.face.darker(108));
            p.setPen(s.faceEdge);
            p.drawPath(path);
        }
    });
    Save(image, file);
}

// A page tab; `bottom` tabs hang below the panel (rounded lower corners, stripe below).
void PageTab(const Style& s, int w, int h, bool bottom, State state, const QString& file) {
    // The Pressed state stands for the selected tab here; it takes the face colour so that it
    // stands out from the darkened body colour of the resting tabs.
    const bool active = state == State::Pressed;
    const QColor fill = active ? s.face : state == State::Hover ? s.faceHover : s.body.darker(106);
    QImage image = Canvas(w, h, s.body);
    Draw(image, [&](QPainter& p) {
        QPainterPath path;
        // The side that touches the panel reaches past the image, so its corners and its outline
        // are cut off and the tab looks open there. With h = 22 an upper tab ends at y = 28.5 and
        // a bottom tab starts at y = -6. The overhang has to stay larger than the corner radius of
        // 5.
        const QRectF rect = bottom ? QRectF(0.5, -6, w - 1, h + 5.5) : QRectF(0.5, 0.5, w - 1, h + 6);
        path.addRoundedRect(rect, 5, 5);
        p.fillPath(path, fill);
        p.setPen(s.faceEdge);
        p.drawPath(path);
        if (active || state == State::Hover) {
            const QColor stripe = active ? s.accent : s.accent.lighter(140);
            // The stripe lies just inside the outer outline: rows 1 and 2 for an upper tab, and
            // rows 19 and 20 for a bottom tab 22 pixels high, whose outline is in row 21.
            p.fillRect(bottom ? QRectF(4, h - 3, w - 8, 2) : QRectF(4, 1, w - 8, 2), stripe);
        }
    });
    Save(image, file);
}

// The plate and the letter swap the two title colours, so the icon stays visible on a title bar of
// the same skin.
void Icon(const Style& s, const QString& file) {
    QImage image = Canvas(16, 16, s.title);
    Draw(image, [&](QPainter& p) {
        QPainterPath path;
        path.addRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        p.fillPath(path, s.titleText);
        p.setPen(s.title);
        p.setFont(Font(12, true));
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, "T");
    });
    Save(image, file);
}

// A small picture of the whole window for the skin chooser, with readable captions.
void Preview(const Style& s, int w, int h, const QString& file) {
    // The surrounding colour is the same for all skins, so the previews look alike next to each
    // other in the chooser.
    QImage image = Canvas(w, h, QColor(250, 250, 250));
    Draw(image, [&](QPainter& p) {
        QPainterPath frame;
        frame.addRoundedRect(QRectF(4.5, 4.5, w - 9, h - 9), s.radius, s.radius);
        p.fillPath(frame, s.body);
        QPainterPath title;
        title.addRoundedRect(QRectF(4.5, 4.5, w - 9, 22 + s.radius), s.radius, s.radius);
        p.save();
        // The title shape reaches s.radius below the title bar to hide its lower corners, and here
        // no image border cuts them off. The clip at y = 26 does that job; the save and restore
        // around it let the rest of the window be painted without the clip.
        p.setClipRect(QRectF(0, 0, w, 26));
        p.fillPath(title, s.title);
        p.restore();
        p.setPen(s.edge);
        // The frame outline comes after the title fill, otherwise the title would cover the upper
        // part of the edge line.
        p.drawPath(frame);
        p.setPen(s.titleText);
        p.setFont(Font(11, true));
        p.drawText(QRectF(12, 4, w - 40, 22), Qt::AlignVCenter | Qt::AlignLeft, s.caption);
        p.drawText(QRectF(w - 26, 4, 16, 22), Qt::AlignCenter, QString::fromUtf8("\u00d7"));
        const QRectF display(12, 32, w - 24, 22);
        p.fillRect(display, Qt::white);
        p.setPen(s.faceEdge);
        p.drawRect(display);
        // The display is white in each skin, so its digits use a fixed dark colour rather than a
        // style colour, which may be light.
        p.setPen(QColor(30, 30, 30));
        p.setFont(Font(13));
        p.drawText(display.adjusted(4, 0, -5, 0), Qt::AlignVCenter | Qt::AlignRight, "3.14159265");
        static const char* const kKeys[] = {"7", "8", "9", "/", "4", "5", "6", "*",
                                            "1", "2", "3", "-", "0", ".", "=", "+"};
        const double top = 60, gap = 4, cols = 4, rows = 4;
        // The keys share the space left by the 12-pixel margins and the gaps. For 160 x 180 that
        // gives bw = (160 - 24 - 12) / 4 = 31 and bh = (180 - 60 - 12 - 12) / 4 = 24.
        const double bw = (w - 24 - gap * (cols - 1)) / cols, bh = (h - top - 12 - gap * (rows - 1)) / rows;
        p.setFont(Font(11, true));
        for (int i = 0; i < 16; ++i) {
            // i % 4 is the column and i / 4, an integer division, the row. Key 14 is in column 2
            // of row 3, so at 160 x 180 it starts at x = 12 + 2 * 35 = 82 and y = 60 + 3 * 28 =
            // 144. It ends at y = 168, leaving the 12-pixel margin.
            const QRectF r(12 + (i % 4) * (bw + gap), top + (i / 4) * (bh + gap), bw, bh);
            QPainterPath key;
            key.addRoundedRect(r, 3, 3);
            // Index 14 is the "=" key in kKeys, the one key shown in the accent colour; reordering
            // the labels means changing this number here and in the text colour below.
            p.fillPath(key, i == 14 ? s.accent : s.face);
            p.setPen(s.faceEdge);
            p.drawPath(key);
            p.setPen(i == 14 ? QColor(Qt::white) : s.faceText);
            p.drawText(r, Qt::AlignCenter, kKeys[i]);
        }
    });
    Save(image, file);
}

// A plain body-coloured area with a one-pixel edge on all four sides, used for both the window
// background and the larger body picture.
void Body(const Style& s, int w, int h, const QString& file) {
    QImage image = Canvas(w, h, s.body);
    Draw(image, [&](QPainter& p) {
        p.setPen(s.edge);
        p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    });
    Save(image, file);
}

// Writes four pictures per button. The close button, for example, yields CloseState.png,
// CloseUp.png, CloseDown.png and DeClose.png; the inactive name has its own column because it
// takes a prefix instead of a suffix.
void TitleButtons(const Style& s, int w, int h) {
    const struct { Glyph g; const char* name; const char* inactive; } kButtons[] = {
        {Glyph::Close, "Close", "DeClose"}, {Glyph::Max, "Max", "DeMax"}, {Glyph::Min, "Min", "DeMin"}};
    for (const auto& b : kButtons) {
        TitleButton(s, w, h, b.g, State::Normal, QString("%1State.png").arg(b.name));
        TitleButton(s, w, h, b.g, State::Hover, QString("%1Up.png").arg(b.name));
        TitleButton(s, w, h, b.g, State::Pressed, QString("%1Down.png").arg(b.name));
        TitleButton(s, w, h, b.g, State::Inactive, QString("%1.png").arg(b.inactive));
    }
}

// ---- picture toolbar ----

// A toolbar glyph on a 16 x 16 transparent field, drawn with the skin's accent and text colours.
using ToolGlyph = std::function<void(QPainter&, const QColor& accent, const QColor& ink)>;

// Unlike Canvas this image has an alpha channel and starts transparent, so the toolbar's own
// background shows around the glyph. Each glyph starts with a fresh painter, an ink pen and no
// brush; what one glyph changes cannot reach the next.
void ToolPicture(const QString& file, const QColor& accent, const QColor& ink, const ToolGlyph& glyph) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    Draw(image, [&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        glyph(p, accent, ink);
    });
    Save(image, file);
}

// Same round caps and joins as the starting pen of ToolPicture, so glyphs that change colour or
// width keep the same line style.
QPen Pen(const QColor& c, double w = 1.3) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Centres the text on the whole 16 x 16 field. It replaces the painter's pen and font, so a glyph
// that draws lines afterwards has to set its pen again, as DecConv does.
void GlyphText(QPainter& p, const QColor& c, const QString& text, int pixels) {
    p.setPen(c);
    p.setFont(Font(pixels, true));
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

void Arrow(QPainter& p, bool back) {
    QPainterPath path;
    if (back) {
        path.moveTo(12.5, 12.5);
        path.cubicTo(13.5, 7, 9, 4.5, 4, 6.5);
    } else {
        path.moveTo(3.5, 12.5);
        path.cubicTo(2.5, 7, 7, 4.5, 12, 6.5);
    }
    p.drawPath(path);
    const double x = back ? 4 : 12;
    // Direction of the two head strokes, which run from the tip back towards the curve: to x = 7
    // for the back arrow and to x = 9 for the forward one.
    const double d = back ? 1 : -1;
    p.drawLine(QPointF(x, 6.5), QPointF(x + 3 * d, 3.5));
    p.drawLine(QPointF(x, 6.5), QPointF(x + 3.5 * d, 8.5));
}

// The key serves as the button name in the XML and, with .png added, as the picture's file name,
// so it must be unique and contain only characters that fit both places.
struct ToolEntry {
    const char* key;
    ToolGlyph glyph;
};

// The table is built on the first call and shared by all skins; the glyphs get their colours as
// arguments, so nothing in it depends on a style. Its order is the order of the buttons in the
// toolbar file.
const std::vector<ToolEntry>& ToolGlyphs() {
    static const std::vector<ToolEntry> glyphs = {
        {"ManagerNumbers", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.setBrush(a);
             QPainterPath f;
             f.moveTo(1.5, 4);
             f.lineTo(6, 4);
             f.lineTo(7.5, 5.5);
             f.lineTo(14.5, 5.5);
             f.lineTo(14.5, 13.5);
             f.lineTo(1.5, 13.5);
             f.closeSubpath();
             p.drawPath(f);
         }},
        {"Cut", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.drawLine(QPointF(4, 2), QPointF(10.5, 10));
             p.drawLine(QPointF(12, 2), QPointF(5.5, 10));
             p.setPen(Pen(a, 1.6));
             p.drawEllipse(QPointF(4.5, 12), 2.3, 2.3);
             p.drawEllipse(QPointF(11.5, 12), 2.3, 2.3);
         }},
        {"Copy", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.drawRoundedRect(QRectF(2, 2, 8, 9), 1, 1);
             // The front sheet is filled and drawn second, so it hides the part of the rear
             // sheet's outline that lies beneath it.
             p.setBrush(a);
             p.drawRoundedRect(QRectF(6, 5.5, 8, 9), 1, 1);
         }},
        {"Paste", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.drawRoundedRect(QRectF(2.5, 3, 11, 11.5), 1.2, 1.2);
             p.setBrush(a);
             p.drawRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
             p.drawLine(QPointF(5, 8), QPointF(11, 8));
             p.drawLine(QPointF(5, 11), QPointF(11, 11));
         }},
        {"Undo", [](QPainter& p, const QColor& a, const QColor&) {
             p.setPen(Pen(a, 1.6));
             Arrow(p, true);
         }},
        {"Redo", [](QPainter& p, const QColor& a, const QColor&) {
             p.setPen(Pen(a, 1.6));
             Arrow(p, false);
         }},
        {"Options", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k, 2));
             for (int i = 0; i < 8; ++i) {
                 // Eight spokes, 45 degrees apart, run from 4.5 to 6.5 units around the centre.
                 // For i = 2 the angle is a quarter turn and the spoke goes from (8, 12.5) to (8,
                 // 14.5), downwards because y grows that way.
                 const double t = i * 3.14159265 / 4;
                 p.drawLine(QPointF(8 + 4.5 * std::cos(t), 8 + 4.5 * std::sin(t)),
                            QPointF(8 + 6.5 * std::cos(t), 8 + 6.5 * std::sin(t)));
             }
             p.setPen(Pen(k, 1.3));
             p.setBrush(a);
             // The disc comes after the spokes and covers their round inner ends, which reach
             // inwards to about 3.5 units; the small white circle is then laid on top as the hole.
             p.drawEllipse(QPointF(8, 8), 4.3, 4.3);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
         }},
        {"Graph", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.drawLine(QPointF(2, 1.5), QPointF(2, 14));
             p.drawLine(QPointF(2, 14), QPointF(14.5, 14));
             QPainterPath w(QPointF(3, 9));
             w.cubicTo(QPointF(5, 2), QPointF(7, 2), QPointF(8.5, 8));
             // The curve joins smoothly at (8.5, 8) because the control points on either side, (7,
             // 2) and (10, 14), lie on one straight line through it.
             w.cubicTo(QPointF(10, 14), QPointF(12, 13), QPointF(14, 5));
             p.setPen(Pen(a, 1.6));
             p.drawPath(w);
         }},
        {"MoreNum", [](QPainter& p, const QColor& a, const QColor&) {
             p.setPen(Pen(a, 1.7));
             QPainterPath s;
             s.moveTo(12.5, 2.5);
             s.lineTo(3.5, 2.5);
             s.lineTo(8.5, 8);
             s.lineTo(3.5, 13.5);
             s.lineTo(12.5, 13.5);
             p.drawPath(s);
         }},
        {"CalcTarifs", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
             p.setPen(Pen(a, 1.7));
             p.drawLine(QPointF(8, 8), QPointF(8, 4));
             p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
         }},
        {"GridPad", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Qt::NoPen);
             p.setBrush(a);
             p.drawRect(QRectF(2, 2, 12, 3.5));
             // Without clearing the brush, the outer square below would be filled and cover the
             // whole glyph with the accent colour.
             p.setBrush(Qt::NoBrush);
             p.setPen(Pen(k, 1.1));
             p.drawRect(QRectF(2, 2, 12, 12));
             p.drawLine(QPointF(2, 6), QPointF(14, 6));
             p.drawLine(QPointF(2, 10), QPointF(14, 10));
             p.drawLine(QPointF(6, 2), QPointF(6, 14));
             p.drawLine(QPointF(10, 2), QPointF(10, 14));
         }},
        {"XRes", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(a, 1.7));
             p.drawLine(QPointF(2, 4), QPointF(7, 11));
             p.drawLine(QPointF(7, 4), QPointF(2, 11));
             p.setPen(Pen(k, 1.5));
             p.drawLine(QPointF(9.5, 6), QPointF(14, 6));
             p.drawLine(QPointF(9.5, 9.5), QPointF(14, 9.5));
         }},
        {"Drobs", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k, 1.5));
             p.drawLine(QPointF(3, 8), QPointF(13, 8));
             p.setPen(Qt::NoPen);
             p.setBrush(a);
             p.drawEllipse(QPointF(8, 4), 2, 2);
             p.drawEllipse(QPointF(8, 12), 2, 2);
         }},
        {"QuickCalc", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.drawRoundedRect(QRectF(3, 1.5, 10, 13), 1.5, 1.5);
             p.setPen(Qt::NoPen);
             p.setBrush(a);
             p.drawRect(QRectF(5, 3.5, 6, 2.5));
             for (int r = 0; r < 2; ++r)
                 for (int c = 0; c < 3; ++c) p.drawRect(QRectF(5 + 2.2 * c, 8 + 2.6 * r, 1.5, 1.5));
         }},
        {"Fractals", [](QPainter& p, const QColor& a, const QColor&) {
             p.setPen(Qt::NoPen);
             p.setBrush(a);
             // Takes the top left corner and size of a square and fills the triangle with its
             // point in the middle of the top side.
             auto tri = [&p](double x, double y, double s) {
                 QPainterPath t;
                 t.moveTo(x, y + s);
                 t.lineTo(x + s / 2, y);
                 t.lineTo(x + s, y + s);
                 t.closeSubpath();
                 p.drawPath(t);
             };
             // The upper triangle's base runs from 4.5 to 11.5, just where the two lower ones have
             // their points, so the three form one larger triangle with a gap in the middle.
             tri(4.5, 1.5, 7);
             tri(1, 8, 7);
             tri(8, 8, 7);
         }},
        {"Integrals", [](QPainter& p, const QColor& a, const QColor&) {
             p.setPen(Pen(a, 1.7));
             QPainterPath s;
             s.moveTo(11.5, 2.5);
             s.cubicTo(9.5, 0.5, 8, 2.5, 8, 5);
             s.lineTo(8, 11);
             s.cubicTo(8, 13.5, 6.5, 15.5, 4.5, 13.5);
             p.drawPath(s);
         }},
        {"DecConv", [](QPainter& p, const QColor& a, const QColor& k) {
             GlyphText(p, k, QStringLiteral("10"), 7);
             // GlyphText left the ink pen set, so the accent pen is chosen only after the text.
             p.setPen(Pen(a, 1.4));
             p.drawLine(QPointF(2, 14), QPointF(14, 14));
             p.drawLine(QPointF(14, 14), QPointF(12, 12.5));
             p.drawLine(QPointF(2, 2), QPointF(14, 2));
             p.drawLine(QPointF(2, 2), QPointF(4, 3.5));
         }},
        {"xml", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k, 1.5));
             p.drawLine(QPointF(5, 4), QPointF(1.5, 8));
             p.drawLine(QPointF(1.5, 8), QPointF(5, 12));
             p.drawLine(QPointF(11, 4), QPointF(14.5, 8));
             p.drawLine(QPointF(14.5, 8), QPointF(11, 12));
             p.setPen(Pen(a, 1.5));
             p.drawLine(QPointF(9.5, 3), QPointF(6.5, 13));
         }},
        {"Properties", [](QPainter& p, const QColor& a, const QColor&) {
             p.setPen(Qt::NoPen);
             p.setBrush(a);
             p.drawEllipse(QPointF(8, 8), 7, 7);
             // The letter is drawn after the disc, which would otherwise hide it, and in white
             // instead of ink because it lies on the accent colour.
             GlyphText(p, Qt::white, QStringLiteral("i"), 10);
         }},
        {"Print", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.drawRect(QRectF(4.5, 1.5, 7, 4));
             p.setBrush(a);
             p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.2, 1.2);
             // The white sheet overlaps the printer body between y = 9.5 and 11.5, so it has to be
             // drawn after it to appear in front.
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4.5, 9.5, 7, 5));
         }},
        {"HistoryPanels", [](QPainter& p, const QColor& a, const QColor& k) {
             for (int i = 0; i < 3; ++i) {
                 const double y = 3.5 + 4.5 * i;
                 // The pen is switched off and on in each pass, since the ink pen from the
                 // previous row would otherwise outline the next dot.
                 p.setPen(Qt::NoPen);
                 p.setBrush(a);
                 p.drawEllipse(QPointF(3, y), 1.4, 1.4);
                 p.setPen(Pen(k));
                 p.drawLine(QPointF(6, y), QPointF(14, y));
             }
         }},
        {"Skins", [](QPainter& p, const QColor& a, const QColor& k) {
             p.setPen(Pen(k));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             p.setPen(Qt::NoPen);
             // The first dot follows the skin's accent; the other three are the same in each skin.
             // The array runs in step with the positions below, so both need the same length as
             // the loop.
             const QColor dots[] = {a, QColor(0xE0, 0x3C, 0x3C), QColor(0xF2, 0xB1, 0x34), QColor(0x3F, 0xB6, 0x6A)};
             const QPointF at[] = {{5, 6}, {8.5, 4.3}, {11.3, 7}, {10, 10.7}};
             for (int i = 0; i < 4; ++i) {
                 p.setBrush(dots[i]);
                 p.drawEllipse(at[i], 1.5, 1.5);
             }
         }},
        {"Help", [](QPainter& p, const QColor& a, const QColor&) {
             p.setPen(Qt::NoPen);
             p.setBrush(a);
             p.drawEllipse(QPointF(8, 8), 7, 7);
             GlyphText(p, Qt::white, QStringLiteral("?"), 11);
         }},
    };
    return glyphs;
}

// The toolbar of a skin: its pictures in <toolbar>/<skin>/ and the file <toolbar>/<skin>.xml.
void Toolbar(const Style& s, const QString& root) {
    // Save writes into g_folder, so it is pointed at the toolbar's picture folder for a while and
    // restored at the end.
    const QString saved = g_folder;
    g_folder = root + "/" + s.name;
    // Creates missing parent folders as well and accepts a folder that already exists, so the tool
    // can be run again over earlier output.
    QDir().mkpath(g_folder);
    // Light glyph lines on a dark body, dark ones on a light body.
    const bool dark = s.body.lightness() < 128;
    const QColor ink = dark ? s.titleText : s.faceText;
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<toolbar folder=\"%1\">\n").arg(s.name);
    for (const ToolEntry& e : ToolGlyphs()) {
        const QString file = QString::fromLatin1(e.key) + QStringLiteral(".png");
        ToolPicture(file, s.accent, ink, e.glyph);
        // The same name goes to the picture and to the button entry, which keeps the XML and the
        // files in the folder in step.
        xml += QStringLiteral("  <button name=\"%1\" file=\"%2\"/>\n").arg(QString::fromLatin1(e.key), file);
    }
    xml += QStringLiteral("</toolbar>\n");
    g_folder = root;
    QFile out(root + "/" + s.name + ".xml");
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(xml.toUtf8()) < 0) {
        std::fprintf(stderr, "skinpaint: cannot write %s\n", qPrintable(out.fileName()));
        std::exit(1);
    }
    ++g_written;
    g_folder = saved;
}

// Draws one skin's full set of pictures. It leaves g_folder on this skin's folder, so the next
// call must set its own, as the first line does. The file names must match those in the
// hand-written .tsk file.
void Skin(const Style& s, const QString& root, int titleHeight, int buttonW, int buttonH) {
    g_folder = root + "/" + s.name;
    QDir().mkpath(g_folder);
    const int th = titleHeight;
    for (bool active : {true, false}) {
        const QString a = active ? "TitleActive" : "TitleDeActive";
        TitlePiece(s, 40, th, Piece::Left, active, a + "Left.png");
        TitlePiece(s, 200, th, Piece::Middle, active, a + "Middle.png");
        TitlePiece(s, 40, th, Piece::Right, active, a + "Right.png");
    }
    TitleButtons(s, buttonW, buttonH);
    FaceButton(s, 33, 25, State::Normal, "ButtonState.png");
    FaceButton(s, 33, 25, State::Hover, "ButtonUp.png");
    FaceButton(s, 33, 25, State::Pressed, "ButtonDown.png");
    FaceButton(s, 75, 23, State::Normal, "StandartButtonState.png");
    FaceButton(s, 75, 23, State::Hover, "StandartButtonUp.png");
    FaceButton(s, 75, 23, State::Pressed, "StandartButtonDown.png");
    FramePiece(s, 8, 100, Side::Left, "WindowLeft.png");
    FramePiece(s, 8, 100, Side::Right, "WindowRight.png");
    FramePiece(s, 40, 12, Side::BottomLeft, "BottomLeft.png");
    FramePiece(s, 200, 12, Side::Bottom, "BottomMiddle.png");
    FramePiece(s, 40, 12, Side::BottomRight, "BottomRight.png");
    FramePiece(s, 6, 100, Side::Left, "LeftFrame.png");
    FramePiece(s, 200, 8, Side::Bottom, "BottomFrame.png");
    FramePiece(s, 6, 100, Side::Right, "RightFrame.png");
    FramePiece(s, 6, 100, Side::Left, "StandartLeft.png");
    FramePiece(s, 6, 100, Side::Right, "StandartRight.png");
    FramePiece(s, 8, 8, Side::BottomLeft, "StandartBottomLeft.png");
    FramePiece(s, 100, 8, Side::Bottom, "StandartBottomMiddle.png");
    FramePiece(s, 8, 8, Side::BottomRight, "StandartBottomRight.png");
    Body(s, 64, 64, "Background.png");
    Preview(s, 160, 180, "View.png");
    // The version tests add up: version 6 gets the pictures of this block and of the next, while a
    // version below 5, such as Classic's 2, gets neither.
    if (s.version >= 5) {
        Icon(s, "Icon.png");
        // These title pieces have a fixed height of 24, whatever titleHeight is, and exist only in
        // the active colours.
        TitlePiece(s, 24, 24, Piece::Left, true, "StandartTitleLeft.png");
        TitlePiece(s, 200, 24, Piece::Middle, true, "StandartTitleMiddle.png");
        TitlePiece(s, 24, 24, Piece::Right, true, "StandartTitleRight.png");
    }
    if (s.version >= 6) {
        TitleWhole(s, 320, th, true, "TitleMain.png");
        TitleWhole(s, 320, th, false, "DeTitleMain.png");
        Body(s, 320, 420, "BodyPicture.png");
        Progress(s, 200, 14, false, "ProgressBack.png");
        Progress(s, 200, 14, true, "ProgressBar.png");
        // Pairs each drawing state with a file name. Each entry gives two bitmaps, one for tabs
        // above the panel and one ending in Dn for tabs below it, six in all.
        const struct { State st; const char* name; } kTabs[] = {
            {State::Pressed, "VistaPageActive"}, {State::Normal, "VistaPageInActive"}, {State::Hover, "VistaPageOn"}};
        for (const auto& t : kTabs) {
            PageTab(s, 80, 22, false, t.st, QString("%1.bmp").arg(t.name));
            PageTab(s, 80, 22, true, t.st, QString("%1Dn.bmp").arg(t.name));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // This has to happen before the application object exists, because Qt picks its platform
    // plugin in that constructor. It also replaces any value set outside, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The count is checked after the application object is built, since Qt removes the options it
    // recognises from argc and argv; only the skins folder should be left.
    if (argc != 2) {
        std::fprintf(stderr, "usage: skinpaint <skins folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // The values follow the field order of Style: name, caption, version, the four title colours,
    // the nine body, face and accent colours, and the radius last.
    const Style vista{"VistaSkin", "Tallix Vista", 6,
                      QColor(0x2F, 0x6F, 0xD0), QColor(0x9A, 0xA6, 0xB8), Qt::white, QColor(0xEE, 0xF1, 0xF5),
                      QColor(0xF3, 0xF5, 0xF9), QColor(0xB8, 0xC2, 0xD0), QColor(0xFF, 0xFF, 0xFF),
                      QColor(0xE6, 0xEF, 0xFC), QColor(0xC9, 0xDA, 0xF5), QColor(0xC4, 0xCC, 0xD8),
                      QColor(0x1E, 0x2A, 0x3A), QColor(0x2F, 0x6F, 0xD0), QColor(0xE0, 0x3C, 0x3C), 8};
    // The one skin with a dark body, so Toolbar draws its glyph lines in the light title text
    // colour.
    const Style graphite{"Graphite", "Graphite", 6,
                         QColor(0x23, 0x27, 0x2E), QColor(0x4A, 0x50, 0x5A), QColor(0xF2, 0xF4, 0xF7),
                         QColor(0xA8, 0xAE, 0xB8), QColor(0x33, 0x38, 0x40), QColor(0x1A, 0x1D, 0x22),
                         QColor(0x45, 0x4B, 0x55), QColor(0x52, 0x59, 0x64), QColor(0x2C, 0x31, 0x38),
                         QColor(0x5C, 0x63, 0x6E), QColor(0xF2, 0xF4, 0xF7), QColor(0x3F, 0xB6, 0xA8),
                         QColor(0xD9, 0x4A, 0x4A), 6};
    // With version 2 this skin gets only the basic set, without the icon, whole-title, progress
    // and page tab pictures.
    const Style classic{"Classic", "Classic", 2,
                        QColor(0x3E, 0x7D, 0x5A), QColor(0x9F, 0xAE, 0xA4), Qt::white, QColor(0xF0, 0xF3, 0xF1),
                        QColor(0xEE, 0xF3, 0xEF), QColor(0xA9, 0xBC, 0xAF), QColor(0xFF, 0xFF, 0xFF),
                        QColor(0xE3, 0xF0, 0xE7), QColor(0xC8, 0xDF, 0xCF), QColor(0xB5, 0xC6, 0xBA),
                        QColor(0x1F, 0x33, 0x27), QColor(0x3E, 0x7D, 0x5A), QColor(0xD9, 0x4A, 0x4A), 10};
    // The numbers are the title height, then the width and height of the title buttons.
    Skin(vista, root, 30, 28, 20);
    Skin(graphite, root, 28, 28, 20);
    Skin(classic, root, 40, 27, 20);
    // The toolbars live beside the skins folder.
    const QString toolbars = QDir(root).absoluteFilePath(QStringLiteral("../Toolbar"));
    for (const Style* s : {&vista, &graphite, &classic}) Toolbar(*s, toolbars);
    // With the styles above, the two version 6 skins give 54 pictures each and Classic 39, and
    // each of the three toolbars adds 23 pictures and one XML file, so the total is 219.
    std::printf("skinpaint: %d pictures written below %s\n", g_written, qPrintable(root));
    return 0;
}
