#pragma once
// The start of the main program: data folder, first-run copy, settings, start log, tables and
// lists, splash, document types, engine preparation, run-history rotation and the main window.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "panelkit/program/Global.h"

namespace tallixp {

// pi and e with 100 decimals, cut after the 100th: 102 characters each.
extern const char* const kPiDigits;
extern const char* const kEDigits;

// Reads Data/<name> of the settings folder (else the shipped data file) into `digits`, without
// its final line end. False, with `digits` kept and the problem logged, when no file holds a
// number.
bool LoadConstant(const std::string& settingsFolder, const char* name, std::string& digits);

// The windows of the start: the splash and the two main windows. Each member does nothing
// until a GUI fills it in.
class StartupUi {
public:
    virtual ~StartupUi() = default;
    virtual void ShowSplash() {}
    virtual void SplashProgress(int /*value*/) {}
    virtual void SplashState(const std::string& /*text*/) {}
    // Show the main window of that kind; false when this build has none.
    virtual bool ShowSkinnedWindow() { return false; }
    virtual bool ShowClassicWindow() { return false; }
};

enum class MainWindowKind { None, Classic, Skinned };

struct StartupHooks {
    // Reads the script-function list file into the two lists (script files, function names).
    // Unset, or a file that does not exist: both lists stay empty.
    std::function<void(const std::filesystem::path& file, commonkit::StringList& files,
                       commonkit::StringList& functions)>
        ReadScriptList;
    // Runs a step once the first window is up and the program is idle. Unset: the step runs in
    // its place in the sequence.
    std::function<void(std::function<void()> step)> AfterFirstIdle;
};

// Moves <folder>/runhistory.log to <folder>/RunHistory/history<n>.old with the smallest free n.
// Gives the new path, or an empty path when there was nothing to move or the move failed
// (logged).
std::filesystem::path RotateRunHistory(const std::filesystem::path& folder);

// The start-up sequence. g.RegistrySettings is created when missing; the data and program
// folders are taken when empty. Returns the main window that was opened.
MainWindowKind Main(Global& g, StartupUi& ui, const StartupHooks& hooks = {});

}  // namespace tallixp
