/*
 * Puts the look of the current skin over the classic open and save dialog while leaving its logic
 * to the base class. The constructor hides the classic buttons, places the inherited controls and
 * makes picture buttons that call the handlers; Load then copies the captions from the hidden
 * buttons. Each activation runs the base step, refreshes the texts and calls ApplySkin, which
 * takes colours and pictures from skins_. ShowPage keeps the open page in page_, and the mouse
 * methods return buttons and close picture to their resting look as the pointer moves on.
 */
#include "tallixp/skinwindow/gui/frmOpenSaveSkin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "commonkit/lang/LanguageTable.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "skinkit/SkinColours.h"
#include "skinkit/gui/PictureControls.h"
#include "tallixp/numlist/gui/ControlArgs.h"
#include "tallixp/numlist/gui/NumListPictures.h"
#include "tallixp/numlist/NumListModel.h"
#include "tallixp/skinwindow/gui/SkinDialog.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

namespace {

// In twips, like the numbers given to Twips; at 96 dpi, with 15 twips to a pixel, the window is
// 601 by 350 pixels.
constexpr float kWidth = 9015, kHeight = 5250;

// Changes one role in a copy of the widget's palette and keeps the others, so separate calls for
// background and text add up.
void Colour(QWidget* w, QPalette::ColorRole role, std::uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(role, SkinQColor(colour));
    w->setPalette(p);
}

}  // namespace

