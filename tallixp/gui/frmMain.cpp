/*
 * Builds the classic calculator window, takes it from start-up to its first activation and on to
 * its end, and answers the calls the panels make to their host window. The constructor makes the
 * controls, pages, menus and dialog openers; Form_Load then puts a panel and the language texts
 * into them, and the first showing finishes the start in Form_Activate. State shared with other
 * windows lives in g_ and panels_, which must outlive this one. A saved calculation on the command
 * line travels as a flag in panels_ from Form_Initialize to a queued call in Form_Activate.
 * Closing the window normally leads to ExitApplication, which writes the traces before the process
 * ends.
 */
#include "tallixp/gui/IdleInhibit.h"
#include "tallixp/app/Startup.h"
#include "tallixp/gui/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "commonkit/lang/LanguageTable.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/app/StartLog.h"
#include "tallixp/app/gui/HelpersForm.h"
#include "tallixp/gui/QtInputBox.h"
#include "tallixp/gui/QtLauncher.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "tallixp/gui/MainDisplay.h"
#include "tallixp/gui/frmProgress.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/LoadSaverCalc.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/gui/QtFilter.h"
#include "tallixp/options/gui/frmOptions.h"
#include "tallixp/dialogs/gui/frmMemList.h"
#include "winbridge/System.h"

