/*
 * Draws a skin as an editable preview of the calculator's window and turns the user's mouse work
 * back into layout values. RefreshSkin runs the way out: the layout gets the skin and the panel's
 * area, SortingSkin runs on it, toSkin sets pictures and colours, and toSkinCurrent moves the
 * widgets to the layout's places. LoadViewSkin runs the way back, from widgets to layout. The
 * children's mouse events arrive in eventFilter, which drags the panel or a part, selects a part
 * for resizing or animates the title bar. The layout, PanelLeft and PanelTop count in twips,
 * widgets and GridWidth in pixels.
 */
#include "skinforge/gui/frmMainSkins.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/ToolBoxItem.h"
#include "commonkit/registry/Registries.h"
#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/Twips.h"
#include "platform/gui/SystemColors.h"
#include "skinforge/app/GeometryWriteBack.h"
#include "skinforge/gui/mdiMain.h"
#include "skinkit/editing/EditableSkin.h"
#include "skinkit/OneBodySkin.h"
#include "skinkit/PanelPlace.h"
#include "skinkit/SkinColours.h"
#include "skinkit/ToolbarFile.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/RezForm.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/PanelTexts.h"
#include "panelkit/program/SkinStart.h"

namespace skinforge {

namespace {

namespace fs = std::filesystem;
using commonkit::UpdateSkin;
using platform::kTwipsPerPixel;

// Rounds to the nearest pixel, halves away from zero. Pixels survive a trip through Tw and back,
// but twips that are not whole pixels do not, which is why places are kept in twips and converted
// only when a widget is moved.
int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
double Tw(int pixels) { return pixels * static_cast<double>(kTwipsPerPixel); }

QColor Colour(commonkit::SkinColor c) { return platform::SettingColor(c); }

// A child widget does not paint its palette's Window colour by itself; without autoFillBackground
// the new colour would not show.
void Back(QWidget* w, commonkit::SkinColor c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Colour(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// False for an empty path, a missing file and a folder. The max button depends on this test: its
// pictures are loaded only when the skin names a real file.
bool IsFile(const std::string& path) { return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile(); }

// A single line round the part in edit mode, none outside it.
void Border(QWidget* part, bool on) {
    // A QLabel is a QFrame and takes this branch; a QLineEdit is not and has its own frame switch.
    // A widget of neither kind is left as it is.
    if (auto* frame = qobject_cast<QFrame*>(part)) frame->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    else if (auto* box = qobject_cast<QLineEdit*>(part)) box->setFrame(on);
}

// Null means that the event is not one of these four, and the filters use that to pass it on. Only
// these types are cast, because Qt delivers them as QMouseEvent.
QMouseEvent* Mouse(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick: return static_cast<QMouseEvent*>(event);
        default: return nullptr;
    }
}

// The point is relative to the widget that received the event, not to the window, so callers map
// it or add the part's position before they place anything.
QPoint At(const QMouseEvent* mouse) { return mouse->position().toPoint(); }

}  // namespace

imagectl::PictureRef BuiltInIcon() {
    return imagectl::MakePicture(traybadge::cTrayBadge::DefaultIcon().pixmap(16, 16));
}

// Creates the widgets once, with starting geometry that the first layout replaces. layout_ is
// shared with shaper_, so the shaper works on the same layout object that the methods here fill,
// and the order of layout and shaping matters.
frmMainSkins::frmMainSkins(mdiMain& main, QWidget* parent)
    : QWidget(parent), main_(main), layout_(std::make_shared<UpdateSkin>()),
      shaper_(std::make_unique<skinkit::RezForm>(layout_)) {
    setObjectName(QStringLiteral("frmMainSkins"));
    setWindowTitle(QStringLiteral("Tallix Pro 0.1"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    pictures_.UseMoreMemoryForSkins(true);
    shaper_->ExtraWidthPixel(false);

    // The body is in neither parts_ nor family_: it is sized to the whole window instead of from a
    // layout entry, and the event filter passes its mouse events on, so it cannot be dragged or
    // selected.
    imgBody_ = MakePart("imgBody", true);
    using Get = std::shared_ptr<commonkit::Position> (UpdateSkin::*)();
    // Enters a widget in both lists. parts_ pairs it with the layout accessors for its place and
    // size, kept as member pointers so that the loops ask the layout anew after each run; family_
    // gives it the mouse handling. A null size means that the layout does not size the widget.
    // With right set, LoadViewSkin stores the distance from the window's right edge instead of the
    // left.
    auto part = [this](const char* name, Get position, Get size, bool right = false) {
        parts_.push_back({MakePart(name, true), position, size, right});
        Family(parts_.back().control);
        return parts_.back().control;
    };
    part("imgTitleLeft", &UpdateSkin::TitleLeftPosition, &UpdateSkin::TitleLeftSize);
    part("imgTitleMiddle", &UpdateSkin::TitleMiddlePosition, &UpdateSkin::TitleMiddleSize);
    part("imgTitleRight", &UpdateSkin::TitleRightPosition, &UpdateSkin::TitleRightSize);
    part("imgLeft", &UpdateSkin::LeftPosition, &UpdateSkin::LeftSize);
    part("imgRight", &UpdateSkin::RightPosition, &UpdateSkin::RightSize);
    part("imgBottomLeft", &UpdateSkin::LeftBottomPosition, &UpdateSkin::LeftBottomSize);
    part("imgBottomMiddle", &UpdateSkin::MiddleBottomPosition, &UpdateSkin::MiddleBottomSize);
    part("imgBottomRight", &UpdateSkin::RightBottomPosition, &UpdateSkin::RightBottomSize);
    // Not stretched: the icon takes its picture's size.
    QLabel* icon = part("imgIcon", &UpdateSkin::IconPosition, nullptr);
    icon->setScaledContents(false);
    skinkit::SetPictureOf(icon, main_.Images.imgIcon);
    icon->resize(imagectl::PixmapOf(main_.Images.imgIcon).size());
    lblTitle_ = part("lblTitle", &UpdateSkin::CaptionPosition, nullptr);
    lblTitle_->setScaledContents(false);
    lblTitle_->setText(QStringLiteral("Tallix Pro 0.1"));
    QFont title = lblTitle_->font();
    title.setPointSizeF(12);
    lblTitle_->setFont(title);
    lblTitle_->resize(Px(2775), Px(375));
    imgClose_ = part("imgClose", &UpdateSkin::CloseButtonPosition, &UpdateSkin::CloseButtonSize, true);
    imgMax_ = part("imgMax", &UpdateSkin::MaxButtonPosition, &UpdateSkin::MaxButtonSize, true);
    imgMin_ = part("imgMin", &UpdateSkin::MinButtonPosition, &UpdateSkin::MinButtonSize, true);
    imgClose_->setToolTip(main_.Texts()(txtTipClose));
    imgMax_->setToolTip(main_.Texts()(txtTipMax));
    imgMin_->setToolTip(main_.Texts()(txtTipMin));

    auto* toolbar = new imagectl::ImageXButton(this);
    toolbar->setObjectName(QStringLiteral("imxToolbar"));
    toolbar->setGeometry(Px(120), Px(480), Px(375), Px(375));
    // Stays hidden until LoadToolbars has read a toolbar file and finds room for it. Further
    // buttons of the strip copy this one's name and geometry, so it is kept for as long as the
    // window lives.
    toolbar->hide();
    imxToolbar_.push_back(toolbar);

    txtActionHistory_ = new QLineEdit(this);
    txtActionHistory_->setObjectName(QStringLiteral("txtActionHistory"));
    txtActionHistory_->setReadOnly(true);
    txtActionHistory_->setFrame(false);
    txtActionHistory_->setGeometry(Px(120), Px(840), Px(8535), Px(615));
    {
        QFont f = txtActionHistory_->font();
        f.setBold(true);
        f.setPointSizeF(18);
        txtActionHistory_->setFont(f);
        QPalette p = txtActionHistory_->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        txtActionHistory_->setPalette(p);
    }
    Family(txtActionHistory_);

    txtResult_ = new QLineEdit(this);
    txtResult_->setObjectName(QStringLiteral("txtResult"));
    txtResult_->setReadOnly(true);
    txtResult_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtResult_->setText(QStringLiteral("0"));
    txtResult_->setGeometry(Px(240), Px(1560), Px(6375), Px(480));
    {
        QFont f = txtResult_->font();
        f.setPointSizeF(13.5);
        txtResult_->setFont(f);
        QPalette p = txtResult_->palette();
        p.setColor(QPalette::Base, Qt::white);
        txtResult_->setPalette(p);
    }
    Family(txtResult_);

    hscResult_ = new QScrollBar(Qt::Horizontal, this);
    hscResult_->setObjectName(QStringLiteral("hscResult"));
    hscResult_->setRange(0, 65);
    hscResult_->setPageStep(53);
    hscResult_->setGeometry(Px(120), Px(2040), Px(6375), Px(255));

    imgHScroll_ = MakePart("imgHScroll", true);
    imgHScroll_->setGeometry(hscResult_->geometry());
    // A snapshot of the scroll bar that takes its place in edit mode. The real bar is no QFrame
    // and handles the mouse itself, while this label can be framed and dragged like the other
    // parts. Its contents are scaled, so one snapshot serves later widths too.
    imgHScroll_->setPixmap([this] {
        QPixmap strip(hscResult_->size());
        hscResult_->render(&strip);
        return strip;
    }());
    imgHScroll_->hide();
    Family(imgHScroll_);

    auto* memory = new QFrame(this);
    memory->setObjectName(QStringLiteral("fraMemory"));
    memory->setGeometry(Px(7560), Px(2520), Px(495), Px(1935));
    memory->installEventFilter(this);
    fraMemory_ = memory;
    Family(fraMemory_);
    auto* m0 = new QLabel(QStringLiteral("M+"), fraMemory_);
    m0->setObjectName(QStringLiteral("lblMem"));
    m0->setFrameShape(QFrame::Box);
    m0->setGeometry(0, 0, Px(495), Px(375));
    lblMem_.push_back(m0);

    // The first panel button and the first memory cell outlive every panel: UnloadPanelControls
    // stops at one element. Other methods therefore use front() of these lists without a check,
    // even when no panel could be read.
    auto* first = NewPanelButton();
    first->Core().Caption("CE");
    first->Core().ToolTip("Очистить все");
    first->setGeometry(Px(240), Px(2400), Px(480), Px(405));
    imbButtons_.push_back(first);

    imgSize_ = new QLabel(this);
    imgSize_->setObjectName(QStringLiteral("imgSize"));
    imgSize_->setFrameShape(QFrame::Box);
    imgSize_->setMouseTracking(true);
    imgSize_->setGeometry(Px(6240), Px(1680), Px(255), Px(375));
    imgSize_->installEventFilter(this);
    imgSize_->hide();

    // A child of the window, so its geometry is in the window's coordinates; Moved_Move maps the
    // part's point to the window for that reason.
    frame_ = new QRubberBand(QRubberBand::Rectangle, this);
    frame_->setObjectName(QStringLiteral("shpFrame"));
    resize(Px(9285), Px(5835));
}

// Defined here because the unique_ptr to RezForm needs the complete type when it is destroyed.
frmMainSkins::~frmMainSkins() = default;

QLabel* frmMainSkins::MakePart(const char* name, bool stretched) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setScaledContents(stretched);
    // Without tracking, moves would arrive only while a button is held, and the title buttons
    // could not change their picture under a passing mouse.
    label->setMouseTracking(true);
    label->installEventFilter(this);
    return label;
}

void frmMainSkins::Family(QWidget* part) {
    // For labels this repeats what MakePart did. Qt keeps one entry for the same filter object, so
    // the events are not handled twice.
    part->installEventFilter(this);
    family_.push_back(part);
}

// Panel buttons stay out of family_ because eventFilter has a branch of its own for them. They
// take no focus, so a click leaves it where it was, normally on the display.
imagebtn::ImageButton* frmMainSkins::NewPanelButton() {
    auto* b = new imagebtn::ImageButton(this);
    b->setObjectName(QStringLiteral("imbButtons"));
    b->setFocusPolicy(Qt::NoFocus);
    b->installEventFilter(this);
    return b;
}

// Inside an MDI area the form must be moved through its subwindow, since moving the form alone
// would shift it within the subwindow's frame. Without one, the form moves itself.
QWidget* frmMainSkins::Frame() const {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : const_cast<frmMainSkins*>(this);
}

// An empty path or a folder clears the part. A path for which the loader returns no picture leaves
// the part showing what it had.
void frmMainSkins::Picture(QLabel* part, const std::string& path) {
    if (path.empty() || QFileInfo(QString::fromStdString(path)).isDir()) {
        part->clear();
        return;
    }
    if (const auto picture = pictures_.LoadSkinPicture(path)) skinkit::SetPictureOf(part, picture);
}

// Remembers the picture last set on each title button, because mouse moves ask for the same one
// again and again. A null picture changes nothing, and a button that is neither close nor min is
// taken for max.
void frmMainSkins::TitlePicture(QLabel* button, const imagectl::PictureRef& picture) {
    if (!picture) return;
    imagectl::PictureRef& shown = button == imgClose_ ? closeShown_ : button == imgMin_ ? minShown_ : maxShown_;
    if (shown == picture) return;
    shown = picture;
    skinkit::SetPictureOf(button, picture);
}

// ---- load, activation, refresh ----

skinkit::PanelShape frmMainSkins::Shape() const {
    skinkit::PanelShape shape;
    // The calculator's own setting, the machine's until the user has one: its tabs above the
    // panel push the buttons down.
    auto& settings = main_.Settings();
    std::string above = settings.GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "PageOrientationUp", "");
    if (above.empty())
        above = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Pro", "PageOrientationUp", "");
    shape.tabsAbove = platform::Val(above) != 0;
    // Without a panel only tabsAbove is filled in and the other fields keep their defaults.
    // Form_Load can end in that state when no panel file is readable.
    if (!panel_) return shape;
    shape.columns = panel_->WidthPanel();
    shape.rows = panel_->HeightPanel();
    shape.gridX = GridWidth;
    shape.gridY = GridHeight;
    shape.memoryCells = panel_->MemCount();
    return shape;
}

// Puts the area that the current panel needs into the layout. It has to run before SortingSkin, as
// it does in RefreshSkin, ChangePanel and FollowPanel, so that the layout is computed for this
// panel and not for the previous one. Without a panel the layout's old value stays.
void frmMainSkins::PanelSize() {
    if (!panel_) return;
    const auto skin = main_.Skin();
    const skinkit::PanelPoint area = skinkit::FittedPanelArea(*layout_, skin.get(), Shape());
    commonkit::SetTwips(*layout_->PanelsSize(), static_cast<float>(area.x), static_cast<float>(area.y));
}

// Tries panels in turn: the name from DefaultPanelName, the machine's setting when that name is
// empty, and at last the first file listed. The last step is also taken when a named panel exists
// in the settings but cannot be read.
void frmMainSkins::Form_Load() {
    auto& settings = main_.Settings();
    // Without a default skin the calculator's own default is named, in the user's settings.
    constexpr const char* kSkinList = "Software\\Tallix\\Pro\\Skins";
    if (settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kSkinList, "Default").empty())
        settings.SaveSettingString(commonkit::HKEY_CURRENT_USER, kSkinList, "Default", tallixp::kDefaultSkinName);
    std::string name = tallixp::DefaultPanelName(settings);
    if (name.empty())
        name = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Panels", "Default");
    bool loaded = !name.empty() && LoadPanels(name);
    // Without a default panel the first one listed stands in.
    const auto listed = main_.Panels().Item()->FileNames();
    // The list counts from 1. Only the file's name is passed on, because LoadPanels looks in the
    // panel folder itself.
    if (!loaded && listed->Count() > 0) loaded = LoadPanels(fs::path(listed->Item(1)).filename().string());
    PanelSize();
    txtActionHistory_->clear();
    RefreshSkin();
}

void frmMainSkins::Form_Activate() {
    // Moves back to the saved place only when the two coordinates add up to more than zero, so 0
    // and 0 counts as nothing saved. TitleMoved is set while the title is being dragged; without
    // that test an activation during the drag would set the window's place too.
    if (SavedLeft + SavedTop > 0 && !TitleMoved)
        Frame()->move(QPoint(Px(SavedLeft), Px(SavedTop)));
    main_.PreviewShown = true;
    if (isVisible()) txtResult_->setFocus();
}

void frmMainSkins::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    TitlePicture(imgMin_, main_.Images.imgMin[0]);
}

