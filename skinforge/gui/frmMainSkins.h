#pragma once
// The preview of the open skin: the skin's parts laid out as the calculator's skinned window lays
// them out, dressed with the skin's pictures, with a real panel of buttons, the result and
// history boxes, the memory frame and the toolbar strip, cut to the skin's regions. Outside edit
// mode the title drags the window and the title buttons show their pictures under the mouse; in
// edit mode the parts are dragged, a double click lays the resize handle over a part, and the new
// geometry reaches the skin only through the update command.
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QImage>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/imagectl/Picture.h"
#include "skinforge/app/ResizeZone.h"
#include "skinkit/PanelPlace.h"
#include "skinkit/gui/SkinPictures.h"

class QLabel;
class QLineEdit;
class QMouseEvent;
class QRubberBand;
class QScrollBar;

namespace commonkit {
class Position;
class UpdateSkin;
}
namespace imagebtn {
class ImageButton;
}
namespace imagectl {
class ImageXButton;
}
namespace skinkit {
class RezForm;
}
namespace tallixp {
class GroupPanel;
}

namespace skinforge {

class mdiMain;

// The calculator's own window icon, which the preview's title shows.
imagectl::PictureRef BuiltInIcon();

// The title buttons' pictures of the open skin: 0 at rest, 1 pressed, 2 under the mouse; and the
// built-in window icon.
struct frmImages {
    std::array<imagectl::PictureRef, 3> imgClose;
    std::array<imagectl::PictureRef, 3> imgMin;
    std::array<imagectl::PictureRef, 3> imgMax;
    imagectl::PictureRef imgIcon = BuiltInIcon();
};

class frmMainSkins : public QWidget {
    Q_OBJECT
public:
    explicit frmMainSkins(mdiMain& main, QWidget* parent = nullptr);
    ~frmMainSkins() override;

    // Reads the default panel, lays the open skin out and dresses the parts.
    void Form_Load();
    // The window became the active child: back to the place of the last title drag.
    void Form_Activate();
    // Caption and back colour, and the title buttons' three pictures into the holder.
    void ApplySkinLook();
    // Pictures and colours of the open skin onto the parts.
    void toSkin();
    // Every part at the place and size of the last layout; the window at the layout's size.
    void toSkinCurrent();
    // The open skin laid out and shown again (after New, Open or an edit).
    void RefreshSkin();
    // The parts' current places and sizes into the layout's outputs.
    void LoadViewSkin();
    // Single-line borders on the parts in edit mode, none outside it; the scroll picture stands
    // in for the scroll bar in edit mode.
    void ShowEditMode(bool on);

    // Reads a panel file of the panels folder and makes its buttons and memory labels. A file
    // that cannot be read is told and the panel shown stays (false).
    bool LoadPanels(const std::string& fileName);
    // Sizes from the panel, the buttons' fonts and tool tips, the toolbar strip.
    void ButtonsToFont();
    // The panel buttons in rows from PanelLeft, the first row 500 twips below the scroll bar.
    void ArrangeButtons();
    // The preview drawn with `caption` as its title, scaled into `size` (its own size when empty):
    // the picture the skin chooser shows for the skin.
    QImage Thumbnail(const QString& caption, QSize size) const;
    // The panel of item `index` of the panel list; the whole preview laid out again.
    void ChangePanel(int index);
    // The panel list read again from the panel folder.
    void LoadPanelsMenu();
    // The toolbar strip of the toolbar file in use.
    void LoadToolbars();

    commonkit::UpdateSkin& Layout() { return *layout_; }
    skinkit::SkinPictures& Pictures() { return pictures_; }
    tallixp::GroupPanel* Panel() const { return panel_.get(); }
    const std::vector<imagebtn::ImageButton*>& PanelButtons() const { return imbButtons_; }
    const std::vector<imagectl::ImageXButton*>& ToolbarButtons() const { return imxToolbar_; }
    const std::vector<QLabel*>& MemoryLabels() const { return lblMem_; }
    const std::vector<imagectl::ImageXButton*>& PageTabs() const { return imbPages_; }

    // Place of the first panel button (twips) and the panel's grid step (pixels).
    double PanelLeft = skinkit::kFixedPanelLeft;
    double PanelTop = skinkit::kFixedPanelTop;
    double GridWidth = 0;
    double GridHeight = 0;

