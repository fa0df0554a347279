#pragma once
// The skinned main window: a borderless window assembled from the current skin's pictures and
// placed by the layout object for its full, mini and extra-mini views, then cut to the skin's
// outline. Like the classic window it never writes its display directly: a 10 ms timer copies
// the display text in and picks up the values other programs hand back.
//
// The window owns its taskbar entry itself (a frameless top-level window keeps one here), so no
// off-screen stand-in is needed: minimising goes to the window system, or into the notification
// area when MinTray is on and the desktop has one.
//
// frmMainSkins.cpp holds the start and the end, frmMainSkins_skin.cpp the skin's pictures and
// places, frmMainSkins_title.cpp the title bar, the close effects and the views,
// frmMainSkins_timer.cpp the display timer, frmMainSkins_panel.cpp the panels, the memory cells
// and the one command handler, frmMainSkins_keys.cpp the keyboard, frmMainSkins_toolbar.cpp the
// picture toolbar and frmMainSkins_pages.cpp the pages and the texts of the language table.
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commonkit/log/TallixErrorsControl.h"
#include "skinkit/PanelPlace.h"
#include "skinkit/gui/FormDrag.h"
#include "skinkit/gui/RezForm.h"
#include "skinkit/gui/SkinPictures.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/KeyMap.h"
#include "panelkit/PanelHost.h"
#include "skinkit/mainwindow/CloseEffects.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace numcore {
class EquationCalc;
}

namespace commonkit {
class TallixSkins;
class UpdateSkin;
}  // namespace commonkit
namespace imagebtn {
class ImageButton;
}
namespace imagectl {
class ImageXButton;
}
namespace traybadge {
class cTrayBadge;
}

namespace tallixp {

class FormulaLine;
class GroupPanel;
class Launcher;
class PanelGlobals;
class frmMenu;
class frmOpenSave;

// The skin objects of the process: the current skin, the layout object and the shaping object
// that read it, the picture cache and the window drag.
struct SkinObjects {
    SkinObjects();
    ~SkinObjects();
    // Makes `skin` the current one for the layout and the shaping.
    void UseSkin(std::shared_ptr<commonkit::TallixSkins> skin);

    std::shared_ptr<commonkit::TallixSkins> Skin;
    std::shared_ptr<commonkit::UpdateSkin> Layout;
    skinkit::RezForm Shaper;
    skinkit::SkinPictures Pictures;
    // Pictures read afresh each time (the active look's).
    skinkit::SkinPictures DirectPictures;
    skinkit::FormDrag Drag;
};

class frmMainSkins : public QWidget, public PanelHost {
    Q_OBJECT
public:
    frmMainSkins(Global& g, PanelGlobals& panels, SkinObjects& skins, frmMenu& menu, QWidget* parent = nullptr);
    ~frmMainSkins() override;

    // The command line, taken whole as a file path: a saved calculation (".smc") is resumed
    // at the first activation; any other file is for the number manager.
    void Form_Initialize(const std::string& commandLine);
    // Loads the panel (the default panel of the settings when none is given) and applies the
    // current skin of SkinObjects for the full view. False when no panel could be loaded.
    bool Form_Load(std::shared_ptr<GroupPanel> panel = nullptr);
    GroupPanel* Panel() const { return panel_.get(); }

    // ---- the skin (frmMainSkins_skin.cpp) ----
    void toSkin();
    // The size of each panel button in pixels.
    QSize ButtonSize() const;
    void toSkinCurrent();
    void TitleUpdate();
    // The active and the inactive look (a modal dialog in front of the window).
    void ApplySkinToMain();
    void ApplySkinToMainCached();
    // The menu form's title-button pictures, and the caption and window colours.
    void ApplySkinToMenu();
    // The current skin of SkinObjects applied afresh to the running window, in the full view
    // (the skin chooser's OK; frmMainSkins_chooser.cpp).
    void ReapplySkin();
    // Opens the skin chooser over this window; the menu and the toolbar key "Skins" call it.
    std::function<void()> OpenSkinChooser;
    // The number manager, modal over this window, or standing alone for the number file of the
    // command line (frmMainSkins_chooser.cpp).
    void ShowNumberManager();
    // Ctrl+S: the number manager to save the display, or a message when there is nothing.
    void mnuSave1_Click();
    frmOpenSave* NumberManager() const { return numManager_.get(); }
    bool NumberManagerOpen = false;

