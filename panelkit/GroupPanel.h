#pragma once
// The calculation state of the main program: the buttons of the loaded panel, the memory cells,
// the action history, the pending function with its arguments and the options that reach the
// number engine. Exactly one panel is current; loading a panel file makes a new one, so a panel
// change drops the history and the pending function together with the old buttons. The memory
// cells are the run's (PanelGlobals): a new panel shows the cells the old one held.
//
// GroupPanel.cpp holds the fields and buttons, GroupPanel_memory.cpp the memory cells and their
// arithmetic, GroupPanel_history.cpp the action history with undo and redo,
// GroupPanel_calculate.cpp the calculation driver, GroupPanel_normal.cpp and
// GroupPanel_exact.cpp the built-in functions in doubles and on number text, and
// GroupPanel_formula.cpp the formula text of a calculation.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/geometry/Position.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/strings/StringList.h"
#include "numcore/engine/NumCore.h"
#include "panelkit/FunctionClasses.h"
#include "panelkit/PanelGlobals.h"

namespace numcore {
class NumCoreBin;
class EquationCalc;
}

namespace tallixp {

class ButtonItem;

class GroupPanel {
public:
    using Clock = std::chrono::system_clock;
    static constexpr std::size_t kMemoryComments = 9;
    // Button indexes beyond this are refused: a damaged panel file must not make the panel
    // reserve memory for millions of empty places.
    static constexpr std::int32_t kMaxButtonIndex = 1'000'000;

    explicit GroupPanel(PanelGlobals& globals);
    ~GroupPanel();
    GroupPanel(const GroupPanel&) = delete;
    GroupPanel& operator=(const GroupPanel&) = delete;

    PanelGlobals& Globals() const { return globals_; }

    // ---- owned objects ----
    // The panel's own engine, used by its calculations and the progress windows.
    const std::shared_ptr<numcore::NumCore>& func() const { return func_; }
    void func(std::shared_ptr<numcore::NumCore> engine);
    const std::shared_ptr<commonkit::TallixErrorsControl>& ErrorsControl() const { return errors_; }
    void ErrorsControl(std::shared_ptr<commonkit::TallixErrorsControl> control);

    // ---- forwarded to func ----
    std::int32_t CacheSize() const { return func_->CacheSize(); }
    void CacheSize(std::int32_t v) { func_->CacheSize(v); }
    bool UseCache() const { return func_->UseCache(); }
    void UseCache(bool v) { func_->UseCache(v); }
    void LoadCache() { func_->LoadCache(); }
    std::int32_t HandleForm() const { return func_->HandleForm(); }
    void HandleForm(std::int32_t v) { func_->HandleForm(v); }
    std::string FuncCommand() const { return func_->Commands(); }
    void FuncCommand(std::string v) { func_->Commands(std::move(v)); }
    std::string ActiveCalculating() const { return func_->Active(); }
    void ActiveCalculating(std::string v) { func_->Active(std::move(v)); }
    // Progress of the running calculation, 0 to 1000: the script engine's while a script
    // function runs, the panel engine's otherwise.
    float IndexCalculate() const;

    // ---- panel file fields ----
    commonkit::Position& ButtonSize() { return buttonSize_; }
    commonkit::Position& GridSize() { return gridSize_; }
    const std::string& FontName() const { return fontName_; }
    void FontName(std::string v) { fontName_ = std::move(v); }
    float FontSize() const { return fontSize_; }
    void FontSize(float v) { fontSize_ = v; }
    std::int32_t WidthPanel() const { return widthPanel_; }
    void WidthPanel(std::int32_t v) { widthPanel_ = v; }
    std::int32_t HeightPanel() const { return heightPanel_; }
    void HeightPanel(std::int32_t v) { heightPanel_ = v; }
    const std::string& NameOf() const { return nameOf_; }
    void NameOf(std::string v) { nameOf_ = std::move(v); }
    const std::string& Caption() const { return caption_; }
    void Caption(std::string v) { caption_ = std::move(v); }
    std::int32_t TextLen() const { return textLen_; }
    void TextLen(std::int32_t v) { textLen_ = v; }

