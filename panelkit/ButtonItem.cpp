#include "panelkit/ButtonItem.h"

#include <cstdlib>

#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Restarts the main window's display timer however the calculation ends.
class DisplayTimerRestart {
public:
    explicit DisplayTimerRestart(PanelGlobals& g) : g_(g) {}
    ~DisplayTimerRestart() { g_.HostOrDefault().DisplayTimer(g_.WindowStyle, true); }
    DisplayTimerRestart(const DisplayTimerRestart&) = delete;
    DisplayTimerRestart& operator=(const DisplayTimerRestart&) = delete;

private:
    PanelGlobals& g_;
};

// Typing, memory and window commands leave the repeat of "=" standing: 2 * 3 = then 4 = gives
// 12. A function press or a clear ends it.
bool KeepsRepeat(const std::string& prefix) {
    return prefix == "Text" || prefix == "App" || prefix == "Mem" || prefix == "Mems";
}

}  // namespace

std::string WithLeadingZero(std::string number) {
    const std::size_t at = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (at < number.size() && number[at] == '.') number.insert(at, "0");
    return number;
}

bool IsCurrentCellCommand(std::string_view action) {
    constexpr std::string_view kPrefix = "MEMS.";
    return action.size() > kPrefix.size() && UpperAscii(std::string(action.substr(0, kPrefix.size()))) == kPrefix;
}

ButtonItem::ButtonItem() : errors_(std::make_shared<commonkit::TallixErrorsControl>()) {}

ButtonItem::~ButtonItem() = default;

void ButtonItem::ErrorsControl(std::shared_ptr<commonkit::TallixErrorsControl> control) {
    if (control) errors_ = std::move(control);
}

std::string ButtonItem::Action(std::int32_t Index, const std::string& Expression) {
    errors_->AddHistory(
        [&] { return "ButtonItem::Action(" + std::to_string(Index) + "," + Expression + ")"; });
    if (!panel_) return {};
    GroupPanel& p = *panel_;
    PanelGlobals& g = p.Globals();

    // RULED: "-" is always the subtraction, also before any number (0 - 8 = gives -8); a
    // sign is typed with the sign key.
    const std::string text = Expression.empty() ? actionName_ : Expression;
    g.Engine().Active("");
    const std::size_t dot = text.find('.');
    const std::string prefix = text.substr(0, dot);
    const std::string tail = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    p.CurrentIndex(Index);
    // A number typed in exponent form ends where anything but typing follows.
    if (prefix != "Text" || text == "Text.ResultRight") p.EndTypedNumber();
    if (!KeepsRepeat(prefix) || text == "Text.Clear") p.ForgetRepeat();
    if (text != "Text.Clear" && text != "Update" && !p.Updating())
        p.RecordAction(text);

    if (prefix == "Text") {
        const std::size_t d = tail.find_first_of(" (");
        const std::string verb = tail.substr(0, d);
        const std::string arg = d == std::string::npos ? std::string() : tail.substr(d + 1);
        if (verb == "Clear") {
            p.IncludeArgs("");
            p.PointIs(false);
            if (!p.Updating()) p.ClearHistory();
            return "TEXT_CLEAR";
        }
        if (verb == "New") return "TEXT_NEW";
        if (verb == "Add") return "TEXT_ADD:" + arg;
        if (verb == "Const") return "TEXT_CONST:" + arg;
        if (verb == "DelRight") return "TEXT_DELRIGHT:" + arg;
        if (verb == "ChangeSign" || verb == "ASign") return "TEXT_CHANGESIGN";
        if (verb == "ResultRight") return ResultAction();
        return {};
    }
    if (prefix == "App" || prefix == "Mem" || prefix == "Mems") {
        std::string command = text;
        for (char& c : command)
            if (c == '.') c = ':';
        return UpperAscii(std::move(command));
    }
    return FunctionPress(prefix);
}

