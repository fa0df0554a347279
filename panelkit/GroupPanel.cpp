#include "panelkit/GroupPanel.h"

#include <new>

#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/NumberText.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/script/ScriptCollections.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"
#include "panelkit/program/Global.h"
#include "platform/LogSink.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/FunctionClasses.h"

namespace tallixp {

GroupPanel::GroupPanel(PanelGlobals& globals)
    : globals_(globals),
      errors_(std::make_shared<commonkit::TallixErrorsControl>()),
      func_(std::make_shared<numcore::NumCore>(globals.Settings)) {
    // A new panel (at start-up or on a change of panel) calculates with the saved options.
    usingTrigonometryExact_ = globals.Options().UsingTrigonometryExact;
    trigonometryExact_ = globals.Options().TrigonometryExact;
}

GroupPanel::~GroupPanel() {
    // Buttons a window still holds must not reach a panel that is gone.
    for (const auto& b : buttons_)
        if (b && b->Panel() == this) b->Panel(nullptr);
    if (replayButton_) replayButton_->Panel(nullptr);
}

void GroupPanel::func(std::shared_ptr<numcore::NumCore> engine) {
    if (engine) func_ = std::move(engine);
}

void GroupPanel::ErrorsControl(std::shared_ptr<commonkit::TallixErrorsControl> control) {
    if (control) errors_ = std::move(control);
}

float GroupPanel::IndexCalculate() const {
    if (includeCalculating_) {
        if (globals_.ScriptProgress) return globals_.ScriptProgress();
        return globals_.ScriptEngine ? globals_.ScriptEngine->MainIndexCalculate() : 0.0f;
    }
    return func_->IndexCalculate();
}

void GroupPanel::Trace(const std::string& text) const { errors_->AddHistory(text); }

void GroupPanel::LogProblem(const std::string& text) const {
    errors_->AddHistory(text);
    platform::LogProblem("GroupPanel", text);
}

// ---- buttons ----

ButtonItem* GroupPanel::Item(std::int32_t index) const { return ItemShared(index).get(); }

std::shared_ptr<ButtonItem> GroupPanel::ItemShared(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) {
        LogProblem("GroupPanel::Item: no button place " + std::to_string(index));
        return nullptr;
    }
    return buttons_[static_cast<std::size_t>(index)];
}

std::int32_t GroupPanel::UpperButton() const {
    return buttons_.empty() ? 0 : static_cast<std::int32_t>(buttons_.size() - 1);
}

void GroupPanel::ClearButtons() {
    for (const auto& b : buttons_)
        if (b && b->Panel() == this) b->Panel(nullptr);
    buttons_.clear();
}

void GroupPanel::AddButton(std::shared_ptr<ButtonItem> button, std::int32_t Index,
                           std::int32_t ReplaceType) {
    if (Index < 0 || Index > kMaxButtonIndex) {
        LogProblem("GroupPanel::AddButton: button index " + std::to_string(Index) +
                   " out of range, button not added");
        return;
    }
    const auto at = static_cast<std::size_t>(Index);
    const std::size_t next = buttons_.size();  // upper + 1
    if (at < next) {
        if (ReplaceType == 0) {
            if (buttons_[at] && buttons_[at]->Panel() == this) buttons_[at]->Panel(nullptr);
            buttons_[at] = button;
        } else if (ReplaceType == 1) {
            buttons_.insert(buttons_.begin() + static_cast<std::ptrdiff_t>(at), button);
        } else {
            return;
        }
    } else {
        try {
            buttons_.resize(at + 1);
        } catch (const std::bad_alloc&) {
            LogProblem("GroupPanel::AddButton: no memory for button index " + std::to_string(Index));
            return;
        }
        buttons_[at] = button;
    }
    if (button) button->Panel(this);
}

void GroupPanel::RemoveButton(std::int32_t Index) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= buttons_.size()) {
        LogProblem("GroupPanel::RemoveButton: no button place " + std::to_string(Index));
        return;
    }
    const auto it = buttons_.begin() + Index;
    if (*it && (*it)->Panel() == this) (*it)->Panel(nullptr);
    buttons_.erase(it);
}

// ---- the pending function ----

std::shared_ptr<commonkit::StringList> GroupPanel::List() {
    if (!list_) list_ = std::make_shared<commonkit::StringList>();
    return list_;
}