// Works from the regions in the layout and the window's present size, so it belongs after both are
// settled. If shaping throws, the shape is taken off and the preview goes on without one.
void frmMainSkins::Reshape() {
    try {
        shaper_->CreateTransparency(*this);
    } catch (const std::exception&) {
        shaper_->UnTransparency(*this);
    }
}

// The order matters. SortingSkin needs the skin and the panel's area. ButtonsToFont sizes the
// window from the button grid and builds the toolbar strip, so it must come before toSkinCurrent,
// which sets the layout's window size and shifts the finished strip. Reshape comes last because it
// shapes the window at its final size. A null skin is still handed to the layout, and then nothing
// else changes.
void frmMainSkins::RefreshSkin() {
    layout_->Skins(main_.Skin());
    if (!main_.Skin()) return;
    PanelSize();
    skinkit::SkinPictures::OneReportPerPath once(pictures_);
    ApplySkinLook();
    layout_->SortingSkin();
    toSkin();
    ButtonsToFont();
    toSkinCurrent();
    LoadPanelsMenu();
    main_.FormPosition();
    Reshape();
}

void frmMainSkins::ApplySkinLook() {
    const auto skin = main_.Skin();
    if (!skin) return;
    skinkit::SkinPictures::OneReportPerPath once(pictures_);
    QPalette caption = lblTitle_->palette();
    caption.setColor(QPalette::WindowText, Colour(skin->ColorCaption()));
    lblTitle_->setPalette(caption);
    Back(this, skin->BackColor());
    const auto load = [this](const std::string& path) {
        return path.empty() ? imagectl::EmptyPicture() : pictures_.LoadSkinPicture(path);
    };
    // In each set, index 0 is the picture at rest, 1 pressed and 2 under the mouse.
    // TitleButtonEvent and RestingTitleButtons pick by these numbers. When the skin names no file
    // for the max button, imgMax keeps the pictures it had.
    frmImages& holder = main_.Images;
    holder.imgClose = {load(skin->CloseButtonState()), load(skin->CloseButtonDown()), load(skin->CloseButtonUp())};
    holder.imgMin = {load(skin->MinButtonState()), load(skin->MinButtonDown()), load(skin->MinButtonUp())};
    if (IsFile(skin->MaxButtonState()))
        holder.imgMax = {load(skin->MaxButtonState()), load(skin->MaxButtonDown()), load(skin->MaxButtonUp())};
}