std::string ButtonItem::FunctionPress(const std::string& prefix) {
    GroupPanel& p = *panel_;
    PanelGlobals& g = p.Globals();
    const std::size_t open = prefix.find('(');
    const std::string name = prefix.substr(0, open);
    std::string params = open == std::string::npos ? std::string() : prefix.substr(open + 1);
    params = params.substr(0, params.find(')'));

    FixedOperands fixed = typeFunction_ == 0 ? FixedOperandsOf(name, params) : FixedOperands{};
    if (!g.InCalculate && typeFunction_ == 0 && name == "MultiProcent" && !fixed.Any() && p.ArithmeticPending()) {
        // RULED: percent as desktop calculators take it: with a sum or a difference waiting
        // the last number becomes that percent of the first (50 + 10 % shows 5, = gives 55),
        // with a product or a quotient it becomes a hundredth (200 x 5 % shows 0.05, = gives
        // 10); the pending operation stays. MultiProcent itself is unchanged: one of its
        // operands is fixed, and the key then works on the last number as a key of one number.
        const std::string& pending = p.FunctionName();
        if (pending == "Summ" || pending == "Minus") fixed.first = p.FirstNum();
        else fixed.second = "1";
    }
    const bool oneNumber = !g.InCalculate && typeFunction_ == 0 && ActsOnOneNumber(name, fixed);
    if (oneNumber && (p.NumberEnteredForPending() || p.ArithmeticPending() || p.TwoArgumentPending())) {
        // RULED: 2 + 3 n! = gives 8: a function of one number works on the number it is pressed
        // on, also the second number of a pending sum or a list's next number; the pending
        // function waits and keeps its numbers.
        errors_->AddHistory([&] { return "ButtonItem::Action: " + name + " on the second number"; });
        g.HistoryChanged = true;
        p.SetPendingAside();
        p.FixOperands(fixed);
        p.StoreBuiltInArgument(name);
        p.FunctionName(name);
        g.CalculationStart = "FIRST";
        std::string result = RunCalculation();
        const bool ok = p.LastRunStatus() == GroupPanel::RunStatus::Ok;
        p.PutPendingBack(ok ? std::optional<std::string>(std::move(result)) : std::nullopt);
        return {};
    }
    if (oneNumber) {
        errors_->AddHistory([&] { return "ButtonItem::Action: " + name + " at once"; });
    } else if (p.OneNumberFunctionPending() && !g.InCalculate) {
        // RULED: 100 n! / 98 n! = gives 9900: a pending function of one number is calculated on
        // the display before the next function takes it, as the pending sum of 7 + 5 + is; the
        // function pressed then is never dropped.
        errors_->AddHistory([&] { return "ButtonItem::Action: calculated " + p.FunctionName(); });
        p.StoreBuiltInArgument(p.FunctionName());
        g.CalculationStart = "FIRST";
        std::string result = RunCalculation();
        p.EndChain();
        if (p.LastRunStatus() == GroupPanel::RunStatus::Ok) ShowResult(std::move(result));
    } else if (p.ChainReady() && !g.InCalculate) {
        // 7 + 5 + ...: the pending sum is calculated first and shown, as a calculator does;
        // its result then becomes the first number of the function pressed now.
        errors_->AddHistory([&] { return "ButtonItem::Action: chained " + p.FunctionName(); });
        p.StoreBuiltInArgument(p.FunctionName());
        g.CalculationStart = "FIRST";
        std::string result = RunCalculation();
        p.EndChain();
        if (p.LastRunStatus() == GroupPanel::RunStatus::Ok) ShowResult(std::move(result));
    }

    g.HistoryChanged = true;
    lastFunctionAction_ = prefix;
    p.PointIs(false);
    g.PointEntered = false;
    p.CurrentButtonType(typeFunction_);
    p.FixOperands(fixed);
    AddNumeric(name, params);
    if (typeFunction_ == 2) p.CurrentClassName(className_);
    p.NoteFunctionPress(name, typeFunction_);
    if (!oneNumber) return "ADD_NUMERIC";

    // RULED: a key of one number shows its result at once, in every mode, and that result
    // is the operand of what follows (2 ln shows 0.693..., + 1 = gives 1.693...): a display
    // that kept the 2 until "=" would show a number that is not the operand.
    g.CalculationStart = "FIRST";
    const std::string operand = g.DisplayText;
    std::string result = RunCalculation();
    const bool ok = p.LastRunStatus() == GroupPanel::RunStatus::Ok;
    // Nothing waits after it: "=" leaves the result as it stands.
    p.EndOneNumberRun();
    if (!ok) {
        if (p.LastRunStatus() == GroupPanel::RunStatus::Failed) p.ShowOperand(operand);
        return {};
    }
    return "TEXT_RIGHT:" + std::move(result);
}

