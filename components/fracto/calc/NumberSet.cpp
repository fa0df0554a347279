#include "components/fracto/calc/NumberSet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "components/shared/HarmonicMean.h"
#include "components/shared/NumberText.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/engine/FlagScope.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"
#include "numcore/eval/MemberBound.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace fracto {

namespace {

using commonkit::StringList;

std::string Form(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::string last = name.size() >= 4 ? name.substr(name.size() - 4) : name;
    for (char& c : last) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return last;
}

// RULED: a number set takes every line as a number and refuses a file that holds anything else:
// passing over one piece that is no number (".txt") and taking any second field (".num") read
// random bytes and program binaries as sets of "numbers", NaN and 1E999 among them.
// The exponent of a number written out in digits stays within this, so that a line cannot
// grow into more digits than the calculator keeps.
constexpr long kMaxExponent = 100000;

struct Reader {
    StringList& set;
    const std::function<void()>& yield;
    bool ordinary;
    SetRead result;

    // Notes line `line` as no number.
    void Refuse(std::size_t line, const std::string& text) {
        if (result.offending.size() < kNamedOffending) result.offending.emplace_back(line, text);
        result.kind = SetRead::TooFewNumbers;
    }

    // Takes `text` of line `line` as a number, or notes the line.
    void Take(std::size_t line, const std::string& text, const std::string& key, bool keyed) {
        std::string number;
        if (!Number(text, number)) return Refuse(line, text);
        if (result.kind != SetRead::Read) return;
        if (keyed) set.Add(number, key);
        else set.Add(number);
        ++result.count;
        if (yield) yield();
    }

    bool Number(const std::string& text, std::string& out) const {
        if (!IsSetNumber(text)) return false;
        const std::size_t e = text.find_first_of("eE");
        if (e != std::string::npos) {
            const long exponent = std::strtol(text.c_str() + e + 1, nullptr, 10);
            if (exponent > kMaxExponent || exponent < -kMaxExponent) return false;
        }
        if (ordinary && !std::isfinite(std::strtod(text.c_str(), nullptr))) return false;
        out = e == std::string::npos ? text : components::ToExtNum(text);
        return !out.empty() || text.empty();
    }
};

template <class TakeLine>
SetRead ReadFile(const std::filesystem::path& file, StringList& set, const std::function<void()>& yield,
                 bool ordinary, TakeLine takeLine) {
    const auto bytes = platform::ReadFileBytes(file);
    std::error_code ec;
    if (!bytes || std::filesystem::is_directory(file, ec)) return {SetRead::Unreadable, 0, {}};
    const std::string form = Form(file);
    if (form != ".TXT" && form != ".NUM") return {SetRead::OtherForm, 0, {}};
    const std::vector<std::string> pieces = SplitPieces(*bytes);
    Reader reader{set, yield, ordinary, {}};
    // A ".num" file's first line is its header.
    for (std::size_t i = form == ".NUM" ? 1 : 0; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        if (form == ".TXT") reader.Take(i + 1, pieces[i], {}, false);
        else takeLine(reader, i + 1, pieces[i]);
    }
    if (reader.result.kind != SetRead::Read) {
        set.Clear();
        reader.result.count = 0;
    }
    return reader.result;
}

bool Finite(const std::string& text) { return text != "INF" && text != "-INF" && text != "NAN"; }

}  // namespace

std::vector<std::string> SplitPieces(const std::string& bytes) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            if (bytes[i] == '\r') ++i;
            pieces.emplace_back();
        } else {
            pieces.back() += bytes[i];
        }
    }
    return pieces;
}

// RULED: the sets have a number test of their own that takes the exponent form the calculator
// writes; NumCore::IsNumber stays as the engine defines it (plain digits only).
bool IsSetNumber(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.' && !point) point = true;
        else break;
    }
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > from && i == text.size();
}

