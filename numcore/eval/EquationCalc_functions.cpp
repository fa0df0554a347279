// The built-in function table and the dispatch of a named bracket group.
#include <unordered_set>

#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalStop.h"

namespace numcore {

namespace {

const std::unordered_set<std::string>& NameSet() {
    static const std::unordered_set<std::string> set(BuiltinFunctionNames().begin() + 1,
                                                     BuiltinFunctionNames().end());
    return set;
}

}  // namespace

const std::vector<std::string>& BuiltinFunctionNames() {
    static const std::vector<std::string> names = {
        "",
        "log", "ln", "exp", "min", "max", "mid", "mod", "factorial", "factorialdbl", "gstep",
        "unit", "multinom", "countcombin", "arphn", "geomn", "arphsum", "geosum", "arphd", "geod", "pi",
        "e", "rad", "gmid", "noc", "nod", "perest", "sin", "cos", "tg", "ctg",
        "sec", "cosec", "asin", "acos", "atg", "actg", "asec", "acosec", "sh", "ch",
        "th", "cth", "sch", "csch", "ash", "ach", "ath", "acth", "acsh", "acsch",
        "standartout", "standoutgen", "midinpow", "midincentre", "hypergeodest", "dispersegen", "disperse",
        "incumdist", "multinp", "mperest",
        "afiser", "multiall", "fiser", "puasson", "midout", "midharm", "midoutqd", "summqd", "summcubs",
        "summdegri",
        "dencityprob", "multin", "multinalso", "asimrasp", "exess", "yearamort", "incvalpap", "incexchcheck",
        "standdiscval", "rateinvpap",
        "actuanrate", "pricedenomval", "pricenomvalmade", "pricenomval", "currvolcontr", "distance", "distarea",
        "distvolume", "continuantarea", "continuantvol",
        "continuantfour", "circle", "summall", "median", "intrasp", "nraspcomb", "mprocent", "inprocent",
        "nomintrate", "summincenn",
        // After the hundred: the rounding functions.
        "floor", "ceil", "round", "trunc", "frac",
        // The names the calculator's keys carry, beside the formula line's own.
        "tan", "cot", "sinh", "cosh", "tanh", "coth", "atan", "asinh", "acosh", "atanh", "sqrt", "cbrt",
        "log10", "abs", "sgn",
    };
    return names;
}

void EquationCalc::SetFunction(const std::string& Name, FunctionHandler Handler) {
    if (Handler) {
        functions_[Name] = std::move(Handler);
    } else {
        functions_.erase(Name);
    }
}

std::string EquationCalc::CalcNamed(const std::string& Name, std::int32_t OpenPos, std::int32_t ClosePos) {
    TraceWith([] { return "EquationCalc: CalcFuncIt"; });
    const bool builtin = NameSet().count(Name) != 0;
    const auto it = builtin ? functions_.find(Name) : functions_.end();
    const bool known = builtin ? it != functions_.end() : IsScriptFunction(Name);
    if (known) ClosePos = ReduceArguments(OpenPos, ClosePos);
    // An in-band error inside the brackets is the group's result: no function computes on it.
    for (std::int32_t i = OpenPos + 1; i < ClosePos; ++i) {
        const std::string& t = workItems_[static_cast<std::size_t>(i)];
        if (IsErrorText(t)) return t;
    }
    std::string result;
    if (!known) {
        result = FailUnknown();
    } else if (builtin) {
        result = it->second(*this, Name, OpenPos, ClosePos);
    } else {
        result = CalcScriptFunction(Name, OpenPos, ClosePos);
    }
    if (errorPlace_.empty() &&
        (errorsMessage_ == evaltext::kUnknownFunction || errorsMessage_ == evaltext::kArgumentCount))
        errorPlace_ = Name;
    // Every call is checked, whatever the length of its group: an error word or a cancel ends
    // the evaluation here.
    CheckFunctionResult();
    // Without an error word the empty text is the engine's zero (as "max(,)" in the exact modes
    // gives); an empty result must only ever mean a failed evaluation.
    if (result.empty()) return "0";
    return result;
}

}  // namespace numcore