void frmMainSkins::toSkin() {
    const auto skin = main_.Skin();
    if (!skin) return;
    skinkit::SkinPictures::OneReportPerPath once(pictures_);
    Back(this, skin->BackColor());
    Picture(imgMin_, skin->MinButtonState());
    if (IsFile(skin->MaxButtonState())) Picture(imgMax_, skin->MaxButtonState());
    Picture(imgClose_, skin->CloseButtonState());
    // The lines above set the pictures through Picture, past TitlePicture's memory. Without this
    // reset, TitlePicture could take a picture of the old skin for the one shown and skip a needed
    // change.
    closeShown_ = minShown_ = maxShown_ = nullptr;

    const auto load = [this](const std::string& path) {
        return path.empty() ? imagectl::EmptyPicture() : pictures_.LoadSkinPicture(path);
    };
    const imagectl::PictureRef state = load(skin->ButtonState());
    const imagectl::PictureRef down = load(skin->ButtonDown());
    const imagectl::PictureRef up = load(skin->ButtonUp());
    // Each state is set only if its picture was loaded, so one that did not load leaves that state
    // as it was. The size comes from the panel's grid through Shape() and is the same for every
    // button.
    for (imagebtn::ImageButton* b : imbButtons_) {
        auto& core = b->Core();
        if (state) core.Picture(state);
        if (down) core.PictureDown(down);
        if (up) core.PictureUp(up);
        if (state) core.PictureState(state);
        core.CaptionColor(skin->ButtonCaptionColor());
        b->show();
        const skinkit::PixelSize size = skinkit::PanelButtonSize(Shape());
        b->resize(size.width, size.height);
        core.HorizontalAlignment(2);
        core.VerticalAligment(2);
        b->update();
    }

    QPalette caption = lblTitle_->palette();
    caption.setColor(QPalette::WindowText, Colour(skin->ColorCaption()));
    lblTitle_->setPalette(caption);
    Back(this, skin->BackColor());
    Back(fraMemory_, skin->BackColor());
    // The cells' boxes in the skin's text colour, as the calculator draws them on a dark body.
    QPalette cells = fraMemory_->palette();
    cells.setColor(QPalette::WindowText, Colour(skinkit::SkinTextColor(*skin, skin->BackColor())));
    fraMemory_->setPalette(cells);
    const auto control = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    // imgTitleLeft is missing from the list because both ways of drawing use it: as the left or
    // whole title with parts, and as the title strip over a single body picture.
    const char* const frames[] = {"imgTitleMiddle", "imgTitleRight", "imgLeft", "imgRight",
                                  "imgBottomLeft", "imgBottomMiddle", "imgBottomRight"};
    if (skin->SkinView() == commonkit::skinWithParts) {
        imgBody_->hide();
        for (const char* name : frames) control(name)->show();
        control("imgTitleLeft")->move(0, 0);
        // A circular skin has separate pictures for corners and middles. Otherwise one picture
        // serves the whole title and one the whole bottom, shown in imgTitleLeft and
        // imgBottomLeft, and the side frames come from LeftFrame and RightFrame.
        const bool round = skin->Circular();
        Picture(control("imgTitleLeft"), round ? skin->TitleActiveLeft() : skin->TitleActiveMiddle());
        if (round) Picture(control("imgTitleRight"), skin->TitleActiveRight());
        if (round) Picture(control("imgTitleMiddle"), skin->TitleActiveMiddle());
        Picture(control("imgLeft"), round ? skin->WindowLeft() : skin->LeftFrame());
        Picture(control("imgBottomLeft"), round ? skin->BottomLeft() : skin->BottomFrame());
        if (round) Picture(control("imgBottomMiddle"), skin->BottomMiddle());
        if (round) Picture(control("imgBottomRight"), skin->BottomRight());
        Picture(control("imgRight"), round ? skin->WindowRight() : skin->RightFrame());
        return;
    }
    imgBody_->show();
    Picture(imgBody_, skin->BodyPicture());
    imgBody_->setGeometry(0, 0, width(), height());
    // All parts are siblings in one window, so stacking order decides what is seen; the body must
    // go to the bottom or it would cover the panel and the display.
    imgBody_->lower();
    Picture(control("imgTitleLeft"), skin->TitleMain());
    for (const char* name : frames) control(name)->hide();
}