std::string OffendingLines(const SetRead& read) {
    std::string lines;
    for (const auto& [line, text] : read.offending) {
        if (!lines.empty()) lines += "\r\n";
        // A line of a binary file can be long and unprintable: a short, visible part of it.
        std::string shown;
        for (const char c : text.substr(0, 40))
            shown += static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F ? '?' : c;
        if (text.size() > 40) shown += "...";
        lines += std::to_string(line) + ": " + shown;
    }
    return lines;
}

// Fields of a ".num" line, split at runs of blanks.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t from = line.find_first_not_of(" \t", at);
        if (from == std::string::npos) break;
        const std::size_t to = std::min(line.find_first_of(" \t", from), line.size());
        fields.push_back(line.substr(from, to - from));
        at = to;
    }
    return fields;
}

SetRead ReadNumberSet(const std::filesystem::path& file, StringList& set, const std::function<void()>& yield,
                      bool ordinary) {
    return ReadFile(file, set, yield, ordinary, [&](Reader& reader, std::size_t at, const std::string& line) {
        // The key, then the number: nothing else.
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != 2) return reader.Refuse(at, line);
        reader.Take(at, fields[1], fields[0], true);
    });
}

SetRead ReadFormulaNumbers(const std::filesystem::path& file, StringList& numbers,
                           const std::function<void()>& yield, bool ordinary) {
    return ReadFile(file, numbers, yield, ordinary, [&](Reader& reader, std::size_t at, const std::string& line) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != 2) return reader.Refuse(at, line);
        reader.Take(at, fields[1], {}, false);
    });
}

// RULED: the typed lines are numbers as a file's lines are; taken as typed, "abc" counted in a sum
// as the engine's reading of its letters (2 and abc gave 5453), "1e3" summed to "1e5" and "1,5"
// was 1 in the ordinary mode.
SetRead TakeTypedList(const std::string& text, StringList& set, bool ordinary) {
    set.Clear();
    const std::function<void()> noYield;
    Reader reader{set, noYield, ordinary, {}};
    const std::vector<std::string> pieces = SplitPieces(text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        const std::size_t from = pieces[i].find_first_not_of(" \t");
        std::string number = from == std::string::npos ? std::string() : pieces[i].substr(from);
        number.erase(number.find_last_not_of(" \t") + 1);
        if (std::count(number.begin(), number.end(), ',') == 1) number[number.find(',')] = '.';
        if (number.empty()) continue;
        reader.Take(i + 1, number, {}, false);
    }
    if (reader.result.kind != SetRead::Read) {
        set.Clear();
        reader.result.count = 0;
    }
    return reader.result;
}