    // ---- buttons ----
    // The button at index; nothing for an empty place, and nothing (logged) for an index
    // outside 0 to UpperButton.
    ButtonItem* Item(std::int32_t index) const;
    std::shared_ptr<ButtonItem> ItemShared(std::int32_t index) const;
    // The highest index of Buttons; 0 when the panel has none.
    std::int32_t UpperButton() const;
    void ClearButtons();
    // Index one past the last: appended. Below that: ReplaceType 0 replaces, 1 inserts (the
    // rest move up), anything else leaves the panel as it was. Beyond: the panel grows with
    // empty places up to Index. A negative or absurd index is refused and logged.
    void AddButton(std::shared_ptr<ButtonItem> button, std::int32_t Index, std::int32_t ReplaceType);
    // Takes the button at Index out; the later ones move down by one place.
    void RemoveButton(std::int32_t Index);

    // ---- memory cells (GroupPanel_memory.cpp) ----
    std::int32_t MemCount() const { return memCount_; }
    // The panel shows cells 0 to count - 1 of the run's cells; a cell it does not show keeps
    // its text for a panel that does.
    void MemCount(std::int32_t count);
    // Empties every cell of the run, the ones this panel does not show included.
    void ClearAllMemory();
    // A cell outside 0 to MemCount - 1 reads as empty text and is not written; both are logged.
    std::string MemoryItem(std::int32_t index) const;
    void MemoryItem(std::int32_t index, std::string value);
    bool ValidMemoryIndex(std::int32_t index) const;
    // The comments of the cells: always 9, whatever MemCount is; the run's, like the cells.
    std::string MemoryComment(std::int32_t index) const;
    void MemoryComment(std::int32_t index, std::string value);
    std::int32_t CurrentMemIndex() const { return currentMemIndex_; }
    void CurrentMemIndex(std::int32_t v) { currentMemIndex_ = v; }
    bool MemMenuClicker() const { return memMenuClicker_; }
    void MemMenuClicker(bool v) { memMenuClicker_ = v; }
    // Cell k := display + cell k, and cell k := cell k - display, in the number mode of TypeNum.
    // In the exact modes both texts must be number text (empty counts as 0). A sum that cannot
    // be formed leaves the cell as it was (and is logged): false.
    bool AddDisplayToCell(std::int32_t k);
    bool SubtractDisplayFromCell(std::int32_t k);

