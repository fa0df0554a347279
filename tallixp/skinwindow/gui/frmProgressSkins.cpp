/*
 * Puts the classic progress window into the current skin while the base class keeps the
 * calculation, its timer and its buttons. The constructor moves the inherited widgets, adds a
 * drawn title, close picture, cancel button and picture bar, and then has ApplyTexts fill in the
 * captions and call ApplyFrame for the skin's look. The plain bar stays the source of the progress
 * value; each timer tick copies it to the picture bar when that one is shown. Pointer moves over
 * the window, its title and the filtered children end in HoverReset, and both ways to cancel go
 * through cmdCancel_Click.
 */
#include "tallixp/skinwindow/gui/frmProgressSkins.h"

#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "commonkit/lang/LanguageTable.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageProgressBar.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "platform/LogSink.h"
#include "platform/Twips.h"
#include "skinkit/SkinColours.h"
#include "skinkit/gui/PictureControls.h"
#include "panelkit/program/Global.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/SkinDialog.h"
#include "tallixp/skinwindow/gui/SkinnedFramePieces.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

namespace {

// Rounds to the nearest pixel rather than cutting off; at 15 twips per pixel, the window's 6330 by
// 1350 becomes 422 by 90.
int P(float twips) { return static_cast<int>(std::lround(twips / platform::kTwipsPerPixel)); }

}  // namespace

void frmProgressSkins::ShowProgressWindow(Global& g, PanelGlobals& panels, GroupPanel& panel, frmMainSkins& main,
                                          SkinObjects& skins, const frmMenu& menu) {
    // Tested before the window is built, because the constructor already applies the skin to the
    // main window. The caller gets no result; the refusal shows only in the log.
    if (panels.CalculationRunning) {
        platform::LogProblem("frmProgressSkins", "a calculation is already running; the new one was not started");
        return;
    }
    // The window lives on the stack and is destroyed as soon as RunShown returns, so nothing may
    // keep a pointer to it beyond this call.
    frmProgressSkins window(g, panels, panel, main, skins, menu);
    RunShown(window);
}

