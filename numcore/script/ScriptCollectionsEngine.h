#pragma once
// The script engine of formulas: runs a listed script function through ScriptCollections with
// the call protocol of the evaluator (push the function, bind its parameters, Calculate).
#include <memory>
#include <string>
#include <vector>

#include "numcore/eval/BuiltinsScript.h"

namespace platform {
class SettingsStore;
}

namespace numcore {

class ScriptCollections;

class ScriptCollectionsEngine : public FormulaScriptEngine {
public:
    // A new script engine reading the given settings (the process's shared store when null).
    explicit ScriptCollectionsEngine(std::shared_ptr<platform::SettingsStore> store = nullptr);
    // Around an engine of the caller's.
    explicit ScriptCollectionsEngine(std::shared_ptr<ScriptCollections> engine);
    ~ScriptCollectionsEngine() override;

    void ClearScript() override;
    void NumberType(fnNumberType Value) override;
    void TakeSettings(const EquationCalc& caller) override;
    void LoadScript(const std::string& File) override;
    // Arguments go to the parameters in order; parameters without one keep their values and
    // extra arguments are ignored. A function the script does not declare is the engine's
    // "Function not found!" failure.
    std::string Call(const std::string& Name, const std::vector<std::string>& Args) override;
    void ArgumentBounds(std::vector<bound::Bound> Bounds) override { argumentBounds_ = std::move(Bounds); }
    bound::Bound ResultBound() const override;
    double ResultError() const override { return resultError_; }
    // The run failed, was cancelled or refused: its result is no value.
    bool ErrorExist() const override;
    std::string ErrorLogFile() const override;
    float MainIndexCalculate() const override;

    ScriptCollections& Engine() { return *engine_; }

    // How evaluators make this engine at their first script call.
    static FormulaScriptEngineFactory Factory(std::shared_ptr<platform::SettingsStore> store = nullptr);

private:
    std::shared_ptr<ScriptCollections> engine_;
    bool failed_ = false;
    double resultError_ = 0;
    std::vector<bound::Bound> argumentBounds_;
};

}  // namespace numcore
