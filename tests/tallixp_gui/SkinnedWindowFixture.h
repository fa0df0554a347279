/*
 * Wires a whole calculator together for one test and hands it over with no window yet: the
 * constructor joins settings, engine and panel state, and the test then calls Open or OpenOnPanel
 * to create, hook and load the window. Input goes in through Press, and Shown runs the window's
 * timer handler before it reads the display. Log texts, effect steps, sleep time and exits gather
 * in members for the tests to check. The window's hooks write into those members, so the window
 * has to go before they do.
 */
#pragma once
// The skinned main window on the shipped settings, panels and skins in a private data folder,
// with a clock that only its own sleeps move and the end of the program recorded.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>

#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "numcore/engine/NumCore.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace tallixp_test {

using tallixp::frmMainSkins;

class SkinnedWindowTest : public ::testing::Test {
protected:
    SkinnedWindowTest() {
        // The settings go in first because the engine is built on them; g and panels then point at
        // each other, so both must live equally long.
        g.RegistrySettings = env.settings;
        g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
        tallixp::CopyDefaultSettings(g);
        g.DataFolder = platform::DataDir();
        panels.Settings = g.RegistrySettings;
        panels.ProgramEngine = g.Func;
        panels.Program = &g;
        g.Panels = &panels;
        oldSink = platform::SetLogSink([this](const platform::LogEntry& e) { logged.push_back(e.text); });
    }
    ~SkinnedWindowTest() override {
        // The window goes while the log sink and the targets of its hooks still exist.
        window.reset();
        platform::SetLogSink(std::move(oldSink));
    }

    // The window on the default panel with skin `skin` ("" for the settings' own choice).
    void Open(const std::string& skin = "VistaSkin") {
        if (!skin.empty())
            env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProSkinsKey, "Default", skin);
        window = std::make_unique<frmMainSkins>(g, panels, skins, menu);
        // The hooks are in place before Form_Load, so loading already runs on the test's clock.
        window->EndProcess = [this] { ++exits; };
        window->Clock = [this] { return now; };
        window->Sleep = [this](std::uint32_t ms) {
            slept += ms;
            now += ms;
        };
        window->PumpEvents = [] {};
        window->EffectStep = [this](const tallixp::ShrinkEffect::PixelRect& r) {
            steps.push_back(r);
            now += 1;
        };
        // A failed assertion leaves this helper and not the test, which then goes on with a window
        // that was not shown.
        ASSERT_TRUE(window->Form_Load());
        window->show();
    }

    // The window in number mode `mode` on the shipped panel file `panelFile`.
    void OpenOnPanel(int mode, const char* panelFile) {
        // The mode is kept in two places, which must agree before the window loads.
        g.TypeNum = panels.TypeNum = mode;
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPanelsKey, "Default", panelFile);
        Open();
    }
    template <class T>
    T* Child(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QString Shown() {
        window->tmrMain_Timer();
        return Child<QLineEdit>("txtResult")->text();
    }
    void Press(const QString& caption) {
        for (auto* b : window->findChildren<imagebtn::ImageButton*>("imbButtons"))
            if (QString::fromStdString(b->Core().Caption()) == caption) {
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }

    ScopedPanelEnvironment env;
    platform::MessageRecorder messages{platform::MessageAnswer::Yes};
    tallixp::Global g;
    tallixp::PanelGlobals panels;
    tallixp::SkinObjects skins;
    tallixp::frmMenu menu;
    // Members declared below this one are destroyed before it, hence the explicit reset in the
    // destructor.
    std::unique_ptr<frmMainSkins> window;
    std::vector<std::string> logged;
    platform::LogSink oldSink;
    std::vector<tallixp::ShrinkEffect::PixelRect> steps;
    std::uint32_t now = 1000;
    std::uint64_t slept = 0;
    int exits = 0;
};

}  // namespace tallixp_test