void GroupPanel::ClearCalculate() {
    List()->Clear();
    listBounds_.clear();
    firstNum_.clear();
    secondNum_.clear();
    firstBound_ = secondBound_ = {};
    firstFormula_.clear();
    secondFormula_.clear();
    takenResult_.reset();
    formulaStarted_ = false;
    EndChain();
    aside_.reset();
    enteredResult_.reset();
    globals_.ShownResult.reset();
    operandsOf_.reset();
}

void GroupPanel::StoreBuiltInArgument(const std::string& name) {
    // RULED: in the ordinary mode a result standing on the display is taken as the unrounded double
    // behind its 15 digits, not as the text shown: 1 / 3 * 3 = gave 0.999999999999999.
    const std::string& display = globals_.DisplayOperand();
    if (fixed_.Any() && ClassOfFunction(name) == ArgumentClass::Two) {
        operandsOf_.reset();
        firstNum_ = fixed_.first.value_or(display);
        secondNum_ = fixed_.second.value_or(display);
        firstBound_ = fixed_.first ? numcore::bound::Bound{} : OperandBound();
        secondBound_ = fixed_.second ? numcore::bound::Bound{} : OperandBound();
        firstFormula_ = fixed_.first ? std::string() : OperandFormula();
        secondFormula_ = fixed_.second ? std::string() : OperandFormula();
        takenResult_.reset();
        return;
    }
    switch (ClassOfFunction(name)) {
        case ArgumentClass::Two:
            // An empty display shows 0, and 0 is the first number: - 8 = gives -8.
            if (firstNum_.empty()) {
                firstNum_ = display.empty() ? "0" : display;
                firstBound_ = OperandBound();
                firstFormula_ = OperandFormula();
            } else {
                secondNum_ = display;
                secondBound_ = OperandBound();
                secondFormula_ = OperandFormula();
            }
            break;
        case ArgumentClass::One:
            firstNum_ = display;
            firstBound_ = OperandBound();
            firstFormula_ = OperandFormula();
            break;
        case ArgumentClass::List:
            List()->Add(display);
            listBounds_.push_back(OperandBound());
            break;
        case ArgumentClass::Other:
            break;
    }
    takenResult_.reset();
}

void GroupPanel::CheckNewNum() {
    if (!globals_.NewNumberPending) {
        if (!ResultStands()) return;
        // 2 + 3 = 5, then 7: the 7 is a new number, and + 1 = gives 8. Were it appended, the
        // display would show 57 while the 5 stayed the operand.
        globals_.DisplayText.clear();
        globals_.PointEntered = false;
        pointIs_ = false;
        ClearCalculate();
        return;
    }
    globals_.DisplayText.clear();
    globals_.NewNumberPending = false;
    globals_.ShownResult.reset();
    if (!entryEnded_) RecordFunctionName(functionName_);
    entryEnded_ = false;
    globals_.HistoryChanged = true;
    NoteNumberEntered();
}

void GroupPanel::StartAfresh() {
    // RULED: C also drops the pending function, its script arguments and its kind. Were the
    // name kept, "=" after C would run it on an empty operand: 8 / 2 = 4, C, 5 = would divide
    // 5 by nothing instead of giving 5.
    globals_.DisplayText.clear();
    globals_.PointEntered = false;
    globals_.NewNumberPending = false;
    globals_.Engine().Active("");
    ClearCalculate();
    functionName_.clear();
    includeArgs_.clear();
    includeFunction_.clear();
    currentButtonType_ = 0;
    currentClassName_.clear();
    fixed_ = {};
    entryEnded_ = false;
    pointIs_ = false;
    ForgetRepeat();
    // The history position goes with the history, so undo never points past it.
    if (!updating_) ClearHistory();
    globals_.HistoryChanged = true;
}

void GroupPanel::ClearEntry() {
    if (ResultStands() || (functionName_.empty() && includeFunction_.empty())) {
        StartAfresh();
        return;
    }
    // RULED: CE keeps the pending function and its arguments (8 / 2 CE 4 = gives 2); only the
    // number being typed goes.
    globals_.DisplayText.clear();
    globals_.PointEntered = false;
    globals_.Engine().Active("");
    pointIs_ = false;
    globals_.HistoryChanged = true;
}

void GroupPanel::EndEntry() {
    if (NumberStartsAnew()) return;
    // RULED: M+ 8, then 5 is a new number, not 85: MC 8 M+ 5 M+ MR gives 13.
    globals_.NewNumberPending = true;
    globals_.PointEntered = false;
    pointIs_ = false;
    entryEnded_ = true;
}

