#pragma once
// The frame of the skinned dialogs: borderless windows that draw their title bar, borders,
// corners and close button from the current skin, are dragged by their title and show their
// buttons as skinned picture buttons. One frame object per dialog builds the pieces and answers
// their mouse events; FrameStyle holds what differs from one dialog to the next.
//
// Geometry is in twips. A piece sized by its picture takes the picture's own pixels times the
// twips per pixel, so frame pieces match the skin's pictures.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skinkit/layout/UpdateSkin.h"
#include "controls/imagectl/Picture.h"

class QLabel;
class QMouseEvent;
class QWidget;

namespace commonkit {
class TallixSkins;
}
namespace imagebtn {
class ImageButton;
}

namespace skinkit {

class FormDrag;
class RezForm;
class SkinPictures;

// What one dialog does differently when it builds its frame.
struct FrameStyle {
    enum class LabelBack { Never, PlainOnly, Always };

    // The three-piece title bar is placed also in single-title skins (else the single title
    // keeps its design height).
    bool TitleBarWithSingleTitle = true;
    // The title pictures of skins above version 2 are loaded also in single-title skins.
    bool VersionTitlesWithSingleTitle = true;
    // Left of the left border, and the gap under the bottom pieces, in a shaped frame.
    float LeftBorderLeft = 0;
    float BottomInset = 25;
    // The bottom-right corner takes its own picture's height (else the bottom border's).
    bool BottomRightOwnSize = false;
    // When the dialog's "lbl" controls take the skin's back colour with the window.
    LabelBack LabelsBack = LabelBack::Never;

    static FrameStyle MemoryList();
    static FrameStyle Options();
    static FrameStyle About();
};

// A frame piece's design place, twips.
struct PieceRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

// The design places of the frame pieces of one dialog.
struct FramePlaces {
    PieceRect TitleLeft, TitleMiddle, TitleRight, Left, Right, BottomLeft, BottomMiddle, BottomRight;
    PieceRect Title, Close;
};

class SkinDialogFrame : public QObject {
    Q_OBJECT
public:
    // The shaper's layout names the skin MakeWindow reads; `cached` serves the pictures that go
    // through the skin picture cache (close button, single title, sized buttons when asked).
    SkinDialogFrame(QWidget& dialog, FrameStyle style, RezForm& shaper, FormDrag& drag, SkinPictures& cached);
    ~SkinDialogFrame() override;

    // The current skin; nothing is built without one.
    void Skin(std::shared_ptr<const commonkit::TallixSkins> skin) { skin_ = std::move(skin); }
    const commonkit::TallixSkins* Skin() const { return skin_.get(); }
    // The normal, pressed and hover pictures of the close button, the menu window's set.
    void ClosePictures(const std::array<imagectl::PictureRef, 3>* pictures) { closePictures_ = pictures; }
    // 15 across and down until set.
    void TwipsPerPixel(commonkit::UpdateSkin::TwipsSource across, commonkit::UpdateSkin::TwipsSource down);
    const FrameStyle& Style() const { return style_; }

    // Makes the pieces, the title label and the close button at their design places, and
    // watches them, the dialog and every picture button ("imb") already on it.
    void AddPieces(const FramePlaces& places);
    // The piece of that name ("imgTitleLeft", "lblTitle", "imgClose"); null for none.
    QLabel* Piece(const char* name) const;

    // Step 1: the title's text colour and the window's back colour.
    void Colours();
    // Steps 2 and 3: the shaped frame when the skin is circular, else the plain frame.
    void BuildFrame();
    // Step 4: in a single-title skin one title picture across the window.
    void SingleTitleStep();
    // The close button's picture, place and size from the skin.
    void PlaceCloseButton();
    // The picture buttons' looks: aligned (centred caption, pictures filling the button) or
    // sized (caption and picture areas the button's size). `cached`: through the cache.
    void SkinButtonsAligned();
    void SkinButtonsSized(bool cached);

    // Every picture button but `except` shows its normal picture.
    void ResetButtonPictures(const QObject* except = nullptr);
    // Every picture button's view state back to normal (a hosted control's mouse move).
    void ResetButtonViews();
    // The close button shows its normal picture.
    void CloseNormal();

    bool ClosePressed() const { return closePressed_; }
    // A left click on the close button; the dialog unloads.
    std::function<void()> CloseClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* AddPiece(const char* name, const PieceRect& at);
    void WatchButtons();
    bool CloseEvent(QEvent* event);
    bool TitleEvent(QEvent* event);
    double Across() const { return across_(); }
    double Down() const { return down_(); }
    float W() const;
    float H() const;
    // Places a piece in twips.
    void Place(QWidget* piece, float left, float top, float width, float height) const;
    float TwipsWidth(const QWidget* piece) const;
    float TwipsHeight(const QWidget* piece) const;
    float TwipsTop(const QWidget* piece) const;
    // The picture's own size in twips; 0 for none.
    float PictureWidth(const imagectl::PictureRef& picture) const;
    float PictureHeight(const imagectl::PictureRef& picture) const;
    // A frame picture read straight from its file; an empty one when the file is missing or no
    // picture (logged).
    imagectl::PictureRef Direct(const std::string& path) const;
    void Show(const char* name, const imagectl::PictureRef& picture) const;
    void LabelsBack() const;
    std::vector<imagebtn::ImageButton*> Buttons() const;

    QWidget& dialog_;
    FrameStyle style_;
    RezForm& shaper_;
    FormDrag& drag_;
    SkinPictures& cached_;
    std::shared_ptr<const commonkit::TallixSkins> skin_;
    const std::array<imagectl::PictureRef, 3>* closePictures_ = nullptr;
    commonkit::UpdateSkin::TwipsSource across_;
    commonkit::UpdateSkin::TwipsSource down_;
    bool closePressed_ = false;
    bool closeDownInside_ = false;
};

}  // namespace skinkit
