// The run of one script function: the line loop, its moving rules and its error reporting.
#include <exception>

#include "numcore/script/ScriptCollections.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

// Clears the run flag however the run ends.
struct RunFlag {
    explicit RunFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunFlag() { flag_ = false; }
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;
    bool& flag_;
};

std::string LowerWord(const std::string& line) {
    std::string word = line.substr(0, line.find(' '));
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word;
}

}  // namespace

std::string ScriptCollections::Calculate(std::string_view FuncName) {
    if (running_) {
        lastRunStatus_ = ScriptRunStatus::Refused;
        return {};
    }
    std::string result;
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
    lastRunStatus_ = errorExist_ ? ScriptRunStatus::Failed : ScriptRunStatus::Ok;
    return result;
}

std::string ScriptCollections::RunFunction(std::string_view FuncName) {
    const auto functions = Functions();
    std::shared_ptr<FunctionItem> item;
    if (functions->FunctionsList()->SearchItem(FuncName, 1) != 0) {
        const auto stack = FuncSteck();
        item = stack->Item(static_cast<long long>(stack->Count()));
        if (!item) item = functions->Item(FuncName);
    }
    if (!item) {
        errorExist_ = true;
        WriteErrorLog(LogScriptPath(), "Function not found!", "Function in script not found: " + std::string(FuncName));
        return {};
    }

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

    const auto code = item->CodeBase();
    for (run.line = 1;;) {
        LineOutcome outcome;
        try {
            outcome = CarryOutLine(run);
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
        // The run goes on after this line, or after the jump's target; after the last line it ends.
        const std::size_t after = outcome.kind == LineOutcome::JumpAfter ? outcome.after : run.line;
        if (after >= code->Count()) break;
        run.line = after + 1;
    }
    return run.result;
}

ScriptCollections::LineOutcome ScriptCollections::CarryOutLine(ScriptRun& run) {
    const std::string line = run.function->CodeBase()->Item(static_cast<long long>(run.line));
    if (line.empty()) return GoOn();
    if (line.front() != '$') {
        const std::string word = LowerWord(line);
        if (!word.empty() && word.back() == ':') return GoOn();  // a label: a target of "goto"
    }
    return RunError(run, " : unknown expression: " + line + " : Line ");
}

ScriptCollections::LineOutcome ScriptCollections::RunError(ScriptRun& run, const std::string& errorText) {
    errorExist_ = true;
    const long long fileLine = static_cast<long long>(run.function ? run.function->BeginLine() : 0) +
                               static_cast<long long>(run.line);
    WriteErrorLog(LogScriptPath(), "Error in function!",
                  "Error in function: " + run.funcName + errorText + std::to_string(fileLine));
    return EndRun();
}

}  // namespace numcore
