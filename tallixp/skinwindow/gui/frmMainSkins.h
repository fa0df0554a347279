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
// frmMainSkins_timer.cpp the display timer.
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commonkit/log/TallixErrorsControl.h"
#include "skinkit/gui/FormDrag.h"
#include "skinkit/gui/RezForm.h"
#include "skinkit/gui/SkinPictures.h"
#include "tallixp/app/Global.h"
#include "tallixp/panel/PanelHost.h"
#include "tallixp/skinwindow/CloseEffects.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;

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

class GroupPanel;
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

    // ---- PanelHost ----
    void DisplayTimer(std::int32_t windowStyle, bool enabled) override;
    void SetClipboardText(const std::string& text) override;
    void PlaySound(const std::string& file) override {
        if (g_.PlaySound) g_.PlaySound(file);
    }
    void ExitProgram() override { AllUnload(); }
    // The skinned progress window, with this window in its inactive look meanwhile
    // (frmMainSkins_chooser.cpp).
    void ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    void ShowTitle(bool active, bool single);
    void FramePictures(bool shaped);
    void SetMaxPicture(const std::string& file, bool cached);
    void PlaceMaxPictures(bool inactive);
    int PanelPixelsAcross() const;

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
    QScrollBar* hscResult_ = nullptr;
    QWidget* fraMemory_ = nullptr;
    QWidget* fraCalculations_ = nullptr;
    QTimer* tmrMain_ = nullptr;
    traybadge::cTrayBadge* cstMain_ = nullptr;
    std::vector<imagebtn::ImageButton*> imbButtons_;
    std::vector<QLabel*> lblMem_;
    std::shared_ptr<frmOpenSave> numManager_;
};

}  // namespace tallixp
