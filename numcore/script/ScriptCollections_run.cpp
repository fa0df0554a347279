// The run of one script function: the line loop, its moving rules, the simple statements
// (assignment, return, call, getindex, writelog, goto, get, labels) and the error reporting.
#include <exception>

#include "commonkit/strings/StringTools.h"
#include "numcore/script/NumericValueOf.h"
#include "numcore/script/ScriptCollections.h"
#include "numcore/script/ScriptText.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

using scripttext::Lower;
using scripttext::SplitAt;

// A run lets events in at least this often, so a caller's window can redraw and cancel a
// script that loops for ever.
constexpr std::uint32_t kYieldEveryMs = 50;

constexpr std::string_view kTimingLog = "funcs_tds.log";

// Clears the run flag however the run ends.
struct RunFlag {
    explicit RunFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunFlag() { flag_ = false; }
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;
    bool& flag_;
};

}  // namespace

void ScriptCollections::Cancel() {
    if (!running_) return;
    cancelRequested_ = true;
    // A long exact operation of the evaluator stops at its next step.
    Evaluator().Engine().Active("STOP");
}

std::string ScriptCollections::Calculate(std::string_view FuncName) {
    if (running_) {
        lastRunStatus_ = ScriptRunStatus::Refused;
        return {};
    }
    cancelRequested_ = false;
    lastYield_ = platform::TickCountMs();
    if (Evaluator().Engine().Active() == "STOP") Evaluator().Engine().Active("");
    std::string result;
    resultBound_ = {};
    resultUnrounded_.clear();
    resultOrdinary_.reset();
    {
        RunFlag flag(running_);
        try {
            result = RunFunction(FuncName);
        } catch (...) {
            // Every line's failure is caught in the loop; this is what fails around it.
            errorExist_ = true;
            WriteErrorLog(LogScriptPath(), "Error in function!",
                          "Error in function: " + std::string(FuncName) + " : run-time error");
        }
    }
    if (cancelRequested_) {
        cancelRequested_ = false;
        lastRunStatus_ = ScriptRunStatus::Cancelled;
        return {};
    }
    lastRunStatus_ = errorExist_ ? ScriptRunStatus::Failed : ScriptRunStatus::Ok;
    // The lines carry their values as computed; the run's result shows its right digits only.
    result = ShownDigits(std::move(result), resultBound_);
    return result;
}

std::string ScriptCollections::ShownDigits(std::string value, bound::Bound& u) const {
    if (NumberType() == Normal || u.exact || !NumCore::IsNumber(value)) return value;
    std::string shown = bound::Shown(value, u);
    if (shown.find('E') != std::string::npos) shown = commonkit::StringTools().ToExtNum(shown);
    u = bound::OfShown(value, u, shown);
    return shown;
}

