#pragma once
// The common part of the skinned dialogs: a borderless modal window with the skinned frame,
// its close button wired to unloading, picture buttons made to the dialog's design, and the
// activation steps run each time the window is shown or becomes active.
#include <QDialog>
#include <string>

#include "controls/imagectl/ControlTypes.h"
#include "skinkit/gui/SkinDialogFrame.h"

class QLabel;

namespace imagebtn {
class ImageButton;
}

namespace tallixp {

struct SkinObjects;
class frmMenu;

// A skin colour (red + 256 green + 65536 blue) as a Qt colour.
QColor SkinQColor(std::uint32_t colour);

// A picture button of a skinned dialog at its design place (twips): caption and picture areas the
// button's size, the caption centred in the system's button-text colour.
imagebtn::ImageButton* MakeSkinButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                                      const char* caption, double fontSize, float captionTop, float captionHeight);

class SkinDialog : public QDialog {
    Q_OBJECT
public:
    SkinDialog(const char* name, int widthTwips, int heightTwips, skinkit::FrameStyle style, SkinObjects& skins,
               frmMenu& menu, QWidget* owner);

    skinkit::SkinDialogFrame& Frame() { return *frame_; }
    // True once the close button (or the dialog itself) unloaded the window; the opener drops it.
    bool Unloaded() const { return unloaded_; }
    // Unloads the window: it closes and its opener makes a new one next time.
    void Unload();

protected:
    // Picture button at its design place (twips), caption and font as designed.
    imagebtn::ImageButton* AddButton(const char* name, int x, int y, int w, int h, const char* caption,
                                     double fontSize, float captionTop, float captionHeight);
    // Places the frame pieces (the frame's AddPieces) once the dialog's own controls exist.
    void AddFrame(const skinkit::FramePlaces& places);
    // Runs every time the window is shown or becomes active.
    virtual void Form_Activate() {}
    // Centres the window on the screen.
    void Centre();

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

    SkinObjects& skins_;
    frmMenu& menu_;
    skinkit::SkinDialogFrame* frame_;

private:
    bool unloaded_ = false;
};

}  // namespace tallixp
