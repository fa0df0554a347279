#pragma once
// A container frame: an outline 50 twips inside its edges in one of seven styles, and a caption
// laid over the outline's top line so that the line breaks where the caption stands.
#include <QColor>
#include <QFrame>
#include <QString>
#include <cstdint>

class QLabel;

namespace tallixp {

class XPFrame : public QFrame {
    Q_OBJECT
public:
    enum imgBorderStyles : std::int16_t {
        Hidden = 0,
        Solid = 1,
        Rupture = 2,
        Point = 3,
        PointRepture = 4,
        PointPointRepture = 5,
        SolidInside = 6
    };

    explicit XPFrame(QWidget* parent = nullptr);

    QString Caption() const;
    void Caption(const QString& text);
    bool CaptionVisible() const { return captionVisible_; }
    void CaptionVisible(bool v);
    bool FrameVisible() const { return frameVisible_; }
    void FrameVisible(bool v);
    std::int16_t BorderStyle() const { return borderStyle_; }
    // Values outside the 16-bit range are narrowed as a 16-bit store would.
    void BorderStyle(std::int32_t style);
    std::int16_t BorderWidth() const { return borderWidth_; }
    void BorderWidth(std::int16_t pixels);
    QColor BorderColor() const { return borderColor_; }
    void BorderColor(const QColor& c);
    // The surface and the caption band together, so the break in the line matches.
    void BackColor(const QColor& c);
    void ForeColor(const QColor& c);

    // The outline's rectangle in pixels (50 twips in from every edge).
    QRect OutlineRect() const;
    QLabel* TitleLabel() const { return lblTitle_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    QLabel* lblTitle_;
    bool captionVisible_ = true;
    bool frameVisible_ = true;
    std::int16_t borderStyle_ = Solid;
    std::int16_t borderWidth_ = 1;
    QColor borderColor_;
};

}  // namespace tallixp
