#pragma once
// ImageScroll: the properties of a scroll control drawn with a picture, kept and stored; it
// shows a fixed groove with an empty thumb place and relays the mouse and keys of its surface.
#include "controls/imagectl/ImageScrollCore.h"
#include "controls/imagectl/gui/SurfaceWidget.h"

namespace imagectl {

class ImageScroll : public SurfaceWidget {
    Q_OBJECT
public:
    explicit ImageScroll(QWidget* parent = nullptr);

    ImageScrollCore& Core() { return static_cast<ImageScrollCore&>(Surface()); }
    const ImageScrollCore& Core() const { return static_cast<const ImageScrollCore&>(Surface()); }
    void ReadProperties(const PropertyBag& bag);

protected:
    void Sync(const std::string& name) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace imagectl
