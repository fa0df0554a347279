/*
 * Runs the skinned main window: it builds the controls, fills them from a button panel, applies
 * the skin and links menu, display timer, notification area and closing. The constructor builds
 * the controls and registers the window as the panel host; Form_Load then brings in panel, menu,
 * language and skin, in that order. On the first start the window stays hidden after that, and
 * Form_Activate finishes the work once it is shown; on a later load Form_Load finishes it itself.
 * g_.MainLoaded tells the two cases apart. Button clicks run the panel item and hand its reply to
 * ReactToReply.
 */
#include "tallixp/gui/IdleInhibit.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMetaObject>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "commonkit/lang/UserMessages.h"
#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"
#include "skinkit/gui/PictureControls.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/ImageXButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/Twips.h"
#include "numcore/eval/EquationCalc.h"
#include "tallixp/app/DisplayCommands.h"
#include "tallixp/app/FileTypes.h"
#include "tallixp/app/StartLog.h"
#include "tallixp/gui/MainDisplay.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelTexts.h"
#include "panelkit/LoadSaverCalc.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/program/SkinStart.h"
#include "tallixp/skinwindow/gui/SkinDialogs.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp {

using imagectl::Px;

// Shaper is built from Layout and shares it, so Layout has to be initialised first. DirectPictures
// is fixed to the setting without extra memory, while Pictures gets the user's choice in the
// window's constructor.
SkinObjects::SkinObjects() : Layout(std::make_shared<commonkit::UpdateSkin>()), Shaper(Layout) {
    DirectPictures.UseMoreMemoryForSkins(false);
}

SkinObjects::~SkinObjects() = default;

// Skin and Layout must hold the same skin, so a change goes through here; setting Skin alone would
// leave the layout working with the former one.
void SkinObjects::UseSkin(std::shared_ptr<commonkit::TallixSkins> skin) {
    Skin = std::move(skin);
    Layout->Skins(Skin);
}

