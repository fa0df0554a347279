/*
 * Builds a complete skinned main window in memory for a benchmark to drive: the constructor wires
 * settings, engine and shared globals together, loads the form and shows it. Callers test `ok`
 * before they measure, then reach the window and its globals through the public members.
 */
#pragma once
// The skinned window of the benchmarks: the shipped default skin and panel, the settings in the
// benchmark's own data folder, in number mode `mode` (the setting the display's timer follows
// as well).
#include <cstdint>
#include <memory>
#include <string>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/ProValues.h"
#include "platform/MessageSink.h"
#include "tallixp/PanelFixture.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmMenu.h"

namespace bench_tallixp {

struct SkinnedWindow {
    explicit SkinnedWindow(std::int32_t mode = numcore::Normal) {
        g.RegistrySettings = env.settings;
        g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
        tallixp::CopyDefaultSettings(g);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProSkinsKey, "Default", "VistaSkin");
        g.DataFolder = platform::DataDir();
        panels.Settings = g.RegistrySettings;
        panels.ProgramEngine = g.Func;
        panels.Program = &g;
        g.Panels = &panels;
        // Set before the window is made, so that loading already finds the chosen mode.
        Mode(mode);
        window = std::make_unique<tallixp::frmMainSkins>(g, panels, skins, menu);
        // Replaced by an empty function, so a close command clicked in a benchmark comes back to
        // it.
        window->EndProcess = [] {};
        ok = window->Form_Load();
        window->show();
    }
    ~SkinnedWindow() { window.reset(); }
    // Keeps three places in step: both globals and the stored setting, which takes the number as
    // text (1 becomes "1").
    void Mode(std::int32_t mode) {
        g.TypeNum = panels.TypeNum = mode;
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, numcore::kProSettingsKey, "TypeNum",
                                        std::to_string(mode));
    }
    // Declared first, so it is destroyed last, after all that uses its settings.
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    tallixp::Global g;
    tallixp::PanelGlobals panels;
    tallixp::SkinObjects skins;
    tallixp::frmMenu menu;
    std::unique_ptr<tallixp::frmMainSkins> window;
    bool ok = false;
};

}  // namespace bench_tallixp