namespace tallixp {

frmMain::frmMain(Global& g, PanelGlobals& panels, QWidget* parent)
    : QWidget(parent),
      g_(g),
      panels_(panels),
      errors_(std::make_unique<commonkit::TallixErrorsControl>()),
      launcher_(std::make_unique<QtLauncher>()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tallix Pro 0.1"));
    // A fixed-size window: title, system menu, minimise and close, never maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    setFont(font);
    // _Exit runs no destructors and no atexit handlers, so fflush(nullptr) first writes out the
    // open C output streams. Whatever else must be kept has to be written before this is called,
    // as ExitApplication does with the traces.
    EndProcess = [] {
        std::fflush(nullptr);
        std::_Exit(0);
    };
    InputBox = [this](const std::string& prompt, const std::string& title, const std::string& answer) {
        return QtInputBox(this, prompt, title, answer);
    };
    OpenFileDialog = [this](const std::string& title, const std::string& filter, const std::string& folder) {
        return ChooseFileToOpen(this, QString::fromStdString(title), QString::fromStdString(folder), QtFilter(filter))
            .toStdString();
    };
    errors_->OnExitApp([this] { ExitApplication(); });
    // The shared control outlives this window, so the handler's number is kept for the destructor
    // to remove; otherwise an error report could call into a deleted window. The handler on
    // errors_ needs no such care, because errors_ belongs to the window.
    sharedExitHandler_ = commonkit::SharedErrorsControl().OnExitApp([this] { ExitApplication(); });
    errors_->AddHistory("frmMain::Initialize");
    WriteStartLog(g_, "frmMain::Initialize");
    BuildControls();
    BuildPages();
    BuildMenus();
    BuildToolbar();
    EnableDialogCommands();
    SetDialogOpener(QStringLiteral("NumberManager"), [this] { ShowNumberManager(); });
    BuildDialogOpeners();
    SetDialogOpener(QStringLiteral("Options"), [this] { ShowOptions(); });
    // The newest window takes over as host. The destructor gives the role up only if no later
    // window has claimed it.
    panels_.Host = this;
    panels_.WindowStyle = 0;
    g_.VisibleTextLen = 42;
    // Only the skin chooser sets it, for the window it replaces; a window that has loaded is the
    // current one, so closing it must end the program.
    WindowSwitching = false;
    ActiveFormName = "frmMain";
    ApplyColors();
    ArrangeViews();
    tmrMain_->start();
}

frmMain::~frmMain() {
    // MenuWindow is made by ThemeMenus, so a window whose Form_Load failed early has none.
    if (MenuWindow) MenuWindow->UnInit();
    commonkit::SharedErrorsControl().RemoveHandler(sharedExitHandler_);
    // During a window switch the replacement may already have set itself as host; the comparison
    // keeps that newer pointer.
    if (panels_.Host == this) panels_.Host = nullptr;
}

// Both kinds of file raise CommandLinePending and NumberManagerOpen. For a saved calculation the
// queued call in Form_Activate lowers them again; any other file goes to mnuOpen_Click at once. An
// empty command line changes nothing.
void frmMain::Form_Initialize(const std::string& commandLine) {
    if (commandLine.empty()) return;
    CommandLineFile = commandLine;
    CommandLinePending = true;
    NumberManagerOpen = true;
    if (IsSavedCalculationName(commandLine)) {
        panels_.ResumeCommandLineCalc = true;
        return;
    }
    mnuOpen_Click();
}

// A panel passed in skips the settings, the calibration and the panel file. Without one, missing
// settings or a failed load return false before LoadPanel is reached.
bool frmMain::Form_Load(std::shared_ptr<GroupPanel> panel) {
    // Steps are reported only during the program's first load; a window made later by a skin
    // switch passes silently.
    auto splash = [this](int p, int t) {
        if (!g_.MainLoaded && SplashStep) SplashStep(p, t);
    };
    WriteStartLog(g_, "frmMain::start loading");
    splash(65, 4);
    if (!panel) {
        const auto settings = panels_.Settings ? panels_.Settings : g_.RegistrySettings;
        if (!settings) return false;
        CalibrateOnFirstStart(g_);
        WriteStartLog(g_, "frmMain::load panels");
        std::unique_ptr<GroupPanel> loaded = LoadStartupPanel(panels_, *settings);
        if (!loaded) return false;
        panel = std::shared_ptr<GroupPanel>(std::move(loaded));
    }
    LoadPanel(std::move(panel));
    WriteStartLog(g_, "frmMain::some actions1");
    if (cstMain_)
        cstMain_->TrayTip(QStringLiteral("Tallix Pro ") + QString::fromStdString(g_.EditionInfo.Version()));
    splash(75, 0);
    errors_->AddHistory("frmMain: Form_Load");
    setWindowTitle(QStringLiteral("Tallix Pro ") + QString::fromStdString(g_.EditionInfo.Version()));
    splash(-1, 5);
    // RULED: the window keeps the start-up's texts of pi and e. The options dialog offers and
    // sets the constants from them, and the shorter texts once put here cut e to 15 places and
    // pi to 31 in the exact modes (ln 2 showed 15 digits of the 30 asked).
    if (g_.PiDigits.empty()) g_.PiDigits = kPiDigits;
    if (g_.EDigits.empty()) g_.EDigits = kEDigits;
    g_.VisibleTextLen = 42;
    splash(85, 0);
    SetFormFont(this, QStringLiteral("Tahoma"));
    ActiveFormName = "frmMain";
    WriteStartLog(g_, "frmMain::action with panel");
    ApplyColors();
    splash(90, 0);
    splash(95, 6);
    WriteStartLog(g_, "frmMain::load language");
    // Must follow LoadPanel: the captions also build one menu item per memory cell of the panel
    // shown.
    LoadLanguageCaptions();
    WriteStartLog(g_, "frmMain::load panels menu");
    LoadPanelsMenu();
    // The variables outlive the window (a window switch makes a new one): show those there are.
    if (lstVarNames_->count() == 0)
        for (std::size_t i = 1; i <= g_.VariableValues.Count(); ++i)
            lstVarNames_->addItem(QString::fromStdString(g_.VariableValues.Key(static_cast<long long>(i))));
    WriteStartLog(g_, "frmMain::buttons acts");
    ResizeToPanel();
    ResizeItems();
    panels_.WindowStyle = 0;
    ThemeMenus();
    // The zero delay lets the window appear first. With this as context object, the call is
    // dropped if the window is deleted before it runs. ThemeMenus must have run by then, since
    // LoadMenuPictures does nothing without MenuWindow.
    QTimer::singleShot(0, this, [this] { LoadMenuPictures(); });
    FullView = true;
    WindowSwitching = false;
    return true;
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

// Runs at every show event, including a return from the tray, so each part guards itself:
// MainLoaded limits the start-up work and activated_ the resuming of a calculation.
void frmMain::Form_Activate() {
    if (!g_.MainLoaded) {
        WriteStartLog(g_, "frmMain::preacting...");
        LoadPluginsMenuList();
        ResizeToPanel();
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // Centres the window in the part of the screen left free by the taskbar. A window 445
            // pixels wide in an area from x = 0 with width 1920 goes to (1920 - 445) / 2 = 737.
            // The area's own origin is added because it need not be 0.
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
        if (SplashStep) SplashStep(100, 7);
        WriteStartLog(g_, "frmMain::full load");
        WriteLoadTime(g_);
    }
    if (panels_.ResumeCommandLineCalc && !activated_) {
        // Set before the call is queued, so that another show event cannot queue a second resume.
        activated_ = true;
        // After the window has shown itself: the progress window it opens is modal.
        QTimer::singleShot(0, this, [this] {
            // The flag is read again because it may have been lowered since queueing. It stays set
            // while mnuSaveCalc_Click runs and is cleared only afterwards.
            if (panels_.ResumeCommandLineCalc) mnuSaveCalc_Click();
            panels_.ResumeCommandLineCalc = false;
            CommandLinePending = false;
            NumberManagerOpen = false;
        });
    }
    activated_ = true;
}

// ---- helpers ----

std::filesystem::path frmMain::DataFolder() const {
    return g_.DataFolder.empty() ? platform::DataDir() : g_.DataFolder;
}

std::filesystem::path frmMain::ProgramFolder() const { return ProgramFolderOf(g_); }

void frmMain::SetLauncher(std::unique_ptr<Launcher> launcher) {
    // A null launcher is ignored, which keeps launcher_ valid for CommandContext and
    // ProgramLauncher; both dereference it unchecked.
    if (launcher) launcher_ = std::move(launcher);
}

void frmMain::LogProblem(const std::string& text) const { platform::LogProblem("frmMain", text); }

std::string frmMain::MainText(int index) const {
    // Without a language table the text is empty, so callers need no check of their own.
    if (!g_.LanguageTable) return {};
    return g_.LanguageTable->MainTexts()->Item(index);
}

void frmMain::ShowLanguageMessage(const std::string& key, const std::string& fallbackTitle,
                                  const std::string& fallbackText, const std::string& detail) {
    ShowTableMessage(g_.LanguageTable.get(), key, fallbackTitle, fallbackText, detail);
}

MenuCommandContext frmMain::CommandContext() {
    return MenuCommandContext{g_, panels_, *launcher_, ProgramFolder(), "frmMain"};
}

// ---- controls ----

void frmMain::BuildControls() {
    // Measures are in twips, 15 to the pixel: 6675 by 4725 gives 445 by 315. setFixedSize pins
    // minimum and maximum to this, so a later plain resize has no effect until the limits are
    // changed too.
    resize(Px(6675), Px(4725));
    setFixedSize(size());

    clbMain_ = new QWidget(this);
    clbMain_->setObjectName(QStringLiteral("clbMain"));
    clbMain_->setGeometry(0, Px(330), width(), Px(420));

    // Form_Load puts every control into the window's family (SetFormFont): the display is made in
    // it at once rather than laid out in another family first.
    txtResult_ = NewMainDisplay(this, QStringLiteral("Tahoma"));
    txtResult_->setGeometry(Px(45), Px(750), Px(6495), Px(420));
    // The window's eventFilter sees the display's events before the line edit handles them.
    txtResult_->installEventFilter(this);
    lblAngleUnit_ = NewAngleUnitMark(*txtResult_);
    ShowAngleUnit(*lblAngleUnit_, *txtResult_, g_.DegreezType, g_.LanguageTable.get());
    ShowNumberMode(*txtResult_, *lblAngleUnit_, g_.TypeNum, g_.LanguageTable.get());

    hscResult_ = new QScrollBar(Qt::Horizontal, this);
    hscResult_->setObjectName(QStringLiteral("hscResult"));
    hscResult_->setRange(0, 65);
    // The slider's length is the page step's share of range plus page step: 53 of 65 + 53 = 118, a
    // little under half the bar.
    hscResult_->setPageStep(53);
    hscResult_->setGeometry(Px(45), Px(1170), Px(6495), Px(255));
    // The new position takes effect at the next tick; the keys keep going to the display.
    connect(hscResult_, &QScrollBar::valueChanged, this, [this] { txtResult_->setFocus(); });

    sstMain_ = new QTabWidget(this);
    sstMain_->setObjectName(QStringLiteral("sstMain"));
    // Px cuts off fractions: 1600 twips are 106.67 pixels and become 106.
    sstMain_->setGeometry(Px(45), Px(1600), Px(5000), Px(3000));

    fraMemory_ = new QWidget(this);
    fraMemory_->setObjectName(QStringLiteral("fraMemory"));
    fraMemory_->setAutoFillBackground(true);

    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName(QStringLiteral("tmrMain"));
    // Only the interval is set here; the constructor starts the timer as its last step, and
    // DisplayTimer stops and restarts it.
    tmrMain_->setInterval(10);
    connect(tmrMain_, &QTimer::timeout, this, &frmMain::tmrMain_Timer);

    cstMain_ = new traybadge::cTrayBadge(this);
    cstMain_->setObjectName(QStringLiteral("cstMain"));
    cstMain_->TrayTip(QStringLiteral(">>"));
    cstMain_->hide();
    connect(cstMain_, &traybadge::cTrayBadge::MouseDown, this, [this](int button, int) {
        // Only the left button brings the window back.
        if (button != 1) return;
        showNormal();
        cstMain_->InTray(false);
    });
}

// ---- host and life cycle ----

void frmMain::DisplayTimer(std::int32_t windowStyle, bool enabled) {
    // Style 0 is this window; a request for another style leaves the timer as it is.
    if (windowStyle != 0) return;
    if (enabled) tmrMain_->start();
    else tmrMain_->stop();
}

void frmMain::SetClipboardText(const std::string& text) {
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(QString::fromStdString(text));
}

void frmMain::ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle) {
    // The skinned window brings its own progress window.
    if (windowStyle != 0) return PanelHost::ShowProgressWindow(panel, windowStyle);
    frmProgress::ShowProgressWindow(g_, panels_, panel, this);
}

// frmProgress keeps track of the window it shows, so no pointer to it is held here.
void frmMain::CloseProgressWindow() { frmProgress::WithdrawShown(); }

void frmMain::closeEvent(QCloseEvent* event) {
    // Another window carries on in these cases, so only this one closes.
    if (panels_.WindowStyle == 1 || WindowSwitching) {
        event->accept();
        return;
    }
    // The event is refused because ExitApplication ends the process itself. If an installed
    // EndProcess returns, the window stays open.
    event->ignore();
    ExitApplication();
}

void frmMain::ExitApplication() {
    // The traces go first, since the default EndProcess never returns and skips the destructors.
    // Func may be null, and with an empty EndProcess only the traces are written.
    errors_->PastWrite();
    if (g_.Func) g_.Func->HistoryPastWrite();
    if (EndProcess) EndProcess();
}

void frmMain::HoldAwake(bool hold) {
    HoldProgramAwake(hold);
}

}  // namespace tallixp