    // ---- title bar, effects and views (frmMainSkins_title.cpp) ----
    void imgClose_Click();
    void imgMin_Click();
    void imgMax_Click();
    void ChangeViewMode();
    std::int32_t ViewMode() const { return viewMode_; }
    // Stores the view, then shows the next one.
    void ViewMode(std::int32_t value);
    bool PanelVisible() const { return panelVisible_; }
    void PanelVisible(bool value);
    // Runs close effect `effect` (0 to 11). Busy stays set: the program ends after it.
    void WindowCommand(int effect);
    // Ends the window: the close command first, when it has not run yet.
    void AllUnload();

    // ---- display timer (frmMainSkins_timer.cpp) ----
    void tmrMain_Timer();
    bool DisplayTimerActive() const;

    // A long calculation or a window command runs: the handlers and the timer leave the mouse and
    // the display alone.
    bool Busy = false;
    // The minimise button asked the window to go; the notification area may take it.
    bool HideOnMinimize = false;
    bool ReshowWindow = false;
    bool CommandLinePending = false;
    std::string CommandLineFile;

    // Ends the program after the close command; the default ends the process at once.
    std::function<void()> EndProcess;
    // The millisecond clock, the sleep and the event pump of the close effects.
    std::function<std::uint32_t()> Clock;
    std::function<void(std::uint32_t)> Sleep;
    std::function<void()> PumpEvents;
    // Sees the window's outline after every step of a shrinking effect (pixels).
    std::function<void(const ShrinkEffect::PixelRect&)> EffectStep;
    // The splash window's progress (p, or -1 to leave it) and its state text (item t of the
    // language's SplashLoad, 0 for none) while the first main window loads.
    std::function<void(int p, int t)> SplashStep;

    // ---- panels and memory cells (frmMainSkins_panel.cpp) ----
    // Lists the valid panels of the panel folder in the Panels menu, afresh each time.
    void LoadPanelsMenu();
    // Switches to Panels menu entry `index`; a refused file keeps the current panel (its
    // message shown): false.
    bool ChangePanel(int index);
    // Lays the skin out again around the panel in use (after its file or the tab place changed).
    void RelayoutPanel();
    // The panel of that file name in the Panels menu; false when it is not listed or was refused.
    bool ChangePanelFile(const std::string& fileName);
    // Normalises the current memory cell and gives its label the cell's sign.
    void CheckMemory();
    void lblMem_Click(int index);
    void lblMem_MouseDown(int index, Qt::MouseButton button);
    // The files behind the Panels menu entries, in menu order.
    const std::vector<std::string>& PanelMenuFiles() const { return panelFiles_; }
    // The one handler of commands that the menu form carries (item names such as "mnuCopy1"):
    // the form's item runs when it is there and enabled; a program of the launch table is
    // started otherwise (`launchKey` names its row); anything else does nothing.
    void RunCommand(const QString& name, const std::string& launchKey = {});
    // Sees every command before it runs (tests record them).
    std::function<void(const QString&)> CommandRan;
    void SetLauncher(std::unique_ptr<Launcher> launcher);

    // ---- keyboard (frmMainSkins_keys.cpp) ----
    // Key down with VB key codes (F1 = 112) and the modifier bits (1 Shift, 2 Ctrl, 4 Alt);
    // true when the key ran a shortcut.
    bool Form_KeyDown(int keyCode, int shift);
    void Form_KeyPress(char32_t keyAscii);
    void Form_KeyUp(int keyCode);
    bool ButtonPress(int keyCode) const;
    void ButtonPress(int keyCode, bool held);
    bool KeyDownBusy() const { return keyDownBusy_; }
    // The window is the active one for typed keys.
    bool SkinnedWindowActive = true;