std::string ScriptCollections::RunFunction(std::string_view FuncName, bool* failed) {
    if (failed) *failed = false;
    resultBound_ = {};
    const auto functions = Functions();
    std::shared_ptr<FunctionItem> item;
    if (functions->FunctionsList()->SearchItem(FuncName, 1) != 0) {
        const auto stack = FuncSteck();
        item = stack->Item(static_cast<long long>(stack->Count()));
        if (!item) item = functions->Item(FuncName);
    }
    if (!item) {
        errorExist_ = true;
        if (failed) *failed = true;
        WriteErrorLog(LogScriptPath(), "Function not found!", "Function in script not found: " + std::string(FuncName));
        return {};
    }

    // The exact modes carry a numeric's unrounded double from line to line.
    item->Variables()->ValueDigits(NumberType() != Normal ? bound::DoubleDigits::Unrounded : bound::DoubleDigits::Shown);
    runningFunctions_.push_back(item.get());
    struct Running {
        std::vector<const FunctionItem*>& list;
        ~Running() { list.pop_back(); }
    } running{runningFunctions_};
    ScriptRun run;
    run.function = item;
    run.funcName = std::string(FuncName);
    run.startTime = platform::TickCountMs();
    {
        const auto names = item->ArgumentsNames();
        const auto variables = item->Variables();
        for (std::size_t k = 1; k <= names->Count(); ++k) {
            if (k > 1) run.argumentText += ',';
            run.argumentText += variables->Value(names->Item(static_cast<long long>(k)));
        }
    }

    // Every expression of the run computes in the engine's number mode, not only those after an
    // assignment: a "return" first in an exact run would otherwise compute in doubles.
    Evaluator().TypeNum(NumberType());
    const auto code = item->CodeBase();
    for (run.line = 1;;) {
        LineOutcome outcome;
        try {
            outcome = CarryOutLine(run);
        } catch (const RunEnded&) {
            run.failed = true;
            outcome = EndRun();
        } catch (const platform::RuntimeError& ex) {
            outcome = RunError(run, " : run-time error " + std::to_string(ex.Number()) + " (" + ex.what() +
                                        "): " + code->Item(static_cast<long long>(run.line)) + " : Line ");
        } catch (const std::exception& ex) {
            outcome = RunError(run, std::string(" : run-time error (") + ex.what() +
                                        "): " + code->Item(static_cast<long long>(run.line)) + " : Line ");
        } catch (...) {
            outcome = RunError(run, " : run-time error: " + code->Item(static_cast<long long>(run.line)) + " : Line ");
        }
        if (outcome.kind == LineOutcome::End) break;
        if (PaceRun()) {
            RunError(run, " : run cancelled : Line ");
            break;
        }
        // The run goes on after this line, or after the jump's target; after the last line it ends.
        const std::size_t after = outcome.kind == LineOutcome::JumpAfter ? outcome.after : run.line;
        if (after >= code->Count()) break;
        run.line = after + 1;
    }
    if (failed) *failed = run.failed;
    resultBound_ = run.resultBound;
    resultUnrounded_ = std::move(run.resultUnrounded);
    resultOrdinary_ = run.resultOrdinary;
    return run.result;
}

bool ScriptCollections::PaceRun() {
    const std::uint32_t now = platform::TickCountMs();
    if (now - lastYield_ >= kYieldEveryMs) {
        lastYield_ = now;
        platform::YieldToEvents();
    }
    return cancelRequested_;
}