frmMainSkins::frmMainSkins(Global& g, PanelGlobals& panels, SkinObjects& skins, frmMenu& menu, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      g_(g),
      panels_(panels),
      skins_(skins),
      menu_(menu),
      errGo_(std::make_unique<commonkit::TallixErrorsControl>()) {
    setObjectName(QStringLiteral("frmMainSkins"));
    setWindowTitle(QStringLiteral("Tallix Pro 0.1"));
    WriteStartLog(g_, "frmMainSkins::Initialize");
    errGo_->AddHistory("frmMainSkins::Form_Initialize()");
    // _Exit ends the process without destructors or exit handlers and need not write out buffered
    // streams, so they are flushed by hand first.
    EndProcess = [] {
        std::fflush(nullptr);
        std::_Exit(0);
    };
    // Time, sleeping and event handling go through replaceable function members.
    Clock = [] { return platform::TickCountMs(); };
    Sleep = [](std::uint32_t ms) { platform::SleepMs(ms); };
    PumpEvents = [] { QCoreApplication::processEvents(); };
    errGo_->OnExitApp([this] { AllUnload(); });
    // The shared errors control is not owned by this window, and the handler captures this, so its
    // id is kept for the destructor to remove it.
    sharedExitHandler_ = commonkit::SharedErrorsControl().OnExitApp([this] { AllUnload(); });
    skins_.Pictures.UseMoreMemoryForSkins(g_.UseMoreMemoryForSkins);
    skins_.Drag.IsShowingMove(g_.IsShowingMove);
    BuildControls();
    panels_.Host = this;
    panels_.WindowStyle = 1;
    tmrMain_->start();
}

frmMainSkins::~frmMainSkins() {
    commonkit::SharedErrorsControl().RemoveHandler(sharedExitHandler_);
    // Cleared only while this window is still the host, so a window that registered later keeps
    // its place.
    if (panels_.Host == this) panels_.Host = nullptr;
}

QLabel* frmMainSkins::AddImage(const char* name) { return skinkit::NewPictureLabel(*this, name, this); }

void frmMainSkins::BuildControls() {
    resize(Px(6675), Px(4725));
    setMouseTracking(true);
    // The frame's pictures, in the order they are stacked.
    const std::pair<QLabel**, const char*> frame[] = {
        {&imgBody_, "imgBody"},           {&imgTitleLeft_, "imgTitleLeft"},
        {&imgTitleMiddle_, "imgTitleMiddle"}, {&imgTitleRight_, "imgTitleRight"},
        {&imgLeft_, "imgLeft"},           {&imgRight_, "imgRight"},
        {&imgBottomLeft_, "imgBottomLeft"}, {&imgBottomMiddle_, "imgBottomMiddle"},
        {&imgBottomRight_, "imgBottomRight"}, {&imgIcon_, "imgIcon"}};
    for (const auto& [label, name] : frame) *label = AddImage(name);
    imgBody_->hide();
    imgIcon_->resize(Px(240), Px(240));
    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setAttribute(Qt::WA_TranslucentBackground);
    lblTitle_->setMouseTracking(true);
    lblTitle_->installEventFilter(this);
    lblTitle_->setText(QStringLiteral("Tallix Pro ") + QString::fromStdString(g_.EditionInfo.Version()));
    imgClose_ = AddImage("imgClose");
    imgMax_ = AddImage("imgMax");
    imgMin_ = AddImage("imgMin");

    imxToolbar0_ = new imagectl::ImageXButton(this);
    imxToolbar0_->setObjectName(QStringLiteral("imxToolbar"));
    imxToolbar0_->setGeometry(0, 0, Px(375), Px(375));
    imxToolbar0_->hide();

    txtResult_ = NewMainDisplay(this);
    txtResult_->setGeometry(Px(480), Px(480), Px(3000), Px(420));
    lblAngleUnit_ = NewAngleUnitMark(*txtResult_);
    ShowAngleUnit(*lblAngleUnit_, *txtResult_, g_.DegreezType, g_.LanguageTable.get());
    ShowNumberMode(*txtResult_, *lblAngleUnit_, g_.TypeNum, g_.LanguageTable.get());

    hscResult_ = new QScrollBar(Qt::Horizontal, this);
    hscResult_->setObjectName(QStringLiteral("hscResult"));
    hscResult_->setRange(0, 0);
    hscResult_->setGeometry(Px(480), Px(970), Px(3000), Px(255));
    // Moving the scroll bar gives the focus back to the display, so the keys go on working there.
    connect(hscResult_, &QScrollBar::valueChanged, this, [this] { txtResult_->setFocus(); });

    fraMemory_ = new QWidget(this);
    fraMemory_->setObjectName(QStringLiteral("fraMemory"));
    fraMemory_->setAutoFillBackground(true);
    fraCalculations_ = new QWidget(this);
    fraCalculations_->setObjectName(QStringLiteral("fraCalculations"));
    fraCalculations_->hide();
    BuildPages();

    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName(QStringLiteral("tmrMain"));
    // Only the interval is set here; the constructor starts the timer after everything is built.
    tmrMain_->setInterval(10);
    connect(tmrMain_, &QTimer::timeout, this, &frmMainSkins::tmrMain_Timer);

    cstMain_ = new traybadge::cTrayBadge(this);
    cstMain_->setObjectName(QStringLiteral("cstMain"));
    cstMain_->hide();
    connect(cstMain_, &traybadge::cTrayBadge::MouseDown, this, [this](int button, int) {
        if (button == 1) RestoreFromTray();
        else if (button == 2) menu_.mnuMain()->popup(QCursor::pos());
    });
}

// Hands the menu form its way into this window. The links read panel_, the formula line and the
// variable list when they are called, not now, so they follow a changed panel; the page controls
// may be null and are tested each time.
void frmMainSkins::BindMenu() {
    frmMenu::WindowLinks links;
    links.window = this;
    links.g = &g_;
    links.panels = &panels_;
    links.panel = [this] { return panel_.get(); };
    links.changeView = [this] { ChangeViewMode(); };
    links.close = [this] { imgClose_Click(); };
    links.activeLook = [this] { ApplySkinToMain(); };
    links.inactiveLook = [this] { ApplySkinToMainCached(); };
    // Queued: the panel change rebuilds the Panels menu, whose item is still being triggered.
    links.changePanel = [this](const std::string& file) {
        // The caller gets true at once, which means the change is queued, not that the panel has
        // loaded.
        QMetaObject::invokeMethod(this, [this, file] { ChangePanelFile(file); }, Qt::QueuedConnection);
        return true;
    };
    links.formulaText = [this] { return txtMAct_ ? txtMAct_->Formula().toStdString() : std::string(); };
    links.setFormulaText = [this](const std::string& text) {
        if (txtMAct_) txtMAct_->SetFormula(QString::fromStdString(text));
    };
    links.addVariableName = [this](const std::string& name) {
        if (lstVarNames_) lstVarNames_->addItem(QString::fromStdString(name));
    };
    menu_.Attach(std::move(links));
    menu_.Handle(QStringLiteral("mnuSkins1"), [this] {
        if (OpenSkinChooser) OpenSkinChooser();
    });
    menu_.Handle(QStringLiteral("mnuOpen1"), [this] {
        NumberManagerOpen = true;
        ShowNumberManager();
    });
    // The options, memory-list and about items open the skinned dialogs.
    SkinDialogs::Of(*this, g_, panels_, skins_, menu_).Bind();
}

// Only remembers the file; Form_Activate picks it up once the window is shown. An empty command
// line leaves nothing pending.
void frmMainSkins::Form_Initialize(const std::string& commandLine) {
    if (commandLine.empty()) return;
    CommandLineFile = commandLine;
    CommandLinePending = true;
}

// Loads everything the window needs and returns false when there are no settings to load a panel
// from, no panel can be loaded or no skin could be used. By a skin failure the panel and the menu
// are already in place. The panel comes before the skin because the layout needs the panel's area.
bool frmMainSkins::Form_Load(std::shared_ptr<GroupPanel> panel) {
    // MainLoaded is set at the end of the first Form_Activate, so this is true only before the
    // program's first window is up.
    const bool starting = !g_.MainLoaded;
    auto splash = [&](int p, int t) {
        if (starting && SplashStep) SplashStep(p, t);
    };
    WriteStartLog(g_, "frmMainSkins::start loading");
    hide();
    errGo_->AddHistory("frmMainSkins::Form_Load()");
    CalibrateOnFirstStart(g_);
    cstMain_->TrayTip(QStringLiteral("Tallix Pro ") + QString::fromStdString(g_.EditionInfo.Version()));
    Centre();
    splash(65, 4);

    const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
    // Settings are required here only when the caller brings no panel of its own.
    if (!panel) {
        if (!settings) return false;
        WriteStartLog(g_, "frmMainSkins::load panels");
        std::unique_ptr<GroupPanel> loaded = LoadStartupPanel(panels_, *settings);
        if (!loaded) return false;
        panel = std::shared_ptr<GroupPanel>(std::move(loaded));
    }
    // The user's length wins, then the panel's, then 42: with TextSize 0 and TextLen 30 the
    // display takes 30, and with both 0 it takes 42.
    displayLength_ = g_.TextSize > 0 ? g_.TextSize : (panel->TextLen() > 0 ? panel->TextLen() : 42);
    LoadPanel(std::move(panel));
    BindMenu();
    ApplyLanguage();

    WriteStartLog(g_, "frmMainSkins::some actions1");
    SetLayoutPanelArea();
    splash(75, 0);

    // A skin that is already set is kept, so a later load does not choose one again.
    if (!skins_.Skin) {
        WriteStartLog(g_, "frmMainSkins::Load skin");
        StartSkin start = ChooseStartSkin(settings, g_.LanguageTable);
        for (std::size_t i = 0; i < start.attempts.size(); ++i) {
            const SkinAttempt& a = start.attempts[i];
            if (a.error.empty()) continue;
            // Failed attempts are reported one by one. If A fails and B loads, A's message names B
            // as the replacement and B is skipped for its empty error. If both fail, A's message
            // still names B, and B, being last with no skin found, gets the classic-window
            // message. Reading attempt i + 1 relies on the successful attempt being the last in
            // the list.
            const bool last = i + 1 == start.attempts.size();
            if (start.skin || !last)
                platform::ShowMessage(commonkit::TableMessageIn(
                    g_.LanguageTable.get(), "skinFallback", "Tallix Pro",
                    "The skin %1 could not be loaded:\r\n%2\r\nThe skin %3 is used instead.",
                    {a.name, a.error, start.attempts[i + 1].name}, platform::MessageButtons::OK,
                    platform::MessageIcon::Critical));
            else
                platform::ShowMessage(commonkit::TableMessageIn(
                    g_.LanguageTable.get(), "skinToClassic", "Tallix Pro",
                    "The skin %1 could not be loaded:\r\n%2\r\nThe calculator opens in the classic window.",
                    {a.name, a.error}, platform::MessageButtons::OK, platform::MessageIcon::Critical));
        }
        if (!start.skin) return false;
        skins_.UseSkin(start.skin);
    }
    // The panel's area as this skin lays it out.
    SetLayoutPanelArea();
    splash(80, 8);

    WriteStartLog(g_, "frmMainSkins::apply skin");
    ApplySkinToMenu();
    skins_.Layout->SortingSkin();
    toSkin();
    toSkinCurrent();
    splash(90, 0);
    hide();
    splash(100, 0);
    panels_.WindowStyle = 1;

    // These steps match what Form_Activate does at the first start. ButtonsToFont resizes the
    // window, so centring comes after it and after the skin, and the window is shown only when it
    // is complete.
    if (!starting) {
        WriteStartLog(g_, "frmMainSkins::buttons acts");
        ButtonsToFont();
        WriteStartLog(g_, "frmMainSkins::reappling skin");
        // With the panel's font the buttons take the skin's look again, as at the first start.
        toSkin();
        toSkinCurrent();
        skins_.Shaper.CreateTransparency(*this);
        Centre();
        show();
        // The display's place is recorded in twips after the skin has been applied, not from the
        // design place given in BuildControls.
        displayLeft_ = static_cast<int>(imagectl::Twips(txtResult_->x()));
        displayTop_ = static_cast<int>(imagectl::Twips(txtResult_->y()));
        viewMode_ = 0;
        LoadPanelsMenu();
    }
    PropertyPageLoad();
    return true;
}

void frmMainSkins::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends this on every show, so Form_Activate has to sort out repeated calls itself.
    Form_Activate();
}