    // ---- the pending function ----
    const std::string& FirstNum() const { return firstNum_; }
    void FirstNum(std::string v) {
        operandsOf_.reset();
        firstNum_ = std::move(v);
        firstBound_ = {};
        firstFormula_.clear();
    }
    const std::string& SecondNum() const { return secondNum_; }
    void SecondNum(std::string v) {
        secondNum_ = std::move(v);
        secondBound_ = {};
        secondFormula_.clear();
    }
    // Arguments of a pending list function; made empty on first use.
    std::shared_ptr<commonkit::StringList> List();
    void List(std::shared_ptr<commonkit::StringList> v) { list_ = std::move(v); }
    const std::string& FunctionName() const { return functionName_; }
    void FunctionName(std::string v) { functionName_ = std::move(v); }
    std::int32_t CurrentButtonType() const { return currentButtonType_; }
    void CurrentButtonType(std::int32_t v) { currentButtonType_ = v; }
    const std::string& IncludeFunction() const { return includeFunction_; }
    void IncludeFunction(std::string v) { includeFunction_ = std::move(v); }
    const std::string& IncludeArgs() const { return includeArgs_; }
    void IncludeArgs(std::string v) { includeArgs_ = std::move(v); }
    const std::string& CurrentClassName() const { return currentClassName_; }
    void CurrentClassName(std::string v) { currentClassName_ = std::move(v); }
    std::int32_t NumberType() const { return numberType_; }
    void NumberType(std::int32_t v) { numberType_ = v; }
    bool PointIs() const { return pointIs_; }
    void PointIs(bool v) { pointIs_ = v; }
    std::int32_t CurrentIndex() const { return currentIndex_; }
    void CurrentIndex(std::int32_t v) { currentIndex_ = v; }
    // Empties List, FirstNum and SecondNum and clears FormulaStarted; the function name, the
    // script arguments and the button kind stay.
    void ClearCalculate();
    // C: everything typed and pending goes (display, operands, the pending function with its
    // script arguments and kind, the repeat of "=", the history), as at a fresh start.
    void StartAfresh();
    // CE: only the number being typed goes and the pending function stays. With a result on
    // the display or nothing pending there is nothing to keep, so it is C.
    void ClearEntry();
    // M+, M- and MR end the number being typed: the next digit starts a new one. A result on
    // the display, or a function press waiting for its number, already has that effect.
    void EndEntry();
    // When a function press left a new number pending: empties the display, notes the pending
    // function's name in the history and clears NewNumberPending. When a result stands on the
    // display, the number typed now replaces it: the display empties and the calculation that
    // gave the result goes (ClearCalculate). Otherwise nothing.
    void CheckNewNum();
    // Appends typed text to the display (after CheckNewNum); false, changing nothing, for a
    // second point or exponent in one number, or a point in the exponent. An exponent ("E")
    // that starts a number starts it as "1E".
    bool AddToDisplay(const std::string& text);
    // The next digit starts a new number (a function was pressed, or a result stands): the
    // display is cleared before it.
    bool NumberStartsAnew() const;
    // The number being typed: the display (valid until it changes), or empty when the next digit
    // starts a new number.
    std::string_view TypedNumber() const;
    // Ends a number typed in exponent form ("1E3"): the display becomes the plain number text
    // of the number mode (1000), which is what the engines read. Other displays stay.
    void EndTypedNumber();
    // Shows a result: the display, the first number and the only list entry; the next digit
    // starts a new number. The text goes on to the display itself.
    void ShowResult(std::string result);
    // The result on the display stands as ShowResult would leave it, without writing it again
    // where it is the first number and the list's entry already (a result key with nothing
    // pending); a display that is no standing result is shown as one.
    void KeepStandingResult();
    // A result the engine gave outside Calculate (a resumed calculation's) kept as the run's
    // result, its copies for the display made as Calculate makes them; LastRunStatus is
    // Cancelled when a cancel came meanwhile, and nothing is kept.
    void KeepRunResult(std::string result);
    // A copy of text: one of the copies of a long result written while its run was on (see
    // MakeResultCopies) when text is that result, else a new one.
    std::string TakeCopy(const std::string& text);
    // Shows a number the way a result stands (the next digit starts a new number) without
    // making it the first number of the pending function.
    void ShowOperand(const std::string& number);
    // The result last shown is still the display.
    bool ResultStands() const;
    // A function press takes the display: a result that no longer stands on the display takes
    // the calculation that gave it along, so the pending function starts from the display.
    void TakeDisplayAsOperand();
    // Puts the display value where a built-in function of that name keeps its arguments.
    void StoreBuiltInArgument(const std::string& name);
    // The operand the pressed button fixes, if any (see FixedOperandsOf); it stays with the
    // pending function until the next function press.
    void FixOperands(FixedOperands fixed) { fixed_ = std::move(fixed); }
    // The display text of a constant a button names ("pi", "e"): the value of the options, as
    // the ordinary mode shows a double or in full in the exact modes; empty for another name.
    std::string ConstantText(const std::string& name) const;

    // Chaining of two-argument functions: a function press that finds such a function pending
    // with a number entered after it has the pending function calculated first.
    void NoteFunctionPress(const std::string& name, std::int32_t typeFunction);
    void NoteNumberEntered();
    void EndChain() { operandAwaited_ = operandEntered_ = oneNumberAwaited_ = false; }
    bool ChainReady() const;
    // A two-argument function (as for ChainReady) or a list function waits, and a number was
    // entered after its press.
    bool NumberEnteredForPending() const;
    // A function of one number (ActsOnOneNumber) was pressed and is not calculated yet: the
    // next function press has it calculated first, on the display, as "=" would.
    bool OneNumberFunctionPending() const;
    // A function of one number pressed while a two-argument one waits with its second number
    // works on that number: the pending function is set aside while the pressed one is
    // calculated, and put back with the result (when there is one) as its number entered whole.
    void SetPendingAside();
    // A sum, difference, product or quotient waits for its second number (the percent key
    // works on it then); a two-argument function waits, a number entered after it or not.
    bool ArithmeticPending() const;
    bool TwoArgumentPending() const;
    // A key of one number calculated at once leaves no function pending.
    void EndOneNumberRun();
    void PutPendingBack(std::optional<std::string> result);

    // A second result press without a new number repeats the last two-argument operation with
    // its last second number (6 * 7 = = gives 294).
    void KeepRepeat();
    void ForgetRepeat() { repeatSecond_.reset(); }
    bool RepeatReady() const;
    // Puts the display as the first number and the kept second number in place for the repeat.
    void PrepareRepeat();

