#pragma once
// The classic main window: the display, the panel of buttons on the first tab page and the
// memory labels. The display is never written directly: every part of the program changes the
// panel's display text and the 10 ms timer copies it in, picking up the values other programs
// hand back through calcs.ini and tunits.ini on the way.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/log/TallixErrorsControl.h"
#include "tallixp/app/Global.h"
#include "tallixp/panel/PanelHost.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTimer;

namespace tallixp {

class GroupPanel;
class PanelGlobals;
class XPFrame;

class frmMain : public QWidget, public PanelHost {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;
    static int Px(int twips) { return twips / kTwipsPerPixel; }

    frmMain(Global& g, PanelGlobals& panels, QWidget* parent = nullptr);
    ~frmMain() override;

    // Shows `panel`: its buttons as a grid on the first page and one label per memory cell.
    // The window keeps the panel until the next LoadPanel.
    void LoadPanel(std::shared_ptr<GroupPanel> panel);
    void UnloadPanel();
    GroupPanel* Panel() const { return panel_.get(); }
    void ResizeToPanel();
    void ArrangeViews();

    // One tick of the display timer.
    void tmrMain_Timer();
    // A key typed into the display, interpreted through the keyboard map.
    void txtResult_KeyPress(char32_t keyAscii);
    // A click on panel button `index`.
    void cmdButton_Click(int index);
    void SetColors();

    // Writes the pending traces and ends the program. The default ends the process at once;
    // tests install their own ending.
    void ExitApplication();
    std::function<void()> EndProcess;

    // A long calculation of the formula line runs: the timer leaves everything alone.
    bool CalculationRunning = false;
    // The skin chooser replaces this window by the other one: closing does not end the program.
    bool WindowSwitching = false;
    // The tab control is shown (false while the window is collapsed to its display).
    bool FullView = true;

    // ---- PanelHost ----
    void DisplayTimer(std::int32_t windowStyle, bool enabled) override;
    void SetClipboardText(const std::string& text) override;
    void ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle) override;
    void ExitProgram() override { ExitApplication(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void CheckNewNum();
    void ScrollToEnd();
    void ShowResultOfKey(const std::vector<std::string>& parts);
    // The hand-back files; each is emptied once taken, a bad one too (and logged).
    void PickUpResult();
    void PickUpUnits();
    std::filesystem::path DataFolder() const;
    void LogProblem(const std::string& text) const;

    Global& g_;
    PanelGlobals& panels_;
    std::shared_ptr<GroupPanel> panel_;
    std::unique_ptr<commonkit::TallixErrorsControl> errors_;

    QWidget* clbMain_ = nullptr;
    QLineEdit* txtResult_ = nullptr;
    QScrollBar* hscResult_ = nullptr;
    QTabWidget* sstMain_ = nullptr;
    XPFrame* fraViewPro_ = nullptr;
    QLineEdit* txtMAct_ = nullptr;
    QWidget* fraMemory_ = nullptr;
    QTimer* tmrMain_ = nullptr;
    std::vector<QPushButton*> cmdButton_;
    std::vector<QLabel*> lblMem_;
};

}  // namespace tallixp