void frmMainSkins::toSkinCurrent() {
    const auto& window = *layout_->WindowSize();
    // A layout that yields zero or less in one direction still gives a window of one pixel there.
    setFixedSize(std::max(1, Px(commonkit::XOf(window))), std::max(1, Px(commonkit::YOf(window))));
    for (const Part& part : parts_) {
        const auto& at = *((*layout_).*part.position)();
        QRect r = part.control->geometry();
        r.moveTo(Px(commonkit::XOf(at)), Px(commonkit::YOf(at)));
        if (part.size) {
            const auto& size = *((*layout_).*part.size)();
            r.setSize(QSize(Px(commonkit::XOf(size)), Px(commonkit::YOf(size))));
        }
        part.control->setGeometry(r);
    }
    // The strip keeps its spacing and stands on one line with its first button.
    const auto& toolbar = *layout_->ToolbarPosition();
    // One shift for the whole strip, measured at its first button: with that button at 8 and the
    // layout asking for 20, every button moves 12 to the right, so one at 35 goes to 47.
    const int across = Px(commonkit::XOf(toolbar)) - imxToolbar_.front()->x();
    const int top = Px(commonkit::YOf(toolbar));
    for (imagectl::ImageXButton* b : imxToolbar_) b->move(b->x() + across, top);
    // The panel where the calculator puts it for this layout.
    const skinkit::PanelShape shape = Shape();
    const skinkit::PanelPoint origin = skinkit::PanelOrigin(*layout_, main_.Skin().get());
    // PanelLeft and PanelTop are the place of the first button, not of the panel. With tabs above,
    // ButtonsTop puts the buttons lower than the panel's origin, and OriginOfFirstButton turns the
    // pair back into the origin wherever that is needed.
    PanelLeft = origin.x;
    PanelTop = skinkit::ButtonsTop(origin, shape);
    // Has to follow the moves of the strip and of PanelLeft and PanelTop, because it places the
    // display under the strip and the buttons from those two values.
    StayHistory();
    // With a single body picture the title label is stretched over the window's full width, which
    // also makes that whole strip react to the mouse as the title.
    if (const auto skin = main_.Skin(); skin && skinkit::DrawnFromOneBody(*skin)) {
        Picture(imgBody_, skin->BodyPicture());
        imgBody_->setGeometry(0, 0, width(), height());
        QLabel* title = findChild<QLabel*>(QStringLiteral("imgTitleLeft"));
        title->setGeometry(0, 0, width(), skinkit::TitleAcrossHeight(*skin));
    }
    if (const auto skin = main_.Skin()) {
        // The skin's icon and caption size, as the calculator shows them.
        QLabel* icon = findChild<QLabel*>(QStringLiteral("imgIcon"));
        icon->setScaledContents(true);
        icon->resize(Px(240), Px(240));
        pictures_.LoadPictureOrDefault(skin->Icon(), icon, main_.Images.imgIcon);
        QFont caption = lblTitle_->font();
        caption.setPointSizeF(skin->CaptionFontSize() > 0 ? skin->CaptionFontSize() : 12);
        lblTitle_->setFont(caption);
    }
    if (parentWidget()) parentWidget()->adjustSize();
    // The icon, the caption and the title buttons overlap the frame parts and must lie above them
    // to be seen and clicked. The resize handle is raised after them, since it covers the part it
    // was opened on.
    for (QWidget* w : {static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("imgIcon"))), static_cast<QWidget*>(lblTitle_),
                       static_cast<QWidget*>(imgClose_), static_cast<QWidget*>(imgMax_),
                       static_cast<QWidget*>(imgMin_)})
        w->raise();
    imgSize_->raise();
}

void frmMainSkins::StayHistory() {
    // The display and its scroll bar under the toolbar, across the panel and the memory column,
    // as the calculator shows them. RULED: the calculator's skinned window has no history line,
    // so its preview shows none either (it stood where the calculator shows the display).
    const QWidget* toolbar = imxToolbar_.front();
    const skinkit::PanelShape shape = Shape();
    const skinkit::PanelPoint origin = skinkit::OriginOfFirstButton(PanelLeft, PanelTop, shape);
    const int memoryLeft = Px(skinkit::MemoryLeft(origin, shape));
    // From the strip's left edge to the right edge of the memory column. With the strip at 8, the
    // column at 300 and 33 wide, the display is 325 wide. Without a panel there is no column to
    // reach, so the width stays.
    const int wide = panel_ ? memoryLeft + Px(skinkit::kMemoryWidth) - toolbar->x() : txtResult_->width();
    txtActionHistory_->hide();
    txtResult_->setGeometry(toolbar->x(), toolbar->y() + toolbar->height(), wide, Px(skinkit::kDisplayHeight));
    hscResult_->setGeometry(toolbar->x(), txtResult_->y() + Px(skinkit::kDisplayToScroll), wide, hscResult_->height());
    imgHScroll_->setGeometry(hscResult_->geometry());
    // The buttons come first: the memory column takes its top from the first one, and the page
    // tabs start at its left edge.
    ArrangeButtons();
    fraMemory_->move(memoryLeft, imbButtons_.front()->y());
    PlacePageTabs();
}

// Makes the skin name the preview's panel origin, in pixels, while laidOut runs, then puts back
// the two original texts, so their spelling in the skin does not change. Returns false, without
// running laidOut, when the skin is not version 5 or 6 or has no such place. The panel area in the
// layout stays fitted to the preview's origin afterwards: LoadViewSkin builds on that, and
// FollowPanel computes it again.
bool frmMainSkins::AtPreviewsPanelOrigin(const std::function<void()>& laidOut) {
    const auto skin = main_.Skin();
    if (!skin || (skin->Version() != 5 && skin->Version() != 6) || !skin->Panels()) return false;
    const std::shared_ptr<commonkit::Position> named = skin->Panels()->ButtonsPositions();
    if (!named) return false;
    const std::string wasX = named->x(), wasY = named->Y();
    const skinkit::PanelPoint origin = skinkit::OriginOfFirstButton(PanelLeft, PanelTop, Shape());
    named->x(commonkit::SkinNumberText(origin.x / kTwipsPerPixel));
    named->Y(commonkit::SkinNumberText(origin.y / kTwipsPerPixel));
    PanelSize();
    laidOut();
    named->x(wasX);
    named->Y(wasY);
    return true;
}

void frmMainSkins::FollowPanel() {
    const auto skin = main_.Skin();
    // The calculator lays the skin out around the panel's origin the skin names: the frame's right
    // and lower parts stand beyond the panel and the window widens with them. The layout is run for
    // the dragged origin and every part, and the window, moves and grows by what that changes, so
    // parts the user moved and has not yet written keep their own places.
    struct Geometry {
        std::vector<QRect> parts;
        QSize window;
    };
    const auto laid = [this] {
        Geometry g;
        for (const Part& part : parts_) {
            const auto& at = *((*layout_).*part.position)();
            QRect r(Px(commonkit::XOf(at)), Px(commonkit::YOf(at)), 0, 0);
            if (part.size) {
                const auto& size = *((*layout_).*part.size)();
                r.setSize(QSize(Px(commonkit::XOf(size)), Px(commonkit::YOf(size))));
            }
            g.parts.push_back(r);
        }
        const auto& window = *layout_->WindowSize();
        g.window = QSize(Px(commonkit::XOf(window)), Px(commonkit::YOf(window)));
        return g;
    };
    // Measured before the origin is switched, so that only the difference is applied to the
    // widgets. If the layout moves a part from 300 to 340 and the user had dragged it to 310, it
    // goes to 350 and keeps its own 10 pixels.
    const Geometry before = laid();
    const bool followed = AtPreviewsPanelOrigin([&] {
        layout_->SortingSkin();
        const Geometry after = laid();
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            QRect r = parts_[i].control->geometry();
            r.translate(after.parts[i].topLeft() - before.parts[i].topLeft());
            if (parts_[i].size) r.setSize(r.size() + (after.parts[i].size() - before.parts[i].size()));
            parts_[i].control->setGeometry(r);
        }
        const QSize grown = after.window - before.window;
        setFixedSize(std::max(1, width() + grown.width()), std::max(1, height() + grown.height()));
        if (parentWidget()) parentWidget()->adjustSize();
        if (skinkit::DrawnFromOneBody(*skin)) {
            imgBody_->setGeometry(0, 0, width(), height());
            findChild<QLabel*>(QStringLiteral("imgTitleLeft"))
                ->setGeometry(0, 0, width(), skinkit::TitleAcrossHeight(*skin));
        }
        // Shaped while the layout holds the regions of the wider window; the skin keeps its text.
        Reshape();
    });
    if (!followed) return;
    // The skin names its own origin again at this point, so the area and the layout are computed
    // once more to agree with it.
    PanelSize();
    layout_->SortingSkin();
}

