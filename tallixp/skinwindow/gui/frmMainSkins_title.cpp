// The title bar of the skinned window (drag, the close, next-view and minimise pictures, the icon's
// menu), the close command with its effects, and the full, mini and extra-mini views.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "platform/Twips.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "numcore/engine/NumCore.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/ShapeRegion.h"
#include "tallixp/app/FlagScope.h"
#include "panelkit/GroupPanel.h"
#include "skinkit/mainwindow/TitleStripDisplay.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

using imagectl::Px;
using imagectl::Twips;

namespace {

// Cache keys are equal only for pixmaps that share the same data. Two equal images loaded
// separately count as different, which costs no more than setting the picture once again.
bool SamePicture(const QLabel* label, const imagectl::PictureRef& picture) {
    return label->pixmap().cacheKey() == imagectl::PixmapOf(picture).cacheKey();
}

void Show(QLabel* label, const imagectl::PictureRef& picture) { skinkit::SetPictureOf(label, picture); }

}  // namespace

// ---- title handlers ----

bool frmMainSkins::eventFilter(QObject* watched, QEvent* event) {
    // Keys and memory cells go first, as they need event types that the test below sends away.
    if (OwnEvent(watched, event)) return true;
    const QEvent::Type t = event->type();
    // From here on the event is one of three mouse events, which makes the cast below valid, and
    // the one in TitleButtonEvent too.
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == imgTitleLeft_ || watched == imgTitleMiddle_ || watched == imgTitleRight_ || watched == lblTitle_ ||
        watched == imgBody_) {
        if (t == QEvent::MouseButtonPress) DragMouseDown(watched, mouse);
        else if (t == QEvent::MouseMove) DragMouseMove(watched, mouse);
        else {
            DragMouseUp(watched, mouse);
            if (watched != imgBody_) ReshowWindow = true;
        }
        // Not consumed, so the label still receives the event after the drag has used it.
        return false;
    }
    if (TitleButtonEvent(watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

void frmMainSkins::DragMouseDown(QObject* control, QMouseEvent* event) {
    (void)control;
    if (Busy) return;
    // The point is relative to the control under the pointer, not to the window, and is converted
    // to twips for the drag object.
    skins_.Drag.BeginFormDrag(*this, Twips(event->position().x()), Twips(event->position().y()));
}

void frmMainSkins::DragMouseMove(QObject* control, QMouseEvent* event) {
    (void)control;
    if (Busy) return;
    // The pointer is over the title or the body, so it has left the title buttons and none of them
    // may keep its hover look.
    RestButtons(true, true, true);
    ReshowWindow = true;
    for (imagebtn::ImageButton* b : imbButtons_)
        if (b && b->Core().ViewState() == 1) b->Core().ViewState(0);
    // A move event has no single button, so the held ones are read from buttons(). The release
    // below uses button() instead, since the released button is no longer among the held ones.
    skins_.Drag.DragForm(*this, imagectl::ButtonOf(event->buttons()), imagectl::ShiftOf(event->modifiers()),
                         Twips(event->position().x()), Twips(event->position().y()));
}

void frmMainSkins::DragMouseUp(QObject* control, QMouseEvent* event) {
    (void)control;
    if (Busy) return;
    skins_.Drag.EndFormDrag(*this, imagectl::ButtonOf(event->button()), imagectl::ShiftOf(event->modifiers()),
                            Twips(event->position().x()), Twips(event->position().y()));
}

// Each flag stands for one button to put back; a handler passes false for the button under the
// pointer so that its look survives.
void frmMainSkins::RestButtons(bool close, bool max, bool min) {
    const bool maxFile = skins_.Skin && !skins_.Skin->MaxButtonState().empty() &&
                         std::filesystem::is_regular_file(skins_.Skin->MaxButtonState());
    // Runs on each mouse move, so a picture is set only when it differs from the one shown. The
    // maximise picture also needs the skin's file on disk.
    if (max && maxFile && !SamePicture(imgMax_, menu_.imgMax[0])) Show(imgMax_, menu_.imgMax[0]);
    if (close && !SamePicture(imgClose_, menu_.imgClose[0])) Show(imgClose_, menu_.imgClose[0]);
    if (min && !SamePicture(imgMin_, menu_.imgMin[0])) Show(imgMin_, menu_.imgMin[0]);
}

// Handles the close, minimise, maximise and icon labels and returns true for them, which ends the
// event; false means the label is none of these. The pictures come from the sets filled by
// ApplySkinToMenu.
bool frmMainSkins::TitleButtonEvent(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* label = qobject_cast<QLabel*>(watched);
    const bool released = t == QEvent::MouseButtonRelease;
    // A click is a release of the left button inside the label. Pressing, dragging off and letting
    // go outside therefore does nothing.
    const bool clicked = released && mouse->button() == Qt::LeftButton && label &&
                         label->rect().contains(mouse->position().toPoint());
    if (watched == imgClose_) {
        if (t == QEvent::MouseButtonPress && !Busy) {
            Show(imgClose_, menu_.imgClose[1]);
            closePressed_ = true;
        } else if (t == QEvent::MouseMove && !Busy) {
            // While the button is held the pressed picture stays; the hover picture would replace
            // it on the first small move.
            if (!closePressed_) Show(imgClose_, menu_.imgClose[2]);
            RestButtons(false, true, true);
        } else if (released) {
            if (!Busy) closePressed_ = false;
            if (clicked) imgClose_Click();
        }
        return true;
    }
    if (watched == imgMin_) {
        if (t == QEvent::MouseButtonPress && !Busy) {
            Show(imgMin_, menu_.imgMin[1]);
            minPressed_ = true;
        } else if (t == QEvent::MouseMove && !Busy) {
            Show(imgMin_, menu_.imgMin[minPressed_ ? 1 : 2]);
            RestButtons(true, true, false);
        } else if (released) {
            minPressed_ = false;
            if (clicked) imgMin_Click();
        }
        return true;
    }
    if (watched == imgMax_) {
        if (t == QEvent::MouseButtonPress) {
            Show(imgMax_, menu_.imgMax[1]);
        } else if (t == QEvent::MouseMove && !Busy) {
            Show(imgMax_, menu_.imgMax[2]);
            RestButtons(true, false, true);
        } else if (released) {
            // Back to rest before the click changes the view, which may move the button away from
            // the pointer.
            Show(imgMax_, menu_.imgMax[0]);
            if (clicked) imgMax_Click();
        }
        return true;
    }
    if (watched == imgIcon_) {
        if (t == QEvent::MouseButtonPress) {
            ReshowWindow = false;
            // Opens on the press, not on the release, at the pointer's place on the screen.
            if (!Busy) menu_.mnuMain()->popup(mouse->globalPosition().toPoint());
        }
        return true;
    }
    return false;
}

void frmMainSkins::imgMin_Click() {
    HideOnMinimize = true;
    if (!Busy) Minimise();
}

void frmMainSkins::imgMax_Click() {
    // Does not maximise: each click goes on to the next of the three views.
    if (!Busy) ChangeViewMode();
}

// ---- closing ----

void frmMainSkins::imgClose_Click() {
    // Ignored while another window command runs, and this also keeps a second click during the
    // close effect from starting the close again.
    if (Busy) return;
    errGo_->PastWrite();
    if (g_.Func) g_.Func->HistoryPastWrite();
    menu_.Unload();
    if (g_.UseEffects) {
        // Returns only when the effect has finished, so the sound starts after it.
        WindowCommand(g_.CloseEffect);
        if (!g_.CloseEffectSoundFile.empty() && g_.PlaySound) g_.PlaySound(g_.CloseEffectSoundFile);
    }
    // Needed even without effects: AllUnload calls this method back while Busy is false, and the
    // two would call each other without end.
    Busy = true;
    AllUnload();
    if (EndProcess) EndProcess();
}

// Works in two stages. When not Busy it starts the full close, with histories and effects, and
// that path calls it again with Busy set; only then are the timer, the tray badge and the window
// put away.
void frmMainSkins::AllUnload() {
    if (!Busy) {
        imgClose_Click();
        return;
    }
    tmrMain_->stop();
    cstMain_->InTray(false);
    hide();
}

// Plays one close effect and returns when it is over. Busy is left set, since the only way on from
// here is the end of the close.
void frmMainSkins::WindowCommand(int effect) {
    Busy = true;
    if (effect > 2) skins_.Shaper.UnTransparency(*this);
    const CloseEffectChoice choice = ChooseCloseEffect(effect);
    switch (choice.kind) {
        case CloseEffectKind::ShrinkToClose: MinToClose(*imgClose_); break;
        case CloseEffectKind::ShrinkToIcon: MinToClose(*imgIcon_); break;
        case CloseEffectKind::Fade: CreateAtTransparency(choice.duration); break;
        case CloseEffectKind::ShrinkToSide: BeginResize(choice.direction); break;
        case CloseEffectKind::None: break;
    }
}

// Despite its name it shrinks towards any widget given, here the close picture or the icon. The
// effect reckons in twips, so the pixel geometry is converted and the twips per pixel go with it.
void frmMainSkins::MinToClose(QWidget& target) {
    const QRect r = target.geometry();
    RunShrink(ShrinkEffect::ToControl(Twips(r.x()), Twips(r.y()), Twips(r.width()), Twips(r.height()),
                                      Twips(width()), Twips(height()), platform::kTwipsPerPixel,
                                      platform::kTwipsPerPixel));
}

void frmMainSkins::BeginResize(int direction) {
    RunShrink(ShrinkEffect::ToSide(direction, Twips(width()), Twips(height()), platform::kTwipsPerPixel,
                                   platform::kTwipsPerPixel));
}

// Blocks until the effect says it is done, and the display timer is not started again afterwards.
// The window is not resized: a smaller and smaller mask cuts it down.
void frmMainSkins::RunShrink(ShrinkEffect effect) {
    tmrMain_->stop();
    while (effect.Step(Clock())) {
        const ShrinkEffect::PixelRect r = effect.Rounded();
        const auto shape = skinkit::Built({skinkit::PixelShape::Kind::RoundedRectangle, r.left, r.top, r.right,
                                           r.bottom, ShrinkEffect::kCorner, ShrinkEffect::kCorner});
        // Nothing left of the window: an empty mask would show it whole again.
        if (shape) {
            setMask(skinkit::RegionOf(*shape));
            update();
        } else {
            hide();
        }
        if (EffectStep) EffectStep(r);
        // Events are let through only when the effect allows it, so that the window can repaint
        // between steps.
        if (effect.YieldNow() && PumpEvents) PumpEvents();
        // A pause of 0 skips the sleep.
        if (const std::uint32_t pause = effect.PauseNow(Clock())) Sleep(pause);
    }
    Sleep(ShrinkEffect::kFinalPauseMs);
}

// Drops to half opacity at once and then fades evenly to nothing. With a length of 400 ms, after
// 100 ms the opacity is 0.5 * (1 - 100 / 400) = 0.375. A length of 0 skips the loop, so there is
// no division by zero.
void frmMainSkins::CreateAtTransparency(std::int32_t duration) {
    setWindowOpacity(0.5);
    const std::uint32_t length = static_cast<std::uint32_t>(std::max(0, FadeMilliseconds(duration)));
    const std::uint32_t start = Clock();
    // Unsigned subtraction keeps the elapsed time right when a 32-bit clock wraps: a start of
    // 4294967290 and a reading of 4 give 10.
    for (std::uint32_t spent = 0; spent < length; spent = Clock() - start) {
        setWindowOpacity(0.5 * (1.0 - static_cast<double>(spent) / length));
        if (PumpEvents) PumpEvents();
        Sleep(10);
    }
    // The last step of the loop may stop short of zero. The opacity stays 0 afterwards, so showing
    // the window again would need it set back.
    setWindowOpacity(0);
    hide();
}

// ---- views ----

void frmMainSkins::PanelVisible(bool value) {
    panelVisible_ = value;
    for (imagebtn::ImageButton* b : imbButtons_)
        if (b) b->setVisible(value);
    // The tabs and the open page go with the panel.
    for (imagectl::ImageXButton* tab : imbPages_) tab->setVisible(value);
    // Only the page that is open comes back with the panel; a plain setVisible(value) would show
    // both at once.
    fraCalculations_->setVisible(value && currentPage_ == 1);
    fraTrigonometry_->setVisible(value && currentPage_ == 2);
}

// Sets the view to step on from, not the one to show: ViewMode(2) ends in the full view 0 and
// ViewMode(0) in view 1.
void frmMainSkins::ViewMode(std::int32_t value) {
    viewMode_ = value;
    ChangeViewMode();
}

void frmMainSkins::ChangeViewMode() {
    // A window command: the title handlers and the timer wait until the new view stands.
    const FlagScope busy(Busy);
    // Goes round 0, 1, 2 and back to 0: the full view, the mini view and the display in the title
    // strip.
    viewMode_ = viewMode_ + 1 > 2 ? 0 : viewMode_ + 1;
    commonkit::UpdateSkin& u = *skins_.Layout;
    if (viewMode_ == 0) {
        QFont f = txtResult_->font();
        // The saved values are there only after view 2 has been entered. They are put back before
        // toSkinCurrent, which sets the display's width but keeps its present height.
        if (savedResultFontSize_) f.setPointSizeF(*savedResultFontSize_);
        txtResult_->setFont(f);
        if (savedResultHeight_) txtResult_->resize(txtResult_->width(), *savedResultHeight_);
        u.SortingSkin();
        toSkinCurrent();
        // Made after toSkinCurrent has resized the window, as the shape has to fit the new size.
        skins_.Shaper.CreateTransparency(*this);
        PanelVisible(true);
        fraMemory_->show();
        lblTitle_->show();
        return;
    }
    // Both small views go without the memory cells and the panel; the full view above shows them
    // again.
    fraMemory_->hide();
    PanelVisible(false);
    if (viewMode_ == 1) {
        u.SortingMin();
        toSkinCurrent();
        skins_.Shaper.CreateTransparency(*this);
        lblTitle_->show();
        return;
    }
    u.SortingXMin();
    toSkinCurrent();
    skins_.Shaper.CreateTransparency(*this);
    // RULED: the display takes the title strip between the icon and the buttons, with a font that
    // strip holds, and the caption makes room; half the font in the window's height less 300 twips
    // left a strip of some 9 pixels over the caption, which nobody could read.
    int buttonsLeft = width();
    // Finds the left edge of the leftmost visible button to the right of the icon. In a window 300
    // wide with buttons at 280, 262 and 244 the result is 244; with none there it stays at the
    // window's width.
    for (const QWidget* b : {imgClose_, imgMax_, imgMin_})
        if (!b->isHidden() && b->x() > imgIcon_->x()) buttonsLeft = std::min(buttonsLeft, b->x());
    const StripDisplay at = DisplayInTitleStrip(height(), imgIcon_->x() + imgIcon_->width(), buttonsLeft);
    // Taken before the strip's font and height replace them, for the return to the full view.
    savedResultFontSize_ = txtResult_->font().pointSizeF();
    savedResultHeight_ = txtResult_->height();
    QFont f = txtResult_->font();
    // Pixels to points: 16 pixels at 96 dots per inch are 16 * 72 / 96 = 12 points.
    f.setPointSizeF(at.fontPixels * 72.0 / std::max(1, txtResult_->logicalDpiY()));
    txtResult_->setFont(f);
    // After toSkinCurrent, which has just put the display under the toolbar and would undo this
    // place.
    txtResult_->setGeometry(at.left, at.top, at.width, at.height);
    lblTitle_->hide();
    // toSkinCurrent has raised the title strip, so without this the display would lie hidden
    // beneath it.
    txtResult_->raise();
}

}  // namespace tallixp