std::string ButtonItem::ResultAction() {
    GroupPanel& p = *panel_;
    PanelGlobals& g = p.Globals();
    if (g.InCalculate) {
        // A result asked for while a calculation runs (from the events it lets in) waits for
        // nothing: the running one keeps the display.
        errors_->AddHistory("ButtonItem::Action: result refused, a calculation is running");
        return {};
    }
    if (p.FunctionName().empty() && p.CurrentButtonType() == 0) {
        // Nothing is pending (a fresh start, C): the number stands as the result, C 5 = is 5.
        g.HistoryChanged = true;
        // The word alone: a result standing already stays as it is, its digits not written again.
        return "TEXT_RIGHT";
    }
    g.CalculationStart = "FIRST";
    if (p.RepeatReady()) {
        errors_->AddHistory([&] { return "ButtonItem::AddNumeric(" + p.FunctionName() + ",repeat)"; });
        p.PrepareRepeat();
    } else {
        AddNumeric(p.FunctionName(), "Xp");
    }
    g.HistoryChanged = true;
    if (p.CurrentButtonType() != 0) p.IncludeArgs(p.IncludeArgs() + g.DisplayText);
    const std::string operand = p.CurrentButtonType() == 0 ? p.FirstNum() : std::string();
    std::string result = RunCalculation();
    p.EndChain();
    // A failed, cancelled or paused run has no result: the display keeps its number.
    if (p.LastRunStatus() != GroupPanel::RunStatus::Ok) {
        p.ForgetRepeat();
        // After a refused result the display shows the operand it was asked of (1E308 of
        // 1E308 * 10), not the second number alone; a digit typed then starts a new number.
        if (p.LastRunStatus() == GroupPanel::RunStatus::Failed && !operand.empty()) p.ShowOperand(operand);
        return {};
    }
    p.KeepRepeat();
    // Put before the text in its own room: a long result's copy was made with room for it.
    return "TEXT_RIGHT:" + std::move(result);
}

std::string ButtonItem::RunCalculation() {
    GroupPanel& p = *panel_;
    PanelGlobals& g = p.Globals();
    std::string result;
    // A progress window that closes without running the calculation leaves this as it is.
    p.LastRunStatus(GroupPanel::RunStatus::Ok);
    {
        DisplayTimerRestart restart(g);
        if (g.TypeNum != 0) {
            g.HostOrDefault().DisplayTimer(g.WindowStyle, false);
            // A run that ends without a result must not show the result of the run before.
            p.CalculateResult("");
            p.BeginCalculate();
            result = p.TakeCopy(p.CalculateResult());
        } else {
            result = p.Calculate();
        }
    }
    return WithLeadingZero(std::move(result));
}

void ButtonItem::AddNumeric(const std::string& name, const std::string& args) {
    errors_->AddHistory([&] { return "ButtonItem::AddNumeric(" + name + "," + args + ")"; });
    GroupPanel& p = *panel_;
    p.TakeDisplayAsOperand();
    if (typeFunction_ != 0) {
        p.IncludeFunction(lastFunctionAction_.substr(0, lastFunctionAction_.find('(')));
        p.IncludeArgs(p.IncludeArgs() + p.Globals().DisplayText + ",");
        p.CurrentButtonType(typeFunction_);
    } else {
        p.StoreBuiltInArgument(name);
    }
    p.FunctionName(name);
}

std::string ButtonItem::ActivateButton(std::int32_t Index) {
    return ExecuteCommand(Action(Index, {}));
}

void ButtonItem::ErrGo_ExitApp() {
    errors_->PastWrite();
    if (panel_) panel_->Globals().HostOrDefault().ExitProgram();
    else std::exit(0);
}

}  // namespace tallixp