// Finishes the first start and does the work due once per window. With MainLoaded false the whole
// sequence runs. A new window made later comes through once with starting false, and only takes
// the focus and a pending saved calculation. Any further show merely sets HideOnMinimize and
// returns.
void frmMainSkins::Form_Activate() {
    HideOnMinimize = true;
    if (g_.MainLoaded && activated_) return;
    const bool starting = !g_.MainLoaded;
    activated_ = true;
    if (starting) {
        WriteStartLog(g_, "frmMainSkins::preacting1...");
        ButtonsToFont();
        toSkin();
        toSkinCurrent();
        Centre();
        displayLeft_ = static_cast<int>(imagectl::Twips(txtResult_->x()));
        displayTop_ = static_cast<int>(imagectl::Twips(txtResult_->y()));
        viewMode_ = 0;
        LoadPanelsMenu();
        PropertyPageLoad();
        if (SplashStep) SplashStep(100, 0);
    }
    txtResult_->setFocus();
    if (CommandLinePending && IsSavedCalculationName(CommandLineFile)) {
        // Cleared before the call is queued, so another activation cannot open the same
        // calculation twice.
        CommandLinePending = false;
        // After the window has shown itself: the progress window it opens is modal.
        QTimer::singleShot(0, this, [this] { menu_.mnuSavecalc1_Click(CommandLineFile); });
    }
    if (starting) {
        WriteStartLog(g_, "frmMainSkins::create transparency");
        if (SplashStep) SplashStep(100, 7);
        skins_.Shaper.CreateTransparency(*this);
        WriteStartLog(g_, "frmMainSkins::full load");
        WriteLoadTime(g_);
    }
    // Set only after the starting steps, which depend on it being false; from here on new loads
    // count as later ones.
    g_.MainLoaded = true;
    // A number file on the command line goes to the number manager once the window is up.
    if (starting && CommandLinePending && !IsSavedCalculationName(CommandLineFile)) {
        NumberManagerOpen = true;
        ShowNumberManager();
    }
}