bool GroupPanel::AddToDisplay(const std::string& text) {
    CheckNewNum();
    DisplayString& display = globals_.DisplayText;
    const bool exponent = display.find('E') != std::string::npos;
    if (text == ".") {
        if (globals_.PointEntered || exponent) return false;
        globals_.PointEntered = true;
    } else if (text == "E") {
        if (exponent) return false;
        if (display.empty() || display == "-") display += '1';
    }
    display += text;
    globals_.DisplayTyped = true;
    return true;
}

bool GroupPanel::NumberStartsAnew() const { return globals_.NewNumberPending || ResultStands(); }

std::string_view GroupPanel::TypedNumber() const {
    if (NumberStartsAnew()) return {};
    return globals_.DisplayText;
}

void GroupPanel::EndTypedNumber() {
    DisplayString& display = globals_.DisplayText;
    // A standing result is known at once; else two scans of the whole text at memory speed: a
    // display may hold a long number.
    if (ResultStands() || (display.find('E') == std::string::npos && display.find('e') == std::string::npos)) return;
    if (globals_.TypeNum == numcore::Normal) {
        display = platform::FormatGeneral(platform::Val(display));
        return;
    }
    try {
        // The exact modes write the number out exactly, a pasted "2.5e-1" as 0.25 with its zero.
        constexpr std::size_t kLongest = std::size_t{1} << 28;
        if (auto written = numcore::ExactExponent(display, kLongest)) display = std::move(*written);
        else display = WithLeadingZero(numcore::ToExtNum(display));
    } catch (const platform::RuntimeError&) {
        // An exponent past what can be written out: the engine refuses the text with its
        // message when it is calculated.
        LogProblem("GroupPanel: the number " + display + " cannot be written out");
    }
}

void GroupPanel::ShowResult(std::string result) {
    const bool ofRun = OfRun(result);
    const auto copy = [&] { return ofRun ? PopCopy() : result; };
    // The unrounded value behind a shown text; a text that is its own unrounded value moves on.
    const auto unrounded = [this](std::string text) -> std::string {
        const std::string& w = globals_.UnroundedOf(text);
        if (&w == &text) return text;
        return w;
    };
    firstNum_ = unrounded(copy());
    firstBound_ = globals_.OperandBoundOf(result);
    firstFormula_ = StandingFormula(firstNum_);
    List()->Clear();
    List()->Add(unrounded(copy()));
    listBounds_.assign(1, firstBound_);
    globals_.ShownResult = std::make_shared<const std::string>(copy());
    globals_.DisplayText = std::move(result);
    globals_.NoteDisplayHoldsShownResult();
    NoteOperandsOfShownResult();
    StandResult();
}

void GroupPanel::NoteOperandsOfShownResult() {
    operandsOf_ = globals_.ShownResult;
    operandsEntry_ = List()->ItemView(1).data();
}

bool GroupPanel::OperandsHoldShownResult(const std::string& unrounded) {
    const commonkit::StringList& list = *List();
    if (list.Count() != 1) return false;
    const std::string_view entry = list.ItemView(1);
    // Short texts are compared. A long result's copies are known by the result they were written
    // from: the first number is written only here or after the mark is dropped, and the list takes
    // a text only by moving another one in, so its entry's characters would lie elsewhere.
    constexpr std::size_t kCompared = 4096;
    if (unrounded.size() <= kCompared) return firstNum_ == unrounded && entry == unrounded;
    return operandsOf_.lock() == globals_.ShownResult && firstNum_.size() == unrounded.size() &&
           entry.data() == operandsEntry_ && entry.size() == unrounded.size();
}

void GroupPanel::KeepStandingResult() {
    if (!ResultStands()) return ShowResult(globals_.DisplayText);
    // Each is written only where it is not the result already: a long result is neither copied
    // nor compared again.
    const std::string& unrounded = globals_.UnroundedOf(globals_.DisplayText);
    if (!OperandsHoldShownResult(unrounded)) {
        if (firstNum_ != unrounded) firstNum_ = unrounded;
        commonkit::StringList& list = *List();
        if (list.Count() != 1 || list.ItemView(1) != unrounded) {
            list.Clear();
            list.Add(unrounded);
        }
        NoteOperandsOfShownResult();
    }
    firstBound_ = globals_.OperandBoundOf(globals_.DisplayText);
    firstFormula_ = StandingFormula(unrounded);
    listBounds_.assign(1, firstBound_);
    StandResult();
}