    // ---- the calculation (GroupPanel_calculate.cpp) ----
    // How the last run of Calculate ended. Only Ok means that its text is the answer: a
    // failed, cancelled or paused run, or one the script engine refused, has no result to show.
    enum class RunStatus { Ok, Failed, Cancelled, Paused, Refused };
    // Runs the pending function once (built-in, script or library function) and gives the
    // result; empty text when nothing was computed. A call made while another run is on the
    // stack is refused: empty text, and nothing of the running one changes.
    // PanelGlobals::Calculator, when set, replaces the computation. The result is the one kept
    // as CalculateResult: a long one is held once.
    const std::string& Calculate();
    RunStatus LastRunStatus() const { return lastRunStatus_; }
    void LastRunStatus(RunStatus v) { lastRunStatus_ = v; }
    // The panel's base-256 engine: made by the first run, kept for the panel's life.
    numcore::NumCoreBin* BinEngine() const { return binEngine_.get(); }
    // Shows the progress window (modal), which runs what CalculationStart names; gives empty
    // text when it has closed.
    std::string BeginCalculate();
    // What the progress window does once shown: for "FIRST", CalculateResult := Calculate().
    void RunStartedCalculation();
    const std::string& CalculateResult() const { return calculateResult_; }
    void CalculateResult(std::string v) {
        calculateResult_ = std::move(v);
        resultCopies_.clear();
    }
    const std::string& SaverCalcFile() const { return saverCalcFile_; }
    void SaverCalcFile(std::string v) { saverCalcFile_ = std::move(v); }
    bool IncludeCalculating() const { return includeCalculating_; }
    void IncludeCalculating(bool v) { includeCalculating_ = v; }
    Clock::time_point BeginCalculatingTime() const { return beginTime_; }
    void BeginCalculatingTime(Clock::time_point v) { beginTime_ = v; }
    Clock::time_point EndsCalculatingTime() const { return endsTime_; }
    void EndsCalculatingTime(Clock::time_point v) { endsTime_ = v; }
    std::int32_t CalculatingTime() const { return calculatingTime_; }
    void CalculatingTime(std::int32_t v) { calculatingTime_ = v; }
    const std::string& ActionText() const { return actionText_; }
    void ActionText(std::string v) { actionText_ = std::move(v); }
    bool UseQuickRadical() const { return useQuickRadical_; }
    void UseQuickRadical(bool v) { useQuickRadical_ = v; }
    bool UsingTrigonometryExact() const { return usingTrigonometryExact_; }
    void UsingTrigonometryExact(bool v) { usingTrigonometryExact_ = v; }
    std::int32_t TrigonometryExact() const { return trigonometryExact_; }
    void TrigonometryExact(std::int32_t v) { trigonometryExact_ = v; }
    bool FormulaStarted() const { return formulaStarted_; }
    void FormulaStarted(bool v) { formulaStarted_ = v; }
    const std::string& FormulaText() const { return formulaText_; }
    void FormulaText(std::string v) { formulaText_ = std::move(v); }
    // Extends FormulaText by the pending function (GroupPanel_formula.cpp): the formula so far
    // (or the first operand) becomes its first argument.
    void BuildFormulaText(const std::string& name);
    // The formula token of a built-in function name; empty text for a name without one.
    static std::string FormulaSymbol(std::string_view name);

    // ---- the action history (GroupPanel_history.cpp; its replay, RestoreHistory to Redo, in
    // GroupPanel_replay.cpp) ----
    // What the history dialog shows of an entry beside its text: the display when it was
    // recorded (the operand a function or result press took) and the result it gave. Kept in
    // step with HistoryItem; a history set from outside (a loaded file) has none.
    struct HistoryNote {
        std::string entry;
        std::shared_ptr<const std::string> display;  // never null
        std::shared_ptr<const std::string> result;
    };
    const std::vector<HistoryNote>& HistoryNotes() const { return historyNotes_; }
    // Action texts in the order performed, with the name of a pending function after the
    // action that began its next number; made empty on first use.
    std::shared_ptr<commonkit::StringList> HistoryItem();
    void HistoryItem(std::shared_ptr<commonkit::StringList> v);
    // The number of actions done, counting no function-name entries.
    std::int32_t CurrentHistoryIndex() const { return currentHistoryIndex_; }
    void CurrentHistoryIndex(std::int32_t v) { currentHistoryIndex_ = v; }
    bool Updating() const { return updating_; }
    void Updating(bool v) { updating_ = v; }
    // Appends an action; after an undo the undone actions go first.
    void RecordAction(const std::string& actionText);
    // Appends the name of the pending function (no action of its own).
    void RecordFunctionName(const std::string& name);
    // Empties the history and its position.
    void ClearHistory();
    // The actions of the history (function-name entries not counted).
    std::int32_t ActionCount();
    // The state after the first `index` actions, replayed from a cleared state; the history
    // stays as it is and CurrentHistoryIndex becomes index (kept within 0 to ActionCount).
    // Memory, application and hexadecimal-copy entries are not replayed.
    void RestoreHistory(std::int32_t index);
    // Undo does nothing at position 1 or below; redo nothing at the last action. Each goes on
    // past the states that show the same display.
    void Undo();
    void Redo();
    // True for a history entry that is the name of a pending function rather than an action.
    static bool IsFunctionNameEntry(const std::string& entry);