// The base constructor runs first and makes the inherited controls, which the body can then hide,
// place and read.
frmOpenSaveSkin::frmOpenSaveSkin(NumberManagerShared shared, SkinObjects& skins, const frmMenu& menu, QWidget* parent)
    : frmOpenSave(std::move(shared), parent), skins_(skins), menu_(menu) {
    moduleName_ = "frmOpenSaveSkin";
    setObjectName(QStringLiteral("frmOpenSaveSkin"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(imagectl::Px(kWidth), imagectl::Px(kHeight));
    setAutoFillBackground(true);
    // Moves must arrive with no button pressed, since mouseMoveEvent uses them to put highlighted
    // buttons back.
    setMouseTracking(true);
    Colour(this, QPalette::Window, 0xCFCFCF);
    // Hidden, not removed: Load still reads the captions from these controls.
    for (QWidget* classic : {static_cast<QWidget*>(optType_[0]), static_cast<QWidget*>(optType_[1]),
                             static_cast<QWidget*>(cmdBrowse_), static_cast<QWidget*>(cmdCancel_),
                             static_cast<QWidget*>(cmdOpen_), static_cast<QWidget*>(cmdSave_)})
        classic->hide();

    // The pane and the search frame take the same rectangle; ShowPage either raises the frame over
    // the pane or hides it.
    oscMain_->setGeometry(Twips(1320, 600, 7455, 3975));
    fraSearch_->setGeometry(Twips(1320, 600, 7455, 3975));
    QFont frameFont(QStringLiteral("Tahoma"));
    frameFont.setPointSizeF(11.25);
    frameFont.setBold(true);
    fraSearch_->TitleLabel()->setFont(frameFont);
    const std::pair<QWidget*, QRect> places[] = {
        {txtSearch_, Twips(120, 360, 5415, 285)},      {cmdSearch_, Twips(5640, 360, 1455, 255)},
        {lblParams_, Twips(240, 720, 4335, 255)},      {lblPathInfo_, Twips(240, 960, 2895, 255)},
        {lblPath_, Twips(120, 1200, 4815, 255)},       {cmdBrowsePath_, Twips(5160, 1080, 1335, 255)},
        {lblTypesFiles_, Twips(120, 1560, 4455, 255)}, {chkTypesNum_, Twips(4440, 1560, 735, 255)},
        {chkTypesTSC_, Twips(5280, 1560, 735, 255)},   {chkTypesXML_, Twips(6120, 1560, 735, 255)},
        {chkSingleWord_, Twips(120, 1920, 4455, 255)}, {tvwResult_, Twips(120, 2280, 7215, 1455)},
        {lblSearchInfo_, Twips(120, 3720, 6975, 255)},
    };
    for (const auto& [control, at] : places) control->setGeometry(at);
    FitFileTypes();

    MakeTitle();
    MakeTypeButtons();
    MakeSkinButtons();
    connect(oscMain_, &TP_OpenSaveControl::MouseMove, this, [this](int, int, float, float) { PaneMove(); });

    // In front of the frame pictures: the title, icon and close picture, then the controls.
    lblTitle_->raise();
    imgIcon_->raise();
    pieces_[ClosePicture]->raise();
    for (QWidget* w : {static_cast<QWidget*>(oscMain_), static_cast<QWidget*>(fraSearch_)}) w->raise();
    for (QWidget* w : {static_cast<QWidget*>(imbType_[0]), static_cast<QWidget*>(imbType_[1]),
                       static_cast<QWidget*>(imbBrowse_), static_cast<QWidget*>(imbCancel_),
                       static_cast<QWidget*>(imbOpen_), static_cast<QWidget*>(imbSave_)})
        w->raise();

    FolderDialog = [this](const std::string& folder) {
        return QFileDialog::getExistingDirectory(this, QString(), QString::fromStdString(folder)).toStdString();
    };
    Load();
}

// The frame pieces, the icon and the title that drags the window.
void frmOpenSaveSkin::MakeTitle() {
    pieces_ = MakeFramePieces(*this, NumberManagerFrame(), this);
    imgIcon_ = new QLabel(this);
    imgIcon_->setObjectName(QStringLiteral("imgIcon"));
    imgIcon_->setGeometry(Twips(120, 0, 480, 480));
    imgIcon_->setScaledContents(true);
    imgIcon_->setPixmap(NumListTreePicture(NumListModel::kClosedFolderImage).pixmap(32, 32));
    lblTitle_ = new QLabel(QString::fromUtf8("Диспетчер чисел"), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setGeometry(Twips(840, 75, 3975, 375));
    lblTitle_->setMouseTracking(true);
    // Sends the title's mouse events through eventFilter, which offers them to mouse_ first.
    // mouse_ is made only further down, hence the null test there.
    lblTitle_->installEventFilter(this);
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    lblTitle_->setFont(titleFont);
    Colour(lblTitle_, QPalette::WindowText, 0x00FFFF);
    mouse_ = std::make_unique<FrameMouse>(*this, pieces_, lblTitle_, skins_.Drag, menu_.imgClose);
    mouse_->CloseClick = [this] { Unload(); };
    mouse_->TitleMove = [this] {
        // cacheKey tells whether the close picture already shows the resting pixmap, so it is not
        // set again with every small move over the title.
        if (pieces_[ClosePicture]->pixmap().cacheKey() != imagectl::PixmapOf(menu_.imgClose[0]).cacheKey())
            mouse_->CloseNormal();
    };
}

// The two picture buttons that choose the page, in place of the classic option buttons.
void frmOpenSaveSkin::MakeTypeButtons() {
    for (int i = 0; i < 2; ++i) {
        auto* b = new imagectl::ImageXButton(this);
        b->setObjectName(QStringLiteral("imbType%1").arg(i));
        b->setGeometry(Twips(120, i == 0 ? 720 : 1680, 1095, 855));
        auto& c = b->Core();
        c.Caption(i == 0 ? "Numbers" : "Search");
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(9.75);
        c.Font(imagectl::ToFontSpec(f));
        c.CaptionColor(0x80000012u);
        c.CaptionLeft(0);
        c.CaptionTop(0);
        c.CaptionWidth(1095);
        c.CaptionHeight(855);
        c.ImageWidth(1095);
        c.ImageHeight(855);
        c.BackVisible(false);
        c.Style(imagectl::imb_WorkAsOption);
        c.ViewState(i == 0 ? 2 : 0);
        b->setFocusPolicy(Qt::NoFocus);
        // The page changes on the press, not on the release. The connection is direct because the
        // argument is a reference, which is good only while the signal is being sent.
        connect(b, &imagectl::PictureButtonWidget::MouseDown, this, [this, i](imagectl::MouseArgs&) { imbType_MouseDown(i); },
                Qt::DirectConnection);
        imbType_[static_cast<std::size_t>(i)] = b;
    }
}

void frmOpenSaveSkin::MakeSkinButtons() {
    // The picture buttons at their design places, and what a click on each does.
    const struct {
        // Each row ties a button member to its place and to the method its click runs. The
        // captions given here are replaced in Load. Cancel goes to Unload, which sets unloaded_
        // before it runs the classic cancel.
        imagebtn::ImageButton* frmOpenSaveSkin::*button;
        const char* name;
        int left, top, width;
        const char* caption;
        void (frmOpenSaveSkin::*click)();
    } rows[] = {
        {&frmOpenSaveSkin::imbBrowse_, "imbBrowse", 7200, 600, 1335, "Обзор", &frmOpenSaveSkin::cmdBrowse_Click},
        {&frmOpenSaveSkin::imbCancel_, "imbCancel", 4080, 4680, 1335, "Cancel", &frmOpenSaveSkin::Unload},
        {&frmOpenSaveSkin::imbOpen_, "imbOpen", 5520, 4680, 1575, "Open", &frmOpenSaveSkin::cmdOpen_Click},
        {&frmOpenSaveSkin::imbSave_, "imbSave", 7200, 4680, 1575, "OK", &frmOpenSaveSkin::cmdSave_Click},
    };
    for (const auto& row : rows) {
        this->*row.button = MakeSkinButton(this, row.name, row.left, row.top, row.width, 375, row.caption, 12, 27, 321);
        // The method pointer is copied into the lambda, because rows is gone once this method
        // returns.
        connect(this->*row.button, &imagectl::PictureButtonWidget::Click, this, [this, click = row.click] { (this->*click)(); });
    }
    for (imagebtn::ImageButton* b : {imbBrowse_, imbCancel_, imbOpen_, imbSave_})
        connect(b, &imagectl::PictureButtonWidget::MouseMove, this, [this, b](imagectl::MouseArgs&) { ButtonMove(b); },
                Qt::DirectConnection);
}

frmOpenSaveSkin::~frmOpenSaveSkin() = default;

void frmOpenSaveSkin::Load() {
    // The classic load gave the texts to the classic controls; the picture buttons take them.
    imbBrowse_->Core().Caption(cmdBrowse_->text().toStdString());
    imbOpen_->Core().Caption(cmdOpen_->text().toStdString());
    imbSave_->Core().Caption(cmdSave_->text().toStdString());
    imbCancel_->Core().Caption(cmdCancel_->text().toStdString());
    for (int i = 0; i < 2; ++i) imbType_[static_cast<std::size_t>(i)]->Core().Caption(optType_[i]->text().toStdString());
    if (const std::string t = Text(1); !t.empty()) lblTitle_->setText(QString::fromStdString(t));
    const auto& language = shared_.list.Language;
    const std::string close = language ? language->Buttons()->Item(7) : std::string();
    pieces_[ClosePicture]->setToolTip(close.empty() ? QString::fromUtf8("Закрыть") : QString::fromStdString(close));
    // Having no skin is a valid state: the dialog then keeps the colours set while it was built,
    // and ApplySkin returns at once.
    if (const auto& s = skins_.Skin) {
        oscMain_->BackColor(s->StandartColor());
        oscMain_->ForeColor(skinkit::SkinTextColor(*s, s->StandartColor()));
        ShowSkinPicture(pieces_[ClosePicture], skins_.Pictures, s->CloseButtonState());
        Colour(lblTitle_, QPalette::WindowText, s->ColorCaption());
        if (s->Circular()) skins_.Shaper.MakeWindow(*this, false, 2000, 500);
    }
    const std::string caption = Text(OpenMode() ? 1 : 2);
    if (!caption.empty()) setWindowTitle(QString::fromStdString(caption));
    // Must follow the title change above, since the tooltip is read back from the window title:
    // text 1 when opening, text 2 otherwise.
    imbSave_->setToolTip(windowTitle());
    ShowPage(0);
}

void frmOpenSaveSkin::Form_Activate() {
    // The base step runs first so that the texts set here win. The mode is read again because it
    // can differ from the one at construction.
    frmOpenSave::Form_Activate();
    // The caption follows the mode; the title always reads as for opening.
    if (const std::string t = Text(OpenMode() ? 1 : 2); !t.empty()) setWindowTitle(QString::fromStdString(t));
    if (const std::string t = Text(1); !t.empty()) lblTitle_->setText(QString::fromStdString(t));
    ApplySkin();
}

void frmOpenSaveSkin::ApplySkin() {
    const commonkit::TallixSkins* s = skins_.Skin.get();
    if (!s) return;
    // Lives to the end of the method, since the same files come up again and again: six buttons
    // with four loads each ask 24 times for at most three names.
    skinkit::SkinPictures::OneReportPerPath once(skins_.Pictures);
    // An empty file name gives a null picture without asking the loader.
    auto load = [&](const std::string& file) -> imagectl::PictureRef {
        return file.empty() ? nullptr : skins_.Pictures.LoadSkinPicture(file);
    };
    std::vector<imagectl::PictureButtonCore*> buttons = {&imbBrowse_->Core(), &imbCancel_->Core(), &imbOpen_->Core(),
                                                         &imbSave_->Core(), &imbType_[0]->Core(), &imbType_[1]->Core()};
    for (imagectl::PictureButtonCore* b : buttons) {
        b->Picture(load(s->StandartButtonState()));
        b->PictureUp(load(s->StandartButtonUp()));
        b->PictureDown(load(s->StandartButtonDown()));
        b->HorizontalAlignment(imagectl::kAlignCenter);
        b->VerticalAligment(imagectl::kAlignCenter);
        b->TypeState(1);
        // Kept as the resting picture, which SurfaceMove later copies back into Picture.
        b->PictureState(load(s->StandartButtonState()));
        b->CaptionColor(static_cast<imagectl::OleColor>(skinkit::SkinButtonTextColor(*s)));
    }
    if (s->Circular()) skins_.Shaper.MakeWindow(*this, false, 2000, 500);
    plan_ = ApplySkinnedFrame(pieces_, NumberManagerFrame(), *s, skins_.Pictures, kWidth, kHeight);
    ShowSkinPicture(pieces_[ClosePicture], skins_.Pictures, s->CloseButtonState());
    Colour(this, QPalette::Window, s->StandartColor());
    Colour(lblTitle_, QPalette::WindowText, s->ColorCaption());
    fraSearch_->BackColor(SkinQColor(s->StandartColor()));
    const commonkit::SkinColor text = skinkit::SkinTextColor(*s, s->StandartColor());
    fraSearch_->ForeColor(SkinQColor(text));
    for (QWidget* w : {static_cast<QWidget*>(lblParams_), static_cast<QWidget*>(lblPathInfo_),
                       static_cast<QWidget*>(lblPath_), static_cast<QWidget*>(lblTypesFiles_),
                       static_cast<QWidget*>(lblSearchInfo_), static_cast<QWidget*>(chkTypesNum_),
                       static_cast<QWidget*>(chkTypesTSC_), static_cast<QWidget*>(chkTypesXML_),
                       static_cast<QWidget*>(chkSingleWord_)}) {
        // Drawn over the search frame, which has the same back colour.
        w->setAutoFillBackground(false);
        Colour(w, QPalette::Window, s->StandartColor());
        Colour(w, QPalette::WindowText, text);
    }
    // The pane colours its list only; its file caption stands on the skin's colour too.
    if (auto* file = oscMain_->findChild<QLabel*>(QStringLiteral("lblFile")))
        Colour(file, QPalette::WindowText, text);
    // The page buttons show the page that is open.
    ShowPage(page_);
    // ShowPage may just have raised the search frame, so the title, icon and close picture are
    // brought to the front again.
    lblTitle_->raise();
    imgIcon_->raise();
    pieces_[ClosePicture]->raise();
}

void frmOpenSaveSkin::ShowPage(int index) {
    page_ = index;
    for (int i = 0; i < 2; ++i)
        imbType_[static_cast<std::size_t>(i)]->Core().Value(i == index ? imagectl::imb_ButtonNo : imagectl::imb_ButtonYes);
    // Page 1 covers the pane with the search frame; page 0 only hides that frame and leaves the
    // pane in view. The browse button belongs to page 0.
    fraSearch_->setVisible(index == 1);
    if (index == 1) fraSearch_->raise();
    imbBrowse_->setVisible(index == 0);
}

void frmOpenSaveSkin::imbType_MouseDown(int index) { ShowPage(index); }

void frmOpenSaveSkin::cmdBrowsePath_Click() {
    // The label shows native separators while Qt paths use forward slashes, so the path is
    // converted both ways: on Windows C:\Data goes to the dialog as C:/Data and comes back as
    // C:\Data. An empty answer leaves the label as it was.
    const std::string start = QDir::fromNativeSeparators(lblPath_->text()).toStdString();
    const std::string chosen = FolderDialog ? FolderDialog(start) : std::string();
    if (!chosen.empty()) lblPath_->setText(QDir::toNativeSeparators(QString::fromStdString(chosen)));
}

void frmOpenSaveSkin::Unload() {
    // Set before the cancel, so that code run by it already finds the flag; closeEvent marks the
    // other way out in the same manner.
    unloaded_ = true;
    cmdCancel_Click();
}

void frmOpenSaveSkin::closeEvent(QCloseEvent* event) {
    unloaded_ = true;
    frmOpenSave::closeEvent(event);
}

void frmOpenSaveSkin::hideEvent(QHideEvent* event) {
    // Hidden is called after the base has done its part. Qt can also send a hide event when a
    // window is minimised, so the call alone does not mean that the dialog was closed.
    frmOpenSave::hideEvent(event);
    if (Hidden) Hidden();
}

// Runs for moves over the bare surface or the title, when the pointer is off the buttons. Each
// button gets back the resting picture that ApplySkin stored in PictureState.
void frmOpenSaveSkin::SurfaceMove() {
    mouse_->CloseNormal();
    for (imagebtn::ImageButton* b : {imbBrowse_, imbCancel_, imbOpen_, imbSave_})
        b->Core().Picture(b->Core().PictureState());
}

// Resets the other three buttons and leaves the one under the pointer alone. The page buttons stay
// out of this, since their state shows the open page.
void frmOpenSaveSkin::ButtonMove(const QObject* over) {
    for (imagebtn::ImageButton* b : {imbBrowse_, imbCancel_, imbOpen_, imbSave_})
        if (b != over) b->Core().ViewState(0);
}

// Moves over the pane arrive through its own signal, so buttons are also reset from here when the
// pointer goes straight from one onto the pane.
void frmOpenSaveSkin::PaneMove() {
    for (imagebtn::ImageButton* b : {imbBrowse_, imbOpen_, imbSave_}) b->Core().ViewState(0);
}

void frmOpenSaveSkin::mouseMoveEvent(QMouseEvent* event) {
    SurfaceMove();
    frmOpenSave::mouseMoveEvent(event);
}

bool frmOpenSaveSkin::eventFilter(QObject* watched, QEvent* event) {
    // True from Handle ends the event here. mouse_ is null until MakeTitle has created it, though
    // the filter is already installed by then. Other moves count as moves over the surface, and
    // the event then goes on to the base filter.
    if (mouse_ && mouse_->Handle(watched, event)) return true;
    if (event->type() == QEvent::MouseMove) SurfaceMove();
    return frmOpenSave::eventFilter(watched, event);
}

}  // namespace tallixp