    // ---- picture toolbar (frmMainSkins_toolbar.cpp) ----
    void LoadToolbars();
    void ResetToolbarStates();
    bool ToolbarsVisible() const { return false; }
    void ToolbarsVisible(bool) {}
    // The command keys of the buttons of the last load, button n at n.
    const std::vector<std::string>& ToolbarKeys() const { return toolbarKeys_; }
    void imxToolbar_Click(int index);
    // The skin chooser turned the skinned window on again: the next load makes the buttons.
    bool SkinsToggled = false;

    // ---- pages and texts (frmMainSkins_pages.cpp) ----
    void PropertyPageLoad();
    void ChangePageView();
    void ResizeItems();
    void imbPages_Click(int index);
    int CurrentPage() const { return currentPage_; }
    // The texts of the language table on the window's tooltips, pages and lists.
    void ApplyLanguage();
    void cboMathFunction_Click();
    void cmdCalc_Click();
    void cboTrigAngle_Click();
    void cmdTrigCalc_Click();
    std::string GetTrigAngle(std::int32_t& unit) const;
    void lstVarNames_Click();
    void txtVarValue_Change();
    void cmdDelVariable_Click();
    // Adds a variable of that value: asks for its name and puts it in the formula.
    void AddVariable(const std::string& value);
    // Asks for a text (prompt, title, default answer); nothing when cancelled.
    std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> InputBox;

    // ---- PanelHost ----
    void DisplayTimer(std::int32_t windowStyle, bool enabled) override;
    void SetClipboardText(const std::string& text) override;
    void PlaySound(const std::string& file) override {
        if (g_.PlaySound) g_.PlaySound(file);
    }
    void ExitProgram() override { AllUnload(); }
    void HoldAwake(bool hold) override;
    // The skinned progress window, with this window in its inactive look meanwhile
    // (frmMainSkins_chooser.cpp).
    void ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle) override;
    void CloseProgressWindow() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Keys of the window and of its controls (frmMainSkins_keys.cpp): true when consumed.
    bool KeyEvent(QKeyEvent* event);
    // Keys and the memory labels' mouse, ahead of the title handlers: true when consumed.
    bool OwnEvent(QObject* watched, QEvent* event);
    void WatchKeys(QWidget* control);
    void RunBackspace();
    void ScrollToEnd();
    void ReactToReply(const std::string& reply);
    void SetMemoryLabel(int index);
    void imbButtons_MouseMove(int index);
    void BuildPages();
    void PlaceButtons();
    std::string MainText(int index) const;
    void BuildControls();
    QLabel* AddImage(const char* name);
    void LoadPanel(std::shared_ptr<GroupPanel> panel);
    void UnloadPanelControls();
    void ButtonsToFont();
    void imbButtons_Click(int index);
    void Form_Activate();
    void Centre();
    void Minimise();
    void RestoreFromTray();
    void BindMenu();

    // Title handlers.
    void DragMouseDown(QObject* control, QMouseEvent* event);
    void DragMouseMove(QObject* control, QMouseEvent* event);
    void DragMouseUp(QObject* control, QMouseEvent* event);
    bool TitleButtonEvent(QObject* watched, QEvent* event);
    void RestButtons(bool close, bool max, bool min);
    void MinToClose(QWidget& target);
    void BeginResize(int direction);
    void CreateAtTransparency(std::int32_t duration);
    void RunShrink(ShrinkEffect effect);

    // Skin helpers.
    void SetPicture(QLabel* control, const std::string& file, bool cached = true);
    void ShowTitle(bool active, bool single, bool cached = true);
    // The active look's title buttons (pictures not from the cache) and caption colour.
    void ActiveTitleButtons();
    void FramePictures(bool shaped);
    void SetMaxPicture(const std::string& file, bool cached);
    void PlaceMaxPictures(bool inactive);
    int PanelPixelsAcross() const;
    // Left edge of the memory cells, 200 twips right of the panel.
    int MemoryFrameLeft() const;
    // Gives the skin's layout the area of the panel it must hold, the memory cells included.
    void SetLayoutPanelArea();
    // The panel as the placing rules see it, and its top left corner (twips) in the layout.
    skinkit::PanelShape PanelShapeNow() const;
    skinkit::PanelPoint PanelOriginNow() const;