// Uses the area left free by task bars and the like. For an area of 1920 x 1040 at 0, 0 and a
// window of 445 x 315 the corner is at 737, 362. A window larger than the area begins above or to
// the left of it. With no screen the window stays where it is.
void frmMainSkins::Centre() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// ---- panel ----

void frmMainSkins::UnloadPanelControls() {
    // Slots of indexes without a button are null, which delete accepts.
    for (imagebtn::ImageButton* b : imbButtons_) delete b;
    imbButtons_.clear();
    for (QLabel* l : lblMem_) delete l;
    lblMem_.clear();
    // This clears the outgoing panel, so LoadPanel has to call it before panel_ is replaced.
    if (panel_) panel_->ClearButtons();
}

// Replaces the panel and rebuilds its buttons and memory labels. A null panel leaves the window
// with neither, which the other methods here allow for by testing panel_.
void frmMainSkins::LoadPanel(std::shared_ptr<GroupPanel> panel) {
    UnloadPanelControls();
    panel_ = std::move(panel);
    if (!panel_) return;
    const int upper = panel_->UpperButton();
    // UpperButton is the highest index, not a count: 24 gives 25 slots. Missing items leave a null
    // slot, so a position in the vector stays equal to the panel's index.
    imbButtons_.assign(static_cast<std::size_t>(upper) + 1, nullptr);
    for (int i = 0; i <= upper; ++i) {
        ButtonItem* item = panel_->Item(i);
        if (!item) continue;
        auto* b = new imagebtn::ImageButton(this);
        b->setObjectName(QStringLiteral("imbButtons"));
        b->setProperty("Index", i);
        b->resize(Px(435), Px(315));
        b->Core().Caption(ButtonCaptionText(g_.LanguageTable.get(), *panel_, i));
        b->Core().ToolTip(ButtonTipText(g_.LanguageTable.get(), *panel_, i));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &imagectl::PictureButtonWidget::Click, this, [this, i] { imbButtons_Click(i); });
        // The button reports the second click of a quick pair as a double click only: on the
        // panel it is one more press of the key, as fast as the user clicks.
        connect(b, &imagectl::PictureButtonWidget::DblClick, this, [this, i] { imbButtons_Click(i); });
        connect(b, &imagectl::PictureButtonWidget::MouseMove, this,
                [this, i](imagectl::MouseArgs&) { imbButtons_MouseMove(i); });
        // The menu opens only for the right button, with at least two memory cells to choose from,
        // on a key that works on the current cell. The arguments are a reference to the sender's
        // object, so the handler must run during the signal, which the direct connection ensures.
        connect(b, &imagectl::PictureButtonWidget::MouseDown, this, [this, i](imagectl::MouseArgs& args) {
            if (!(args.Button & imagectl::kRightButton) || !panel_ || panel_->MemCount() < 2) return;
            ButtonItem* key = panel_->Item(i);
            if (!key || !IsCurrentCellCommand(key->ActionName())) return;
            if (QMenu* m = menu_.mnuMemNum1()) m->popup(QCursor::pos());
        }, Qt::DirectConnection);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        b->show();
        imbButtons_[static_cast<std::size_t>(i)] = b;
        // Carries the splash from 65 to the 75 that Form_Load sets next: with upper 40, index 19
        // gives 65 + 10 * 20 / 40 = 70. The test of upper also prevents a division by zero.
        if (!g_.MainLoaded && SplashStep && upper > 0)
            SplashStep(static_cast<int>(65 + 10.0f * static_cast<float>(i + 1) / static_cast<float>(upper)), 0);
    }
    PlaceButtons();
    for (int i = 0; i < panel_->MemCount(); ++i) {
        QLabel* l = NewMemoryLabel(fraMemory_, i, true);
        l->installEventFilter(this);
        l->setMouseTracking(true);
        l->show();
        lblMem_.push_back(l);
    }
    // The cells are the run's: a new panel marks the ones that already hold a number.
    for (int i = 0; i < panel_->MemCount(); ++i) SetMemoryLabel(i);
    // The height follows the number of cells, so a panel without memory cells gets a frame of no
    // height.
    fraMemory_->resize(Px(static_cast<float>(skinkit::kMemoryWidth)),
                       Px(static_cast<float>(skinkit::kMemoryCellPitch * panel_->MemCount())));
}

