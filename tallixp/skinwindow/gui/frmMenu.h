#pragma once
// The menu form of the skinned main window, never shown: the picture holders of the title
// buttons (element 0 resting, 1 pressed, 2 pointer over the button) and of the standard window
// icon, and the pop-up menus the window shows: the main menu under the icon, the memory cells'
// choice and commands and the sources of a new formula variable. Behind each item stands a
// public handler that the window's toolbar and keys call as well; the commands are the classic
// window's, shared. An item whose window part or dialog is missing stays disabled.
//
// frmMenu.cpp builds the menu tree from the table both main windows share (gui/MainMenus) and
// sets the captions, frmMenu_commands.cpp holds the handlers,
// frmMenu_theme.cpp the themed menus and their pictures.
#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/imagectl/Picture.h"
#include "tallixp/app/MenuCommands.h"

class QAction;
class QKeySequence;
class QLabel;
class QMenu;
class QMenuBar;

namespace commonkit {
class LanguageTable;
}
namespace winbridge {
class System;
}

namespace tallixp {

class Global;
class GroupPanel;
class PanelGlobals;

class frmMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmMenu(QWidget* parent = nullptr);
    ~frmMenu() override;

    std::array<imagectl::PictureRef, 3> imgClose;
    std::array<imagectl::PictureRef, 3> imgMax;
    std::array<imagectl::PictureRef, 3> imgMin;
    // The standard window icon, the fallback of a skin without an icon.
    imagectl::PictureRef imgIcon;

    QMenu* mnuMain() const { return mnuMain_; }
    // The panels submenu, one mnuPanelsName item per panel file.
    QMenu* mnuPanelsName() const { return mnuPanels_; }
    QMenu* mnuMemNum1() const { return mnuMemNum1_; }
    QMenu* mnuMemLists() const { return mnuMemLists_; }
    QMenu* mnuBtnVarAdd() const { return mnuBtnVarAdd_; }
    // A menu or submenu by its name ("mnuComponents"); null for none.
    QMenu* Popup(const QString& name) const;
    // The panel files behind the mnuPanelsName items, in menu order.
    const std::vector<std::string>& PanelFiles() const { return panelFiles_; }

    // The item of that name ("mnuCopy1"; an item of an array: its first); null for none.
    QAction* Item(const QString& name) const;
    // The item that shows this key beside it; null when none does.
    QAction* ItemOfShortcut(const QKeySequence& keys) const;
    // Every item name of the form, in menu order (item arrays once).
    static const std::vector<QString>& ItemNames();
    // Runs `handler` for the item and enables it; an empty handler disables it again.
    void Handle(const QString& name, std::function<void()> handler);
    // The items the window gives: mnuCopy1, mnuCut1, mnuPaste1, mnuMaxin, mnuExit1.
    static const std::array<const char*, 5>& WindowItems();

    // ---- what the skinned window gives the form ----
    struct WindowLinks {
        QWidget* window = nullptr;
        Global* g = nullptr;
        PanelGlobals* panels = nullptr;
        std::function<GroupPanel*()> panel;
        std::function<void()> changeView;
        std::function<void()> close;
        // The active and the inactive look around a modal dialog.
        std::function<void()> activeLook;
        std::function<void()> inactiveLook;
        // Loads the panel file of that name; false when it was refused. None: no panel items.
        std::function<bool(const std::string&)> changePanel;
        // The formula box of the calculations page; none: the variable items stay disabled.
        std::function<std::string()> formulaText;
        std::function<void(const std::string&)> setFormulaText;
        std::function<void(const std::string&)> addVariableName;
    };
    // Binds every item to its handler; the window calls it once it is built.
    void Attach(WindowLinks links);
    const WindowLinks& Links() const { return links_; }

    // Captions of the main menu (MainMenu), the cell commands (MenuMem) and the variable sources
    // (MenuBtn) of `table`.
    void ApplyLanguage(const commonkit::LanguageTable& table);
    // One mnuMem item per memory cell (captions 1, 2, ...) and one mnuVarAddMemIndex item per cell
    // (MainTexts 32 with "%" the cell number).
    void LoadMemoryItems(int memCount, commonkit::LanguageTable* table);
    // One mnuPanelsName item per panel file of the panel folder.
    void LoadPanelsName();
    // One mnuPluginItem per plug-in of the plug-in list.
    void LoadPluginsMenuList();