void GroupPanel::StandResult() {
    // The standing result makes the next digit a new number, which also drops the finished
    // calculation; an entry ended before (a percent put in as the second number) is no longer
    // pending, or its new number would keep the old first number: 50 + 10 % = 200 + 5 = gave 60.
    globals_.NewNumberPending = false;
    // The next point begins a new number, so the result's own point does not refuse it.
    globals_.PointEntered = false;
    pointIs_ = false;
    NoteHistoryResult(globals_.ShownResult);
    globals_.DisplayTyped = false;
}

std::string GroupPanel::TakeCopy(const std::string& text) { return OfRun(text) ? PopCopy() : text; }

bool GroupPanel::OfRun(const std::string& text) const {
    return !resultCopies_.empty() && (&text == &calculateResult_ || text == calculateResult_);
}

std::string GroupPanel::PopCopy() {
    if (resultCopies_.empty()) return calculateResult_;
    std::string copy = std::move(resultCopies_.back());
    resultCopies_.pop_back();
    return copy;
}

void GroupPanel::ShowOperand(const std::string& number) {
    globals_.DisplayText = number;
    globals_.DisplayTyped = false;
    globals_.ShownResult = std::make_shared<const std::string>(number);
    globals_.NoteDisplayHoldsShownResult();
    globals_.PointEntered = false;
    pointIs_ = false;
}

bool GroupPanel::ResultStands() const { return globals_.DisplayHoldsShownResult(); }

void GroupPanel::TakeDisplayAsOperand() {
    if (globals_.ShownResult && !ResultStands()) ClearCalculate();
    // The result taken is the operand with the bound it was shown with, not a number typed.
    takenResult_.reset();
    if (ResultStands())
        takenResult_ = TakenResult{globals_.DisplayText, globals_.DisplayOperandBound(), OperandFormula()};
    globals_.ShownResult.reset();
}

void GroupPanel::NoteFunctionPress(const std::string& name, std::int32_t typeFunction) {
    entryEnded_ = false;
    const ArgumentClass kind = ClassOfFunction(name);
    operandAwaited_ = typeFunction == 0 && ((kind == ArgumentClass::Two && !fixed_.Any()) || kind == ArgumentClass::List);
    operandEntered_ = false;
    oneNumberAwaited_ = typeFunction == 0 && ActsOnOneNumber(name, fixed_);
}

void GroupPanel::NoteNumberEntered() {
    if (operandAwaited_) operandEntered_ = true;
}

numcore::bound::Bound GroupPanel::OperandBound() const {
    const std::string& display = globals_.DisplayText;
    if (enteredResult_ && enteredResult_->text == display) return globals_.OperandBoundOf(display);
    if (takenResult_ && takenResult_->text == display) return takenResult_->bound;
    return globals_.DisplayOperandBound();
}

std::string GroupPanel::StandingFormula(const std::string& unrounded) const {
    const auto* note = globals_.TypeNum == numcore::Normal ? globals_.UnroundedNoteOf(unrounded) : nullptr;
    return note ? note->formula : std::string();
}

std::string GroupPanel::OperandFormula() const {
    // Only the ordinary mode keeps formulas; an exact result may be 10^8 digits to compare.
    if (globals_.TypeNum != numcore::Normal) return {};
    // As OperandBound: only a result standing on the display, not digits that read the same.
    const std::string& display = globals_.DisplayText;
    if (enteredResult_ && enteredResult_->text == display) return StandingFormula(globals_.UnroundedOf(display));
    if (takenResult_ && takenResult_->text == display) return takenResult_->formula;
    if (globals_.DisplayTyped || !ResultStands()) return {};
    return StandingFormula(globals_.DisplayOperand());
}

bool GroupPanel::OneNumberFunctionPending() const {
    return oneNumberAwaited_ && currentButtonType_ == 0 && ActsOnOneNumber(functionName_, fixed_);
}

void GroupPanel::SetPendingAside() {
    aside_ = AsideFunction{functionName_, firstNum_,      secondNum_,      formulaText_, firstBound_,
                           secondBound_,  firstFormula_, secondFormula_, fixed_,       formulaStarted_};
    firstFormula_.clear();
    secondFormula_.clear();
    functionName_.clear();
    firstNum_.clear();
    secondNum_.clear();
    firstBound_ = secondBound_ = {};
    fixed_ = {};
    formulaStarted_ = false;
}

