/*
 * Adapts a ScriptCollections engine to the calls a formula evaluator makes. A script is loaded
 * first; Call then pushes the named function, binds its arguments, runs it and hands back text.
 * Failure state, the bounds of the arguments and the error of the result are kept here between
 * calls, next to the engine's own state. At static initialisation the factory is registered as the
 * default maker of script engines.
 */
#include "numcore/script/ScriptCollectionsEngine.h"

#include "numcore/script/ScriptCollections.h"

#include <cmath>

#include "platform/Conversions.h"

namespace numcore {

ScriptCollectionsEngine::ScriptCollectionsEngine(std::shared_ptr<platform::SettingsStore> store)
    : engine_(std::make_shared<ScriptCollections>(std::move(store))) {}

ScriptCollectionsEngine::ScriptCollectionsEngine(std::shared_ptr<ScriptCollections> engine)
    : engine_(std::move(engine)) {}

ScriptCollectionsEngine::~ScriptCollectionsEngine() = default;

void ScriptCollectionsEngine::ClearScript() {
    // ErrorExist also reads this flag, so a failure left set here would outlast the script that
    // caused it.
    failed_ = false;
    engine_->ClearScript();
}

void ScriptCollectionsEngine::NumberType(fnNumberType Value) { engine_->NumberType(Value); }

void ScriptCollectionsEngine::TakeSettings(const EquationCalc& caller) {
    engine_->TakeSettings(caller);
}

void ScriptCollectionsEngine::LoadScript(const std::string& File) {
    failed_ = false;
    engine_->LoadScript(File);
}

std::string ScriptCollectionsEngine::Call(const std::string& Name, const std::vector<std::string>& Args) {
    // A script that failed to load has no result to give.
    if (engine_->ErrorExist()) {
        failed_ = true;
        return {};
    }
    if (const auto item = engine_->Functions()->Item(Name)) {
        engine_->FuncSteck()->Add(Name, item);
        const auto names = item->ArgumentsNames();
        const auto variables = item->Variables();
        // The shorter list decides: with three parameters and two arguments, only the first two
        // are bound. Names count from 1 and Args from 0, hence k - 1.
        const std::size_t bound = std::min(names->Count(), Args.size());
        for (std::size_t k = 1; k <= bound; ++k)
            ScriptCollections::BindArgument(*variables, names->Item(static_cast<long long>(k)), Args[k - 1],
                                            k <= argumentBounds_.size() ? argumentBounds_[k - 1] : bound::Bound{},
                                            engine_->NumberType());
    }
    // Bounds serve one run; left in place, they would be applied to the next call's arguments.
    argumentBounds_.clear();
    resultError_ = 0;
    std::string result = engine_->Calculate(Name);
    // A run can end with a status other than Ok while the engine has no error set, so both are
    // asked.
    failed_ = engine_->ErrorExist() || engine_->LastRunStatus() != ScriptRunStatus::Ok;
    // The formula goes on with the ordinary mode's unrounded value, rounded once at its own end,
    // and with its bound: how far the value meant may lie from the text handed on.
    if (!failed_ && !result.empty() && !engine_->ResultUnrounded().empty()) result = engine_->ResultUnrounded();
    if (const auto& o = engine_->ResultOrdinary(); o && !failed_ && NumCore::IsNumber(result)) {
        const long double read = normaltext::ReadWide(result, platform::Val(result));
        // The run's own error plus the distance from its value to the text read back: 0.25 and a
        // distance of 0.5 give about 0.75. The factor just above 1 keeps narrowing to double from
        // shrinking that distance.
        resultError_ = o->error + static_cast<double>(std::fabs(read - o->value)) * (1 + 0x1p-50);
    }
    return result;
}

bound::Bound ScriptCollectionsEngine::ResultBound() const { return engine_->ResultBound(); }

bool ScriptCollectionsEngine::ErrorExist() const { return failed_ || engine_->ErrorExist(); }

std::string ScriptCollectionsEngine::ErrorLogFile() const { return engine_->ErrorLogFile(); }

float ScriptCollectionsEngine::MainIndexCalculate() const { return engine_->MainIndexCalculate(); }

FormulaScriptEngineFactory ScriptCollectionsEngine::Factory(std::shared_ptr<platform::SettingsStore> store) {
    // The closure owns a share of the store, and each call of it makes a separate engine on that
    // same store.
    return [store = std::move(store)]() -> std::shared_ptr<FormulaScriptEngine> {
        return std::make_shared<ScriptCollectionsEngine>(store);
    };
}

namespace {
// Every evaluator of the process makes this engine at its first script call.
const bool kDefaultMaker = (DefaultScriptEngineMaker(&ScriptCollectionsEngine::Factory), true);
}  // namespace

}  // namespace numcore
