#pragma once
// The frame pieces of a skinned dialog (the number manager, the progress window) placed and
// given their pictures from the current skin.
#include <QLabel>
#include <array>
#include <functional>

#include "controls/imagectl/Picture.h"

#include "skinkit/mainwindow/SkinnedFrame.h"

namespace commonkit {
class TallixSkins;
}
namespace skinkit {
class FormDrag;
class SkinPictures;
}

namespace tallixp {

using FramePieces = std::array<QLabel*, kFramePieces>;

// Makes the nine pieces (imgTitleLeft ... imgClose) at their design places; `filter` sees their
// mouse events.
FramePieces MakeFramePieces(QWidget& window, const FrameStyle& style, QObject* filter);

// Places the pieces for a window of W x H twips and shows the skin's pictures in them (the close
// picture is the caller's); returns the plan.
FramePlan ApplySkinnedFrame(FramePieces& pieces, const FrameStyle& style, const commonkit::TallixSkins& skin,
                            skinkit::SkinPictures& pictures, float W, float H);

// A picture file into a label; an empty name clears it.
void ShowSkinPicture(QLabel* control, skinkit::SkinPictures& pictures, const std::string& file);

// The mouse on the close picture and the title of a skinned dialog: the close picture takes the
// menu form's pressed and hover pictures and a left click on it runs CloseClick; a press on a
// title element (or on `title`) drags the window.
class FrameMouse {
public:
    FrameMouse(QWidget& window, const FramePieces& pieces, QLabel* title, skinkit::FormDrag& drag,
               const std::array<imagectl::PictureRef, 3>& closePictures);
    // True when the event was one of those elements' mouse events (then taken).
    bool Handle(QObject* watched, QEvent* event);
    // The close picture's normal look.
    void CloseNormal();

    std::function<void()> CloseClick;
    // A move over a title element.
    std::function<void()> TitleMove;

private:
    QWidget& window_;
    const FramePieces& pieces_;
    QLabel* title_;
    skinkit::FormDrag& drag_;
    const std::array<imagectl::PictureRef, 3>& closePictures_;
    bool closePressed_ = false;
};

}  // namespace tallixp
