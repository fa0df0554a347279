#pragma once
// What a formula needs of the script engine to call a listed script function. The script
// engine's adapter implements it; tests use a small fake.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "numcore/bound/Bound.h"
#include "numcore/engine/NumCore.h"

namespace platform {
class SettingsStore;
}

namespace numcore {

class EquationCalc;

class FormulaScriptEngine {
public:
    virtual ~FormulaScriptEngine() = default;
    virtual void ClearScript() = 0;
    virtual void NumberType(fnNumberType Value) = 0;
    // The calling formula's settings for the expressions of the run (digits, unit, pi and e).
    virtual void TakeSettings(const EquationCalc&) {}
    virtual void LoadScript(const std::string& File) = 0;
    // Pushes the function, binds the arguments to its parameters by position (parameters
    // without an argument keep their values, extra arguments are ignored) and runs it.
    virtual std::string Call(const std::string& Name, const std::vector<std::string>& Args) = 0;
    // Exact modes: how far each argument of the next Call may lie from the value meant, and how
    // far the last Call's result may (an engine that carries no bounds takes them as exact).
    virtual void ArgumentBounds(std::vector<bound::Bound>) {}
    virtual bound::Bound ResultBound() const { return {}; }
    // The ordinary mode: how far the last Call's result may lie from the value meant (0: as exact
    // as a typed number).
    virtual double ResultError() const { return 0; }
    virtual bool ErrorExist() const = 0;
    virtual std::string ErrorLogFile() const = 0;
    // Progress of the running function, 0 to 1000.
    virtual float MainIndexCalculate() const { return 0; }
};

using FormulaScriptEngineFactory = std::function<std::shared_ptr<FormulaScriptEngine>()>;

// How an evaluator makes its script engine unless it is given one. The script engine, which
// sits above the evaluator, sets it when the library loads; without one, script names are unknown.
using FormulaScriptEngineMaker = FormulaScriptEngineFactory (*)(std::shared_ptr<platform::SettingsStore> store);
void DefaultScriptEngineMaker(FormulaScriptEngineMaker maker);
FormulaScriptEngineFactory DefaultScriptEngineFactory(std::shared_ptr<platform::SettingsStore> store);

// True while an evaluator of the process waits for a script function's result.
bool ScriptRunning();

namespace evaltext {
inline constexpr const char* kScriptFailed =
    "При выполнении скрипта произошли ошибки. Ошибки описаны в файле ";
}

}  // namespace numcore
