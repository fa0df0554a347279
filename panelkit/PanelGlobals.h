#pragma once
// The program-wide state of the button road, shared by the current calculator panel, both main
// windows, the key interpreter and the progress windows. A program's main creates one and hands
// it to every GroupPanel it loads; tests create their own.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "numcore/bound/Bound.h"
#include "panelkit/DisplayString.h"
#include "panelkit/PanelHost.h"

namespace commonkit {
class Registries;
}
namespace numcore {
class NumCore;
class NumCoreBin;
class ScriptCollections;
}

namespace tallixp {

class Global;
class GroupPanel;
struct UserSettings;

// Runs the pending function of a panel once and gives its result text.
using CalculateHandler = std::function<std::string(GroupPanel&)>;

class PanelGlobals {
public:
    PanelGlobals();
    ~PanelGlobals();
    PanelGlobals(const PanelGlobals&) = delete;
    PanelGlobals& operator=(const PanelGlobals&) = delete;

    // The display text: a number text, an error text or empty.
    DisplayString DisplayText;
    // The number being entered through panel buttons already has its decimal point.
    bool PointEntered = false;
    // A function button was pressed: the next digit starts a new number.
    bool NewNumberPending = false;
    // The result last shown, for as long as it is the number standing on the display: a digit
    // then starts a new number, and a function press takes the display as its first number
    // (a result replaced on the display, by a paste say, takes the pending calculation with it).
    // Shared with the history's notes: a long result is not held once more for each.
    std::shared_ptr<const std::string> ShownResult;
    // The display holds ShownResult. Known without comparing the texts while the display has not
    // changed since it was last found so (a long result is tens of megabytes, and each key asks).
    bool DisplayHoldsShownResult() const;
    // ShownResult was just made from the display's text or the display from it.
    void NoteDisplayHoldsShownResult() const;
    // Exact modes: the results lately shown (display, cells) that are not exact, with how far each
    // may lie from the value meant, so that a chain of them keeps only right digits.
    std::vector<std::pair<std::string, numcore::bound::Bound>> ExactBounds;
    // The constant (pi, e) last entered on the display: its value is known to its last digit.
    std::string ConstantEntered;
    // Ordinary mode: the unrounded doubles behind the 15-digit texts lately shown (results,
    // constants), by text, the latest last.
    std::vector<std::pair<std::string, std::string>> UnroundedValues;
    // Ordinary mode, by the text behind a text lately shown: how far its value may lie from the
    // value meant (0: exact), the formula a value that is not exact came from (so the exact engine
    // computes it again from the typed numbers where the bound leaves a digit open), and a
    // constant's name, so a key's step computes with them as the formula line does.
    struct UnroundedNote {
        double error = 0;
        std::string formula, name;
    };
    std::vector<std::pair<std::string, UnroundedNote>> UnroundedNotes;
    // The display holds digits typed or pasted: taken as they are, never as an unrounded double.
    bool DisplayTyped = false;
    void NoteUnrounded(const std::string& shown, std::string unrounded);
    // A step's value: its error and formula replace those noted before for the same text.
    void NoteUnroundedStep(const std::string& unrounded, double error, std::string formula);
    void NoteUnroundedName(const std::string& unrounded, const std::string& name);
    const UnroundedNote* UnroundedNoteOf(const std::string& unrounded) const;
    // The unrounded double a shown text stands for (base-256 mode: the result behind it), else the
    // text itself.
    const std::string& UnroundedOf(const std::string& text) const;
    // The 15-digit text shown for an unrounded double noted so (base-256 mode: for a result behind
    // one), else the text itself.
    const std::string& ShownOf(const std::string& unrounded) const;
    // The display as an operand: a result or a constant standing there is its unrounded double, a
    // typed number is taken as typed.
    const std::string& DisplayOperand() const;
    // The bound of a text (exact when it is none of those), and a result noted as shown.
    numcore::bound::Bound BoundOf(const std::string& text) const;
    // Base-256 mode: the results behind the texts lately shown rounded to their bounds, with
    // those bounds, by shown text, the latest last.
    struct BehindValue {
        std::string shown, unrounded;
        numcore::bound::Bound bound;
    };
    std::vector<BehindValue> BehindValues;
    // The bound of the operand a text stands for (UnroundedOf): the result's behind a text shown
    // rounded, else the text's own.
    numcore::bound::Bound OperandBoundOf(const std::string& text) const;
    // DisplayBound for the display as an operand (DisplayOperand).
    numcore::bound::Bound DisplayOperandBound() const;
    // The display's sign changed: a result, constant or cell standing there turns with the value
    // behind it and keeps its bound.
    void ChangeDisplaySign();
    // The display so turned and its bound, while it shows that text.
    std::optional<std::pair<std::string, numcore::bound::Bound>> SignedDisplay;
    // The display's: a result standing there, or a cell's text, has its bound; a typed number
    // is exact.
    numcore::bound::Bound DisplayBound() const;
    // r with bound u written with only its right digits; that text is noted with its own bound
    // (the latest for that text), also given in kept when asked. r is taken by value: a long
    // exact result is moved through, never copied.
    std::string Justified(std::string r, const numcore::bound::Bound& u,
                          numcore::bound::Bound* kept = nullptr);
    // The history or the pending function changed since the history was last shown.
    bool HistoryChanged = false;
    // What the progress window is to run: "FIRST", "SAVERSCALC" or "FORMULA"; emptied by the window.
    std::string CalculationStart;
    // A formula of the formula line that the progress window runs (CalculationStart "FORMULA"):
    // the run, its progress (0 to 1000) and its cancel; set by the window that started it for
    // as long as it runs.
    struct FormulaRun {
        std::function<void()> Run;
        std::function<float()> Progress;
        std::function<void()> Cancel;
    };
    FormulaRun Formula;
    // 0 while the classic main window is in use, 1 for the skinned one.
    std::int32_t WindowStyle = 0;
    // The number mode (0 ordinary, 1 exact decimal, 2 exact base-256); the settings loader
    // keeps it equal to the TypeNum setting.
    std::int32_t TypeNum = 0;

