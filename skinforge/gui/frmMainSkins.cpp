#include "skinforge/gui/frmMainSkins.h"

#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>

#include "commonkit/registry/Registries.h"
#include "commonkit/skinlayout/SkinCoordinates.h"
#include "commonkit/skinlayout/UpdateSkin.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "platform/Twips.h"
#include "skinforge/gui/mdiMain.h"
#include "skinforge/model/TallixSkins.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/gui/RezForm.h"
#include "tallixp/panel/GroupPanel.h"
#include "tallixp/panel/PanelGlobals.h"

namespace skinforge {

namespace {

using commonkit::UpdateSkin;
using platform::kTwipsPerPixel;

int Px(double twips) { return static_cast<int>(twips / kTwipsPerPixel); }
double Tw(int pixels) { return pixels * static_cast<double>(kTwipsPerPixel); }

QColor Colour(commonkit::SkinColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void Back(QWidget* w, commonkit::SkinColor c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Colour(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

frmMainSkins::frmMainSkins(mdiMain& main, QWidget* parent)
    : QWidget(parent), main_(main), layout_(std::make_shared<UpdateSkin>()),
      shaper_(std::make_unique<skinkit::RezForm>(layout_)) {
    setObjectName(QStringLiteral("frmMainSkins"));
    setWindowTitle(QStringLiteral("Tallix Pro 0.1"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    pictures_.UseMoreMemoryForSkins(true);
    shaper_->ExtraWidthPixel(false);

    imgBody_ = MakePart("imgBody", true);
    using Get = std::shared_ptr<commonkit::Position> (UpdateSkin::*)();
    auto part = [this](const char* name, Get position, Get size, bool right = false) {
        parts_.push_back({MakePart(name, true), position, size, right});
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
    part("imgIcon", &UpdateSkin::IconPosition, nullptr);
    lblTitle_ = part("lblTitle", &UpdateSkin::CaptionPosition, nullptr);
    lblTitle_->setScaledContents(false);
    lblTitle_->setText(QStringLiteral("Tallix Pro 0.1"));
    QFont title = lblTitle_->font();
    title.setBold(true);
    title.setPointSizeF(12);
    lblTitle_->setFont(title);
    lblTitle_->resize(Px(2775), Px(375));
    imgClose_ = part("imgClose", &UpdateSkin::CloseButtonPosition, &UpdateSkin::CloseButtonSize, true);
    imgMax_ = part("imgMax", &UpdateSkin::MaxButtonPosition, &UpdateSkin::MaxButtonSize, true);
    imgMin_ = part("imgMin", &UpdateSkin::MinButtonPosition, &UpdateSkin::MinButtonSize, true);
    frame_ = new QRubberBand(QRubberBand::Rectangle, this);
    frame_->setObjectName(QStringLiteral("shpFrame"));
    resize(Px(9285), Px(5835));
}

frmMainSkins::~frmMainSkins() = default;

QLabel* frmMainSkins::MakePart(const char* name, bool stretched) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setScaledContents(stretched);
    label->installEventFilter(this);
    return label;
}

void frmMainSkins::Picture(QLabel* part, const std::string& path) {
    if (path.empty() || QFileInfo(QString::fromStdString(path)).isDir()) {
        part->clear();
        return;
    }
    if (const auto picture = pictures_.LoadSkinPicture(path)) skinkit::SetPictureOf(part, picture);
}

void frmMainSkins::PanelSize() {
    // The panel's button area sets the relative coordinates; a panel that cannot be read keeps
    // the one before.
    auto& settings = main_.Settings();
    std::string name = tallixp::DefaultPanelName(settings);
    if (name.empty())
        name = settings.GetSettingString(commonkit::HKEY_LOCAL_MACHINE, "Software\\Tallix\\Settings\\Panels", "Default");
    std::filesystem::path file = tallixp::PanelFolder(settings) / name;
    if (name.empty()) {
        const auto listed = main_.Panels().Item()->FileNames();
        if (listed->Count() == 0) return;
        file = listed->Item(1);
    }
    tallixp::PanelGlobals globals;
    auto read = tallixp::ReadPanelFile(file, globals, [](const std::string&) { return true; });
    if (read.Panel) panel_ = std::move(read.Panel);
    if (!panel_) return;
    const double w = panel_->WidthPanel() * commonkit::XOf(panel_->GridSize()) * kTwipsPerPixel;
    const double h = panel_->HeightPanel() * commonkit::YOf(panel_->GridSize()) * kTwipsPerPixel;
    commonkit::SetTwips(*layout_->PanelsSize(), w, h);
}

void frmMainSkins::Form_Load() {
    PanelSize();
    RefreshSkin();
}

void frmMainSkins::RefreshSkin() {
    layout_->Skins(main_.Skin());
    if (!main_.Skin()) return;
    layout_->SortingSkin();
    toSkin();
    toSkinCurrent();
    try {
        shaper_->CreateTransparency(*this);
    } catch (const std::exception&) {
        shaper_->UnTransparency(*this);
    }
}

void frmMainSkins::toSkin() {
    const auto skin = main_.Skin();
    if (!skin) return;
    skinkit::SkinPictures::OneReportPerPath once(pictures_);
    Back(this, skin->BackColor());
    Picture(imgMin_, skin->MinButtonState());
    if (QFileInfo(QString::fromStdString(skin->MaxButtonState())).isFile()) Picture(imgMax_, skin->MaxButtonState());
    Picture(imgClose_, skin->CloseButtonState());
    QPalette caption = lblTitle_->palette();
    caption.setColor(QPalette::WindowText, Colour(skin->ColorCaption()));
    lblTitle_->setPalette(caption);
    const auto control = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    const char* const frames[] = {"imgTitleMiddle", "imgTitleRight", "imgLeft", "imgRight",
                                  "imgBottomLeft", "imgBottomMiddle", "imgBottomRight"};
    if (skin->SkinView() == commonkit::skinWithParts) {
        imgBody_->hide();
        for (const char* name : frames) control(name)->show();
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
    imgBody_->lower();
    Picture(control("imgTitleLeft"), skin->TitleMain());
    for (const char* name : frames) control(name)->hide();
}

void frmMainSkins::toSkinCurrent() {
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
    const auto& window = *layout_->WindowSize();
    setFixedSize(std::max(1, Px(commonkit::XOf(window))), std::max(1, Px(commonkit::YOf(window))));
    if (parentWidget()) parentWidget()->adjustSize();
    if (imgBody_->isVisible()) imgBody_->setGeometry(0, 0, width(), height());
}

void frmMainSkins::LoadViewSkin() {
    for (const Part& part : parts_) {
        const QRect r = part.control->geometry();
        const double left = part.anchoredRight ? Tw(width() - r.x()) : Tw(r.x());
        commonkit::SetTwips(*((*layout_).*part.position)(), left, Tw(r.y()));
        if (part.size) commonkit::SetTwips(*((*layout_).*part.size)(), Tw(r.width()), Tw(r.height()));
    }
    commonkit::SetTwips(*layout_->WindowSize(), Tw(width()), Tw(height()));
}

void frmMainSkins::ShowEditMode(bool on) {
    for (const Part& part : parts_) part.control->setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
}

bool frmMainSkins::eventFilter(QObject* watched, QEvent* event) {
    auto* part = qobject_cast<QLabel*>(watched);
    if (!part || part == imgBody_ || !main_.EditMode) return QWidget::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton) break;
            dragged_ = part;
            grab_ = mouse->position().toPoint();
            frame_->setGeometry(part->geometry());
            frame_->show();
            frame_->raise();
            return true;
        case QEvent::MouseMove:
            if (!dragged_) break;
            frame_->move(part->mapToParent(mouse->position().toPoint()) - grab_);
            return true;
        case QEvent::MouseButtonRelease:
            if (!dragged_) break;
            // The part goes where the frame was let go.
            dragged_->move(dragged_->pos() + mouse->position().toPoint() - grab_);
            dragged_ = nullptr;
            frame_->hide();
            main_.PreviewModified = true;
            return true;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace skinforge