void GroupPanel::PutPendingBack(std::optional<std::string> result) {
    if (!aside_) return;
    const std::string formula = formulaText_;
    AsideFunction a = std::move(*aside_);
    aside_.reset();
    functionName_ = std::move(a.name);
    firstNum_ = std::move(a.first);
    secondNum_ = std::move(a.second);
    formulaText_ = std::move(a.formula);
    firstBound_ = a.firstBound;
    secondBound_ = a.secondBound;
    firstFormula_ = std::move(a.firstFormula);
    secondFormula_ = std::move(a.secondFormula);
    fixed_ = std::move(a.fixed);
    formulaStarted_ = a.formulaStarted;
    currentButtonType_ = 0;
    operandAwaited_ = operandEntered_ = true;
    oneNumberAwaited_ = false;
    if (!result) return;
    globals_.ShownResult.reset();
    enteredResult_ = EnteredResult{TakeCopy(*result), formula};
    globals_.DisplayText = std::move(*result);
    globals_.DisplayTyped = false;
    // The copies a shown result takes have no taker here.
    resultCopies_.clear();
    // The result is a number entered whole: a digit typed next starts a new number.
    EndEntry();
}

bool GroupPanel::NumberEnteredForPending() const {
    return operandAwaited_ && operandEntered_ && currentButtonType_ == 0 &&
           ((ClassOfFunction(functionName_) == ArgumentClass::Two && !firstNum_.empty() && !fixed_.Any()) ||
            ClassOfFunction(functionName_) == ArgumentClass::List);
}

bool GroupPanel::TwoArgumentPending() const {
    return operandAwaited_ && currentButtonType_ == 0 && !firstNum_.empty() &&
           ClassOfFunction(functionName_) == ArgumentClass::Two && !fixed_.Any();
}

bool GroupPanel::ArithmeticPending() const {
    return TwoArgumentPending() && (functionName_ == "Summ" || functionName_ == "Minus" ||
                                    functionName_ == "Multi" || functionName_ == "Devide");
}

void GroupPanel::EndOneNumberRun() {
    functionName_.clear();
    currentButtonType_ = 0;
    fixed_ = {};
    EndChain();
}

bool GroupPanel::ChainReady() const { return TwoArgumentPending() && operandEntered_; }

void GroupPanel::KeepRepeat() {
    if (currentButtonType_ == 0 && ClassOfFunction(functionName_) == ArgumentClass::Two && !fixed_.Any()) {
        repeatSecond_ = secondNum_;
        repeatBound_ = secondBound_;
        repeatFormula_ = secondFormula_;
    } else {
        repeatSecond_.reset();
    }
}

bool GroupPanel::RepeatReady() const {
    return repeatSecond_ && currentButtonType_ == 0 && ClassOfFunction(functionName_) == ArgumentClass::Two &&
           !fixed_.Any();
}

void GroupPanel::PrepareRepeat() {
    firstNum_ = globals_.DisplayOperand();
    secondNum_ = *repeatSecond_;
    firstBound_ = globals_.DisplayOperandBound();
    secondBound_ = repeatBound_;
    firstFormula_ = OperandFormula();
    secondFormula_ = repeatFormula_;
}

std::string GroupPanel::ConstantText(const std::string& name) const {
    const UserSettings& o = globals_.Options();
    std::string value;
    if (name == "pi") value = !o.PiValue.empty() ? o.PiValue : func_->PiValue();
    else if (name == "e") value = !o.ExpValue.empty() ? o.ExpValue : func_->ExpValue();
    if (value.empty() || globals_.TypeNum != numcore::Normal) return value;
    const double v = platform::Val(value);
    std::string shown = platform::FormatGeneral(v);
    const std::string unrounded = numcore::normaltext::FormatUnrounded(v);
    globals_.NoteUnrounded(shown, unrounded);
    // A key's step takes the constant by its name, as the formula line does.
    globals_.NoteUnroundedName(unrounded, name);
    return shown;
}

// ---- the calculation ----

std::string GroupPanel::BeginCalculate() {
    func_->Active("");
    globals_.HostOrDefault().ShowProgressWindow(*this, globals_.WindowStyle);
    return {};
}

void GroupPanel::RunStartedCalculation() {
    const std::string start = globals_.CalculationStart;
    globals_.CalculationStart.clear();
    if (start == "FIRST") Calculate();
    else if (start == "FORMULA" && globals_.Formula.Run) globals_.Formula.Run();
}

// ---- other ----

std::string GroupPanel::Execution(const std::string&) { return {}; }

void GroupPanel::ErrGo_ExitApp() {
    errors_->PastWrite();
    globals_.HostOrDefault().ExitProgram();
}

}  // namespace tallixp