frmProgressSkins::frmProgressSkins(Global& g, PanelGlobals& panels, GroupPanel& panel, frmMainSkins& main,
                                   SkinObjects& skins, const frmMenu& menu)
    : frmProgress(g, panels, panel, &main), skinnedMain_(main), skins_(skins), menu_(menu) {
    setObjectName(QStringLiteral("frmProgressSkin"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(P(6330), P(1350));
    setAutoFillBackground(true);
    setMouseTracking(true);
    pieces_ = MakeFramePieces(*this, ProgressFrame(), this);
    imgIcon_ = AddImage("imgIcon");
    imgIcon_->setGeometry(P(120), 0, P(255), P(255));
    lblTitle_ = new QLabel(QStringLiteral("Вычисляю"), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setGeometry(P(480), 0, P(3000), P(255));
    lblTitle_->setMouseTracking(true);
    lblTitle_->installEventFilter(this);
    QFont bold = lblTitle_->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblTitle_->setFont(bold);
    // The title label was created after the frame pieces and would lie above the close picture
    // where they overlap.
    pieces_[ClosePicture]->raise();
    mouse_ = std::make_unique<FrameMouse>(*this, pieces_, lblTitle_, skins_.Drag, menu_.imgClose);
    // Closing by the picture is a cancel: it takes the same path as the cancel button, including
    // the repaint of the main window.
    mouse_->CloseClick = [this] { cmdCancel_Click(); };
    mouse_->TitleMove = [this] { HoverReset(); };

    prbCalc_->setGeometry(P(240), P(360), P(5835), P(180));
    ipbMain_ = new imagectl::ImageProgressBar(this);
    ipbMain_->setObjectName(QStringLiteral("ipbMain"));
    ipbMain_->setGeometry(P(240), P(360), P(5895), P(255));
    // The scale is tenths of a percent, as in PercentText: 1000 is 100 %. The timer copies the
    // plain bar's value unscaled, so both bars must keep the same range.
    ipbMain_->Core().Max(1000);
    ipbMain_->Core().Value(0);
    lblProcent_->setGeometry(P(2040), P(720), P(2415), P(495));
    lblProcent_->setWordWrap(true);
    cmdHids_->setGeometry(P(240), P(840), P(375), P(375));
    cmdSaveCalc_->setGeometry(P(720), P(840), P(375), P(375));
    // Children receive the pointer's moves themselves. Without tracking they would report them
    // only while a button is held, and without the filter this window would not see them, so a
    // hover look could stay on.
    for (QWidget* w : {static_cast<QWidget*>(cmdHids_), static_cast<QWidget*>(cmdSaveCalc_),
                       static_cast<QWidget*>(lblProcent_), static_cast<QWidget*>(prbCalc_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The inherited button is only hidden; the skinned one takes its place and calls the same
    // handler.
    cmdCancel_->hide();
    imbCancel_ = new imagebtn::ImageButton(this);
    imbCancel_->setObjectName(QStringLiteral("imbCancel"));
    imbCancel_->setGeometry(P(4680), P(840), P(1455), P(255));
    connect(imbCancel_, &imagectl::PictureButtonWidget::Click, this, [this] { cmdCancel_Click(); });

    // The load: the picture bar's pictures where the skin draws its bar.
    if (const auto& skin = skins_.Skin) {
        auto load = [&](const std::string& file) -> imagectl::PictureRef {
            return file.empty() ? nullptr : skins_.Pictures.LoadSkinPicture(file);
        };
        if (skin->TypeProgressOfPictured()) {
            ipbMain_->Core().ProgressPicture(load(skin->ProgressPicture()));
            // An empty back picture reads as the skin's bare folder, which names no picture.
            const std::string& back = skin->ProgressPictureBack();
            // The folder is the progress picture's path up to and including its last separator:
            // "Blue\bar.bmp" gives "Blue\". A back picture equal to that, or ending in a
            // separator, is not loaded. With no separator, find_last_of returns npos, and npos + 1
            // wraps to 0, so the folder is empty.
            const std::string folder = skin->ProgressPicture().substr(0, skin->ProgressPicture().find_last_of("\\/") + 1);
            if (!back.empty() && back != folder && back.back() != '/' && back.back() != '\\')
                ipbMain_->Core().BackPicture(load(back));
            ipbMain_->Core().ProgressChangeType(skin->ProgressPictureType());
        }
        lblProcent_->setStyleSheet(QStringLiteral("color: %1").arg(SkinQColor(skinkit::SkinTextColor(*skin, skin->StandartColor())).name()));
    }
    prbCalc_->setVisible(!PictureBarShown());
    ipbMain_->setVisible(PictureBarShown());
    skinnedMain_.ApplySkinToMainCached();
    // Has to come last: the override uses the title, the cancel button and the frame pieces. A
    // virtual call from the base constructor could not have reached it, so the skinned texts and
    // frame are first applied here.
    ApplyTexts();
}

frmProgressSkins::~frmProgressSkins() = default;

QLabel* frmProgressSkins::AddImage(const char* name) { return skinkit::NewPictureLabel(*this, name, this); }

// No skin, or picture type 0, means the plain bar. The two bars occupy nearly the same place, so
// their visibility is always set as a pair from this one test.
bool frmProgressSkins::PictureBarShown() const { return skins_.Skin && skins_.Skin->ProgressPictureType() != 0; }

QString frmProgressSkins::PercentText(float shownValue) {
    const double percent = std::nearbyint(static_cast<double>(shownValue / 10.0f) * 1000.0) / 1000.0;
    return QString::number(percent, 'g', 12) + QStringLiteral(" %");
}

QString frmProgressSkins::ShownPercentText() const { return PercentText(ShownValue()); }

// The window's icon follows every frame, the tray icon only while TrayAnimating is set.
void frmProgressSkins::ShowFrame(const QIcon& frame) {
    imgIcon_->setPixmap(frame.pixmap(P(255), P(255)));
    if (panels_.TrayAnimating) cstProgress_->TrayIcon(frame);
}

void frmProgressSkins::tmrMain_Timer() {
    frmProgress::tmrMain_Timer();
    // Copied after the base tick, so a value set there shows in the same tick.
    if (PictureBarShown()) ipbMain_->Core().Value(static_cast<float>(prbCalc_->value()));
}

void frmProgressSkins::ApplyTexts() {
    frmProgress::ApplyTexts();
    const auto& table = g_.LanguageTable;
    // A missing language table is passed in as an empty string, so it and an empty entry both end
    // in the built-in text.
    auto text = [&](const std::string& t, const char* design) { return t.empty() ? QString::fromUtf8(design) : QString::fromStdString(t); };
    lblTitle_->setText(text(table ? table->Progress()->Item(1) : std::string(), "Вычисляю"));
    imbCancel_->Core().Caption(text(table ? table->Buttons()->Item(2) : std::string(), "Отмена").toStdString());
    pieces_[ClosePicture]->setToolTip(text(table ? table->Buttons()->Item(7) : std::string(), "Закрыть"));
    ApplyFrame();
}

void frmProgressSkins::ApplyFrame() {
    if (!skins_.Skin) return;
    const commonkit::TallixSkins& s = *skins_.Skin;
    // Must stay a named local: it has to live until the method ends to span the picture loads
    // below.
    skinkit::SkinPictures::OneReportPerPath once(skins_.Pictures);
    // Buttons.
    auto load = [&](const std::string& file) -> imagectl::PictureRef {
        return file.empty() ? nullptr : skins_.Pictures.LoadSkinPicture(file);
    };
    auto& b = imbCancel_->Core();
    b.Picture(load(s.StandartButtonState()));
    b.PictureState(load(s.StandartButtonState()));
    b.PictureUp(load(s.StandartButtonUp()));
    b.PictureDown(load(s.StandartButtonDown()));
    b.CaptionColor(static_cast<imagectl::OleColor>(skinkit::SkinButtonTextColor(s)));
    b.HorizontalAlignment(2);
    b.VerticalAligment(2);
    b.TypeState(1);
    prbCalc_->setVisible(!PictureBarShown());
    ipbMain_->setVisible(PictureBarShown());
    QPalette title = lblTitle_->palette();
    title.setColor(QPalette::WindowText, SkinQColor(s.ColorCaption()));
    lblTitle_->setPalette(title);

    // The size is the constructor's window size in twips; change both together, or the frame no
    // longer fits the window.
    plan_ = ApplySkinnedFrame(pieces_, ProgressFrame(), s, skins_.Pictures, 6330, 1350);
    if (s.Circular()) skins_.Shaper.MakeWindow(*this, false, 2000, 500);
    QLabel* const* p = pieces_.data();
    skinkit::SetPictureOf(p[ClosePicture], menu_.imgClose[0]);
    QPalette back = palette();
    back.setColor(QPalette::Window, SkinQColor(s.StandartColor()));
    setPalette(back);
    for (QLabel* l : {lblTitle_, static_cast<QLabel*>(lblProcent_)}) l->setAutoFillBackground(false);
    // The order matters: the close picture is raised last, so neither title nor icon can cover it
    // and take its clicks.
    lblTitle_->raise();
    imgIcon_->raise();
    p[ClosePicture]->raise();
}

// Returns the close picture and the cancel button to their resting looks. Called on any move
// outside them, it does the work of a leave event.
void frmProgressSkins::HoverReset() {
    skinkit::SetPictureOf(pieces_[ClosePicture], menu_.imgClose[0]);
    imbCancel_->Core().ViewState(0);
}

void frmProgressSkins::cmdCancel_Click() {
    frmProgress::cmdCancel_Click();
    skinnedMain_.ApplySkinToMain();
}

// Brings back the main window, then this one. With TrayAnimating cleared, ShowFrame goes on
// updating the window's icon but leaves the tray alone.
void frmProgressSkins::cstProgress_MouseDblClick(int, int) {
    cstProgress_->InTray(false);
    skinnedMain_.show();
    show();
    panels_.TrayAnimating = false;
}

void frmProgressSkins::mouseMoveEvent(QMouseEvent* event) {
    HoverReset();
    frmProgress::mouseMoveEvent(event);
}

bool frmProgressSkins::eventFilter(QObject* watched, QEvent* event) {
    // The title label gets this filter before the constructor creates mouse_, hence the null test.
    // An event that FrameMouse handles stops here and reaches neither HoverReset nor the base
    // class.
    if (mouse_ && mouse_->Handle(watched, event)) return true;
    if (event->type() == QEvent::MouseMove) HoverReset();
    return frmProgress::eventFilter(watched, event);
}

}  // namespace tallixp
