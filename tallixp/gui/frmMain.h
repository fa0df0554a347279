#pragma once
// The classic main window: the display, the panel of buttons on the first tab page, the formula
// line with its variables on the second, trigonometry on the third, the memory labels, the menus
// and the toolbar. The display is never written directly: every part of the program changes the
// panel's display text and the 10 ms timer copies it in, picking up the values other programs
// hand back through calcs.ini and tunits.ini on the way.
//
// frmMain.cpp holds the life cycle and the panel host, frmMain_layout.cpp the panel layout,
// frmMain_timer.cpp the display timer, frmMain_keys.cpp the key interpreter, frmMain_menus.cpp
// the menus, toolbar and their commands (shared with the skinned window: app/MenuCommands),
// frmMain_captions.cpp the texts from the language table and frmMain_pages.cpp the memory
// cells, the formula line, trigonometry and the variables.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commonkit/log/TallixErrorsControl.h"
#include "numcore/engine/NumCore.h"
#include "tallixp/app/FileTypes.h"
#include "tallixp/app/KeyMap.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/MenuCommands.h"
#include "panelkit/PanelHost.h"

namespace winbridge {
class System;
class Window;
}  // namespace winbridge

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTimer;
class QToolBar;

namespace numcore {
class EquationCalc;
}
namespace traybadge {
class cTrayBadge;
}
namespace imagectl {
class XPFrame;
}

namespace tallixp {

class FormulaLine;
class GroupPanel;
class PanelGlobals;
using imagectl::XPFrame;
class frmOpenSave;
class frmOptions;
class frmMemList;

class frmMain : public QWidget, public PanelHost {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;
    static int Px(int twips) { return twips / kTwipsPerPixel; }
    static int Tw(int pixels) { return pixels * kTwipsPerPixel; }

    frmMain(Global& g, PanelGlobals& panels, QWidget* parent = nullptr);
    ~frmMain() override;

    // The command line, taken whole as a file path: a saved calculation (".smc") is resumed
    // at the first activation; any other file is for the number manager.
    void Form_Initialize(const std::string& commandLine);
    // Loads the panel (the default panel of the settings when none is given), then colours,
    // captions, the panels menu and the layout. False when no panel could be loaded.
    bool Form_Load(std::shared_ptr<GroupPanel> panel = nullptr);

    // ---- panel layout (frmMain_layout.cpp) ----
    // Shows `panel`: its buttons as a grid on the first page and one label per memory cell.
    void LoadPanel(std::shared_ptr<GroupPanel> panel);
    // Reads the panel file of that name from the panel folder and shows it; a refused file
    // keeps the current panel (its message has been shown): false.
    bool LoadPanels(const std::string& fileName);
    void UnloadPanel();
    GroupPanel* Panel() const { return panel_.get(); }
    void ResizeToPanel();
    void ArrangeViews();
    void ResizeItems();
    void LoadPanelsMenu();
    // Marks the entry of the panel in use in the Panels menu.
    void MarkCurrentPanel();
    void CheckMemory();
    void SetColors();
    // Every colour of the window from the colour settings.
    void ApplyColors();

    // ---- timer and keys ----
    void tmrMain_Timer();
    void txtResult_KeyPress(char32_t keyAscii);
    void cmdButton_Click(int index);
    // A right click on a key of the current memory cell opens the cell chooser.
    void cmdButton_RightClick(int index);

    // ---- captions (frmMain_captions.cpp) ----
    void LoadLanguageCaptions();
    // The menus' theme, then their pictures.
    void LoadBitmapMenu();
    void LoadPluginsMenuList();

