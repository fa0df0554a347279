#pragma once
// ImageProgressBar: progress shown with two pictures, a back picture over the whole control and
// a progress picture whose width follows Value, drawn at its own size or stretched.
#include "controls/imagectl/ImageProgressBarCore.h"
#include "controls/imagectl/gui/SurfaceWidget.h"

namespace imagectl {

class ImageProgressBar : public SurfaceWidget {
    Q_OBJECT
public:
    explicit ImageProgressBar(QWidget* parent = nullptr);

    ImageProgressBarCore& Core() { return static_cast<ImageProgressBarCore&>(Surface()); }
    const ImageProgressBarCore& Core() const { return static_cast<const ImageProgressBarCore&>(Surface()); }
    void Refresh() { update(); }
    void ReadProperties(const PropertyBag& bag);

protected:
    void Sync(const std::string& name) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace imagectl
