#pragma once
// The widget half of the controls whose surface reports the mouse and the keys: Qt's events go
// to the state, which raises them again as the signals below.
#include <QWidget>
#include <memory>

#include "controls/imagectl/SurfaceControl.h"

namespace imagectl {

class SurfaceWidget : public QWidget {
    Q_OBJECT
public:
    ~SurfaceWidget() override;

signals:
    void Click();
    void DblClick();
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
    void KeyPress(std::int16_t& KeyAscii);
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift);
    void MouseDown(imagectl::MouseArgs& args);
    void MouseMove(imagectl::MouseArgs& args);
    void MouseUp(imagectl::MouseArgs& args);
    void PropertyChanged(const QString& name);

protected:
    SurfaceWidget(std::unique_ptr<SurfaceControl> surface, float widthTwips, float heightTwips, QWidget* parent);
    // The state, told of a size the widget took while hidden (Qt holds that resize back until shown).
    SurfaceControl& Surface() {
        SyncSize();
        return *surface_;
    }
    const SurfaceControl& Surface() const {
        SyncSize();
        return *surface_;
    }
    void SyncSize() const;
    // A property changed: derived widgets bring Qt's side up to date.
    virtual void Sync(const std::string&) {}

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool OwnEvent(QMouseEvent* event);

    std::unique_ptr<SurfaceControl> surface_;
    bool clickArmed_ = false;
};

}  // namespace imagectl
