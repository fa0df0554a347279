// Script functions of the user's list called from formulas. Built-in names are dispatched
// first, so a script function never replaces one.
#include <atomic>

#include "numcore/eval/Builtins.h"
#include "numcore/eval/BuiltinsScript.h"
#include "numcore/eval/ScriptList.h"

namespace numcore {

namespace {

std::atomic<int>& RunningCount() {
    static std::atomic<int> count{0};
    return count;
}

class RunningScope {
public:
    RunningScope() { ++RunningCount(); }
    ~RunningScope() { --RunningCount(); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

}  // namespace

bool ScriptRunning() { return RunningCount() > 0; }

namespace {
std::atomic<FormulaScriptEngineMaker>& Maker() {
    static std::atomic<FormulaScriptEngineMaker> maker{nullptr};
    return maker;
}
}  // namespace

void DefaultScriptEngineMaker(FormulaScriptEngineMaker maker) { Maker() = maker; }

FormulaScriptEngineFactory DefaultScriptEngineFactory(std::shared_ptr<platform::SettingsStore> store) {
    const FormulaScriptEngineMaker maker = Maker();
    return maker ? maker(std::move(store)) : FormulaScriptEngineFactory{};
}

float EquationCalc::IndexCalcEquation() const {
    if (ScriptRunning() && scriptEngine_) return scriptEngine_->MainIndexCalculate();
    return indexCalcEquation_;
}

bool EquationCalc::IsScriptFunction(const std::string& Name) const {
    const auto list = scripts_ ? scripts_ : ScriptList::Shared();
    return list->Find(Name) != nullptr;
}

std::string EquationCalc::CalcScriptFunction(const std::string& Name, std::int32_t OpenPos, std::int32_t ClosePos) {
    TraceWith([&] { return "EquationCalc: script function " + Name; });
    const auto list = scripts_ ? scripts_ : ScriptList::Shared();
    const ScriptFunction* entry = list->Find(Name);
    if (!entry) return FailUnknown();
    const std::string file = entry->File;
    // The engine is made at this evaluator's first script call and cleared before later ones.
    if (!scriptEngine_) {
        if (!scriptFactory_) return FailUnknown();
        scriptEngine_ = scriptFactory_();
        if (!scriptEngine_) return FailUnknown();
    } else {
        scriptEngine_->ClearScript();
    }
    scriptEngine_->NumberType(typeNum_);
    scriptEngine_->LoadScript(file);
    const auto args = builtins::ReadArgs(*this, OpenPos, ClosePos, ArgCount(OpenPos, ClosePos));
    scriptEngine_->NumberType(typeNum_);
    scriptEngine_->TakeSettings(*this);
    if (typeNum_ != Normal) {
        std::vector<bound::Bound> bounds;
        for (const auto& a : args) bounds.push_back(ValueBound(a));
        scriptEngine_->ArgumentBounds(std::move(bounds));
    }
    std::string result;
    {
        RunningScope running;
        result = scriptEngine_->Call(Name, args);
    }
    if (scriptEngine_->ErrorExist()) {
        engine_->Active("ERROR_FUNC");
        errorsMessage_ = std::string(evaltext::kScriptFailed) + "\r\n" + scriptEngine_->ErrorLogFile();
        return "0";
    }
    if (typeNum_ != Normal) ResultBound(result, scriptEngine_->ResultBound());
    else if (const double error = scriptEngine_->ResultError(); error != 0) GivenOrdinary(result, {0, error});
    return result;
}

}  // namespace numcore
