#pragma once
// The program's main window, classic or skinned, and the switch between them that the skin
// chooser asks for. The window that is replaced is hidden at once and deleted once the event
// loop has left its handlers; the program goes on in the other one.
#include <functional>
#include <memory>
#include <string>

#include "tallixp/skinwindow/gui/frmMainSkins.h"

class QWidget;

namespace tallixp {

class Global;
class PanelGlobals;
class frmMain;
class frmMenu;
class frmSkins;

class MainWindows {
public:
    MainWindows(Global& g, PanelGlobals& panels);
    ~MainWindows();

    // Opens the window of that kind (the command line goes to the first window only). False
    // when it could not load; nothing of it is left then.
    bool OpenClassic();
    bool OpenSkinned();

    // The skin chooser over the current main window, and what its OK asked for.
    void ShowSkinChooser();

    frmMain* Classic() const { return classic_.get(); }
    frmMainSkins* Skinned() const { return skinned_.get(); }
    SkinObjects& Skins() { return skins_; }

    std::function<void(int p, int t)> SplashStep;
    std::function<std::string()> CommandLine;
    // Called for each new window before it loads, and for each chooser before it shows; tests
    // put their clocks and recorders there.
    std::function<void(frmMain&)> PrepareClassic;
    std::function<void(frmMainSkins&)> PrepareSkinned;
    std::function<void(frmSkins&)> PrepareChooser;
    // Runs the chooser; exec() unless a test drives it itself.
    std::function<void(frmSkins&)> RunChooser;

private:
    std::string TakeCommandLine();
    template <class W>
    void Retire(std::unique_ptr<W>& window);

    Global& g_;
    PanelGlobals& panels_;
    SkinObjects skins_;
    std::unique_ptr<frmMenu> menu_;
    std::unique_ptr<frmMain> classic_;
    std::unique_ptr<frmMainSkins> skinned_;
    bool commandLineTaken_ = false;
};

}  // namespace tallixp
