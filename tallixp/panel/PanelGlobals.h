#pragma once
// The program-wide state of the button road, shared by the current calculator panel, both main
// windows, the key interpreter and the progress windows. A program's main creates one and hands
// it to every GroupPanel it loads; tests create their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tallixp/panel/PanelHost.h"

namespace commonkit {
class Registries;
}
namespace numcore {
class NumCore;
class NumCoreBin;
}

namespace tallixp {

class GroupPanel;

// Runs the pending function of a panel once and gives its result text.
using CalculateHandler = std::function<std::string(GroupPanel&)>;

class PanelGlobals {
public:
    PanelGlobals();
    ~PanelGlobals();
    PanelGlobals(const PanelGlobals&) = delete;
    PanelGlobals& operator=(const PanelGlobals&) = delete;

    // The display text: a number text, an error text or empty.
    std::string DisplayText;
    // The number being entered through panel buttons already has its decimal point.
    bool PointEntered = false;
    // A function button was pressed: the next digit starts a new number.
    bool NewNumberPending = false;
    // The history or the pending function changed since the history was last shown.
    bool HistoryChanged = false;
    // What the progress window is to run: "FIRST" or "SAVERSCALC"; emptied by the window.
    std::string CalculationStart;
    // 0 while the classic main window is in use, 1 for the skinned one.
    std::int32_t WindowStyle = 0;
    // The number mode (0 ordinary, 1 exact decimal, 2 exact base-256); the settings loader
    // keeps it equal to the TypeNum setting.
    std::int32_t TypeNum = 0;

    // The progress windows' state. A calculation runs inside a progress window (set from the
    // start of the run until the run has returned, so no second run can start meanwhile).
    bool CalculationRunning = false;
    // The user hid the program to the notification area from the progress window.
    bool MainHiddenByProgress = false;
    // The notification-area icon follows the progress window's animation.
    bool TrayAnimating = false;
    // The user chose a file for the intermediate state and the engine was asked to write it.
    bool SavePending = false;
    // The classic main window resumes the saved calculation named on its command line.
    bool ResumeCommandLineCalc = false;

    // The main window in use; without one the headless defaults of PanelHost apply.
    PanelHost* Host = nullptr;
    PanelHost& HostOrDefault();

    // The program's settings object; the engines made here read their settings through it
    // (through the process's shared settings store when none is given).
    std::shared_ptr<commonkit::Registries> Settings;

    // The program-wide decimal engine (memory arithmetic, the run word); one is made on first
    // use when none was given.
    std::shared_ptr<numcore::NumCore> ProgramEngine;
    numcore::NumCore& Engine();
    // The base-256 engine of the memory arithmetic in mode 2, made on first use.
    numcore::NumCoreBin& MemoryBinEngine();

    // The calculation driver that GroupPanel::Calculate runs; nothing is computed without one.
    CalculateHandler Calculator;
    // Progress of the program's script engine (0 to 1000), read while a script function runs.
    std::function<float()> ScriptProgress;

private:
    PanelHost defaultHost_;
    std::unique_ptr<numcore::NumCoreBin> memoryBin_;
};

}  // namespace tallixp
