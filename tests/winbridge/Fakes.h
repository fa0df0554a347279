/*
 * Provides the fake window, tip window and services that the winbridge tests hand to the code
 * under test. Actions with an order worth checking are written as text lines to one shared log,
 * while plain settings are kept in public fields for tests to read or preset. The services create
 * the tip windows and tray backends, give up ownership of them and keep borrowed pointers to the
 * latest ones. The log has to outlive the objects that write to it.
 */
#pragma once
// Stand-ins for the client's windows and the window system, writing down what they are asked.
#include <string>
#include <vector>

#include "../traybadge/RecordingTray.h"
#include "winbridge/System.h"

namespace winbridge_test {

using Log = std::vector<std::string>;

class FakeWindow : public winbridge::WindowObject {
public:
    // The handle is 100 unless given, so two default windows look like the same one to code that
    // compares handles. Tests that need a second form pass another, such as 200.
    FakeWindow(Log& log, std::string name, bool form = true, winbridge::WindowHandle handle = 100)
        : log_(log), name_(std::move(name)), form_(form), handle_(handle) {}
    bool IsForm() const override { return form_; }
    winbridge::WindowHandle Handle() const override { return handle_; }
    // An MDI child answers 999 instead of its own handle, so a test can tell which of the two was
    // used.
    winbridge::WindowHandle RootHandle() const override { return mdiChild ? 999 : handle_; }
    bool IsMDIParent() const override { return mdiParent; }
    bool IsMDIChild() const override { return mdiChild; }
    std::string Name() const override { return name_; }
    winbridge::ScreenRect Rect() const override { return rect; }
    // Slot 0 is for the Form filter and slot 1 for any other. The listener is borrowed, and a
    // second install of the same kind replaces the first. Tests can call a listener through its
    // slot to play a window event.
    void Install(winbridge::FormFilter kind, winbridge::FormListener& l) override {
        log_.push_back(name_ + " install " + KindName(kind));
        listeners[kind == winbridge::FormFilter::Form ? 0 : 1] = &l;
    }
    void Remove(winbridge::FormFilter kind) override {
        log_.push_back(name_ + " remove " + KindName(kind));
        listeners[kind == winbridge::FormFilter::Form ? 0 : 1] = nullptr;
    }
    bool CanAnimate() const override { return canAnimate; }
    bool CanBeTranslucent() const override { return canBeTranslucent; }
    void Animate(std::uint32_t flags, std::int32_t ms) override {
        log_.push_back(name_ + " animate " + std::to_string(flags) + " " + std::to_string(ms));
    }
    void SetOpacity(std::uint8_t a) override { log_.push_back(name_ + " opacity " + std::to_string(a)); }
    void SetStaysOnTop(bool v) override { log_.push_back(name_ + " on top " + (v ? "1" : "0")); }
    void TrayMessage(std::uint32_t callback, std::uint32_t mouse) override {
        log_.push_back(name_ + " tray " + std::to_string(callback) + " " + std::to_string(mouse));
    }

    bool mdiParent = false;
    bool mdiChild = false;
    bool canAnimate = true;
    bool canBeTranslucent = true;
    winbridge::ScreenRect rect;
    winbridge::FormListener* listeners[2] = {nullptr, nullptr};

private:
    static std::string KindName(winbridge::FormFilter k) { return k == winbridge::FormFilter::Form ? "form" : "hooks"; }
    Log& log_;
    std::string name_;
    bool form_;
    winbridge::WindowHandle handle_;
};

// Stands for a tip window with room for one tool. Adding another replaces the first, and writing
// the destruction to the log lets tests check when the owner lets go.
class FakeTipWindow : public winbridge::TipWindow {
public:
    explicit FakeTipWindow(Log& log) : log_(log) {}
    ~FakeTipWindow() override { log_.push_back("tip window destroyed"); }
    // Compares by identity: another control with the same name does not match, and with no tool
    // the answer is false.
    bool HasTool(const winbridge::WindowObject& c) const override { return tool && tool.get() == &c; }
    void AddTool(std::shared_ptr<winbridge::WindowObject> c, std::uint32_t f, const std::string& t) override {
        tool = std::move(c);
        flags = f;
        text = t;
    }
    // Drops the reference to the control but keeps the text, so Text() still answers afterwards.
    void RemoveTool() override {
        log_.push_back("tip remove " + text);
        tool.reset();
    }
    void SetTitle(winbridge::ICON i, const std::string& t) override {
        icon = i;
        title = t;
    }
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    // One value serves every kind of delay. A delay set for INITIAL is read back for the others
    // too, so this fake cannot show whether the kinds are kept apart.
    std::int32_t Delay(winbridge::DELAYTIME) const override { return delay; }
    void SetDelay(winbridge::DELAYTIME, std::int32_t ms) override { delay = ms; }
    std::int32_t BackColor() const override { return back; }
    void SetBackColor(std::int32_t c) override { back = c; }
    std::int32_t TextColor() const override { return fore; }
    void SetTextColor(std::int32_t c) override { fore = c; }
    void TrackPosition(std::int32_t x, std::int32_t y) override { log_.push_back("track " + std::to_string(x) + "," + std::to_string(y)); }
    void TrackActivate(bool s) override { log_.push_back(std::string("activate ") + (s ? "1" : "0")); }

    std::shared_ptr<winbridge::WindowObject> tool;
    std::uint32_t flags = 0;
    std::string text, title;
    winbridge::ICON icon = winbridge::ICON::NONE;
    std::int32_t delay = 0, back = 0, fore = 0;

private:
    Log& log_;
};

// Hands out the fakes and counts how many were made, which lets a test prove that a refused call
// created nothing.
class FakeServices : public winbridge::Services {
public:
    explicit FakeServices(Log& log, bool trayAvailable = true) : log_(log), trayAvailable_(trayAvailable) {}
    std::unique_ptr<winbridge::TipWindow> CreateTipWindow(const std::shared_ptr<winbridge::WindowObject>&,
                                                          std::uint32_t style) override {
        ++tipWindows;
        lastStyle = style;
        auto w = std::make_unique<FakeTipWindow>(log_);
        // Borrowed before ownership moves to the caller. It dangles once that tip window is
        // destroyed, and the next creation overwrites it.
        lastTip = w.get();
        return w;
    }
    std::unique_ptr<traybadge::TrayBackend> CreateTrayBackend() override {
        ++trayBackends;
        // Backends made here write to the one trayCalls list, so calls add up across them. The
        // list has to outlive the backends, because taking out the last icon is recorded as they
        // end.
        auto t = std::make_unique<traybadge_test::RecordingTray>(trayCalls, trayAvailable_);
        tray = t.get();
        return t;
    }

    int tipWindows = 0;
    int trayBackends = 0;
    std::uint32_t lastStyle = 0;
    FakeTipWindow* lastTip = nullptr;
    std::vector<traybadge_test::TrayCall> trayCalls;
    traybadge_test::RecordingTray* tray = nullptr;

private:
    Log& log_;
    bool trayAvailable_;
};

}  // namespace winbridge_test