    // ---- themed menus (frmMenu_theme.cpp) ----
    // The shared themed-menu object, made and attached to this form on first use.
    std::shared_ptr<winbridge::System> MenuSystem();
    // Nothing detaches the object and drops it.
    void MenuSystem(std::shared_ptr<winbridge::System> system);
    // The theme from XPMenu and the pictures of the 27 items.
    void LoadBitmapMenu();
    // The picture of an item (null for an item without one).
    static QIcon ItemPicture(const QString& name);

    // Closes every menu that is open and detaches the themed menus.
    void Unload();

    // ---- handlers (frmMenu_commands.cpp) ----
    void mnuCancel_Click();
    void mnuRedo_Click();
    void mnuCopy1_Click();
    void mnuCut1_Click();
    void mnuPaste1_Click();
    void mnuMem_Click(int index);
    void mnuMemsAdd_Click();
    void mnuMemsMinus_Click();
    void mnuMemsDel_Click();
    void mnuMemsShow_Click();
    void mnuMemsComment_Click();
    void mnuMemoryClear_Click();
    void mnuVarAddText_Click();
    void mnuVarAddTablo_Click();
    void mnuVarAddBuffer_Click();
    void mnuVarAddMemIndex_Click(int index);
    // Resumes a saved calculation: the one the file chooser gives, or `startupFile`, the file
    // named on the command line, for the resume at start-up.
    void mnuSavecalc1_Click(std::optional<std::string> startupFile = std::nullopt);
    void mnuOptions1_Click();
    void mnuPanelsName_Click(int index);
    void mnuPluginItem_Click(int index);
    void mnuGridPad_Click();
    void mnuCHM1_Click();
    void mnuProgHistory_Click();
    void mnuReadMe_Click();
    // The launch table's program of item or key `name` ("mnuMoreCalc1", "mnuTrigCalc").
    void Launch(const std::string& name);
    // A dialog shared with the classic window ("Print", "Scripts", ... see SharedDialogNames).
    void RunDialog(const QString& dialog);

    // Asks for a text (prompt, title, default answer); nothing when cancelled.
    InputBoxFunction InputBox;
    // Asks for a file to open (title, filter in the "text|pattern" form, folder); empty when cancelled.
    std::function<std::string(const std::string&, const std::string&, const std::string&)> OpenFileDialog;
    // Sees each dialog just before it shows (tests close it there).
    std::function<void(QWidget&)> DialogShown;
    // Starts programs and opens documents; the desktop's way unless a test gives its own.
    void SetLauncher(std::unique_ptr<Launcher> launcher);
    MenuCommandContext CommandContext();

private:
    QAction* Add(QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr);
    QMenu* AddMenu(QMenu* parent, const char* name, const char* caption);
    void BuildMenus();
    void Bind(const char* name, void (frmMenu::*handler)());
    GroupPanel* CurrentPanel() const;
    QLabel* MemoryLabel(int index) const;
    void RefreshMemoryLabel(int index);
    void AddVariableFrom(const std::string& value);
    void Reshow();
    std::string MainText(int index) const;

    QMenuBar* mnuBar_ = nullptr;
    QMenu* mnuMain_ = nullptr;
    QMenu* mnuPanels_ = nullptr;
    QMenu* mnuPlugins_ = nullptr;
    QMenu* mnuMemNum1_ = nullptr;
    QMenu* mnuMemLists_ = nullptr;
    QMenu* mnuBtnVarAdd_ = nullptr;
    QMenu* mnuVarAddMems_ = nullptr;
    std::map<QString, QAction*> items_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, std::function<void()>> handlers_;
    // The main menu's caption keys ("3,7,5") to their items.
    std::map<std::string, QAction*> captionKeys_;
    std::vector<QAction*> mnuMem_;
    std::vector<QAction*> mnuVarAddMemIndex_;
    std::vector<QAction*> mnuPanelsName_;
    std::vector<std::string> panelFiles_;
    std::vector<QAction*> mnuPluginItem_;
    WindowLinks links_;
    std::unique_ptr<Launcher> launcher_;
    std::shared_ptr<winbridge::System> menuSystem_;
};

}  // namespace tallixp