void frmMainSkins::PlacePageTabs() {
    const auto skin = main_.Skin();
    // The three tabs are created on the first call and reused later. They let mouse events
    // through, so they are for show only and can be neither clicked nor dragged.
    if (imbPages_.empty())
        for (int i = 0; i < 3; ++i) {
            auto* tab = new imagectl::ImageXButton(this);
            tab->setObjectName(QStringLiteral("imbPages"));
            tab->setAttribute(Qt::WA_TransparentForMouseEvents);
            tab->Core().BackVisible(false);
            tab->Core().HorizontalAlignment(imagectl::kAlignCenter);
            tab->Core().VerticalAligment(imagectl::kAlignCenter);
            QFont font(QStringLiteral("MS Sans Serif"));
            font.setPointSizeF(12);
            tab->Core().Font(imagectl::ToFontSpec(font));
            imbPages_.push_back(tab);
        }
    for (imagectl::ImageXButton* tab : imbPages_) tab->setVisible(panel_ && skin);
    if (!panel_ || !skin) return;
    // As the calculator shows them: three tabs from the first button, narrower where they would
    // reach the memory column, above the panel or under it; their texts the calculator's.
    const skinkit::PanelShape shape = Shape();
    const skinkit::PanelPoint origin = skinkit::OriginOfFirstButton(PanelLeft, PanelTop, shape);
    const int left = imbButtons_.front()->x();
    // Three tabs share the room between the first button and the memory column, less a gap, up to
    // a limit of 2000 twips each. With the column at 308, a gap of 8 and the first button at 15, a
    // tab is (308 - 8 - 15) / 3 = 95 pixels wide, if the limit is not lower.
    const int width = std::min(Px(2000), (Px(skinkit::MemoryLeft(origin, shape)) - Px(120) - left) / 3);
    // The grid counts in pixels and the origin in twips, hence the factor. Six rows of 30 pixels
    // put tabs below the panel 180 pixels under its origin.
    const double top = shape.tabsAbove ? origin.y : origin.y + shape.rows * shape.gridY * kTwipsPerPixel;
    const auto picture = [this](const std::string& path) {
        return path.empty() ? imagectl::EmptyPicture() : pictures_.LoadSkinPicture(path);
    };
    const auto rest = picture(shape.tabsAbove ? skin->PageInActiveUp() : skin->PageInActive());
    const auto over = picture(shape.tabsAbove ? skin->PageOnUp() : skin->PageOn());
    const auto open = picture(shape.tabsAbove ? skin->PageActiveUp() : skin->PageActive());
    const auto language = main_.Language();
    const long long captions[] = {6, 7, 16};
    for (std::size_t i = 0; i < imbPages_.size(); ++i) {
        imagectl::ImageXButton* tab = imbPages_[i];
        auto& core = tab->Core();
        core.PictureState(rest);
        core.PictureDown(rest);
        core.PictureUp(over);
        core.PicturePage(open);
        core.Style(imagectl::imb_WorkAsPage);
        // The preview has no page switching: the first tab is drawn as the open page and the other
        // two as closed ones.
        core.ViewState(i == 0 ? imagectl::imb_ButtonPage : imagectl::imb_ButtonOff);
        core.CaptionColor(i == 0 ? skin->PageCaptionColorActive() : skin->PageCaptionColorInActive());
        if (language && language->MainTexts()) core.Caption(language->MainTexts()->Item(captions[i]));
        tab->setGeometry(left + static_cast<int>(i) * width, Px(top), width, Px(skinkit::kPageTabHeight));
        tab->raise();
    }
    skinkit::FitTabCaptions(imbPages_, 12, width - Px(150));
    for (imagectl::ImageXButton* tab : imbPages_) tab->update();
}

