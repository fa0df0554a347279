#pragma once
// The start-up's windows on Qt: the splash, and the main windows the program has, each
// registered as an opener by the program's main.
#include <QString>
#include <functional>
#include <memory>

#include "tallixp/app/Startup.h"
#include "tallixp/gui/frmSplash.h"

namespace tallixp {

class QtStartupUi : public StartupUi {
public:
    using WindowOpener = std::function<bool()>;

    explicit QtStartupUi(Global& g) : g_(g) {}

    void SetClassicWindowOpener(WindowOpener opener) { classic_ = std::move(opener); }
    void SetSkinnedWindowOpener(WindowOpener opener) { skinned_ = std::move(opener); }
    // Runs once, before the splash or a main window is made (what their fonts wait for).
    void SetBeforeFirstWindow(std::function<void()> step) { beforeFirstWindow_ = std::move(step); }

    void ShowSplash() override;
    void SplashProgress(int value) override;
    void SplashState(const std::string& text) override;
    bool ShowSkinnedWindow() override;
    bool ShowClassicWindow() override;

    // Null until ShowSplash.
    frmSplash* Splash() const { return splash_.get(); }

private:
    void BeforeFirstWindow();

    Global& g_;
    std::unique_ptr<frmSplash> splash_;
    WindowOpener classic_;
    WindowOpener skinned_;
    std::function<void()> beforeFirstWindow_;
};

}  // namespace tallixp