    // ---- menus and toolbar (frmMain_menus.cpp) ----
    // The menu item or toolbar button of that name ("mnuCopy") or toolbar key ("Copy").
    QAction* MenuAction(const QString& name) const;
    QAction* ToolbarAction(const QString& key) const;
    QMenu* PopupMenu(const QString& name) const;
    void tblMain_ButtonClick(const QString& key);
    void mnuOpen_Click();
    // The number manager (frmNumManager.cpp): modal over this window, or standing alone for a
    // file named on the command line.
    void ShowNumberManager();
    frmOpenSave* NumberManager() const { return numManager_.get(); }
    // The options dialog (frmMain_options.cpp): made on first use, modal over this window.
    void ShowOptions();
    frmOptions* OptionsDialog() const { return options_.get(); }
    void mnuSaveCalc_Click();
    void mnuExit_Click();
    void mnuCancel_Click();
    void mnuRedo_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuMaxin_Click();
    void mnuPanelName_Click(int index);
    void mnuGridPad_Click();
    void mnuPluginItem_Click(int index);
    void mnuCHM_Click();
    void mnuProgHistory_Click();
    void mnuReadMe_Click();
    // Starts a launch-table program from the program folder; a missing one is reported.
    bool StartComponent(const LaunchEntry& entry);
    // A window of a later part of the program: until an opener is given its commands are
    // present and disabled. The names are the menu items and toolbar keys that open it.
    void SetDialogOpener(const QString& dialog, std::function<void()> open);
    static const std::vector<QString>& DialogNames();
    // The print, script-list, run-script, plug-in and history dialogs (frmMain_dialogs.cpp), each
    // shown modally; DialogShown sees each one just before it shows (tests close it there).
    void BuildDialogOpeners();
    std::function<void(QWidget&)> DialogShown;

    // ---- pages (frmMain_pages.cpp) ----
    void lblMem_Click(int index);
    void lblMem_MouseDown(int index, Qt::MouseButton button);
    void mnuMem_Click(int index);
    void mnuMemsAdd_Click();
    void mnuMemsMinus_Click();
    void mnuMemsDel_Click();
    void mnuMemsShow_Click();
    void mnuMemsComment_Click();
    void mnuMemoryClear_Click();
    void cboMathFunction_Click();
    void cmdCalc_Click();
    void cboTrigAngle_Change();
    void cmdTrigCalc_Click();
    std::string GetTrigArgument(numcore::fnDegreezType& kind) const;
    void lstVarNames_Click();
    void txtVarValue_Change();
    void cmdAddVariable_Click();
    void cmdDelVariable_Click();
    void mnuVarAddText_Click();
    void mnuVarAddTablo_Click();
    void mnuVarAddBuffer_Click();
    void mnuVarAddMemIndex_Click(int index);

    // Writes the pending traces and ends the program. The default ends the process at once;
    // tests install their own ending.
    void ExitApplication();
    std::function<void()> EndProcess;
    // Asks for a text (prompt, title, default answer); nothing when cancelled.
    std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> InputBox;
    // Asks for a file to open (title, filter in the "text|pattern" form, folder); empty when cancelled.
    std::function<std::string(const std::string&, const std::string&, const std::string&)> OpenFileDialog;
    // The splash window's progress (p, or -1 to leave it) and its state text (item t of the
    // language's SplashLoad, 0 for none) while the first main window loads.
    std::function<void(int p, int t)> SplashStep;
    // Starts programs and opens documents; the desktop's way unless a test gives its own.
    void SetLauncher(std::unique_ptr<Launcher> launcher);
    Launcher& ProgramLauncher() { return *launcher_; }
    std::filesystem::path ProgramFolder() const;
    // What the shared menu commands need of this window.
    MenuCommandContext CommandContext();

    // A long calculation of the formula line runs: the timer leaves everything alone.
    bool CalculationRunning = false;
    // The skin chooser replaces this window by the other one: closing does not end the program.
    bool WindowSwitching = false;
    // The tab control is shown (false while the window is collapsed to its display).
    bool FullView = true;
    // The command line of Form_Initialize.
    std::string CommandLineFile;
    bool CommandLinePending = false;
    bool NumberManagerOpen = false;
    // The window that last started an action ("frmMain", or "frmMoreAct" after the formula line).
    std::string ActiveFormName;

    // ---- PanelHost ----
    void DisplayTimer(std::int32_t windowStyle, bool enabled) override;
    void SetClipboardText(const std::string& text) override;
    void ShowProgressWindow(GroupPanel& panel, std::int32_t windowStyle) override;
    void CloseProgressWindow() override;
    void PlaySound(const std::string& file) override {
        if (g_.PlaySound) g_.PlaySound(file);
    }
    void ExitProgram() override { ExitApplication(); }
    void HoldAwake(bool hold) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new desktop palette repaints the system colours of the settings.
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void BuildPages();
    void BuildMenus();
    void BuildToolbar();
    // Puts the toolbar's buttons in as many rows as the window's width needs.
    void LayoutToolbar();
    // The two halves of LoadBitmapMenu: the pictures show only in opened menus, so the first
    // load leaves them to the first idle moment.
    void ThemeMenus();
    void LoadMenuPictures();
    void Form_Activate();
    void CheckNewNum();
    void ScrollToEnd();
    void ShowResultOfKey(std::string command);
    void ReactToWord(const std::string& word);
    // Puts the angle unit into the display's left corner and keeps the number clear of it.
    // Carries out a panel button's command and reacts to its word.
    void RunButton(int index);
    void SetMemoryLabel(int index);
    void AddVariableFrom(const std::string& value);
    void EnableDialogCommands();
    void EnableCommandsOf(const char* dialog, const std::vector<const char*>& commands);
    // After the options dialog the menu theme and the tab position are applied again, unless
    // the dialog was opened by a panel button.
    void RunDialog(const QString& dialog, bool reapply = true);
    void ShowLanguageMessage(const std::string& key, const std::string& fallbackTitle,
                             const std::string& fallbackText, const std::string& detail = {});
    std::string MainText(int index) const;
    std::filesystem::path DataFolder() const;
    void LogProblem(const std::string& text) const;
    QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr);