    // Selection and resize state.
    bool PartSelected = false;
    std::string SelectedPart;
    ResizeEdge Edge() const { return resizeEdge_; }
    bool Resizing() const { return resizing_; }

    // Title drag state (twips of the main window's area).
    double SavedLeft = 0;
    double SavedTop = 0;
    bool TitleMoved = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Part {
        QLabel* control;
        std::shared_ptr<commonkit::Position> (commonkit::UpdateSkin::*position)();
        std::shared_ptr<commonkit::Position> (commonkit::UpdateSkin::*size)();
        bool anchoredRight;  // a title button: its x is kept from the right edge
    };
    // The panel as the calculator's placing rules see it.
    skinkit::PanelShape Shape() const;
    QLabel* MakePart(const char* name, bool stretched);
    void Family(QWidget* part);
    void Picture(QLabel* part, const std::string& path);
    void TitlePicture(QLabel* button, const imagectl::PictureRef& picture);
    void PanelSize();
    void StayHistory();
    void UnloadPanelControls();
    void MakePanelControls();
    imagebtn::ImageButton* NewPanelButton();
    void Reshape();
    QWidget* Frame() const;

    // The gestures every part shares (points in pixels relative to the part).
    void Moved_Down(QWidget* part, QPoint at);
    void Moved_Move(QWidget* part, Qt::MouseButtons buttons, QPoint at);
    // False when the part stayed: not dragged, or a place the skin's version cannot keep (told).
    bool Moved_Up(QWidget* part, QPoint at);
    // Whether the skin keeps the part's new place (or size); a part it cannot keep is told.
    bool PartKept(QWidget* part, bool size);
    void SelectPart(QWidget* part);
    bool HandleEvent(QEvent* event);
    bool TitleButtonEvent(QLabel* button, QEvent* event);
    void TitleMouseDown(Qt::MouseButton button, QPoint at);
    void TitleMouseMove(QPoint at);
    void TitleMouseUp();
    void RestingTitleButtons(bool fromFiles);

    mdiMain& main_;
    std::shared_ptr<commonkit::UpdateSkin> layout_;
    std::unique_ptr<skinkit::RezForm> shaper_;
    skinkit::SkinPictures pictures_;
    std::unique_ptr<tallixp::GroupPanel> panel_;
    std::vector<Part> parts_;
    std::vector<QWidget*> family_;
    QLabel* imgBody_;
    QLabel* lblTitle_;
    QLabel* imgClose_;
    QLabel* imgMax_;
    QLabel* imgMin_;
    QLabel* imgHScroll_;
    QLabel* imgSize_;
    QLineEdit* txtActionHistory_;
    QLineEdit* txtResult_;
    QScrollBar* hscResult_;
    QWidget* fraMemory_;
    std::vector<imagebtn::ImageButton*> imbButtons_;
    std::vector<QLabel*> lblMem_;
    std::vector<imagectl::ImageXButton*> imxToolbar_;
    // The calculator's three page tabs, the first one open, where the calculator puts them.
    std::vector<imagectl::ImageXButton*> imbPages_;
    void PlacePageTabs();
    // After the panel is dragged: the parts the skin places beyond the panel, and the window, as
    // the calculator lays them out around the panel's new place.
    void FollowPanel();
    // Runs laidOut with the skin naming the panel's place in the preview and the layout's panel
    // area fitted for that place (the skin's own place named again after); false, running
    // nothing, for a skin that names no place of its panel.
    bool AtPreviewsPanelOrigin(const std::function<void()>& laidOut);
    // Pictures the title buttons show now.
    imagectl::PictureRef closeShown_, minShown_, maxShown_;
    // Panel-folder messages already told.
    std::vector<std::string> toldPanels_;

    // The drag of a part.
    QPoint grab_;
    QRubberBand* frame_;
    bool panelMoved_ = false;

    // The resize handle.
    ResizeEdge resizeEdge_ = ResizeEdge::None;
    bool onEdge_ = false;
    bool resizing_ = false;
    QRect handleRect_;

    // The title drag and the title buttons.
    bool titleDragging_ = false;
    QPoint titleDrag_;
    bool closePressed_ = false;
    bool minPressed_ = false;
};

}  // namespace skinforge
