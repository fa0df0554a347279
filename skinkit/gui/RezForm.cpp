/*
 * Computes window outlines from the layout and skin, and keeps the title-button picture in step
 * with the window's state. CreateTransparency takes the outline from the layout's regions,
 * DoTransparency from the skin's dialog settings; both end in Apply, which replaces the earlier
 * mask, so the last call decides the shape. MakeWindow also records the frame numbers that the
 * accessors return, and ChangeState runs it again after switching the window's state.
 */
#include "skinkit/gui/RezForm.h"

#include "skinkit/model/TallixSkins.h"
#include "platform/LogSink.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/ShapeRegion.h"
#include "winbridge/gui/QtWindowObject.h"

namespace skinkit {

RezForm::RezForm(std::shared_ptr<commonkit::UpdateSkin> layout) {
    Layout(std::move(layout));
    TwipsPerPixel(platform::kTwipsPerPixel, platform::kTwipsPerPixel);
}

// A null layout is replaced by an empty one, so layout_ is never null and the other methods use it
// unchecked. Its Skins may still be null and is tested where it is read.
void RezForm::Layout(std::shared_ptr<commonkit::UpdateSkin> value) {
    layout_ = value ? std::move(value) : std::make_shared<commonkit::UpdateSkin>();
}

void RezForm::TwipsPerPixel(commonkit::UpdateSkin::TwipsSource across, commonkit::UpdateSkin::TwipsSource down) {
    across_ = std::move(across);
    down_ = std::move(down);
}

void RezForm::TwipsPerPixel(double across, double down) {
    TwipsPerPixel([across] { return across; }, [down] { return down; });
}

// The whole shape is built before Apply touches the window, so an exception on the way leaves the
// old mask in place.
void RezForm::CreateTransparency(QWidget& form) {
    const double across = across_(), down = down_();
    const PixelSize window = WindowPixels(*layout_->WindowSize(), across, down, extraWidthPixel_);
    const BuiltShape shape = BuildShape(PlanShape(*layout_->Regions(), *layout_->Arifmetics(), window, across, down));
    Apply(form, shape.mask, shape.noArea);
}

void RezForm::UnTransparency(QWidget& form) { Apply(form, std::nullopt, false); }

// With noArea set the callers pass no mask, so the window is logged and then shown as a full
// rectangle.
void RezForm::Apply(QWidget& form, const std::optional<QRegion>& mask, bool noArea) {
    if (noArea)
        platform::LogProblem("RezForm", "The shape of window \"" + form.objectName().toStdString() +
                                            "\" has no area left; the window is shown without a shape");
    if (mask)
        form.setMask(*mask);
    else
        form.clearMask();
    form.update();
}

void RezForm::AlwaysOnTop(QWidget& form, bool onTop) { winbridge::gui::QtWindowObject(&form).SetStaysOnTop(onTop); }

void RezForm::DoDrag(QWidget& form) {
    if (form.isMaximized()) return;
    systemMove_(form);
}

// The frame is stored in twips while the form measures in pixels: 400 pixels at 15 twips give
// 6000. It describes the form's size at this moment, so call this again after a resize.
void RezForm::MakeWindow(QWidget& form, bool resizable, float blockWidth, float blockHeight) {
    resizable_ = resizable ? 1 : 0;
    const auto& skins = layout_->Skins();
    if (skins && skins->Circular()) DoTransparency(form);
    PlaceFrame(frame_, static_cast<float>(form.width() * across_()), static_cast<float>(form.height() * down_()),
               blockWidth, blockHeight);
}

void RezForm::DoTransparency(QWidget& form) {
    // The width and height in twips over the twips per pixel: the window's own pixels.
    const std::int32_t w = form.width(), h = form.height();
    const auto& skins = layout_->Skins();
    const auto shape =
        skins ? DialogShape(skins->Version(), skins->Circular(), skins->Round(), w, h) : std::optional<PixelShape>();
    // No skin, or a skin that asks for no outline, also removes a mask set earlier.
    if (!shape) return Apply(form, std::nullopt, false);
    const QRegion region = RegionOf(*shape);
    // An empty region would hide the dialog completely, so it is reported as noArea instead of
    // being used as a mask.
    Apply(form, region.isEmpty() ? std::nullopt : std::optional<QRegion>(region), region.isEmpty());
}

namespace {

// Throws both for a missing control and for one of a class that cannot hold a picture, so callers
// may dereference PictureOf of the result.
QObject& PictureControl(QWidget& form, const char* name) {
    QObject* control = form.findChild<QObject*>(QString::fromLatin1(name));
    if (!control || !PictureOf(control))
        throw platform::RuntimeError(platform::errInvalidArgument,
                                     std::string("The window has no picture control \"") + name + "\"");
    return *control;
}

}  // namespace

void RezForm::CopyTitlePicture(QWidget& form, const char* from) {
    QObject& source = PictureControl(form, from);
    QObject& target = PictureControl(form, "imgTitleMaxRestore");
    SetPictureOf(&target, *PictureOf(&source));
}

void RezForm::ChangeState(QWidget& form) {
    // Read before the window changes, because showNormal and showMaximized alter these states. The
    // picture shows what the button will do next: a window being restored gets the maximise
    // picture.
    const bool restore = form.isMaximized() || form.isMinimized();
    const char* picture = restore ? "imgTitleMaximize" : "imgTitleRestore";
    // Both controls are looked up first, so a window without them is left as it was.
    PictureControl(form, picture);
    PictureControl(form, "imgTitleMaxRestore");
    if (restore)
        form.showNormal();
    else
        form.showMaximized();
    CopyTitlePicture(form, picture);
    MakeWindow(form, restore && resizable_ == 1, 0, 0);
}

void RezForm::SetStateBtn(QWidget& form, std::int32_t state) {
    CopyTitlePicture(form, state != 0 ? "imgTitleRestore" : "imgTitleMaximize");
}

}  // namespace skinkit
