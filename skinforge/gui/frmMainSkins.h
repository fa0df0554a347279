#pragma once
// The preview of the open skin: the skin's parts laid out as the calculator's skinned window lays
// them out, dressed with the skin's pictures and cut to its regions. In edit mode the parts are
// dragged with the mouse; the new geometry reaches the skin only through the update command.
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "skinkit/gui/SkinPictures.h"

class QLabel;
class QRubberBand;

namespace commonkit {
class Position;
class Registries;
class UpdateSkin;
}
namespace skinkit {
class RezForm;
}
namespace tallixp {
class GroupPanel;
class PanelGlobals;
}

namespace skinforge {

class mdiMain;

class frmMainSkins : public QWidget {
    Q_OBJECT
public:
    explicit frmMainSkins(mdiMain& main, QWidget* parent = nullptr);
    ~frmMainSkins() override;

    // Reads the default panel, lays the open skin out and dresses the parts.
    void Form_Load();
    // Pictures and colours of the open skin onto the parts.
    void toSkin();
    // Every part at the place and size of the last layout; the window at the layout's size.
    void toSkinCurrent();
    // The open skin laid out and shown again (after New, Open or an edit).
    void RefreshSkin();
    // The parts' current places and sizes into the layout's outputs.
    void LoadViewSkin();
    // Single-line borders on the parts in edit mode, none outside it.
    void ShowEditMode(bool on);

    commonkit::UpdateSkin& Layout() { return *layout_; }
    skinkit::SkinPictures& Pictures() { return pictures_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Part {
        QLabel* control;
        std::shared_ptr<commonkit::Position> (commonkit::UpdateSkin::*position)();
        std::shared_ptr<commonkit::Position> (commonkit::UpdateSkin::*size)();
        bool anchoredRight;  // a title button: its x is kept from the right edge
    };
    QLabel* MakePart(const char* name, bool stretched);
    void Picture(QLabel* part, const std::string& path);
    void PanelSize();

    mdiMain& main_;
    std::shared_ptr<commonkit::UpdateSkin> layout_;
    std::unique_ptr<skinkit::RezForm> shaper_;
    skinkit::SkinPictures pictures_;
    std::unique_ptr<tallixp::GroupPanel> panel_;
    std::vector<Part> parts_;
    QLabel* imgBody_;
    QLabel* lblTitle_;
    QLabel* imgClose_;
    QLabel* imgMax_;
    QLabel* imgMin_;

    // The drag of a part in edit mode.
    QPointer<QLabel> dragged_;
    QPoint grab_;
    QRubberBand* frame_;
};

}  // namespace skinforge
