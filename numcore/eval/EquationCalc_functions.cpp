// The built-in function table and the dispatch of a named bracket group.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <utility>

#include "numcore/eval/EquationCalc.h"
#include "numcore/engine/NumberText.h"
#include "numcore/eval/EvalStop.h"
#include "platform/Conversions.h"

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
    if (!installing_) replaced_.insert(Name);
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
    stepError_ = kTypedItem;
    // An in-band error inside the brackets is the group's result: no function computes on it.
    for (std::int32_t i = OpenPos + 1; i < ClosePos; ++i) {
        const std::string& t = workItems_[static_cast<std::size_t>(i)];
        if (IsErrorText(t)) return t;
    }
    std::string result;
    double error = kTypedItem;
    if (!known) {
        result = FailUnknown();
    } else if (builtin) {
        result = it->second(*this, Name, OpenPos, ClosePos);
        if (typeNum_ == Normal && OrdinaryNumber(result)) error = NamedError(Name, it->second, OpenPos, ClosePos, result);
    } else {
        result = CalcScriptFunction(Name, OpenPos, ClosePos);
    }
    if (errorPlace_.empty() &&
        (errorsMessage_ == evaltext::kUnknownFunction || errorsMessage_ == evaltext::kArgumentCount))
        errorPlace_ = Name;
    // Every call is checked, whatever the length of its group: an error word or a cancel ends
    // the evaluation here.
    CheckFunctionResult();
    stepError_ = error;
    // Without an error word the empty text is the engine's zero (as "max(,)" in the exact modes
    // gives); an empty result must only ever mean a failed evaluation.
    if (result.empty()) return "0";
    return result;
}

namespace {

// The functions whose doubles take a rounding for each unit of their whole arguments (products
// and sums over a count).
bool CountedRoundings(const std::string& name) {
    static const std::unordered_set<std::string> names = {
        "factorial", "factorialdbl", "perest", "countcombin", "mperest", "multin", "multinalso", "multinom",
        "nraspcomb", "arphsum", "geosum", "summdegri", "puasson", "hypergeodest", "multinp"};
    return names.count(name) != 0;
}

// The most a function of one argument moves per unit of its argument anywhere (the circular
// functions in degrees move less than in radians), or 0 where it has no such bound.
double LipschitzOf(const std::string& name) {
    return name == "sin" || name == "cos" || name == "th" || name == "tanh" ? 1 : 0;
}

// Whether number text r (plain digits, or with an exponent) has the value of the shortest text
// of its double d: the same significant digits at the same place.
bool ShortestOf(const std::string& r, double d) {
    if (!std::isfinite(d) || d == 0) return false;
    std::string digits;
    long point = 0;  // the place of r's first significant digit, as a power of ten
    bool seenPoint = false, seen = false;
    std::size_t i = !r.empty() && (r[0] == '-' || r[0] == '+') ? 1 : 0;
    long before = 0, lead = 0;
    for (; i < r.size(); ++i) {
        const char c = r[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seen = true;
            if (digits.empty() && c == '0') {
                if (seenPoint) ++lead;
                continue;
            }
            digits.push_back(c);
            if (!seenPoint) ++before;
        } else {
            break;
        }
    }
    if (!seen || digits.empty()) return false;
    point = before > 0 ? before - 1 : -lead - 1;
    if (i < r.size()) {
        if (r[i] != 'E' && r[i] != 'e') return false;
        long e = 0;
        const char* const end = r.data() + r.size();
        const auto read = std::from_chars(r.data() + i + 1 + (i + 1 < r.size() && r[i + 1] == '+'), end, e);
        if (read.ec != std::errc() || read.ptr != end) return false;
        point += e;
    }
    while (digits.back() == '0') digits.pop_back();
    // At most 15 significant digits read back from the double as themselves.
    if (digits.size() <= 15) return true;
    char buf[40];
    const char* const first = buf;
    const char* const end = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific).ptr;
    const char* const e = std::find(first, end, 'e');
    std::string shortest(first, e);
    shortest.erase(std::remove(shortest.begin(), shortest.end(), '.'), shortest.end());
    long exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    return shortest == digits && exponent == point;
}

}  // namespace