// Gives pixels, although the layout works in twips. Without a panel there is no shape to measure,
// so the panel's origin is used.
int frmMainSkins::MemoryFrameLeft() const {
    const skinkit::PanelPoint origin = PanelOriginNow();
    if (!panel_) return Px(static_cast<float>(origin.x));
    return Px(static_cast<float>(skinkit::MemoryLeft(origin, PanelShapeNow())));
}

// Collects the measures the layout functions need from the current panel. Without one only the tab
// side is set and the rest keeps its initial values. The grid steps are in pixels, unlike the
// origin, which is in twips.
skinkit::PanelShape frmMainSkins::PanelShapeNow() const {
    skinkit::PanelShape shape;
    shape.tabsAbove = g_.PageOrientationUp;
    if (!panel_) return shape;
    shape.columns = panel_->WidthPanel();
    shape.rows = panel_->HeightPanel();
    shape.gridX = platform::Val(panel_->GridSize().x());
    shape.gridY = platform::Val(panel_->GridSize().Y());
    shape.memoryCells = panel_->MemCount();
    return shape;
}

// Gives the panel's corner in twips: from the layout and the current skin, which may still be
// null, or the fixed place when there is no layout.
skinkit::PanelPoint frmMainSkins::PanelOriginNow() const {
    return skins_.Layout ? skinkit::PanelOrigin(*skins_.Layout, skins_.Skin.get())
                         : skinkit::PanelPoint{skinkit::kFixedPanelLeft, skinkit::kFixedPanelTop};
}

