#include "numcore/script/ScriptCollections.h"

#include "numcore/eval/ProSettings.h"

namespace numcore {

ScriptCollections::ScriptCollections(std::shared_ptr<platform::SettingsStore> store,
                                     platform::ObjectRegistry* registry)
    : store_(store ? std::move(store) : platform::SettingsStore::Shared()),
      settings_(std::make_shared<commonkit::Registries>(store_)),
      registry_(registry),
      numberEngine_(std::make_shared<NumCore>(settings_)),
      evaluator_(std::make_shared<EquationCalc>(store_)),
      language_(std::make_shared<commonkit::LanguageTable>(settings_)) {
    numberEngine_->NumberType(numberType_);
    // The expressions of a run take the calculator's digits, as the formula line does; only the
    // number mode is the engine's own (NumberType).
    TakeProSettings(*settings_, *evaluator_);
    evaluator_->ExpExact(WholeSetting(ProSetting(*settings_, "ExpCount")));
    if (const std::int32_t unit = WholeSetting(ProSetting(*settings_, "DegreezType")); unit >= fvDegreez && unit <= fvAbsolute)
        evaluator_->DegrType(static_cast<fnDegreezType>(unit));
    evaluator_->TypeNum(numberType_);
    numberEngine_->bLoad();
    try {
        const std::string language =
            settings_->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default");
        if (!language.empty()) language_->LanguageLoad(language);
    } catch (...) {
        // The engine runs without the texts of a language it cannot load.
    }
}

// The open files go with the engine: nothing of them is left for another engine to find.
ScriptCollections::~ScriptCollections() = default;

std::shared_ptr<FunctionsSteck> ScriptCollections::FuncSteck() const {
    if (!funcSteck_) funcSteck_ = std::make_shared<FunctionsSteck>();
    return funcSteck_;
}

std::shared_ptr<FunctionsCollections> ScriptCollections::Functions() const {
    if (!functions_) functions_ = std::make_shared<FunctionsCollections>();
    return functions_;
}

std::shared_ptr<VariableCollections> ScriptCollections::Variables() const {
    if (!variables_) variables_ = std::make_shared<VariableCollections>();
    return variables_;
}

std::shared_ptr<commonkit::StringList> ScriptCollections::NumbersList() const {
    if (!numbersList_) numbersList_ = std::make_shared<commonkit::StringList>();
    return numbersList_;
}

void ScriptCollections::BindArgument(VariableCollections& Variables, std::string_view Name, std::string_view Value,
                                     const bound::Bound& u, fnNumberType Mode) {
    if (Mode == Normal && NumCore::IsNumber(std::string(Value)))
        Variables.Computed(Name, Value, u);
    else
        Variables.Value(Name, Value, u);
}

std::shared_ptr<VariableCollections> ScriptCollections::VariablesOf(std::string_view FuncName) const {
    if (const auto item = functions_ ? functions_->Item(FuncName) : nullptr) return item->Variables();
    return std::make_shared<VariableCollections>();
}

platform::ObjectRegistry& ScriptCollections::Registry() const {
    return registry_ ? *registry_ : platform::ObjectRegistry::Shared();
}

std::string ScriptCollections::CalculateWithArguments(std::string_view FuncName) {
    if (running_) {
        lastRunStatus_ = ScriptRunStatus::Refused;
        return {};
    }
    const std::size_t open = FuncName.find('(');
    const std::string name(FuncName.substr(0, open));
    std::string_view argumentText;
    if (open != std::string_view::npos) {
        argumentText = FuncName.substr(open + 1);
        argumentText = argumentText.substr(0, argumentText.find(')'));
    }
    std::vector<std::string> pieces;
    if (!argumentText.empty()) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = argumentText.find(',', from);
            pieces.emplace_back(argumentText.substr(from, comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
    }

    if (auto item = Functions()->Item(name)) {
        FuncSteck()->Add(name, item);
        const auto names = item->ArgumentsNames();
        const auto variables = item->Variables();
        for (std::size_t k = 1; k <= names->Count(); ++k)
            variables->Value(names->Item(static_cast<long long>(k)), k <= pieces.size() ? pieces[k - 1] : "0");
    }
    std::string result = Calculate(name);
    ClearScript();
    return result;
}

void ScriptCollections::ClearScript() {
    // The run in progress still walks these functions.
    if (running_) return;
    Functions()->Clear();
    FuncSteck()->Clear();
    openFiles_.CloseAll();
    errorExist_ = false;
    mainFunction_.clear();
}

}  // namespace numcore
