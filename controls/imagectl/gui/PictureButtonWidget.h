#pragma once
// The widget half of the two picture buttons: paints the face, the caption and (for
// ImageXButton) the back picture from the state, and hands Qt's mouse events to the element
// under the pointer (the one pressed keeps them until the last button is up). Hosts set the
// properties on Core() and connect to the signals; by-reference arguments need direct connections.
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <optional>

#include "controls/imagectl/PictureButtonCore.h"

namespace imagectl {

class PictureButtonWidget : public QWidget {
    Q_OBJECT
public:
    ~PictureButtonWidget() override;

    // Lays the elements out again and repaints.
    void Refresh();
    // Restores the properties and repaints.
    void ReadProperties(const PropertyBag& bag);
    // The front-most element at a point (pixels), nothing where no element reports the mouse.
    std::optional<Element> ElementAt(const QPoint& pos) const;

signals:
    void Click();
    void DblClick();
    void MouseDown(imagectl::MouseArgs& args);
    void MouseMove(imagectl::MouseArgs& args);
    void MouseUp(imagectl::MouseArgs& args);
    void PropertyChanged(const QString& name);

protected:
    PictureButtonWidget(std::unique_ptr<PictureButtonCore> core, QWidget* parent);
    // The state, told of a size the widget took while hidden (Qt holds that resize back until shown).
    PictureButtonCore& BaseCore() {
        SyncSize();
        return *core_;
    }
    const PictureButtonCore& BaseCore() const {
        SyncSize();
        return *core_;
    }
    void SyncSize() const;

    // What derived widgets add: the surface behind the face, the back picture in front.
    virtual void PaintSurface(QPainter&) {}
    virtual void PaintFront(QPainter&) {}
    // Whether an element other than face and caption reports the mouse at a point.
    virtual bool BackAt(const QPoint&) const { return false; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap Face() const;
    // The pointer in an element's coordinates (twips).
    QPointF InElement(Element e, const QPointF& pos) const;

    std::unique_ptr<PictureButtonCore> core_;
    std::optional<Element> captured_;
    bool clickArmed_ = false;
    // The face with its transparent colour cut out, for the last face and colour.
    mutable QPixmap maskedFace_;
    mutable qint64 maskedKey_ = 0;
    mutable OleColor maskedColor_ = 0;
};

}  // namespace imagectl