// Borrows the title label for the picture: caption and size are changed, the window is grabbed,
// and both are put back, so the preview looks the same afterwards.
QImage frmMainSkins::Thumbnail(const QString& caption, QSize size) const {
    const QString was = lblTitle_->text();
    const QSize wasSize = lblTitle_->size();
    lblTitle_->setText(caption);
    lblTitle_->adjustSize();
    QImage shot = const_cast<frmMainSkins*>(this)->grab().toImage();
    lblTitle_->setText(was);
    lblTitle_->resize(wasSize);
    // An empty or invalid size returns the full-size picture. Otherwise the picture is fitted
    // inside the size with its proportions kept: 600 by 400 into 150 by 150 gives 150 by 100.
    if (shot.isNull() || !size.isValid() || size.isEmpty()) return shot;
    return shot.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Fills the grid row by row: with 5 columns, button 7 stands in column 2 of row 1, both counted
// from 0. The lower bound of one column prevents a division by zero.
void frmMainSkins::ArrangeButtons() {
    const int columns = panel_ ? std::max(1, static_cast<int>(panel_->WidthPanel())) : 1;
    for (std::size_t i = 0; i < imbButtons_.size(); ++i) {
        const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
        // Each place is computed in twips from the panel's corner and rounded once, so rounding
        // errors do not add up along a row.
        imbButtons_[i]->move(Px(PanelLeft + c * GridWidth * kTwipsPerPixel),
                             Px(PanelTop + r * GridHeight * kTwipsPerPixel));
    }
}

// The reverse of toSkinCurrent: takes the widgets' geometry, the user's moves included, and writes
// it into the layout in twips.
void frmMainSkins::LoadViewSkin() {
    // The panel's area as the preview shows it, fitted for the panel's place in the preview (the
    // skin still names the place before a drag): the parts are written back relative to it, so
    // the layout of the written skin gives the window the preview shows.
    AtPreviewsPanelOrigin([] {});
    for (const Part& part : parts_) {
        const QRect r = part.control->geometry();
        // A part anchored to the right is stored by its distance from the right edge: at 570 in a
        // window 600 wide it is written as 30 pixels' worth of twips.
        const double left = part.anchoredRight ? Tw(width() - r.x()) : Tw(r.x());
        commonkit::SetTwips(*((*layout_).*part.position)(), left, Tw(r.y()));
        if (part.size) commonkit::SetTwips(*((*layout_).*part.size)(), Tw(r.width()), Tw(r.height()));
    }
    // The panel's origin is where its first button stands; the toolbar strip starts at its first
    // button.
    const skinkit::PanelPoint origin = skinkit::OriginOfFirstButton(PanelLeft, PanelTop, Shape());
    commonkit::SetTwips(*layout_->ButtonsPosition(), origin.x, origin.y);
    commonkit::SetTwips(*layout_->ToolbarPosition(), Tw(imxToolbar_.front()->x()), Tw(imxToolbar_.front()->y()));
    commonkit::SetTwips(*layout_->WindowSize(), Tw(width()), Tw(height()));
}

void frmMainSkins::ShowEditMode(bool on) {
    for (QWidget* part : family_) Border(part, on);
    // The picture is laid over the bar before the two change places, because the bar may have
    // moved or been resized since the last switch.
    imgHScroll_->setGeometry(hscResult_->geometry());
    imgHScroll_->setVisible(on);
    hscResult_->setVisible(!on);
}

// ---- panels ----

bool frmMainSkins::LoadPanels(const std::string& fileName) {
    tallixp::PanelGlobals globals;
    // Any folder in the argument is dropped, so a listed path and a bare name both lead to the
    // panel folder.
    const fs::path file = tallixp::PanelFolder(main_.Settings()) / fs::path(fileName).filename();
    // The preview runs nothing: no library of the panel is loaded.
    auto read = tallixp::ReadPanelFile(file, globals, [](const std::string&) { return true; });
    // Returns before anything is unloaded, so a panel that cannot be read leaves the present one
    // on show.
    if (!read.Panel) return false;
    // Must run before panel_ is replaced, since it also clears the buttons of the old panel.
    UnloadPanelControls();
    panel_ = std::move(read.Panel);
    GridWidth = commonkit::XOf(panel_->GridSize());
    GridHeight = commonkit::YOf(panel_->GridSize());
    MakePanelControls();
    return true;
}

void frmMainSkins::MakePanelControls() {
    const int columns = std::max(1, static_cast<int>(panel_->WidthPanel()));
    // UpperButton is the last index, not the count: 19 means 20 buttons. Index 0 reuses the button
    // that is kept, and later ones are created and appended, so a button's index in imbButtons_
    // equals its index in the panel.
    for (int i = 0; i <= panel_->UpperButton(); ++i) {
        imagebtn::ImageButton* b = i == 0 ? imbButtons_.front() : NewPanelButton();
        if (i > 0) {
            b->show();
            imbButtons_.push_back(b);
        }
        // The captions the calculator shows in the interface's language.
        b->Core().Caption(tallixp::ButtonCaptionText(main_.Language().get(), *panel_, i));
        const int c = i % columns, r = i / columns;
        b->move(Px(PanelLeft + c * GridWidth * kTwipsPerPixel), Px(PanelTop + r * GridHeight * kTwipsPerPixel));
    }
    // The calculator's column: one cell every 425 twips, each row converted once.
    for (int i = 0; i < panel_->MemCount(); ++i) {
        QLabel* label = lblMem_.front();
        if (i > 0) {
            label = new QLabel(fraMemory_);
            label->setObjectName(QStringLiteral("lblMem"));
            label->setFrameShape(QFrame::Box);
            label->resize(lblMem_.front()->size());
            lblMem_.push_back(label);
        }
        label->move(lblMem_.front()->x(), Px(skinkit::kMemoryCellPitch * i));
        label->show();
        label->clear();
    }
    fraMemory_->resize(Px(skinkit::kMemoryWidth), Px(skinkit::kMemoryCellPitch * panel_->MemCount()));
}

// Deletes from the end down to the first button and the first memory cell, which MakePanelControls
// then reuses. Qt takes a deleted child off its parent, so only the list entries need removing.
void frmMainSkins::UnloadPanelControls() {
    while (imbButtons_.size() > 1) {
        delete imbButtons_.back();
        imbButtons_.pop_back();
    }
    while (lblMem_.size() > 1) {
        delete lblMem_.back();
        lblMem_.pop_back();
    }
    if (panel_) panel_->ClearButtons();
}

void frmMainSkins::ButtonsToFont() {
    if (panel_) {
        const int across = Px(platform::RoundHalfEven(panel_->WidthPanel() * GridWidth * kTwipsPerPixel));
        const int down = Px(platform::RoundHalfEven(panel_->HeightPanel() * GridHeight * kTwipsPerPixel));
        const QWidget* first = imbButtons_.front();
        fraMemory_->move(first->x() + across + Px(200), fraMemory_->y());
        // A working size from the grid alone. RefreshSkin and ChangePanel both call toSkinCurrent
        // later, which replaces it with the layout's size.
        setFixedSize(first->x() + across + Px(1000), first->y() + down + Px(1000));
        txtResult_->resize(std::max(0, width() - Px(100)), txtResult_->height());
        hscResult_->resize(txtResult_->width(), hscResult_->height());
        for (std::size_t i = 0; i < imbButtons_.size(); ++i) {
            const tallixp::ButtonItem* item = panel_->Item(static_cast<std::int32_t>(i));
            if (!item) continue;
            imagectl::FontSpec font = imbButtons_[i]->Core().Font();
            // The button's own font name wins over the panel's, while the size comes from the
            // panel if it gives one. When neither names a font, the button keeps its present font,
            // size included.
            font.Name = item->FontName().empty() ? panel_->FontName() : item->FontName();
            if (panel_->FontSize() > 0) font.Size = panel_->FontSize();
            if (!font.Name.empty()) imbButtons_[i]->Core().Font(font);
            imbButtons_[i]->Core().ToolTip(
                tallixp::ButtonTipText(main_.Language().get(), *panel_, static_cast<int>(i)));
        }
    }
    // Comes after the window was sized above, because the strip's limit is taken from the window's
    // width.
    LoadToolbars();
}

// index counts from 0, the file list from 1. An empty entry or an unreadable file leaves the
// present panel alone.
void frmMainSkins::ChangePanel(int index) {
    const auto files = main_.Panels().Item()->FileNames();
    const std::string file = files->Item(index + 1);
    if (file.empty() || !LoadPanels(file)) return;
    ButtonsToFont();
    layout_->Skins(main_.Skin());
    PanelSize();
    if (!main_.Skin()) return;
    layout_->SortingSkin();
    // The old shape is taken off before the window gets its new size; Reshape at the end cuts a
    // shape for that size.
    shaper_->UnTransparency(*this);
    toSkinCurrent();
    toSkin();
    LoadPanelsMenu();
    // Sets the layout's window size to the one on screen, in whole pixels, so that Reshape and
    // later readers of the layout work with what is shown.
    commonkit::SetTwips(*layout_->WindowSize(), Tw(width()), Tw(height()));
    Reshape();
}

void frmMainSkins::LoadPanelsMenu() { main_.LoadPanelsList(); }

// ---- toolbar strip ----

void frmMainSkins::LoadToolbars() {
    auto& settings = main_.Settings();
    // The user's own choice, else the machine's.
    const auto setting = [&settings](const char* key, const char* name) {
        std::string value = settings.GetSettingString(commonkit::HKEY_CURRENT_USER, key, name);
        if (value.empty()) value = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, key, name);
        return value;
    };
    // The file the calculator shows with any skin: the setting's, else the default set.
    const fs::path path = skinkit::FindToolbarFile(setting("Software\\Tallix\\Settings", ""),
                                                   setting("Software\\Tallix\\Pro", "ToolbarFile"));
    const auto file = path.empty() ? std::nullopt : skinkit::ReadToolbarFile(path);
    // Without a readable toolbar file the strip stays as it is.
    if (!file) return;
    const fs::path pictures = path.parent_path() / file->Folder;
    const auto language = main_.Language();
    const commonkit::ToolBoxItem empty;
    const auto tips = skinkit::ToolbarTips(language ? *language->Toolbar() : empty, file->Entries);
    const QLabel* right = findChild<QLabel*>(QStringLiteral("imgRight"));
    // Room is left for the right frame twice over. In a window 600 wide with a frame of 10 the
    // limit is 580, so a button starting at 579 is shown by the test below and one starting at 580
    // is not.
    const int limit = width() - 2 * (right ? right->width() : 0);
    std::uint32_t mask = 0;
    bool masked = false;
    double left = Tw(imxToolbar_.front()->x());
    for (std::size_t n = 0; n < file->Entries.size(); ++n) {
        const skinkit::ToolbarEntry& entry = file->Entries[n];
        // A mask colour stays in force for the entries after it until another entry names one:
        // with colours A, none, B, the first two icons use A and the third uses B. Icons before
        // the first named colour are not masked.
        if (!entry.MaskColor.empty()) {
            mask = skinkit::HexToColor(entry.MaskColor);
            masked = true;
        }
        // The strip grows as the file needs it. A new button copies the first one's geometry,
        // which gives it the same top and size, and stays hidden until it is known to fit.
        if (n >= imxToolbar_.size()) {
            const imagectl::ImageXButton* model = imxToolbar_.front();
            auto* b = new imagectl::ImageXButton(this);
            b->setObjectName(model->objectName());
            b->setGeometry(model->geometry());
            b->hide();
            imxToolbar_.push_back(b);
        }
        imagectl::ImageXButton* b = imxToolbar_[n];
        QPixmap icon;
        const std::string path = (pictures / entry.File).string();
        if (!entry.File.empty() && IsFile(path)) {
            icon = imagectl::PixmapOf(pictures_.LoadSkinPicture(path));
            if (masked && !icon.isNull())
                icon.setMask(icon.createMaskFromColor(Colour(mask)));
        }
        auto& core = b->Core();
        core.BackLeft(60);
        core.BackTop(60);
        core.BackWidth(240);
        core.BackHeight(240);
        core.BackStretch(true);
        core.BackVisible(true);
        core.BackPicture(imagectl::MakePicture(icon));
        if (n > 0) {
            const QWidget* previous = imxToolbar_[n - 1];
            // Counted from where the previous button really stands, in whole pixels, plus a gap of
            // 12 twips, so the strip follows its first button.
            left = Tw(previous->x()) + Tw(previous->width()) + 12;
            b->move(Px(left), b->y());
        }
        core.ToolTip(tips[n]);
        if (const auto skin = main_.Skin()) core.BackColor(skin->BackColor());
        if (limit > b->x()) b->show();
        b->update();
    }
    // A strip with fewer entries than before keeps no buttons of the old one.
    while (imxToolbar_.size() > std::max<std::size_t>(1, file->Entries.size())) {
        delete imxToolbar_.back();
        imxToolbar_.pop_back();
    }
}

