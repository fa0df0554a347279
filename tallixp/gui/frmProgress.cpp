#include "tallixp/gui/frmProgress.h"

#include <filesystem>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <array>
#include <exception>
#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/gui/CommonDialogExtention.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "controls/traybadge/gui/cTrayBadge.h"
#include "numcore/engine/NumCore.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/gui/HelpersForm.h"
#include "tallixp/gui/QtFilter.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/LoadSaverCalc.h"
#include "panelkit/PanelGlobals.h"
#include "platform/gui/QtText.h"

namespace tallixp {

namespace {

constexpr const char* kDesignCaption = "Вычисляю";
constexpr const char* kDesignHideTip = "Свернуть";
constexpr const char* kDesignSaveTip = "Сохранить предварительный результат";
constexpr const char* kDesignCancel = "Отмена";
constexpr const char* kDesignSaveTitle = "Сохранить вычисление";
constexpr const char* kDesignSaveFilter = "Сохраненные вычисления (*.smc)|*.smc";
constexpr const char* kDesignNotSaved = "Вычисление не сохранено:\r\n%1\r\n%2";
constexpr const char* kDesignNotWritten = "промежуточный результат не был записан";
constexpr const char* kDesignFinishedFirst =
    "вычисление закончилось раньше, чем смогло остановиться для сохранения; его результат на табло";
constexpr const char* kTrayTipPrefix = "Вычислено: ";

using platform::toQt;
// Item n of a language section, or the design text where the table has none.
QString Text(const std::shared_ptr<commonkit::LanguageTable>& table,
             const std::shared_ptr<commonkit::StringList>& (commonkit::LanguageTable::*section)(), long long n,
             const char* design) {
    if (table) {
        const std::string t = ((*table).*section)()->Item(n);
        if (!t.empty()) return toQt(t);
    }
    return QString::fromUtf8(design);
}

QPixmap DrawFrame(int index) {
    // A ring with a bright segment that goes round once over the frames.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x90, 0xa8, 0xc8), 4));
    painter.drawEllipse(QRectF(5, 5, 22, 22));
    painter.setPen(QPen(QColor(0x10, 0x50, 0xc0), 4, Qt::SolidLine, Qt::RoundCap));
    const int start = 90 * 16 - (index - 1) * 360 * 16 / frmProgress::kFrames;
    painter.drawArc(QRectF(5, 5, 22, 22), start, -90 * 16);
    return p;
}

bool HasContent(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

// Lets the window's events run while the engine works. A hook the program (or a test) already
// set is used as it is.
class EventsDuringRun {
public:
    EventsDuringRun() {
        old_ = platform::SetYieldHook(nullptr);
        platform::SetYieldHook(old_ ? old_ : std::function<void()>([] { QCoreApplication::processEvents(); }));
    }
    ~EventsDuringRun() { platform::SetYieldHook(std::move(old_)); }
    EventsDuringRun(const EventsDuringRun&) = delete;
    EventsDuringRun& operator=(const EventsDuringRun&) = delete;

private:
    std::function<void()> old_;
};

}  // namespace

QString frmProgress::PercentText(int barValue) {
    const float shown = static_cast<float>(barValue) / 10.0f;
    return QLocale().toString(shown, 'g', 7) + QLatin1Char('%');
}

QIcon frmProgress::Frame(int index) {
    static const std::array<QIcon, kFrames> frames = [] {
        std::array<QIcon, kFrames> a;
        for (int i = 0; i < kFrames; ++i) a[static_cast<std::size_t>(i)] = QIcon(DrawFrame(i + 1));
        return a;
    }();
    if (index < 1 || index > kFrames) return {};
    return frames[static_cast<std::size_t>(index - 1)];
}

void frmProgress::ShowProgressWindow(Global& g, PanelGlobals& panels, GroupPanel& panel, QWidget* owner) {
    if (panels.CalculationRunning) {
        platform::LogProblem("frmProgress", "a calculation is already running; the new one was not started");
        return;
    }
    frmProgress window(g, panels, panel, owner);
    RunShown(window);
}

void frmProgress::RunShown(frmProgress& window) {
    QEventLoop loop;
    QObject::connect(&window, &frmProgress::Finished, &loop, &QEventLoop::quit);
    window.show();
    // The run starts from the first activation and returns into this loop when it has ended.
    if (!window.Done()) loop.exec();
}

void frmProgress::WithdrawShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmProgress*>(w); p && p->runStarted_ && !p->unloaded_) p->Withdraw();
}

QString frmProgress::ShownPercentText() const { return PercentText(prbCalc_->value()); }

void frmProgress::ShowFrame(const QIcon& frame) { setWindowIcon(frame); }

frmProgress::frmProgress(Global& g, PanelGlobals& panels, GroupPanel& panel, QWidget* owner)
    : QDialog(owner), g_(g), panels_(panels), panel_(panel), main_(owner) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    Form_Load();
}

