#pragma once
// XPFrame: a container frame. It draws an outline 50 twips inside its edges in one of seven
// styles and lays its caption over the outline's top line, so that the line breaks where the
// caption stands. With the style Hidden and no caption it is a plain panel for a page of controls.
#include <QColor>
#include <QString>
#include <QWidget>

#include "controls/imagectl/XPFrameCore.h"
#include "controls/imagectl/gui/SurfaceWidget.h"

class QLabel;

namespace imagectl {

class XPFrame : public SurfaceWidget, public XPFrameStyles {
    Q_OBJECT
public:
    explicit XPFrame(QWidget* parent = nullptr);

    XPFrameCore& Core() { return static_cast<XPFrameCore&>(Surface()); }
    const XPFrameCore& Core() const { return static_cast<const XPFrameCore&>(Surface()); }

    QString Caption() const { return QString::fromStdString(Core().Caption()); }
    void Caption(const QString& text) { Core().Caption(text.toStdString()); }
    bool CaptionVisible() const { return Core().CaptionVisible(); }
    void CaptionVisible(bool v) { Core().CaptionVisible(v); }
    bool FrameVisible() const { return Core().FrameVisible(); }
    void FrameVisible(bool v) { Core().FrameVisible(v); }
    std::int16_t BorderStyle() const { return Core().BorderStyle(); }
    // RuntimeError 6 outside 16 bits.
    void BorderStyle(std::int32_t style) { Core().BorderStyle(style); }
    std::int16_t BorderWidth() const { return Core().BorderWidth(); }
    void BorderWidth(std::int32_t pixels) { Core().BorderWidth(pixels); }
    void BorderColor(const QColor& c);
    // The surface and the caption band together.
    void BackColor(const QColor& c);
    void ForeColor(const QColor& c);
    void Refresh() { update(); }

    void ReadProperties(const PropertyBag& bag);
    // The outline's rectangle in pixels.
    QRect OutlineRect() const;
    QLabel* TitleLabel() const { return lblTitle_; }

protected:
    void Sync(const std::string& name) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    QLabel* lblTitle_;
};

}  // namespace imagectl
