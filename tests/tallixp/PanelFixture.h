#pragma once
// A calculator panel with a recording host and a small calculation driver in doubles, so that
// button sequences can be pressed and their effects read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/registry/Registries.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/PanelHost.h"
#include "panelkit/program/Global.h"

namespace tallixp_test {

using tallixp::ButtonItem;
using tallixp::GroupPanel;
using tallixp::PanelGlobals;

// A private data folder with its own settings store and log for the engines a panel makes, and
// no waiting in their pacing; everything is put back when it goes.
class ScopedPanelEnvironment {
public:
    ScopedPanelEnvironment() {
        static int counter = 0;
        home_ = std::filesystem::temp_directory_path() /
                ("tallixp-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        const char* old = std::getenv("TALLIX_HOME");
        hadHome_ = old != nullptr;
        oldHome_ = old ? old : "";
        ::setenv("TALLIX_HOME", home_.c_str(), 1);
        store_ = std::make_shared<platform::SettingsStore>(home_, platform::ProgramDir());
        oldStore_ = platform::SettingsStore::SetShared(store_);
        settings = std::make_shared<commonkit::Registries>(store_);
        log_ = std::make_unique<commonkit::TallixErrorsControl>(home_);
        oldLog_ = commonkit::SetSharedErrorsControl(log_.get());
        oldYield_ = platform::SetYieldHook(nullptr);
        oldSleeper_ = platform::SetSleeper([](std::uint32_t) {});
    }
    ~ScopedPanelEnvironment() {
        platform::SetYieldHook(std::move(oldYield_));
        platform::SetSleeper(std::move(oldSleeper_));
        commonkit::SetSharedErrorsControl(oldLog_);
        platform::SettingsStore::SetShared(oldStore_);
        if (hadHome_) ::setenv("TALLIX_HOME", oldHome_.c_str(), 1);
        else ::unsetenv("TALLIX_HOME");
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    ScopedPanelEnvironment(const ScopedPanelEnvironment&) = delete;
    ScopedPanelEnvironment& operator=(const ScopedPanelEnvironment&) = delete;

    // A data folder for a window, inside the private folder and gone with it.
    std::filesystem::path DataFolder() const {
        const std::filesystem::path data = home_ / "data";
        std::filesystem::create_directories(data);
        return data;
    }

#ifdef TALLIX_SOURCE_RESOURCES
    // The shipped language file `file` ("english.lng", "russian.lng") as a table; none when it
    // does not load.
    std::shared_ptr<commonkit::LanguageTable> Language(const std::string& file) {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        auto table = std::make_shared<commonkit::LanguageTable>(settings);
        return table->LanguageLoad(file) ? table : nullptr;
    }
#endif

    std::shared_ptr<commonkit::Registries> settings;

private:
    std::filesystem::path home_;
    bool hadHome_ = false;
    std::string oldHome_;
    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<platform::SettingsStore> oldStore_;
    std::unique_ptr<commonkit::TallixErrorsControl> log_;
    commonkit::TallixErrorsControl* oldLog_ = nullptr;
    std::function<void()> oldYield_;
    std::function<void(std::uint32_t)> oldSleeper_;
};

class RecordingHost : public tallixp::PanelHost {
public:
    void DisplayTimer(std::int32_t style, bool enabled) override {
        timer.push_back((enabled ? "start" : "stop") + std::to_string(style));
    }
    void SetClipboardText(const std::string& text) override { clipboard.push_back(text); }
    platform::MessageAnswer ShowMessage(const platform::Message& m) override {
        messages.push_back(m);
        awakeAtMessage.push_back(!awake.empty() && awake.back());
        return platform::MessageAnswer::OK;
    }
    void ShowProgressWindow(GroupPanel& panel, std::int32_t style) override {
        progressWindows.push_back(style);
        startWords.push_back(panel.Globals().CalculationStart);
        if (runCalculation) panel.RunStartedCalculation();
    }
    void ExitProgram() override { ++exits; }
    void HoldAwake(bool hold) override { awake.push_back(hold); }

    bool runCalculation = true;
    std::vector<bool> awake;  // every hold (true) and release (false) of the desktop's idleness
    std::vector<bool> awakeAtMessage;  // whether the desktop was held when each message showed
    std::vector<std::string> timer;
    std::vector<std::string> clipboard;
    std::vector<platform::Message> messages;
    std::vector<std::int32_t> progressWindows;
    std::vector<std::string> startWords;
    int exits = 0;
};

// Presses a sequence given as keys: digits and "." type, "+ - * / ^" are the operators,
// "=" the result, "C" clear; anything else is taken as an action text.
inline void PressKeys(const std::vector<std::string>& keys, const std::function<void(const std::string&)>& press) {
    for (const std::string& k : keys) {
        if (k == "+") press("Summ(Num,Sum)");
        else if (k == "-") press("Minus(Num,Min)");
        else if (k == "*") press("Multi(Num,Max)");
        else if (k == "/") press("Devide(Num,Dev)");
        else if (k == "^") press("Step(Num,Stp)");
        else if (k == "=") press("Text.ResultRight");
        else if (k == "C") press("Text.Clear");
        else if (k.find_first_not_of("0123456789.") == std::string::npos)
            for (char c : k) press(std::string("Text.Add ") + c);
        else press(k);
    }
}

// One run of the driver as it found the pending function.
struct CalcCall {
    std::string function;
    std::string first;
    std::string second;
    std::string list;
    std::int32_t kind = 0;
    std::string includeArgs;
};

// Computes the handful of functions the tests press, in doubles.
inline std::string FakeCalculate(GroupPanel& p, std::vector<CalcCall>& calls) {
    calls.push_back({p.FunctionName(), p.FirstNum(), p.SecondNum(), p.List()->GetTextExpression(","),
                     p.CurrentButtonType(), p.IncludeArgs()});
    if (p.CurrentButtonType() != 0) return p.IncludeFunction() + "(" + p.IncludeArgs() + ")";
    const double a = platform::Val(p.FirstNum());
    const double b = platform::Val(p.SecondNum());
    const std::string& f = p.FunctionName();
    if (f == "Summ") return platform::FormatGeneral(a + b);
    if (f == "Minus") return platform::FormatGeneral(a - b);
    if (f == "Multi") return platform::FormatGeneral(a * b);
    if (f == "Devide") return platform::FormatGeneral(a / b);
    if (f == "Factorial") {
        double r = 1;
        for (int i = 2; i <= static_cast<int>(a); ++i) r *= i;
        return platform::FormatGeneral(r);
    }
    if (f == "ToHex") {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(a));
        return std::string("HEX:") + buf;
    }
    if (f == "Mid") {
        const auto list = p.List();
        double s = 0;
        for (std::size_t i = 1; i <= list->Count(); ++i) s += platform::Val(list->Item(static_cast<long long>(i)));
        return list->Count() ? platform::FormatGeneral(s / static_cast<double>(list->Count())) : "";
    }
    return {};
}

// The actions of a small test panel, by button index.
inline const std::vector<std::string>& StandardActions() {
    static const std::vector<std::string> actions = {
        "Text.Add 0", "Text.Add 1", "Text.Add 2", "Text.Add 3", "Text.Add 4",
        "Text.Add 5", "Text.Add 6", "Text.Add 7", "Text.Add 8", "Text.Add 9",
        "Text.Add .", "Summ(Num,Sum)", "Minus(Num,Min)", "Multi(Num,Max)", "Devide(Num,Dev)",
        "Text.ResultRight", "Text.Clear", "Text.New", "Text.DelRight 1", "Text.ChangeSign",
        "Mid(List)", "Sinus(X)", "ToHex(Num)", "Mem.1.AddNum", "Mems.AddNum",
        "App.MemList", "Factorial(Num)"};
    return actions;
}

// A panel of 5 x 6 keys of 35 x 27 carrying the actions, each captioned with its action, as a
// window shows one.
inline std::shared_ptr<GroupPanel> CaptionedPanel(PanelGlobals& panels,
                                                  const std::vector<std::string>& actions = StandardActions()) {
    auto panel = std::make_shared<GroupPanel>(panels);
    panel->GridSize().x("35");
    panel->GridSize().Y("27");
    panel->WidthPanel(5);
    panel->HeightPanel(6);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        auto b = std::make_shared<ButtonItem>();
        b->ActionName(actions[i]);
        b->Caption(actions[i]);
        panel->AddButton(b, static_cast<std::int32_t>(i), 0);
    }
    return panel;
}

class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        g.Settings = env.settings;
        panel = std::make_unique<GroupPanel>(g);
        g.Host = &host;
        g.Calculator = [this](GroupPanel& p) { return FakeCalculate(p, calls); };
        const auto& actions = StandardActions();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            auto b = std::make_shared<ButtonItem>();
            b->ActionName(actions[i]);
            panel->AddButton(b, static_cast<std::int32_t>(i), 0);
        }
        panel->MemCount(4);
    }

    // Presses the panel button that carries the action text (a button is added for a new one).
    std::string Press(const std::string& action, std::int32_t typeFunction = 0) {
        for (std::int32_t i = 0; i <= panel->UpperButton(); ++i) {
            ButtonItem* b = panel->Item(i);
            if (b && b->ActionName() == action && b->TypeFunction() == typeFunction)
                return b->ActivateButton(i);
        }
        auto b = std::make_shared<ButtonItem>();
        b->ActionName(action);
        b->TypeFunction(typeFunction);
        const std::int32_t at = panel->UpperButton() + 1;
        panel->AddButton(b, at, 0);
        return b->ActivateButton(at);
    }

    void Keys(const std::vector<std::string>& keys) {
        PressKeys(keys, [&](const std::string& action) { Press(action); });
    }

    std::vector<std::string> History() {
        std::vector<std::string> out;
        const auto h = panel->HistoryItem();
        for (std::size_t i = 1; i <= h->Count(); ++i) out.push_back(h->Item(static_cast<long long>(i)));
        return out;
    }

    ScopedPanelEnvironment env;
    RecordingHost host;
    PanelGlobals g;
    std::vector<CalcCall> calls;
    std::unique_ptr<GroupPanel> panel;
};

}  // namespace tallixp_test