Aggregate CalcOperation(numcore::NumCore& engine, int index, const StringList& set,
                        commonkit::TallixErrorsControl* errors) {
    const bool exact = engine.NumberType() != numcore::Normal;
    const auto item = [&](std::int32_t at) { return set.Item(at); };
    if (index < 0 || index > 12) return {Aggregate::Failed, {}};
    const auto compute = [&]() -> std::string {
        switch (index) {
            case 0:
                if (exact) {
                    numcore::FlagScope f(engine.iSumm);
                    return engine.SummAll(set);
                } else {
                    numcore::FlagScope f(engine.iSummAll);
                    return engine.SummAll(set);
                }
            case 1: return engine.MidIn(set);
            case 2: return item(exact ? engine.MinNumIn(set) : engine.MinNum(set));
            case 3: return item(exact ? engine.MaxNumIn(set) : engine.MaxNum(set));
            case 4: return exact ? engine.GeoMIDIn(set) : engine.GeoMid(set);
            case 5: return exact ? engine.MultinomIn(set) : engine.Multinom(set);
            case 6: return exact ? engine.CalcNOCIn(set) : engine.CalcNOC(set);
            case 7: return exact ? engine.CalcNODIn(set) : engine.CalcNOD(set);
            case 8: return engine.MuchAll(set);
            case 9: return engine.MiddleOutToMid(set);
            case 10: return engine.SummQuadroMiddle(set);
            case 11: return engine.Median(set);
            // RULED: the harmonic mean is n / sum(1/x), as its name says, not the engine's mean
            // of the reciprocals.
            default: return components::HarmonicMean(engine, set);
        }
    };
    std::string r;
    try {
        r = compute();
        if (engine.LastStatus() != numcore::OperationStatus::Ok)
            return {engine.LastErrorNumber() == platform::errOverflow ? Aggregate::Overflow : Aggregate::Failed, {}};
        // The exact modes show the digits the result's bound leaves right, as the formula line
        // does: the quotients, roots and cut products inside it are computed again finer.
        // The smallest, the largest, the sum and the whole divisors are exact as they stand.
        if (exact && index != 0 && index != 2 && index != 3 && index != 6 && index != 7) {
            r = numcore::memberbound::ShownExact(engine, [&](const numcore::memberbound::Args&) { return compute(); }, r)
                    .text;
            if (engine.LastStatus() != numcore::OperationStatus::Ok) return {Aggregate::Failed, {}};
        }
    } catch (const platform::RuntimeError& e) {
        return {e.Number() == platform::errOverflow ? Aggregate::Overflow : Aggregate::Failed, {}};
    }
    if (!exact) {
        if (!Finite(r)) return {r == "NAN" ? Aggregate::Failed : Aggregate::Overflow, {}};
        components::ToPoint(r, errors);
        // As the formula line shows an ordinary number: past 15 whole digits in the exponent form.
        r = numcore::bound::DisplayForm(components::ToExtNum(r, errors));
    } else if (r.empty()) {
        // RULED: the exact members give zero as empty text; shown so, the sum of 7 and -7 left
        // the result box empty and handed nothing back. It is the number 0.
        r = "0";
    }
    return {Aggregate::Done, r};
}

ResultView ViewResult(const std::string& result, int scroll) {
    ResultView v;
    if (result.size() <= kResultWidth) {
        v.shown = result;
        return v;
    }
    v.scrollMax = static_cast<int>(std::min<std::size_t>(result.size() - kResultWidth, 0x7fffffff));
    v.scroll = std::clamp(scroll, 0, v.scrollMax);
    v.shown = result.substr(static_cast<std::size_t>(v.scroll), kResultWidth);
    return v;
}

int Progress(double i, double n) {
    if (!(n > 0)) return 0;
    const double p = i / n * 1000;
    if (!std::isfinite(p)) return 0;
    return static_cast<int>(std::clamp(p, 0.0, 1000.0));
}

std::string FormulaOverNumbers(numcore::EquationCalc& evaluator, const std::string& formula, const StringList& numbers,
                               StringList& results, const std::function<void(int)>& progress) {
    results.Clear();
    evaluator.ClearEquation();
    evaluator.LoadEquation(formula, false);
    const std::size_t n = numbers.Count();
    for (std::size_t i = 1; i <= n; ++i) {
        std::string variable = "X";
        std::string value = numbers.Item(static_cast<long long>(i));
        results.Add(evaluator.CalcEquationEx(variable, value));
        // Refused at one number, refused at all: no list of empty results.
        if (numcore::IsFormulaRefusal(evaluator.ErrorsMessage())) {
            results.Clear();
            return evaluator.ErrorsMessage();
        }
        if (progress) progress(Progress(static_cast<double>(i), static_cast<double>(n)));
    }
    return {};
}

Powers PowerList(numcore::NumCore& engine, const std::string& base, const std::string& highest,
                 const std::function<void(int)>& progress) {
    const double top = platform::Val(numcore::NumCore::PointLeft(highest));
    const long long n = std::isfinite(top) ? static_cast<long long>(std::clamp(top, -1.0, 2147483647.0)) : -1;
    Powers out;
    std::string power = "1";
    for (long long i = 0; i <= n; ++i) {
        if (i > 0) {
            numcore::FlagScope f(engine.iMuch);
            power = engine.MuchIn(power, base);
            if (engine.LastStatus() != numcore::OperationStatus::Ok) return {false, {}};
            if (progress) progress(Progress(static_cast<double>(i), static_cast<double>(n)));
        }
        out.text += power + "\r\n";
    }
    return out;
}

}  // namespace fracto