    // ---- other ----
    // Gives empty text and changes nothing.
    std::string Execution(const std::string& Command);
    // Writes the trace out and ends the program.
    void ErrGo_ExitApp();

    // Traces through the panel's error control.
    void Trace(const std::string& text) const;
    // Logs a problem the panel handles itself (an index out of range, a failed cell sum).
    void LogProblem(const std::string& text) const;

private:
    // The flags of a result that stands: the next digit starts a new number; the history notes it.
    void StandResult();
    // The first number and the list hold the standing result's unrounded value, as written from it.
    bool OperandsHoldShownResult(const std::string& unrounded);
    void NoteOperandsOfShownResult();
    // The run's computations; a failure of the arithmetic throws platform::RuntimeError.
    std::string CalculateBuiltIn();
    std::string CalculateNormal();
    // Ordinary mode: a key of the formula line's arithmetic or of its functions computes its step
    // as the formula line does (the operands' doubles with their bounds; the exact engine where
    // they cannot prove the 15 digits). None for another key, or where the formula line refuses
    // the step: the key's own road then gives its result or its message.
    struct OrdinaryStepResult {
        std::string shown, unrounded, formula;
        double error = 0;
    };
    std::optional<OrdinaryStepResult> OrdinaryStep();
    std::string CalculateExtrem10();
    std::string CalculateExtrem256();
    // The bound of an exact mode's result r of the run's function over its operands.
    numcore::bound::Bound ResultBound(const std::string& r) const;
    // The engine families both number modes share (trigonometric, hyperbolic, list statistics,
    // text arguments); false for a name that is none of them.
    bool CalculateEngineFamily(const std::string& name, std::string& result);
    std::string CalculateScriptFunction();
    std::string CalculateLibraryFunction();
    void PrepareEngines();
    void FinishRun(std::string result, std::uint32_t startTicks);
    // The copies a long exact result takes on its way to the display (the caller's, the first
    // number's, the list's and the shown result's), written in slices while the run's window is
    // still up and its events run between them: millions of digits written at once into new
    // memory are a stretch in which no window answers. A cancel asked meanwhile ends the
    // writing, and the copies go.
    void MakeResultCopies();
    // Whether text is the run's result with copies of it left; the next of them (a new one when
    // none is left).
    bool OfRun(const std::string& text) const;
    std::string PopCopy();
    void WriteCalcLog(const std::string& result);
    std::shared_ptr<ButtonItem> ButtonForReplay(const std::string& entry);
    void ResetForReplay();
    // Undo (by -1) or redo (by 1) to the nearest state that shows another display.
    void StepHistory(std::int32_t by);
    void NoteHistoryEntry(const std::string& entry);
    // The display's text for a history note: the standing result, or the text of the last note
    // while the display has not changed since, so a long display is held once.
    std::shared_ptr<const std::string> DisplayNote();
    void NoteHistoryResult(std::shared_ptr<const std::string> result);

    PanelGlobals& globals_;
    std::shared_ptr<commonkit::TallixErrorsControl> errors_;
    std::shared_ptr<numcore::NumCore> func_;

