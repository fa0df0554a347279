// Creation, settings and the evaluation entry points.
#include "commonkit/lang/UserMessages.h"
#include "numcore/eval/EquationCalc.h"

#include <algorithm>
#include <cctype>

#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringList.h"
#include "numcore/engine/ProValues.h"
#include "numcore/eval/BuiltinsScript.h"
#include "numcore/eval/EvalOperands.h"
#include "numcore/eval/EvalStop.h"
#include "numcore/bound/Ordinary.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "platform/settings/SettingsStore.h"

namespace numcore {

using evalops::SameName;

namespace {

constexpr const char* kProKey = "Software\\Tallix\\Pro";

// The value a joined negative operand ("-x") takes when x is Value.
std::string Negated(const std::string& Value) { return Value.empty() ? "0" : NumCore::ASign(Value); }

}  // namespace

EquationCalc::EquationCalc(std::shared_ptr<platform::SettingsStore> store, commonkit::TallixErrorsControl* errors)
    : store_(store ? std::move(store) : platform::SettingsStore::Shared()),
      errors_(errors),
      engine_(std::make_unique<NumCore>(std::make_shared<commonkit::Registries>(store_))),
      scriptFactory_(DefaultScriptEngineFactory(store_)) {
    engine_->bLoad();
    engine_->DelMoreMuch(delMoreMuch_);
    engine_->DelMoreExist(delMoreExist_);
    engine_->DelMoreStep(delMoreStep_);
    InstallBuiltinFunctions();
}

EquationCalc::~EquationCalc() = default;

void EquationCalc::Trace(std::string_view text) const { commonkit::ErrorsControlOr(errors_).AddHistory(text); }

bool EquationCalc::Tracing() const { return commonkit::ErrorsControlOr(errors_).WriteHistory(); }

template <class Lookup>
bool EquationCalc::FillWorkItems(Lookup lookup) {
    try {
        Paced([&] { CopyWorkItems(lookup); });
        return true;
    } catch (const EvalStop& stop) {
        Fail(stop.message);
        workItems_.clear();
        return false;
    }
}

template <class Lookup>
void EquationCalc::CopyWorkItems(Lookup& lookup) {
    // Millions of empty texts for a long formula: made (and the last ones freed) in paced slices.
    kernel::PacedShrink(workItems_);
    kernel::PacedResize(workItems_, items_.size());
    for (std::size_t i = 1; i < items_.size(); ++i) {
        kernel::PaceEvery(i);
        const std::string& t = items_[i];
        if (const std::string* value = lookup(t)) {
            workItems_[i] = *value;
        } else if (t.size() > 1 && t[0] == '-' && (value = lookup(std::string_view(t).substr(1)))) {
            workItems_[i] = Negated(*value);
        } else {
            workItems_[i] = t;
        }
    }
}

std::string EquationCalc::Result(bool reduced) const {
    if (!reduced || workItems_.size() < 2) return {};
    return workItems_[1];
}

std::string EquationCalc::TakeResult(bool reduced) {
    if (!reduced || workItems_.size() < 2) return {};
    return std::move(workItems_[1]);
}

std::string EquationCalc::CalcWithValue(const std::string& Value, const std::string& Variable,
                                        std::optional<double>* number) {
    calcError_ = false;
    failed_ = false;
    // Nothing loaded (or a load that failed on its brackets): the load's message stays readable.
    if (items_.empty()) return {};
    errorsMessage_.clear();
    engine_->ClearActive();
    if (!unreadable_.empty() && RefuseUnreadable([&](std::string_view t) { return SameName(t, Variable); })) return {};
    if (!shapeNamesOk_ || !evalops::SameText(shapeNamesFor_, Variable)) {
        if (RefuseShape([&](std::string_view t) { return SameName(t, Variable); })) return {};
        shapeNamesOk_ = true;
        shapeNamesFor_ = Variable;
    }
    // A number put into a formula with a plan: the plan's steps. The exact modes take a
    // constant without a value the item reduction's way.
    // Plain digits (as the ordinary mode reads them) are number text: the quicker look first.
    std::uint64_t digits = 0;
    int places = 0;
    if ((normaltext::detail::PlainDigits(Value, digits, places) || NumCore::IsNumber(Value)) && !Tracing()) {
        Plan* plan = nullptr;
        if (!Guarded([&] { return (plan = CurrentPlan(), true); })) return {};
        // A plan shorter than the pace points' count never reaches one: no pace scope for it.
        if (plan && typeNum_ == Normal) {
            const bool ran = plan->steps.size() < kernel::kPaceEveryCount
                                 ? Guarded([&] { return RunPlanNormal(*plan, Value, Variable, number); })
                                 : Guarded([&] { return Paced([&] { return RunPlanNormal(*plan, Value, Variable, number); }); });
            if (!planUnproven_) return TakeResult(ran);
            planUnproven_ = false;
            if (number) number->reset();
        } else if (plan && (!plan->pi || !engine_->PiValue().empty()) && (!plan->e || !engine_->ExpValue().empty()))
            return TakeResult(Guarded([&] { return Paced([&] { return RunPlan(*plan, Value, Variable); }); }));
    }
    if (!FillWorkItems([&](std::string_view item) -> const std::string* {
            return SameName(item, Variable) ? &Value : nullptr;
        }))
        return {};
    // The result is moved out, as a plan's is: a long one is never copied.
    return TakeResult(CalcFunc());
}

void EquationCalc::TakeSettings(const EquationCalc& from) {
    TypeNum(from.typeNum_);
    DevExact(from.devExact_);
    RadExact(from.radExact_);
    LogExact(from.logExact_);
    expExact_ = from.expExact_;
    degrType_ = from.degrType_;
    piValue_ = from.piValue_;
    expValue_ = from.expValue_;
    delMoreExist_ = from.delMoreExist_;
    delMoreMuch_ = from.delMoreMuch_;
    delMoreStep_ = from.delMoreStep_;
    const NumCore& e = *from.engine_;
    if (!e.PiValue().empty()) engine_->PiValue(e.PiValue());
    if (!e.ExpValue().empty()) engine_->ExpValue(e.ExpValue());
    engine_->DelMoreExist(e.DelMoreExist());
    engine_->DelMoreMuch(e.DelMoreMuch());
    engine_->DelMoreStep(e.DelMoreStep());
}

void EquationCalc::TypeNum(fnNumberType Value) {
    typeNum_ = Value;
    engine_->NumberType(Value);
}

void EquationCalc::DevExact(std::int32_t Value) {
    devExact_ = Value;
    engine_->DevExact(Value);
}

void EquationCalc::RadExact(std::int32_t Value) {
    radExact_ = Value;
    engine_->RadExact(Value);
}

void EquationCalc::LogExact(std::int32_t Value) {
    logExact_ = Value;
    engine_->LogrExact(Value);
}

bool EquationCalc::BracketsBalance() {
    if (bracketsBalanced_ < 0) {
        std::int32_t open = 0, close = 0;
        for (std::size_t i = 1; i < items_.size(); ++i) {
            if (items_[i] == "(") ++open;
            else if (items_[i] == ")") ++close;
        }
        bracketsBalanced_ = open == close ? 1 : 0;
    }
    return bracketsBalanced_ == 1;
}

void EquationCalc::PushPi() {
    // An evaluator without a pi of its own keeps the engine's, so "pi" never silently reads as 0.
    if (!piValue_.empty() && !evalops::SameText(engine_->PiValue(), piValue_)) engine_->PiValue(piValue_);
}

double EquationCalc::CalcEquation(std::string& Variable, std::string& Value) {
    TraceWith([&] { return "EquationCalc: CalcEquation( " + Variable + "," + Value + " )"; });
    PushPi();
    if (!BracketsBalance()) {
        errorsMessage_ = evaltext::kCalcBrackets;
        return 0;
    }
    engine_->Active("");
    if (Value.empty()) Value = "0";
    // A grapher's point: the ordinary mode hands the value over without writing its text.
    std::optional<double> number;
    doubleWanted_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{doubleWanted_};
    const std::string r = CalcWithValue(Value, Variable, &number);
    equationResult_ = number ? *number : platform::Val(r);
    if (errorsMessage_ == evaltext::kUnknownFunction) errorsMessage_ += ":  " + Formula();
    return equationResult_;
}

std::string EquationCalc::CalcEquationEx(std::string& Variable, std::string& Value) {
    TraceWith([&] { return "EquationCalc: CalcEquationEx( " + Variable + "," + Value + " )"; });
    PushPi();
    if (!BracketsBalance()) {
        platform::ShowMessage(commonkit::TableMessage("eval_brackets", evaltext::kBracketsCaption,
                                                      evaltext::kBracketsMessage, {}, platform::MessageButtons::OK,
                                                      platform::MessageIcon::Warning));
        return {};
    }
    indexCalcEquation_ = 0;
    engine_->ClearActive();
    if (Value.empty()) Value = "0";
    std::string r = CalcWithValue(Value, Variable);
    if (calcError_ && !failed_) r += "<Value>" + Variable + "=" + Value + "</Value>";
    return r;
}

void EquationCalc::StartListEvaluation() {
    failed_ = false;
    // An error word left by an earlier evaluation would stop this one at its first function.
    const std::string& word = engine_->Active();
    if (word == "ERROR_ARG" || word == "ERROR_FUNC") engine_->Active("");
}

std::string EquationCalc::CalcMultiExpression(const commonkit::StringList& Variables) {
    TraceWith([] { return "EquationCalc: CalcMultiExpression"; });
    StartListEvaluation();
    const auto n = static_cast<long long>(Variables.Count());
    std::vector<std::string> keys, values;
    keys.reserve(static_cast<std::size_t>(n));
    values.reserve(static_cast<std::size_t>(n));
    for (long long j = 1; j <= n; ++j) {
        keys.push_back(Variables.Key(j));
        values.push_back(Variables.Item(j));
    }
    const auto isKey = [&](std::string_view t) {
        return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameName(t, k); });
    };
    if (!unreadable_.empty() && RefuseUnreadable(isKey)) return {};
    if (!items_.empty() && RefuseShape(isKey)) return {};
    if (!FillWorkItems([&](std::string_view item) -> const std::string* {
            for (std::size_t j = 0; j < keys.size(); ++j)
                if (SameName(item, keys[j])) return &values[j];
            return nullptr;
        }))
        return {};
    if (items_.empty()) return {};
    // The reduction's passes over long texts outside the engine pause too; the result is moved
    // out, never copied.
    return TakeResult(Paced([this] { return CalcFunc(); }));
}

