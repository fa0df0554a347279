/*
 * Draws the menu pictures pixel by pixel from a text key. MenuGlyph picks a branch by key, sets
 * pixels on a fresh transparent Glyph and returns its image. The keys are compared exactly, case
 * included, and nothing is kept between calls.
 */
#include "winbridge/gui/MenuGlyphs.h"

#include <QColor>
#include <algorithm>

namespace winbridge::gui {

namespace {

// A 16 x 16 canvas addressed as (row, column), the reverse of QImage's (x, y). Set drops points
// outside the canvas, so Row and Window may run over the edge.
class Glyph {
public:
    Glyph() : image_(16, 16, QImage::Format_ARGB32) { image_.fill(Qt::transparent); }
    void Set(int row, int col, QColor c = Qt::black) {
        if (row >= 0 && row < 16 && col >= 0 && col < 16) image_.setPixelColor(col, row, c);
    }
    // Has no range check, unlike Set, so the caller must stay within 0 to 15.
    void Clear(int row, int col) { image_.setPixelColor(col, row, Qt::transparent); }
    void Row(int row, int from, int to, QColor c = Qt::black) {
        for (int col = from; col <= to; ++col) Set(row, col, c);
    }
    // A window outline from (top, left) to (bottom, right) inclusive, its top bar two pixels.
    void Window(int top, int left, int bottom, int right, QColor c = Qt::black) {
        Row(top, left, right, c);
        Row(top + 1, left, right, c);
        Row(bottom, left, right, c);
        for (int row = top; row <= bottom; ++row) {
            Set(row, left, c);
            Set(row, right, c);
        }
    }
    QImage Image() const { return image_; }
    QImage Mirrored() const { return image_.mirrored(true, false); }

private:
    QImage image_;
};

}  // namespace

QImage MenuGlyph(const QString& key) {
    Glyph g;
    if (key == QLatin1String("checkmark")) {
        g.Set(5, 10);
        g.Row(6, 9, 10);
        g.Set(7, 4);
        g.Row(7, 8, 9);
        g.Row(8, 4, 5);
        g.Row(8, 7, 8);
        g.Row(9, 5, 7);
        g.Set(10, 6);
    } else if (key == QLatin1String("arrow")) {
        const int lengths[] = {1, 2, 3, 4, 3, 2, 1};
        // A triangle pointing right from column 8: row 5 has one pixel, row 8 four (columns 8 to
        // 11), row 11 one again.
        for (int k = 0; k < 7; ++k) g.Row(5 + k, 8, 8 + lengths[k] - 1);
    } else if (key == QLatin1String("close")) {
        for (int k = 0; k < 9; ++k) {
            // Two crossing diagonals, two pixels wide. For k = 0 row 1 gets columns 4-5 and 11-12;
            // for k = 8 the limits cut row 9 to columns 12 and 4.
            g.Row(1 + k, 4 + k, std::min(12, 5 + k));
            g.Row(1 + k, std::max(4, 11 - k), 12 - k);
        }
    } else if (key == QLatin1String("maximize")) {
        g.Window(1, 3, 10, 12);
    } else if (key == QLatin1String("minimize")) {
        g.Row(6, 4, 10);
        g.Row(7, 4, 10);
    } else if (key == QLatin1String("restore")) {
        g.Window(1, 5, 6, 12);
        // The back window is erased where the front one will stand, or its outline would show
        // through.
        for (int row = 4; row <= 9; ++row)
            for (int col = 3; col <= 10; ++col) g.Clear(row, col);
        g.Window(4, 3, 9, 10);
    } else if (key == QLatin1String("next") || key == QLatin1String("previous")) {
        const QColor grey(128, 128, 128);
        g.Window(2, 1, 9, 10, grey);
        // An arrow at the top right, pointing right.
        g.Row(3, 9, 14);
        g.Row(2, 12, 13);
        g.Row(4, 12, 13);
        g.Set(1, 12);
        g.Set(5, 12);
        // Both keys share one drawing; mirroring moves column 9 to column 6.
        return key == QLatin1String("next") ? g.Image() : g.Mirrored();
    } else {
        return {};
    }
    return g.Image();
}

}  // namespace winbridge::gui