// The fraction is cut off, not rounded: 5 columns of 30.5 pixels give 152.
int frmMainSkins::PanelPixelsAcross() const {
    return panel_ ? static_cast<int>(panel_->WidthPanel() * platform::Val(panel_->GridSize().x())) : 0;
}

// Fits the window to the panel and gives the buttons their fonts and tips; it does nothing without
// a panel. Form_Load and Form_Activate apply the skin again after it.
void frmMainSkins::ButtonsToFont() {
    if (!panel_) return;
    const double tpp = platform::kTwipsPerPixel;
    const double W = platform::RoundHalfEven(panel_->WidthPanel() * platform::Val(panel_->GridSize().x()) * tpp);
    const double H = platform::RoundHalfEven(panel_->HeightPanel() * platform::Val(panel_->GridSize().Y()) * tpp);
    const skinkit::PanelPoint at = PanelOriginNow();
    const QPoint origin(Px(static_cast<float>(at.x)), Px(static_cast<float>(at.y)));
    fraMemory_->move(MemoryFrameLeft(), Px(static_cast<float>(skinkit::ButtonsTop(at, PanelShapeNow()))));
    // The window reaches 1000 twips beyond the panel to the right and below.
    resize(origin.x() + Px(static_cast<float>(W + 1000)), origin.y() + Px(static_cast<float>(H + 1000)));
    for (std::size_t i = 0; i < imbButtons_.size(); ++i) {
        imagebtn::ImageButton* b = imbButtons_[i];
        ButtonItem* item = panel_->Item(static_cast<std::int32_t>(i));
        if (!b || !item) continue;
        imagectl::FontSpec font = b->Core().Font();
        // The item's own font name goes before the panel's, while the size comes from the panel
        // alone and only when it is above 0. If neither has a name the button keeps its whole
        // font, size included.
        font.Name = item->FontName().empty() ? panel_->FontName() : item->FontName();
        if (panel_->FontSize() > 0) font.Size = panel_->FontSize();
        if (!font.Name.empty()) b->Core().Font(font);
        b->Core().ToolTip(ButtonTipText(g_.LanguageTable.get(), *panel_, static_cast<int>(i)));
    }
    LoadToolbars();
}