    // The progress windows' state. A calculation runs inside a progress window (set from the
    // start of the run until the run has returned, so no second run can start meanwhile; a
    // run of GroupPanel::Calculate keeps it set for its own length as well).
    bool CalculationRunning = false;
    // The user hid the program to the notification area from the progress window.
    bool MainHiddenByProgress = false;
    // The notification-area icon follows the progress window's animation.
    bool TrayAnimating = false;
    // The user chose a file for the intermediate state and the engine was asked to write it.
    bool SavePending = false;
    // The classic main window resumes the saved calculation named on its command line.
    bool ResumeCommandLineCalc = false;

    // The memory cells of the run and their comments. A panel shows the first MemCount cells, so
    // what they hold stays through a change of panel, view, window or skin; the cells a panel
    // with fewer of them does not show are kept for the next panel that has them. Nothing
    // keeps them past the end of the program.
    std::vector<std::string> MemoryCells;
    // Each cell's own bound (exact where none is held), so a cell never takes the bound of
    // another value that happens to be written the same.
    std::vector<numcore::bound::Bound> MemoryBounds;
    numcore::bound::Bound CellBound(std::size_t k) const {
        return k < MemoryBounds.size() ? MemoryBounds[k] : numcore::bound::Bound{};
    }
    std::array<std::string, 9> MemoryComments{};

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

    // The program-wide state the calculation reads: the user settings and the script-function
    // list. Without it a panel calculates with the defaults of UserSettings and no scripts.
    Global* Program = nullptr;
    const UserSettings& Options() const;
    // The script-function list, in step: entry i of ScriptNameList is declared in the script
    // file of entry i of ScriptFileList. Empty lists without a Program.
    const commonkit::StringList& ScriptFileList() const;
    const commonkit::StringList& ScriptNameList() const;

    // The program's script engine, made on first use (on the process's shared settings store
    // and plug-in registry) unless one was given.
    std::shared_ptr<numcore::ScriptCollections> ScriptEngine;
    numcore::ScriptCollections& Scripts();

    // GroupPanel::Calculate is on the stack (CalculationRunning is set for as long, too), so
    // that no second run nests in the first one's yields to the message loop.
    bool InCalculate = false;

    // Replaces the calculation driver of GroupPanel::Calculate (windows and tests that need no
    // arithmetic); the panel's own driver runs when it is empty.
    CalculateHandler Calculator;
    // Progress of the script engine (0 to 1000), read while a script function runs; the
    // program's script engine is asked when it is empty.
    std::function<float()> ScriptProgress;

    // Shows a panel file's refusal on the host unless that file, as it is now (its time and
    // size), was refused already in this process: the start, the panel menu and the skin
    // editor's list all read the folder, and a damaged file is told once.
    void TellPanelFault(const std::filesystem::path& file, const platform::Message& message);
    // A file the user chose himself: its next refusal is told whatever was told before.
    void ForgetPanelFault(const std::filesystem::path& file);

private:
    PanelHost defaultHost_;
    // The result and the display's change count at which the display was last found to hold it;
    // the weak hold keeps another result from taking the same address meanwhile.
    mutable std::weak_ptr<const std::string> heldResult_;
    mutable std::uint64_t heldAt_ = 0;
    std::set<std::string> toldPanelFaults_;
    std::unique_ptr<numcore::NumCoreBin> memoryBin_;
    std::unique_ptr<UserSettings> defaultOptions_;
    std::unique_ptr<commonkit::StringList> emptyList_;
};

}  // namespace tallixp