// ---- mouse ----

void frmMainSkins::Moved_Down(QWidget*, QPoint at) {
    // While the resize handle is open, no part may be dragged; the three Moved_ methods all check
    // this. grab_ holds the pressed point inside the part, and the other two subtract it so that
    // the part does not jump to the mouse.
    if (PartSelected) return;
    grab_ = at;
}

void frmMainSkins::Moved_Move(QWidget* part, Qt::MouseButtons buttons, QPoint at) {
    // Only the left button alone drags. With a second button held as well, the outline stops
    // following the mouse.
    if (buttons != Qt::LeftButton || PartSelected) return;
    // RULED: the outline lies where the part lands when the button is released (at 80 px for a
    // part dragged to 80), not a pixel to the left of it.
    frame_->setGeometry(QRect(part->mapTo(this, at) - grab_, part->size()));
    frame_->show();
    frame_->raise();
}

// Places the part where its outline lies: a part at 50, grabbed at 5 and released at 35, goes to
// 80. Nothing moves, and the result is false, when a part is selected or the skin cannot keep the
// move. A release at the grabbed point skips that question, so a plain click brings up no message.
bool frmMainSkins::Moved_Up(QWidget* part, QPoint at) {
    if (PartSelected) return false;
    frame_->hide();
    // A move the skin's file cannot keep would be lost at the next layout without a word.
    if (at != grab_ && !PartKept(part, false)) return false;
    main_.PreviewModified = true;
    part->move(part->pos() + at - grab_);
    part->update();
    return true;
}

// Not a mere test: when the answer is no, it tells the user so. Versions 5 and 6 get the text
// about this one part, other versions the text about places in general. Without a skin the answer
// is yes.
bool frmMainSkins::PartKept(QWidget* part, bool size) {
    const auto skin = main_.Skin();
    if (!skin || KeepsPart(*skin, part->objectName().toStdString(), size)) return true;
    const bool placing = skin->Version() == 5 || skin->Version() == 6;
    platform::ShowMessage(main_.Texts()(placing ? txtPartNotKept : txtPlacesNotKept).arg(skin->Version()).toStdString(),
                          main_.Texts()(txtCaption).toStdString(), platform::MessageButtons::OK,
                          platform::MessageIcon::Information);
    return false;
}

// Lays the handle exactly over the part, so that the handle receives the mouse from then on and
// HandleEvent takes over. The part is remembered by its object name, and a double click on the
// handle ends the selection. Outside edit mode nothing happens.
void frmMainSkins::SelectPart(QWidget* part) {
    if (!main_.EditMode) return;
    imgSize_->setGeometry(part->geometry());
    imgSize_->show();
    imgSize_->raise();
    SelectedPart = part->objectName().toStdString();
    handleRect_ = imgSize_->geometry();
    PartSelected = true;
}

// Works in stages: a move picks the edge under the mouse, a press on an edge starts resizing,
// further moves draw the outline, and the release gives the handle the new size. The part itself
// changes only at the double click, so several edges can be pulled before that.
bool frmMainSkins::HandleEvent(QEvent* event) {
    QMouseEvent* mouse = Mouse(event);
    if (!mouse) return false;
    const QPoint at = At(mouse);
    const double x = Tw(at.x()), y = Tw(at.y()), w = Tw(imgSize_->width()), h = Tw(imgSize_->height());
    switch (event->type()) {
        case QEvent::MouseMove:
            if (!resizing_) {
                resizeEdge_ = ResizeZone(x, y, w, h);
                onEdge_ = resizeEdge_ != ResizeEdge::None;
                // Indexed by the numeric value of ResizeEdge, so this array and the order of that
                // enum must change together.
                static const Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::SizeHorCursor, Qt::SizeVerCursor,
                                                          Qt::SizeFDiagCursor};
                imgSize_->setCursor(kShapes[static_cast<int>(resizeEdge_)]);
            } else if (mouse->buttons() == Qt::LeftButton) {
                const HandleSize size = ResizedHandle(resizeEdge_, x, y, w, h);
                // The top left corner stays fixed and only width and height change.
                handleRect_ = QRect(imgSize_->pos(), QSize(Px(size.width), Px(size.height)));
                frame_->setGeometry(handleRect_);
                frame_->show();
                frame_->raise();
            }
            return true;
        case QEvent::MouseButtonPress:
            if (onEdge_) resizing_ = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!resizing_) return true;
            onEdge_ = false;
            resizing_ = false;
            main_.PreviewModified = true;
            frame_->hide();
            resizeEdge_ = ResizeEdge::None;
            imgSize_->setGeometry(handleRect_);
            // Read back because Qt keeps a widget within its minimum and maximum size, so the
            // result can differ from what was asked.
            handleRect_ = imgSize_->geometry();
            return true;
        case QEvent::MouseButtonDblClick:
            for (QWidget* w : findChildren<QWidget*>(QString::fromStdString(SelectedPart))) {
                // Only a changed size needs asking about, since the handle keeps the part's
                // corner. On refusal the part stays as it was, but the selection still ends below.
                if (w->size() != handleRect_.size() && !PartKept(w, true)) break;
                w->setGeometry(handleRect_);
                w->update();
            }
            PartSelected = false;
            imgSize_->hide();
            return true;
        default: return false;
    }
}

// A press on the title ends the pressed state of the close and min buttons. Only the left button
// starts a drag, from the point pressed inside the label.
void frmMainSkins::TitleMouseDown(Qt::MouseButton button, QPoint at) {
    closePressed_ = false;
    minPressed_ = false;
    if (button != Qt::LeftButton) return;
    titleDrag_ = at;
    titleDragging_ = true;
}

void frmMainSkins::TitleMouseMove(QPoint at) {
    if (!titleDragging_) {
        RestingTitleButtons(false);
        return;
    }
    // titleDrag_ is not updated, because the label travels with the window: grabbed at 10 with the
    // mouse now at 25, the window moves by 15, and the mouse is at 10 in the label again. A zero
    // step is dropped before it can mark the title as moved.
    const QPoint d = at - titleDrag_;
    if (d.isNull()) return;
    QWidget* window = Frame();
    window->move(window->pos() + d);
    SavedLeft = Tw(window->x());
    SavedTop = Tw(window->y());
    TitleMoved = true;
}

void frmMainSkins::TitleMouseUp() {
    titleDragging_ = false;
    TitleMoved = false;
}

// Called when the mouse is over the title or the bare window, and so on none of the three buttons.
// It may run on each move, as TitlePicture skips pictures already shown.
void frmMainSkins::RestingTitleButtons(bool) {
    const frmImages& holder = main_.Images;
    if (holder.imgMax[0]) TitlePicture(imgMax_, holder.imgMax[0]);
    TitlePicture(imgClose_, holder.imgClose[0]);
    TitlePicture(imgMin_, holder.imgMin[0]);
}