    Global& g_;
    PanelGlobals& panels_;
    std::shared_ptr<GroupPanel> panel_;
    std::unique_ptr<commonkit::TallixErrorsControl> errors_;
    // The OK of an error report (the window's own or the engines' shared one) ends the program.
    std::size_t sharedExitHandler_ = 0;
    std::unique_ptr<numcore::EquationCalc> formula_;
    std::unique_ptr<Launcher> launcher_;
    std::shared_ptr<frmOpenSave> numManager_;
    std::unique_ptr<frmOptions> options_;
    std::unique_ptr<frmMemList> memList_;
    bool activated_ = false;
    TypedFormulaGuard formulaGuard_;
    // The memory button waiting for a pick in the cell chooser, or -1.
    int pendingMemButton_ = -1;
    // The angle unit of the panel and the formula line, shown in the display.
    QLabel* lblAngleUnit_ = nullptr;
    int panelColumns_ = 0;

    QMenuBar* mnuBar_ = nullptr;
    // The themed menus of the menu bar.
    std::shared_ptr<winbridge::System> menuSystem_;
    std::shared_ptr<winbridge::Window> MenuWindow;
    QWidget* clbMain_ = nullptr;
    // The toolbar: its actions and the tool buttons showing them, in rows.
    QWidget* tblMain_ = nullptr;
    QLineEdit* txtResult_ = nullptr;
    QScrollBar* hscResult_ = nullptr;
    QTabWidget* sstMain_ = nullptr;
    XPFrame* fraViewPro_ = nullptr;
    QWidget* fraMemory_ = nullptr;
    QTimer* tmrMain_ = nullptr;
    traybadge::cTrayBadge* cstMain_ = nullptr;
    std::vector<QPushButton*> cmdButton_;
    std::vector<QLabel*> lblMem_;

    // Page 1: formula line and variables.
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
    // Page 2: trigonometry.
    QLabel* lblGrades_ = nullptr;
    QComboBox* cboTrigAngle_ = nullptr;
    QLineEdit* txtRadians_ = nullptr;
    QLineEdit* txtGrade_ = nullptr;
    QLineEdit* txtMinute_ = nullptr;
    QLineEdit* txtSecund_ = nullptr;
    QLineEdit* txtMiliSecund_ = nullptr;
    QLabel* lblGrade_ = nullptr;
    QLabel* lblMinute_ = nullptr;
    QLabel* lblSecund_ = nullptr;
    QLabel* lblMiliSecund_ = nullptr;
    QLabel* lblTrigFunc_ = nullptr;
    QComboBox* cboTrigFunc_ = nullptr;
    QPushButton* cmdTrigCalc_ = nullptr;

    // Menus by item name, and the caption keys of the language table ("3,7,2") to their items.
    std::map<QString, QAction*> actions_;
    std::map<std::string, QAction*> captionKeys_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, std::function<void()>> dialogOpeners_;
    QMenu* mnuPanels_ = nullptr;
    QMenu* mnuPlugins_ = nullptr;
    QMenu* mnuMemNum_ = nullptr;
    QMenu* mnuMemLists_ = nullptr;
    QMenu* mnuBtnVarAdd_ = nullptr;
    QMenu* mnuVarAddMems_ = nullptr;
    std::vector<QAction*> mnuPanelName_;
    std::vector<QAction*> mnuPluginItem_;
    std::vector<QAction*> mnuMem_;
    std::vector<QAction*> mnuVarAddMemIndex_;
    std::vector<std::string> panelFiles_;
};

}  // namespace tallixp
