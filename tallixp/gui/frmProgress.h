#pragma once
// The progress window of the classic main window. A long exact calculation runs inside it: the
// window starts the run once it is shown, and while the number engine yields to the event loop
// its 25 ms timers move the bar, write the percentage and animate the window and tray icons,
// and its buttons cancel the run, hide the program to the notification area or have the
// engine save its intermediate state to a file from which the calculation can be resumed.
#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "commonkit/log/TallixErrorsControl.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace traybadge {
class cTrayBadge;
}

namespace tallixp {

class Global;
class GroupPanel;
class PanelGlobals;

class frmProgress : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;
    static int Px(int twips) { return twips / kTwipsPerPixel; }
    static constexpr int kFrames = 15;

    // Shows the window modally over `owner` and returns once the run it started has returned
    // and the window has unloaded. Refused (nothing runs, no window) while a calculation is
    // already running: runs never nest.
    static void ShowProgressWindow(Global& g, PanelGlobals& panels, GroupPanel& panel, QWidget* owner);
    // Shows `window` and returns once its run has returned and it has unloaded.
    static void RunShown(frmProgress& window);
    // Takes every progress window of a run off the screen (Withdraw).
    static void WithdrawShown();

    frmProgress(Global& g, PanelGlobals& panels, GroupPanel& panel, QWidget* owner);
    ~frmProgress() override;

    // ---- handlers ----
    void Form_Activate();
    void Form_Unload();
    virtual void tmrMain_Timer();
    void tmrProgress_Timer();
    virtual void cmdCancel_Click();
    virtual void cmdHids_Click();
    void cmdSaveCalc_Click();
    virtual void cstProgress_MouseDblClick(int Button, int Id);

    // Asks where to save the intermediate state: (title, filter, initial folder) -> the chosen
    // file, empty when cancelled. The common save dialog unless a test sets its own.
    using SaveFileChooser =
        std::function<std::string(const std::string& title, const std::string& filter, const std::string& initDir)>;
    SaveFileChooser ChooseSaveFile;
    // The longest wait for the engine's pause file once a save was ordered.
    int PauseFileWaitMs = 2000;

    // Off the screen while its run ends: the window hides, the main window a hide to the tray
    // took away comes back and the tray icon goes.
    void Withdraw();

    // The run has returned and the window has unloaded.
    bool Done() const { return runDone_ && unloaded_; }
    bool Unloaded() const { return unloaded_; }
    float ShownValue() const { return shownValue_; }
    std::int16_t FrameCounter() const { return frameCounter_; }
    // The file the intermediate state goes to once the engine has written it.
    const std::string& SaveTarget() const { return saveTarget_; }

    // The percentage text of a bar value: value / 10 in its shortest form, then "%".
    static QString PercentText(int barValue);
    // Animation frame 1 to kFrames.
    static QIcon Frame(int index);

signals:
    void Finished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    // The window style the run is made under (0 classic, 1 skinned).
    virtual std::int32_t WindowStyle() const { return 0; }
    // The texts and look, at every activation.
    virtual void ApplyTexts();
    // The percentage text of the bar value shown now.
    virtual QString ShownPercentText() const;
    // The frame picture of the animation.
    virtual void ShowFrame(const QIcon& frame);

private:
    void BuildControls();
    void Form_Load();
    void RunCalculation();
    // Asks the run to stop: the panel's engine, or the formula's.
    void StopRun();
    bool RunInterrupted() const;
    void FinishSave();
    void LogProblem(const std::string& text) const;
    std::filesystem::path PauseFile() const;

protected:
    Global& g_;
    PanelGlobals& panels_;
    GroupPanel& panel_;
    QWidget* main_;
    std::unique_ptr<commonkit::TallixErrorsControl> ErrGo;

    QProgressBar* prbCalc_ = nullptr;
    QPushButton* cmdHids_ = nullptr;
    QPushButton* cmdSaveCalc_ = nullptr;
    QLabel* lblProcent_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QTimer* tmrMain_ = nullptr;
    QTimer* tmrProgress_ = nullptr;
    traybadge::cTrayBadge* cstProgress_ = nullptr;

    float shownValue_ = 0;
    float lastShownValue_ = 0;
    std::int16_t frameCounter_ = 0;
    std::string saveTarget_;
    bool runStarted_ = false;
    bool runDone_ = false;
    bool unloaded_ = false;
    bool cancelRequested_ = false;
    // The run is a formula of the formula line (PanelGlobals::Formula).
    bool formula_ = false;
};

}  // namespace tallixp
