#pragma once
// How the skinned main window reaches its dialogs: the panel replies "OPTIONSSHOW" and "MEMLIST"
// show the skinned options and memory-list dialogs modally over the window (an instance stays
// for the next reply until the dialog unloads itself); the menu's options, memory-list and about
// commands paint the window's title inactive around the modal show and drop the dialog after it,
// so every menu opening starts with a fresh one. Made once per window, as its child; the menu
// form's items mnuOptions1, mnuMemList1 and mnuAbout1 run the menu commands.
#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace tallixp {

class Global;
class PanelGlobals;
struct SkinObjects;
class frmMainSkins;
class frmMenu;
class frmMemListSkin;
class frmOptionsSkin;

class SkinDialogs : public QObject {
    Q_OBJECT
public:
    SkinDialogs(Global& g, PanelGlobals& panels, SkinObjects& skins, frmMenu& menu, frmMainSkins& window);
    ~SkinDialogs() override;
    // Gives the menu form's options, memory-list and about items to these dialogs again (a menu
    // form bound afresh takes its own handlers).
    void Bind();

    // The window's dialogs, made on first use.
    static SkinDialogs& Of(frmMainSkins& window, Global& g, PanelGlobals& panels, SkinObjects& skins, frmMenu& menu);

    // A panel reply: true when it was one of the two dialog words (the dialog has been shown).
    bool PanelReply(const std::string& word);
    // The menu's commands.
    void mnuOptions_Click();
    void mnuMemList_Click();
    void mnuAbout_Click();

    // Sees each dialog just before its modal show (tests close it there).
    std::function<void(QWidget&)> DialogShown;
    // After the options dialog of the menu returns: the menus take the XPMenu style and the
    // page view is refreshed (the menu form's and the page view's owners set it).
    std::function<void()> AfterMenuOptions;

private:
    void ShowOptions();
    void ShowMemList();
    // The window's inactive title around a modal show from the menu.
    void AroundModal(const std::function<void()>& show);

    Global& g_;
    PanelGlobals& panels_;
    SkinObjects& skins_;
    frmMenu& menu_;
    frmMainSkins& window_;
    std::unique_ptr<frmOptionsSkin> options_;
    std::unique_ptr<frmMemListSkin> memList_;
};

}  // namespace tallixp