frmProgress::~frmProgress() = default;

void frmProgress::BuildControls() {
    setFixedSize(Px(5955), Px(915));
    setWindowTitle(QString::fromUtf8(kDesignCaption));
    setWindowIcon(Frame(1));

    prbCalc_ = new QProgressBar(this);
    prbCalc_->setObjectName(QStringLiteral("prbCalc"));
    prbCalc_->setGeometry(Px(120), Px(120), Px(5715), Px(180));
    prbCalc_->setRange(0, 1000);
    prbCalc_->setTextVisible(false);

    cmdHids_ = new QPushButton(this);
    cmdHids_->setObjectName(QStringLiteral("cmdHids"));
    cmdHids_->setGeometry(Px(120), Px(360), Px(495), Px(495));
    cmdHids_->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    cmdHids_->setToolTip(QString::fromUtf8(kDesignHideTip));
    cmdHids_->setAutoDefault(false);
    connect(cmdHids_, &QPushButton::clicked, this, &frmProgress::cmdHids_Click);

    cmdSaveCalc_ = new QPushButton(this);
    cmdSaveCalc_->setObjectName(QStringLiteral("cmdSaveCalc"));
    cmdSaveCalc_->setGeometry(Px(720), Px(360), Px(495), Px(495));
    cmdSaveCalc_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdSaveCalc_->setToolTip(QString::fromUtf8(kDesignSaveTip));
    cmdSaveCalc_->setAutoDefault(false);
    connect(cmdSaveCalc_, &QPushButton::clicked, this, &frmProgress::cmdSaveCalc_Click);

    lblProcent_ = new QLabel(QStringLiteral("0%"), this);
    lblProcent_->setObjectName(QStringLiteral("lblProcent"));
    lblProcent_->setGeometry(Px(1320), Px(360), Px(3135), Px(495));
    lblProcent_->setAttribute(Qt::WA_TranslucentBackground);
    QFont big = lblProcent_->font();
    big.setPointSize(24);
    lblProcent_->setFont(big);

    cmdCancel_ = new QPushButton(QString::fromUtf8(kDesignCancel), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(Px(4440), Px(600), Px(1335), Px(255));
    // The default button: Enter cancels.
    cmdCancel_->setDefault(true);
    cmdCancel_->setFocus();
    connect(cmdCancel_, &QPushButton::clicked, this, &frmProgress::cmdCancel_Click);

    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName(QStringLiteral("tmrMain"));
    tmrMain_->setInterval(25);
    connect(tmrMain_, &QTimer::timeout, this, &frmProgress::tmrMain_Timer);

    tmrProgress_ = new QTimer(this);
    tmrProgress_->setObjectName(QStringLiteral("tmrProgress"));
    tmrProgress_->setInterval(25);
    connect(tmrProgress_, &QTimer::timeout, this, &frmProgress::tmrProgress_Timer);

    cstProgress_ = new traybadge::cTrayBadge(this);
    cstProgress_->setObjectName(QStringLiteral("cstProgress"));
    cstProgress_->hide();
    cstProgress_->TrayTip(QStringLiteral("00"));
    connect(cstProgress_, &traybadge::cTrayBadge::MouseDblClick, this, &frmProgress::cstProgress_MouseDblClick);
}

void frmProgress::LogProblem(const std::string& text) const { platform::LogProblem("frmProgress", text); }

std::filesystem::path frmProgress::PauseFile() const { return panel_.func()->PauseFilePath(); }

void frmProgress::Form_Load() {
    ErrGo = std::make_unique<commonkit::TallixErrorsControl>();
    ErrGo->OnExitApp([this] {
        ErrGo->PastWrite();
        panels_.HostOrDefault().ExitProgram();
    });
    // The window is made here without winId(): that marks it native, and Qt then turns every
    // widget of its owner into a native window of its own, where a transparent one (the skinned
    // window's caption) no longer shows the title under it but whatever the screen last held.
    create();
    const auto handle = static_cast<std::int32_t>(internalWinId() & 0x7fffffff);
    panel_.HandleForm(handle);
    ErrGo->HandleForm(handle);
    prbCalc_->setValue(0);
    panel_.FuncCommand("");
    panels_.SavePending = false;
    // A formula runs in the evaluator's own engine: its cancel and progress are the formula's,
    // and it has no intermediate state to save.
    formula_ = panels_.CalculationStart == "FORMULA";
    if (formula_) cmdSaveCalc_->setEnabled(false);
    tmrMain_->start();
}

void frmProgress::ApplyTexts() {
    const auto& table = g_.LanguageTable;
    setWindowTitle(Text(table, &commonkit::LanguageTable::Progress, 1, kDesignCaption));
    cmdHids_->setToolTip(Text(table, &commonkit::LanguageTable::Progress, 2, kDesignHideTip));
    cmdSaveCalc_->setToolTip(Text(table, &commonkit::LanguageTable::Progress, 3, kDesignSaveTip));
    cmdCancel_->setText(Text(table, &commonkit::LanguageTable::Buttons, 2, kDesignCancel));
    SetFormFont(this, QStringLiteral("Tahoma"));
}

void frmProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Activation runs from the event loop, after the window is on the screen.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmProgress::Form_Activate() {
    panels_.WindowStyle = WindowStyle();
    ApplyTexts();
    // A run is on the stack already (the window came back from the tray) or has ended.
    if (panels_.CalculationRunning || runStarted_ || unloaded_) return;
    runStarted_ = true;
    panels_.CalculationRunning = true;
    tmrProgress_->start();
    RunCalculation();
    panels_.CalculationStart.clear();
    // Cleared only now that the run has returned: a second run cannot start under this one.
    panels_.CalculationRunning = false;
    runDone_ = true;
    Form_Unload();
    emit Finished();
}

bool frmProgress::RunInterrupted() const {
    if (cancelRequested_ || panel_.LastRunStatus() != GroupPanel::RunStatus::Ok) return true;
    const numcore::OperationStatus status = panel_.func()->LastStatus();
    if (status == numcore::OperationStatus::Cancelled || status == numcore::OperationStatus::Paused) return true;
    return panels_.SavePending && HasContent(PauseFile());
}

void frmProgress::RunCalculation() {
    EventsDuringRun events;
    const std::string start = panels_.CalculationStart;
    const std::string displayBefore = panels_.DisplayText;
    try {
        if (start == "FIRST") {
            // The result stays where the run keeps it, as CalculateResult: a copy of millions of
            // digits is a long stretch in which the window answers nothing. A cancelled or
            // paused run has no result: the display keeps what it showed.
            panel_.Calculate();
            if (RunInterrupted()) panel_.CalculateResult(displayBefore);
        } else if (start == "SAVERSCALC") {
            LoadSaverCalc(panel_);
        } else if (start == "FORMULA") {
            if (panels_.Formula.Run) panels_.Formula.Run();
        }
    } catch (const std::exception& e) {
        // Nothing may leave through the event loop; the display keeps its text.
        LogProblem(std::string("the calculation failed: ") + e.what());
        panel_.CalculateResult(displayBefore);
        Withdraw();
        platform::ShowMessage(commonkit::TableMessage("calc_interrupted", windowTitle().toStdString(),
                                                      "Вычисление прервано ошибкой:\r\n%1", {e.what()},
                                                      platform::MessageButtons::OK, platform::MessageIcon::Critical));
    }
}

void frmProgress::Form_Unload() {
    if (!unloaded_) {
        unloaded_ = true;
        // Closing the window by any means during a run cancels the calculation.
        if (!runDone_) StopRun();
        Withdraw();
        panels_.ResumeCommandLineCalc = false;
    }
    // The engine writes its pause file before its operation returns, so the save is completed
    // once the run is off the stack, never inside one of its yields.
    if (runDone_ && panels_.SavePending) FinishSave();
}

void frmProgress::Withdraw() {
    tmrProgress_->stop();
    hide();
    if (panels_.MainHiddenByProgress) {
        if (main_) main_->showNormal();
        panels_.MainHiddenByProgress = false;
    }
    cstProgress_->InTray(false);
}

void frmProgress::FinishSave() {
    const std::filesystem::path pause = PauseFile();
    QElapsedTimer waited;
    waited.start();
    while (!HasContent(pause) && waited.elapsed() < PauseFileWaitMs) {
        // Paint and timers go on; input waits, so nothing new starts meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
    std::string why;
    const bool moved = HasContent(pause) && MoveSavedCalculation(pause, saveTarget_, &why);
    if (!moved) {
        const commonkit::LanguageTable* table = g_.LanguageTable.get();
        const std::string title = windowTitle().toStdString();
        // A run past its last pause point ends with its result: nothing is lost, and the user
        // is told so.
        const bool finished = !cancelRequested_ && panel_.LastRunStatus() == GroupPanel::RunStatus::Ok &&
                              panel_.func()->LastStatus() == numcore::OperationStatus::Ok;
        if (why.empty())
            why = finished ? commonkit::TableMessageIn(table, "CalcFinishedFirst", title, kDesignFinishedFirst).text
                           : commonkit::TableMessageIn(table, "CalcNotWritten", title, kDesignNotWritten).text;
        LogProblem("the calculation was not saved to " + saveTarget_ + ": " + why);
        panels_.HostOrDefault().ShowMessage(
            commonkit::TableMessageIn(table, "CalcNotSaved", title, kDesignNotSaved,
                                      {saveTarget_, why}, platform::MessageButtons::OK, platform::MessageIcon::Warning));
    }
    panel_.FuncCommand("");
    panels_.SavePending = false;
    tmrProgress_->stop();
}

void frmProgress::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void frmProgress::reject() { Form_Unload(); }

void frmProgress::tmrMain_Timer() {
    const float value = formula_ && panels_.Formula.Progress ? panels_.Formula.Progress() : panel_.IndexCalculate();
    if (value > 1000.0f) return;
    // Below the bar's range the bar stays where it was.
    prbCalc_->setValue(static_cast<int>(value));
    shownValue_ = static_cast<float>(prbCalc_->value());
}

void frmProgress::tmrProgress_Timer() {
    if (frameCounter_ % 4 == 0) {
        const QIcon frame = Frame(frameCounter_ / 4 + 1);
        ShowFrame(frame);
        if (panels_.TrayAnimating) cstProgress_->TrayIcon(frame);
    }
    ++frameCounter_;
    if (frameCounter_ > 56) frameCounter_ = 0;
    if (shownValue_ == lastShownValue_) return;
    lastShownValue_ = shownValue_;
    lblProcent_->setText(ShownPercentText());
    cstProgress_->TrayTip(QString::fromUtf8(kTrayTipPrefix) + lblProcent_->text());
    lblProcent_->repaint();
    prbCalc_->repaint();
}

void frmProgress::StopRun() {
    cancelRequested_ = true;
    if (!formula_) panel_.ActiveCalculating("STOP");
    else if (panels_.Formula.Cancel) panels_.Formula.Cancel();
}

void frmProgress::cmdCancel_Click() {
    StopRun();
    Form_Unload();
}

void frmProgress::cmdHids_Click() {
    panels_.MainHiddenByProgress = true;
    panels_.TrayAnimating = true;
    cstProgress_->InTray(true);
    if (!tmrProgress_->isActive()) tmrProgress_->start();
    if (cstProgress_->TrayAvailable()) {
        hide();
        if (main_) main_->hide();
    } else {
        // No notification area to come back from: the windows go to the task bar instead.
        if (main_) main_->showMinimized();
        showMinimized();
    }
    cstProgress_->InTray(true);
}

void frmProgress::cstProgress_MouseDblClick(int, int) {
    cstProgress_->InTray(false);
    panels_.MainHiddenByProgress = false;
    if (main_) main_->showNormal();
    showNormal();
    // The icon stays, animated and with its percentage, until the window unloads.
    cstProgress_->InTray(true);
}

void frmProgress::cmdSaveCalc_Click() {
    if (formula_) return;
    std::string title = kDesignSaveTitle;
    std::string filter = kDesignSaveFilter;
    if (g_.LanguageTable) {
        if (const auto m = g_.LanguageTable->Messages()->Item("CalcToSave")) {
            if (!m->Title().empty()) title = m->Title();
            if (!m->TextMessage().empty()) filter = m->TextMessage();
        }
    }
    std::string initDir = g_.PastPath;
    if (g_.RegistrySettings)
        initDir = g_.RegistrySettings->GetSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "PastPath", initDir);
    {
        // The shipped program folder is read-only: a save starts in the user's data folder.
        std::error_code ec;
        const std::filesystem::path program = g_.ProgramFolder.empty() ? platform::ProgramDir() : g_.ProgramFolder;
        if (initDir.empty() || !std::filesystem::is_directory(initDir, ec) ||
            std::filesystem::equivalent(initDir, program, ec))
            initDir = (g_.DataFolder.empty() ? platform::DataDir() : g_.DataFolder).string();
    }

    // The dialog is modal inside the run's yield: the run waits on it while the name is asked,
    // and holds at its next pause point once a name is given.
    std::string file;
    if (ChooseSaveFile) {
        file = ChooseSaveFile(title, filter, initDir);
    } else {
        commonkit::CommonDialogExtention dialog;
        dialog.hOwner(this);
        dialog.InitDir(initDir);
        dialog.DefaultExt(kSavedCalculationSuffix);
        dialog.TypeName(kSavedCalculationSuffix, SavedCalculationType());
        dialog.DialogTitle(title);
        dialog.Filter(filter);
        try {
            dialog.ShowSave();
            file = dialog.FileName();
        } catch (const std::exception& e) {
            LogProblem(std::string("the save dialog failed: ") + e.what());
            file.clear();
        }
    }
    if (file.empty()) return;
    // A pause file left by an earlier run must not be taken for this one.
    std::error_code ec;
    std::filesystem::remove(PauseFile(), ec);
    saveTarget_ = file;
    panel_.FuncCommand("SAVE_MID_RESULT");
    QCoreApplication::processEvents();
    panels_.SavePending = true;
}

}  // namespace tallixp