ScriptCollections::LineOutcome ScriptCollections::CarryOutLine(ScriptRun& run) {
    const auto code = run.function->CodeBase();
    const std::string line = code->Item(static_cast<long long>(run.line));
    if (line.empty()) return GoOn();
    const long long fileLine = static_cast<long long>(run.function->BeginLine()) + static_cast<long long>(run.line);
    const auto variables = run.function->Variables();

    if (line.front() == '$') {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) return RunError(run, " : unknown expression: " + line + " : Line ");
        const std::string name = line.substr(1, equals - 1);
        // Only the text up to a second "=" is the expression.
        const std::size_t second = line.find('=', equals + 1);
        const std::string expression =
            line.substr(equals + 1, second == std::string::npos ? std::string::npos : second - equals - 1);
        Evaluator().TypeNum(NumberType());
        Assign(*variables, name, expression, run.funcName, fileLine);
        return GoOn();
    }

    const std::size_t blank = line.find(' ');
    const std::string word = Lower(line.substr(0, blank));
    const std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);

    if (word == "return") {
        run.result = CalcScriptExpression(argument, run.funcName, fileLine);
        run.resultBound = expressionBound_;
        run.resultUnrounded = expressionUnrounded_;
        run.resultOrdinary = expressionOrdinary_;
        return GoOn();
    }
    if (word == "call") {
        CalcScriptExpression(argument, run.funcName, fileLine);
        return errorExist_ ? EndRun() : GoOn();
    }
    if (word == "getindex") {
        if (run.funcName != MainFunction()) return GoOn();
        mainIndexCalculate_ =
            static_cast<float>(NumericValueOf(CalcScriptExpression(argument, run.funcName, fileLine)));
        platform::YieldToEvents();
        return GoOn();
    }
    if (word == "writelog") {
        const float seconds = static_cast<float>(platform::TickCountMs() - run.startTime) / 1000.0f;
        std::string entry;
        entry.append(DateTimeText()).append("\r\n");
        entry.append("Time execution function ").append(run.funcName).append("\r\n");
        entry.append(platform::FormatSingle(seconds)).append("\r\n");
        entry.append(run.funcName).append("(").append(run.argumentText).append(")\r\n");
        entry.append("\r\n\r\n");
        std::string error;
        if (!platform::AppendFile(LibraryFolder() / kTimingLog, entry, &error))
            return RunError(run, " : timing log not written (" + error + "): " + line + " : Line ");
        return GoOn();
    }
    if (word == "goto") {
        const std::string target = argument + ":";
        if (const std::size_t at = code->SearchItem(target, 1); at != 0) return JumpAfter(at);
        // RULED: a jump to a label the script lacks fails the run, naming the line: ended without
        // an error, a script that skipped the rest of its work was reported as done.
        return RunError(run, " : label not found: " + line + " : Line ");
    }
    if (word == "get") {
        const std::vector<std::string> parts = SplitAt(argument, ';');
        if (parts.size() < 4) return RunError(run, " : operator 'get' needs four parts: " + line + " : Line ");
        const std::string& call = parts[2];
        const std::size_t open = call.find('(');
        const std::string method = call.substr(0, open);
        std::string argumentText;
        if (open != std::string::npos) {
            argumentText = call.substr(open + 1);
            argumentText = argumentText.substr(0, argumentText.find(')'));
        }
        commonkit::StringList attributes;
        if (!argumentText.empty())
            for (const std::string& a : SplitAt(argumentText, ','))
                attributes.Add(!a.empty() && a.front() == '$' ? variables->Value(a.substr(1)) : a);
        const std::string result = ExecuteVarFunctionDLL(parts[0], parts[1], method, &attributes);
        variables->Value(std::string_view(parts[3]).substr(parts[3].empty() ? 0 : 1), result);
        return GoOn();
    }

    LineOutcome outcome;
    if (CarryOutBlockStatement(run, word, argument, outcome)) return outcome;
    if (!word.empty() && word.back() == ':') return GoOn();  // a label: a target of "goto"
    return RunError(run, " : unknown expression: " + line + " : Line ");
}

void ScriptCollections::Assign(VariableCollections& variables, const std::string& name, const std::string& expression,
                               std::string_view FuncName, long long fileLine) {
    const std::string computed = CalcScriptExpression(expression, FuncName, fileLine);
    std::string value = AssignedValue(variables, name, computed);
    const std::string type = variables.VarType(name);
    // A text holds a number as shown: its right digits only.
    if (type == "string") value = ShownDigits(std::move(value), expressionBound_);
    if (type == "stringlist")
        variables.List(name, NumbersList());
    else if (NumberType() == Normal && type != "string")
        // RULED: the ordinary mode's number variable keeps the unrounded double its line computed,
        // not its 15-digit text: rounded to 15 digits on every pass, 1/3 added 300 times gave
        // 99.9999999999909, and 0.1 halved and doubled 50 times 0.100000000000002.
        variables.Computed(name, value == computed && !expressionUnrounded_.empty() ? expressionUnrounded_ : value,
                           expressionBound_, value == computed ? expressionOrdinary_ : std::nullopt);
    else
        variables.Value(name, value, expressionBound_);
}

ScriptCollections::LineOutcome ScriptCollections::RunError(ScriptRun& run, const std::string& errorText) {
    errorExist_ = true;
    run.failed = true;
    const long long fileLine = static_cast<long long>(run.function ? run.function->BeginLine() : 0) +
                               static_cast<long long>(run.line);
    WriteErrorLog(LogScriptPath(), "Error in function!",
                  "Error in function: " + run.funcName + errorText + std::to_string(fileLine));
    return EndRun();
}

}  // namespace numcore