double EquationCalc::NamedError(const std::string& Name, const FunctionHandler& f, std::int32_t OpenPos,
                                std::int32_t ClosePos, const std::string& r) {
    const double rd = platform::Val(r);
    const long double rw = normaltext::ReadWide(r, rd);
    if (!std::isfinite(rw)) return bound::kNothingKnown;
    std::vector<std::size_t> args;
    for (std::int32_t i = OpenPos + 1; i < ClosePos; ++i) {
        const std::string& t = workItems_[static_cast<std::size_t>(i)];
        if (t == "," || t == "-" || t == "+") continue;
        args.push_back(static_cast<std::size_t>(i));
    }
    std::vector<Token> tokens;
    tokens.reserve(args.size());
    double sum = 0, count = 0;
    for (const std::size_t i : args) {
        tokens.push_back(MakeToken(workItems_[i], ItemErrorAt(i)));
        const Token& t = tokens.back();
        if (t.code != 0 || t.error || !std::isfinite(t.wide)) return bound::kNothingKnown;
        sum += std::fabs(static_cast<double>(t.wide));
        if (t.wide == std::trunc(t.wide)) count += std::fabs(static_cast<double>(t.wide));
    }
    const bool replaced = replaced_.count(Name) != 0;
    // min and max hand back one argument's text as read: its bound, none of their own.
    if ((Name == "min" || Name == "max") && !replaced) {
        double most = 0;
        for (const Token& t : tokens) most = std::max(most, t.err);
        return most;
    }
    // The function again with one argument's item put in its place: its value, none where it
    // gives no number. Nothing else of the evaluation changes.
    struct Kept {
        std::string message, place, word;
        bool calcError, failed;
    };
    std::optional<Kept> kept;
    const auto again = [&](std::size_t at, const std::string& text) -> std::optional<long double> {
        if (!kept) kept = Kept{errorsMessage_, errorPlace_, engine_->Active(), calcError_, failed_};
        std::string& item = workItems_[at];
        const std::string before = std::exchange(item, text);
        std::string other;
        try {
            other = f(*this, Name, OpenPos, ClosePos);
        } catch (...) {
            other.clear();
        }
        const bool number = OrdinaryNumber(other) && engine_->Active() == kept->word;
        item = before;
        errorsMessage_ = kept->message;
        errorPlace_ = kept->place;
        calcError_ = kept->calcError;
        failed_ = kept->failed;
        engine_->Active(kept->word);
        if (!number) return std::nullopt;
        return normaltext::ReadWide(other, platform::Val(other));
    };
    // A value handed over as a double shows no digit (RunPlanNormal): a function whose slope is
    // at most Lipschitz everywhere moves by at most that times the reach, without the probes; the
    // reading is taken at its wider (as the double or as the long double).
    const double lipschitz = doubleWanted_ && !replaced ? LipschitzOf(Name) : 0;
    // A result that is no double's text was worked out in long double.
    bool wide = std::isfinite(rd) && !ShortestOf(r, rd) &&
                normaltext::ReadWide(normaltext::FormatUnrounded(rd), rd) != rw,
         allWide = lipschitz == 0;
    double moved = 0;
    // A computation put in from outside is taken at its word.
    for (std::size_t k = 0; k < args.size() && !replaced; ++k) {
        const Token& t = tokens[k];
        const bool doubleExact = static_cast<long double>(t.value) == t.wide;
        if (doubleExact && t.err == 0) continue;
        // How the function reads the argument: as its double, where the double's text gives the
        // same result (then the reading moved it by their difference), else as a long double.
        double reading = 0;
        if (!doubleExact && lipschitz > 0) {
            reading = static_cast<double>(std::fabs(t.wide - static_cast<long double>(t.value))) +
                      static_cast<double>(std::fabs(t.wide)) * bound::kWideRounding;
        } else if (!doubleExact) {
            // The double written with the digits that read back as it in long double too.
            char exact[48];
            std::string doubleText(exact, std::to_chars(exact, exact + sizeof exact, static_cast<long double>(t.value),
                                                        std::chars_format::scientific, 24).ptr);
            doubleText[doubleText.find('e')] = 'E';
            const std::optional<long double> atDouble = again(args[k], ToExtNum(doubleText));
            if (!atDouble) return bound::kNothingKnown;
            const bool readsWide = *atDouble != rw;
            allWide = allWide && readsWide;
            reading = readsWide ? static_cast<double>(std::fabs(t.wide)) * bound::kWideRounding
                                : static_cast<double>(std::fabs(t.wide - static_cast<long double>(t.value)));
        }
        const double reach = t.err + reading;
        if (!std::isfinite(reach)) return bound::kNothingKnown;
        if (reach == 0) continue;
        if (lipschitz > 0) {
            moved += lipschitz * reach;
            continue;
        }
        // The slope over a step wider than the reach, so that the function's own last bits do not
        // count; a jump within the step (frac, round at a half) makes it steep.
        // Near the end of the function's domain, the step of the reach alone, but one the
        // function's double still tells from the argument (acos(0.99999999999999999999) read both
        // edges as 1 and measured no slope).
        const long double narrow = std::max<long double>(4 * static_cast<long double>(reach), std::fabs(t.wide) * 0x1p-50L);
        long double step = std::max<long double>(narrow, std::fabs(t.wide) * 0x1p-36L);
        std::optional<long double> below, above;
        for (;;) {
            below = again(args[k], normaltext::FormatUnrounded(t.wide - step));
            above = below ? again(args[k], normaltext::FormatUnrounded(t.wide + step)) : std::nullopt;
            if (above || step == narrow) break;
            step = narrow;
        }
        if (!above) return bound::kNothingKnown;
        moved += static_cast<double>(std::fabs(*above - *below) / (2 * step)) * reach * 1.5;
        if (!std::isfinite(moved)) return bound::kNothingKnown;
    }
    // The function's own rounding: a unit of the last bit of its double, or of its long double
    // where it wrote one or read every argument as one; more for a count of roundings, and at the
    // scale of a list's sum for the statistics that add and multiply their entries.
    double rounding = wide || (allWide && !args.empty() && sum != count) ? 0x1p-61 : 0x1p-52;
    double scale = static_cast<double>(std::fabs(rw));
    if (CountedRoundings(Name)) rounding *= 2 + std::min(count, 1e9);
    if (args.size() >= 3) {
        rounding *= 2 + static_cast<double>(args.size());
        scale = std::max(scale, sum * sum + sum);
    }
    // A double below the smallest normal one may have lost its digits, or all of them.
    return moved + scale * rounding + 0x1p-1074;
}

}  // namespace numcore