// Changes pictures only: a click on a title button in the preview does not close, shrink or
// enlarge anything. The result is true in every case, so the label itself does not get the event.
bool frmMainSkins::TitleButtonEvent(QLabel* button, QEvent* event) {
    const frmImages& holder = main_.Images;
    const QMouseEvent* mouse = Mouse(event);
    const auto type = event->type();
    if (button == imgClose_) {
        if (type == QEvent::MouseButtonPress) {
            TitlePicture(imgClose_, holder.imgClose[1]);
            closePressed_ = true;
        } else if (type == QEvent::MouseMove) {
            // While close counts as pressed, its pressed picture is not replaced by the one for
            // the mouse over it.
            if (!closePressed_) TitlePicture(imgClose_, holder.imgClose[2]);
            TitlePicture(imgMin_, holder.imgMin[0]);
            if (holder.imgMax[0]) TitlePicture(imgMax_, holder.imgMax[0]);
        } else if (type == QEvent::MouseButtonRelease) {
            // The release inside is a click: the close picture keeps what it shows.
            closePressed_ = imgClose_->rect().contains(At(mouse));
        }
    } else if (button == imgMin_) {
        if (type == QEvent::MouseButtonPress) {
            TitlePicture(imgMin_, holder.imgMin[1]);
            minPressed_ = true;
        } else if (type == QEvent::MouseMove) {
            // The min button keeps its pressed picture during a move with the button held, and
            // shows the other one only when it is merely passed over.
            TitlePicture(imgMin_, holder.imgMin[minPressed_ ? 1 : 2]);
        } else if (type == QEvent::MouseButtonRelease) {
            minPressed_ = false;
        }
    } else if (button == imgMax_) {
        if (type == QEvent::MouseButtonPress) {
            const auto skin = main_.Skin();
            if (skin && IsFile(skin->MaxButtonDown())) TitlePicture(imgMax_, pictures_.LoadSkinPicture(skin->MaxButtonDown()));
        } else if (type == QEvent::MouseMove) {
            if (holder.imgMax[2]) TitlePicture(imgMax_, holder.imgMax[2]);
            TitlePicture(imgMin_, holder.imgMin[0]);
            TitlePicture(imgClose_, holder.imgClose[0]);
        } else if (type == QEvent::MouseButtonRelease) {
            if (holder.imgMax[0]) TitlePicture(imgMax_, holder.imgMax[0]);
        }
    }
    return true;
}

// Sorts events by receiver: first the resize handle, then panel buttons, then the members of
// family_; whatever else is watched, and all events other than mouse events, passes through. A
// result of true stops the event, so the receiver does not react by itself.
bool frmMainSkins::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgSize_) return HandleEvent(event) || QWidget::eventFilter(watched, event);
    QMouseEvent* mouse = Mouse(event);
    if (!mouse) return QWidget::eventFilter(watched, event);
    const QPoint at = At(mouse);
    const auto type = event->type();
    const bool edit = main_.EditMode;

    if (auto* button = qobject_cast<imagebtn::ImageButton*>(watched)) {
        // The first panel button drags the whole panel, in and outside edit mode.
        const bool first = button == imbButtons_.front();
        if (first && type == QEvent::MouseButtonPress) Moved_Down(button, at);
        if (first && type == QEvent::MouseMove) Moved_Move(button, mouse->buttons(), at);
        if (type == QEvent::MouseButtonRelease) {
            if (first) Moved_Up(button, at);
            // Moved by whole pixels from its place in twips, which need not be whole pixels.
            const QPoint moved = imbButtons_.front()->pos() - QPoint(Px(PanelLeft), Px(PanelTop));
            // Adding the whole pixels moved preserves any fraction of a pixel in PanelLeft and
            // PanelTop. If the drag was refused, or another button was released, the difference is
            // zero and FollowPanel does not run. Both values must be up to date before FollowPanel
            // and StayHistory, which compute from them.
            PanelLeft += Tw(moved.x());
            PanelTop += Tw(moved.y());
            if (!moved.isNull()) FollowPanel();
            // The memory column and the display follow the panel, and what it covered is drawn again.
            StayHistory();
            update();
        }
        // Passed on even after a drag, so that the button still handles its own press and release.
        return false;
    }

    auto* part = qobject_cast<QWidget*>(watched);
    if (!part || std::find(family_.begin(), family_.end(), part) == family_.end())
        return QWidget::eventFilter(watched, event);

    // Members that act in both modes.
    if (part == imgClose_ && type == QEvent::MouseButtonRelease) closePressed_ = false;
    // In edit mode TitleButtonEvent is not reached, so the neighbours of the min button are put to
    // rest here.
    if (part == imgMin_ && type == QEvent::MouseMove && edit) {
        if (main_.Images.imgMax[0]) TitlePicture(imgMax_, main_.Images.imgMax[0]);
        TitlePicture(imgClose_, main_.Images.imgClose[0]);
    }

    // Qt sends one more release after a double click. By then SelectPart has set PartSelected in
    // edit mode, which makes Moved_Up ignore it. Outside edit mode SelectPart does nothing, and
    // the double click is simply consumed.
    if (type == QEvent::MouseButtonDblClick) {
        SelectPart(part);
        return true;
    }
    Border(part, edit);
    // Edit mode takes every remaining mouse event of a part, so dragging the window by its title
    // and animating the title buttons work only outside it.
    if (edit) {
        if (type == QEvent::MouseButtonPress) Moved_Down(part, at);
        else if (type == QEvent::MouseMove) Moved_Move(part, mouse->buttons(), at);
        else if (type == QEvent::MouseButtonRelease) Moved_Up(part, at);
        return true;
    }
    // The title is the caption label and every part whose name starts with imgTitle, so the names
    // given in the constructor matter here.
    const bool title = part == lblTitle_ || part->objectName().startsWith(QLatin1String("imgTitle"));
    if (title) {
        if (type == QEvent::MouseButtonPress) TitleMouseDown(mouse->button(), at);
        else if (type == QEvent::MouseMove) TitleMouseMove(at);
        else if (type == QEvent::MouseButtonRelease) TitleMouseUp();
        return true;
    }
    if (part == imgClose_ || part == imgMin_ || part == imgMax_) return TitleButtonEvent(static_cast<QLabel*>(part), event);
    return QWidget::eventFilter(watched, event);
}

void frmMainSkins::mousePressEvent(QMouseEvent* event) {
    // The scroll bar is not in family_, so the window handles presses in its rectangle, taken one
    // pixel larger to the right and below. The event's point is in window coordinates; subtracting
    // the bar's position gives the point inside the part that the Moved_ methods expect.
    if (main_.EditMode && hscResult_->geometry().adjusted(0, 0, 1, 1).contains(At(event)))
        Moved_Down(hscResult_, At(event) - hscResult_->pos());
    QWidget::mousePressEvent(event);
}

void frmMainSkins::mouseReleaseEvent(QMouseEvent* event) {
    // The point is converted as in mousePressEvent; grab_ was stored relative to the bar, and the
    // two must share one origin to be subtracted.
    if (main_.EditMode && hscResult_->geometry().adjusted(0, 0, 1, 1).contains(At(event)))
        Moved_Up(hscResult_, At(event) - hscResult_->pos());
    QWidget::mouseReleaseEvent(event);
}

void frmMainSkins::mouseMoveEvent(QMouseEvent* event) {
    if (main_.EditMode && hscResult_->geometry().adjusted(0, 0, 1, 1).contains(At(event)))
        Moved_Move(hscResult_, event->buttons(), At(event) - hscResult_->pos());
    // The mouse is on no button: every button at rest.
    for (imagebtn::ImageButton* b : imbButtons_) {
        // PictureState is the picture at rest. Comparing first avoids repainting every button on
        // each mouse move, which the window receives even with no button held because tracking is
        // on.
        if (b->Core().Picture() != b->Core().PictureState()) {
            b->Core().Picture(b->Core().PictureState());
            b->update();
        }
    }
    RestingTitleButtons(true);
    QWidget::mouseMoveEvent(event);
}

}  // namespace skinforge