// Runs one panel key: the item acts, and its reply is carried out by ReactToReply. Clicks are
// dropped while Busy. The formula guard ends before the item runs, and the display gets the focus
// back at the end.
void frmMainSkins::imbButtons_Click(int index) {
    if (Busy || !panel_) return;
    ButtonItem* item = panel_->Item(index);
    if (!item) return;
    formulaGuard_.End();
    ReactToReply(item->ActivateButton(index));
    txtResult_->setFocus();
}

// ---- minimising and the notification area ----

void frmMainSkins::Minimise() {
    // Hidden only where the notification area can bring the window back.
    if (g_.MinTray && cstMain_->TrayAvailable()) {
        hide();
        cstMain_->InTray(true);
        return;
    }
    // Without the setting or a notification area the window goes to the task bar as usual, or the
    // user could not get it back.
    showMinimized();
}

void frmMainSkins::RestoreFromTray() {
    cstMain_->InTray(false);
    // changeEvent may have hidden the window while minimised; showNormal clears that state, where
    // a plain show would bring it back minimised.
    showNormal();
    activateWindow();
}

void frmMainSkins::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Catches minimising that did not come through Minimise, such as from the task bar, and hides
    // the window under the same two conditions, but not while Busy or with HideOnMinimize off.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && HideOnMinimize && !Busy && g_.MinTray &&
        cstMain_->TrayAvailable()) {
        hide();
        cstMain_->InTray(true);
        ReshowWindow = true;
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        HideOnMinimize = true;
    }
}

void frmMainSkins::closeEvent(QCloseEvent* event) {
    // While Busy the close is accepted as it stands. Otherwise the event is refused and
    // imgClose_Click decides, so a close from the system takes the same path as the close picture.
    if (Busy) {
        event->accept();
        return;
    }
    event->ignore();
    imgClose_Click();
}

// ---- host and helpers ----

void frmMainSkins::DisplayTimer(std::int32_t windowStyle, bool enabled) {
    // Style 1 is the one this window sets in panels_.WindowStyle; requests for another style leave
    // its timer alone.
    if (windowStyle != 1) return;
    if (enabled) tmrMain_->start();
    else tmrMain_->stop();
}

bool frmMainSkins::DisplayTimerActive() const { return tmrMain_->isActive(); }

void frmMainSkins::SetClipboardText(const std::string& text) {
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(QString::fromStdString(text));
}

std::filesystem::path frmMainSkins::DataFolder() const {
    // A folder set in Global goes before the platform's own data folder.
    return g_.DataFolder.empty() ? platform::DataDir() : g_.DataFolder;
}

void frmMainSkins::LogProblem(const std::string& text) const { platform::LogProblem("frmMainSkins", text); }

void frmMainSkins::HoldAwake(bool hold) {
    HoldProgramAwake(hold);
}

}  // namespace tallixp
