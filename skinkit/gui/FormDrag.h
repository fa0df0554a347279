#pragma once
// Dragging borderless skinned windows by their title pictures, caption or body: BeginFormDrag on
// the press, DragForm on each move, EndFormDrag on the release, with the pointer's position in
// the pressed control in twips. With IsShowingMove on the window follows the pointer; off, an
// outline of the window's future place follows it (a top-level band two pixels wide) and the
// window jumps there on the release. Where the program may not place its windows (Wayland) the
// press hands the move to the window system and the other two calls do nothing.
// One for all skinned windows: one drag happens at a time.
#include <QPointer>
#include <QRubberBand>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/DragMath.h"
#include "skinkit/gui/WindowMoves.h"

namespace skinkit {

// The outline: a band on top of every window, showing only its frame of two pixels.
class DragOutline : public QRubberBand {
public:
    DragOutline();
    // Shows the frame of the outer rectangle (right and bottom exclusive); an empty one hides it.
    void Show(const DragRect& outer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FrameMask();
};

class FormDrag {
public:
    FormDrag();
    ~FormDrag();

    bool IsShowingMove() const { return isShowingMove_; }
    void IsShowingMove(bool value) { isShowingMove_ = value; }
    // 15 across and down until set.
    void TwipsPerPixel(commonkit::UpdateSkin::TwipsSource across, commonkit::UpdateSkin::TwipsSource down);
    // Whether the program places the window itself; by default, where the window system allows.
    void ClientPlacement(bool value) { clientPlacement_ = value; }
    void SystemMoveHook(SystemMove move) { systemMove_ = std::move(move); }

    void BeginFormDrag(QWidget& window, float X, float Y);
    // Acts only for the left button alone (Button 1).
    void DragForm(QWidget& window, std::int16_t Button, std::int16_t Shift, float X, float Y);
    // Acts whatever the buttons.
    void EndFormDrag(QWidget& window, std::int16_t Button, std::int16_t Shift, float X, float Y);

    std::int32_t DragOffsetX() const { return dragOffsetX_; }
    std::int32_t DragOffsetY() const { return dragOffsetY_; }
    // The outline shown now; all zero when none is.
    const DragRect& LastDragRect() const { return lastDragRect_; }
    // The outline band, made on the first outline.
    const DragOutline* Outline() const { return outline_.get(); }

private:
    TwipsPoint Target(const QWidget& window, float X, float Y) const;
    void MoveTo(QWidget& window, TwipsPoint place) const;

    bool isShowingMove_ = false;
    commonkit::UpdateSkin::TwipsSource across_;
    commonkit::UpdateSkin::TwipsSource down_;
    bool clientPlacement_;
    SystemMove systemMove_ = StartSystemMove;
    std::int32_t dragOffsetX_ = 0;
    std::int32_t dragOffsetY_ = 0;
    DragRect lastDragRect_;
    std::unique_ptr<DragOutline> outline_;
};

}  // namespace skinkit