    std::filesystem::path DataFolder() const;
    void LogProblem(const std::string& text) const;

    Global& g_;
    PanelGlobals& panels_;
    SkinObjects& skins_;
    frmMenu& menu_;
    std::shared_ptr<GroupPanel> panel_;
    std::unique_ptr<commonkit::TallixErrorsControl> errGo_;
    std::size_t sharedExitHandler_ = 0;

    std::int32_t viewMode_ = 0;
    bool panelVisible_ = true;
    bool closePressed_ = false;
    bool minPressed_ = false;
    std::optional<double> savedResultFontSize_;
    std::optional<int> savedResultHeight_;
    bool activated_ = false;
    int displayLength_ = 42;
    // The place of the display in the full view (twips).
    int displayLeft_ = 0;
    int displayTop_ = 0;

    QLabel* imgTitleLeft_ = nullptr;
    QLabel* imgTitleMiddle_ = nullptr;
    QLabel* imgTitleRight_ = nullptr;
    QLabel* imgLeft_ = nullptr;
    QLabel* imgRight_ = nullptr;
    QLabel* imgBottomLeft_ = nullptr;
    QLabel* imgBottomMiddle_ = nullptr;
    QLabel* imgBottomRight_ = nullptr;
    QLabel* imgBody_ = nullptr;
    QLabel* imgIcon_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* imgClose_ = nullptr;
    QLabel* imgMax_ = nullptr;
    QLabel* imgMin_ = nullptr;
    imagectl::ImageXButton* imxToolbar0_ = nullptr;
    QLineEdit* txtResult_ = nullptr;
    QLabel* lblAngleUnit_ = nullptr;
    QScrollBar* hscResult_ = nullptr;
    QWidget* fraMemory_ = nullptr;
    QWidget* fraCalculations_ = nullptr;
    QTimer* tmrMain_ = nullptr;
    traybadge::cTrayBadge* cstMain_ = nullptr;
    std::vector<imagebtn::ImageButton*> imbButtons_;
    std::vector<QLabel*> lblMem_;

    // Panels, commands and keys.
    std::vector<std::string> panelFiles_;
    std::unique_ptr<Launcher> launcher_;
    std::array<bool, 257> buttonPress_{};
    bool keyDownBusy_ = false;
    TypedFormulaGuard formulaGuard_;

    // Toolbar.
    std::vector<imagectl::ImageXButton*> imxToolbar_;
    std::vector<std::string> toolbarKeys_;

    // Pages.
    int currentPage_ = 0;
    std::vector<imagectl::ImageXButton*> imbPages_;
    std::unique_ptr<numcore::EquationCalc> formula_;
    QWidget* fraTrigonometry_ = nullptr;
    FormulaLine* txtMAct_ = nullptr;
    QLabel* lblMathFunction_ = nullptr;
    QComboBox* cboMathFunction_ = nullptr;
    QPushButton* cmdCalc_ = nullptr;
    QLabel* lblVariables_ = nullptr;
    QListWidget* lstVarNames_ = nullptr;
    QLabel* lblVarValue_ = nullptr;
    QPlainTextEdit* txtVarValue_ = nullptr;
    QPushButton* cmdAddVariable_ = nullptr;
    QPushButton* cmdDelVariable_ = nullptr;
    QComboBox* cboTrigAngle_ = nullptr;
    QLabel* lblGrades_ = nullptr;
    std::array<QLabel*, 4> lblDegrees_{};
    std::array<QLineEdit*, 4> txtDegrees_{};
    QLineEdit* txtRadians_ = nullptr;
    QLabel* lblTrigFunc_ = nullptr;
    QComboBox* cboTrigFunc_ = nullptr;
    QPushButton* cmdTrigCalc_ = nullptr;
    std::shared_ptr<frmOpenSave> numManager_;
};

}  // namespace tallixp
