#pragma once
// A calculator panel on the program's real calculation driver: settings in a Global, a
// recording host, and a private data folder (calc.log, the engines' logs).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "panelkit/program/Global.h"
#include "panelkit/GroupPanel.h"

namespace tallixp_test {

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        program.ExpValue = "2.71828182845905";
        program.PiValue = "3.14159265358979";
        program.DevCount = 20;
        program.RadCount = 20;
        program.LogCount = 20;
        program.SummUpdate = 2000;
        program.MultiUpdate = 100;
        program.ProcessorUsing = 100;
        program.DegreezType = 0;
        g.Settings = env.settings;
        g.Program = &program;
        g.Host = &host;
        panel = std::make_unique<GroupPanel>(g);
    }

    // Sets the pending built-in function and runs the driver in that number mode.
    std::string Run(std::int32_t mode, const std::string& name, const std::string& first,
                    const std::string& second = {}, const std::vector<std::string>& list = {}) {
        g.TypeNum = mode;
        panel->CurrentButtonType(0);
        panel->FunctionName(name);
        panel->FirstNum(first);
        panel->SecondNum(second);
        panel->List()->Clear();
        for (const auto& item : list) panel->List()->Add(item);
        return panel->Calculate();
    }

    // Presses the panel button that carries the action text (one is added on first use).
    std::string Press(const std::string& action, std::int32_t typeFunction = 0, const std::string& className = {}) {
        for (std::int32_t i = 0; i <= panel->UpperButton(); ++i) {
            ButtonItem* b = panel->Item(i);
            if (b && b->ActionName() == action && b->TypeFunction() == typeFunction) return b->ActivateButton(i);
        }
        auto b = std::make_shared<ButtonItem>();
        b->ActionName(action);
        b->TypeFunction(typeFunction);
        b->ClassName(className);
        const std::int32_t at = panels_++;
        panel->AddButton(b, at, 0);
        return b->ActivateButton(at);
    }

    void Keys(const std::vector<std::string>& keys) {
        PressKeys(keys, [&](const std::string& action) { Press(action); });
    }

    bool Ok() const { return panel->LastRunStatus() == GroupPanel::RunStatus::Ok; }

    static std::filesystem::path CalcLog() { return platform::DataDir() / "calc.log"; }

    ScopedPanelEnvironment env;
    tallixp::Global program;
    PanelGlobals g;
    RecordingHost host;
    platform::LogRecorder problems;
    // What the engines report themselves (their error reports ask whether to end: no).
    platform::MessageRecorder engineMessages{platform::MessageAnswer::Cancel};
    std::unique_ptr<GroupPanel> panel;

private:
    std::int32_t panels_ = 0;
};

}  // namespace tallixp_test