    commonkit::Position buttonSize_;
    commonkit::Position gridSize_;
    std::string fontName_;
    std::int32_t widthPanel_ = 0;
    std::int32_t heightPanel_ = 0;
    std::string nameOf_;
    std::string caption_;
    std::vector<std::shared_ptr<ButtonItem>> buttons_;
    std::string firstNum_;
    std::string secondNum_;
    std::shared_ptr<commonkit::StringList> list_;
    // The shown result whose unrounded value the first number and the list's one entry were last written
    // from, and where that entry's characters lie: while it stands they hold it, known without
    // comparing a long text.
    std::weak_ptr<const std::string> operandsOf_;
    const char* operandsEntry_ = nullptr;
    // The display's text as last noted in the history, and the display's change count then.
    std::weak_ptr<const std::string> notedDisplay_;
    std::uint64_t notedAt_ = 0;
    std::string functionName_;
    std::int32_t numberType_ = 0;
    float fontSize_ = 0;
    std::string calculateResult_;
    std::vector<std::string> resultCopies_;
    std::string saverCalcFile_;
    std::int32_t memCount_ = 0;
    std::int32_t textLen_ = 0;
    std::int32_t currentMemIndex_ = 0;
    bool memMenuClicker_ = false;
    std::shared_ptr<commonkit::StringList> history_;
    std::int32_t currentButtonType_ = 0;
    std::string includeFunction_;
    std::string includeArgs_;
    bool includeCalculating_ = false;
    Clock::time_point beginTime_{};
    Clock::time_point endsTime_{};
    std::int32_t calculatingTime_ = 0;
    std::string actionText_;
    std::int32_t currentIndex_ = 0;
    std::string currentClassName_;
    bool pointIs_ = false;
    std::int32_t currentHistoryIndex_ = 0;
    bool updating_ = false;
    bool useQuickRadical_ = false;
    bool formulaStarted_ = false;
    std::string formulaText_;
    bool usingTrigonometryExact_ = false;
    std::int32_t trigonometryExact_ = 0;
    std::unique_ptr<numcore::NumCoreBin> binEngine_;
    std::unique_ptr<numcore::EquationCalc> stepCalc_;
    RunStatus lastRunStatus_ = RunStatus::Ok;
    // Which engine the last exact computation called (its status tells how the run ended).
    enum class ExactEngine { None, Decimal, Bin256 };
    ExactEngine exactEngine_ = ExactEngine::None;
    // Exact modes: the bound of the engine member the last computation called, when it was one.
    std::function<numcore::bound::Bound(const std::string&)> familyBound_;

    // A two-argument or list built-in function waits for a number, and one was entered.
    bool operandAwaited_ = false;
    bool operandEntered_ = false;
    bool oneNumberAwaited_ = false;
    // The pending function while a function of one number is calculated on its second number.
    struct AsideFunction {
        std::string name, first, second, formula;
        numcore::bound::Bound firstBound, secondBound;
        std::string firstFormula, secondFormula;
        FixedOperands fixed;
        bool formulaStarted = false;
    };
    std::optional<AsideFunction> aside_;
    // The number so entered and the formula that gave it, the operand's text in the formula.
    struct EnteredResult {
        std::string text, formula;
    };
    std::optional<EnteredResult> enteredResult_;
    // The bound of the display as an operand.
    numcore::bound::Bound OperandBound() const;
    // Ordinary mode: the formula a result standing on the display came from (not exact; none
    // for digits typed), and the operands' so taken (OrdinaryStep).
    std::string OperandFormula() const;
    std::string StandingFormula(const std::string& unrounded) const;
    std::string firstFormula_, secondFormula_, repeatFormula_;
    // The second operand as the formula writes it after `op` (0: as an argument): the formula
    // that gave it when it was so entered.
    std::string SecondOperandFormula(char op) const;
    // The second number of the last two-argument result while that result stands.
    std::optional<std::string> repeatSecond_;
    // Exact modes: how far each operand may lie from the value meant (a result taken on, a cell).
    numcore::bound::Bound firstBound_, secondBound_, repeatBound_;
    // The decimal engine's own bound of the power, exponential or tower it last computed.
    numcore::bound::Bound engineBound_;
    // The base-256 engine's bound of its last answer, its cut to the decimal places with it.
    numcore::bound::Bound binBound_;
    // A result standing on the display when a function press took it, with the bound it was
    // shown with, until the press has stored its operand.
    struct TakenResult {
        std::string text;
        numcore::bound::Bound bound;
        std::string formula;
    };
    std::optional<TakenResult> takenResult_;
    // The bound of each list entry, in order, while they match the list.
    std::vector<numcore::bound::Bound> listBounds_;
    FixedOperands fixed_;
    // NewNumberPending was set by a memory command, not by a function press: the number that
    // begins then is no argument of the pending function's name in the history.
    bool entryEnded_ = false;
    // After an undo: the history list whose actions past CurrentHistoryIndex are undone and
    // go when the next action is recorded.
    const commonkit::StringList* undoneTailOf_ = nullptr;
    std::vector<HistoryNote> historyNotes_;
    // Runs replayed entries that no panel button carries.
    std::shared_ptr<ButtonItem> replayButton_;
};

}  // namespace tallixp