std::string EquationCalc::CalcMultiEquation(const commonkit::StringList& Variables,
                                            const commonkit::StringList& Values) {
    TraceWith([] { return "EquationCalc: CalcMultiEquation"; });
    StartListEvaluation();
    const auto n = static_cast<long long>(Variables.Count());
    std::vector<std::string> names, values;
    for (long long j = 1; j <= n; ++j) {
        names.push_back(Variables.Item(j));
        values.push_back(Values.Item(j));
    }
    const auto isName = [&](std::string_view t) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& k) { return SameName(t, k); });
    };
    if (!unreadable_.empty() && RefuseUnreadable(isName)) return {};
    if (!items_.empty() && RefuseShape(isName)) return {};
    if (!FillWorkItems([&](std::string_view item) -> const std::string* {
            for (std::size_t j = 0; j < names.size(); ++j)
                if (SameName(item, names[j])) return &values[j];
            return nullptr;
        }))
        return {};
    if (items_.empty()) return {};
    return Result(CalcFunc());
}

std::string EquationCalc::EvaluateExpression() {
    TraceWith([] { return "EquationCalc: EvaluateExpression"; });
    StartListEvaluation();
    resultBound_ = {};
    resultUncut_ = {};
    if (!unreadable_.empty() && RefuseUnreadable([](std::string_view) { return false; })) return {};
    if (!items_.empty() && RefuseShape([](std::string_view) { return false; })) return {};
    workItems_ = items_;
    if (Count() > 1) return Result(CalcFunc());
    return Result(true);
}

void EquationCalc::InitSettings() {
    TraceWith([] { return "EquationCalc: InitSettings"; });
    commonkit::Registries reg(store_);
    auto text = [&](const char* name) { return reg.GetSettingString(commonkit::HKEY_CURRENT_USER, kProKey, name, ""); };
    // Read as a number and rounded; a value beyond 32 bits counts as absent.
    auto number = [&](const char* name) -> std::int32_t {
        try {
            return platform::ToInt32(platform::Val(text(name)));
        } catch (const platform::RuntimeError&) {
            TraceWith([&] { return std::string("EquationCalc: InitSettings: ") + name + " out of range"; });
            return 0;
        }
    };
    const ProValues pro = ReadProValues(reg);
    DevExact(pro.places.quotients);
    LogExact(pro.places.logarithms);
    RadExact(pro.places.roots);
    expValue_ = pro.expValue;
    piValue_ = pro.piValue;
    TypeNum(pro.typeNum);
    delMoreExist_ = platform::Val(text("DelMoreExist")) != 0;
    delMoreMuch_ = number("DelMoreMuch");
    delMoreStep_ = number("DelMoreStep");
}

}  // namespace numcore
