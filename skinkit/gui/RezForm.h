#pragma once
// The shaping object of skinned windows: cuts a window to the outline the layout object computed
// for the current view, gives skinned dialogs their frame geometry and rounded outline, and
// offers the title-button state, always-on-top and drag helpers. One for the whole process.
//
// Shapes are applied as the window's mask. A shape that would leave the window without any
// visible area is not applied: the window stays a plain rectangle and the log says why.
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/FrameGeometry.h"
#include "skinkit/gui/WindowMoves.h"

namespace skinkit {

class RezForm {
public:
    // Without a layout object the shaping object makes its own empty one.
    explicit RezForm(std::shared_ptr<commonkit::UpdateSkin> layout = nullptr);

    // The layout whose Regions, Arifmetics and WindowSize are cut; its skin model is the one
    // MakeWindow and DoTransparency read.
    const std::shared_ptr<commonkit::UpdateSkin>& Layout() const { return layout_; }
    void Layout(std::shared_ptr<commonkit::UpdateSkin> value);

    // 15 across and down until set.
    void TwipsPerPixel(commonkit::UpdateSkin::TwipsSource across, commonkit::UpdateSkin::TwipsSource down);
    void TwipsPerPixel(double across, double down);
    // Whether the window width carries one pixel more than the layout's WindowSize (the main
    // program's windows do; the skin editor's preview does not).
    void ExtraWidthPixel(bool value) { extraWidthPixel_ = value; }
    bool ExtraWidthPixel() const { return extraWidthPixel_; }

    // Cuts the window to the layout's outline, or makes it a plain rectangle when the outline
    // is empty. A wrong line throws ShapeError (a number beyond 32 bits, error 6) and the window
    // keeps the shape it had.
    void CreateTransparency(QWidget& form);
    // The window as a plain rectangle again.
    void UnTransparency(QWidget& form);

#define TALLIX_REZFORM_FRAME_ACCESSORS(Name) \
    float Name() const { return frame_.Name; } \
    void Name(float value) { frame_.Name = value; }
    TALLIX_FRAME_PROPERTIES(TALLIX_REZFORM_FRAME_ACCESSORS)
#undef TALLIX_REZFORM_FRAME_ACCESSORS

    // Keeps the window above the windows that are not kept on top, or ends that.
    void AlwaysOnTop(QWidget& form, bool onTop);
    // Starts the window system's own move of the window, unless the window is maximised.
    void DoDrag(QWidget& form);
    // Records the resizable flag and the frame of a dialog with corner blocks of blockWidth x
    // blockHeight twips (0: 19 and 30), and rounds the dialog when the skin is circular.
    void MakeWindow(QWidget& form, bool resizable, float blockWidth, float blockHeight);
    // The rounded outline the skin asks of a dialog, or none.
    void DoTransparency(QWidget& form);
    // Maximises a normal window, or makes a maximised or minimised one normal, and shows the
    // matching picture in "imgTitleMaxRestore". Error 5 when the window lacks "imgTitleMaximize",
    // "imgTitleRestore" or "imgTitleMaxRestore".
    void ChangeState(QWidget& form);
    // The restore picture (state not 0) or the maximise picture (0) in "imgTitleMaxRestore".
    void SetStateBtn(QWidget& form, std::int32_t state);

    // 1 when the last MakeWindow was told the window is resizable, else 0.
    std::int32_t Resizable() const { return resizable_; }

    // The window system's move that DoDrag starts; tests put a recorder here.
    void SystemMoveHook(SystemMove move) { systemMove_ = std::move(move); }

private:
    void Apply(QWidget& form, const std::optional<QRegion>& mask, bool noArea);
    void CopyTitlePicture(QWidget& form, const char* from);

    std::shared_ptr<commonkit::UpdateSkin> layout_;
    commonkit::UpdateSkin::TwipsSource across_;
    commonkit::UpdateSkin::TwipsSource down_;
    bool extraWidthPixel_ = true;
    FrameProperties frame_;
    std::int32_t resizable_ = 0;
    SystemMove systemMove_ = StartSystemMove;
};

}  // namespace skinkit
