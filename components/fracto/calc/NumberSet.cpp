#include "components/fracto/calc/NumberSet.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "components/shared/HarmonicMean.h"
#include "components/shared/NumberText.h"
#include "numcore/engine/FlagScope.h"
#include "numcore/eval/EquationCalc.h"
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

std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A ".txt" file: every piece that is a number; one piece that is none (the empty one after a
// final line break) is allowed, two are not.
SetRead ReadText(const std::vector<std::string>& pieces, StringList& set, const std::function<void()>& yield) {
    std::size_t count = 0;
    for (const std::string& p : pieces) {
        if (p.empty() || !numcore::NumCore::IsNumber(p)) continue;
        set.Add(p);
        ++count;
        if (yield) yield();
    }
    if (count + 1 < pieces.size()) return {SetRead::TooFewNumbers, count};
    return {SetRead::Read, count};
}

template <class TakeLine>
SetRead ReadFile(const std::filesystem::path& file, StringList& set, const std::function<void()>& yield,
                 TakeLine takeLine) {
    const auto bytes = platform::ReadFileBytes(file);
    std::error_code ec;
    if (!bytes || std::filesystem::is_directory(file, ec)) return {SetRead::Unreadable, 0};
    const std::vector<std::string> pieces = SplitPieces(*bytes);
    const std::string form = Form(file);
    if (form == ".TXT") return ReadText(pieces, set, yield);
    if (form != ".NUM") return {SetRead::OtherForm, 0};
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (!pieces[i].empty()) takeLine(pieces[i]);
    return {SetRead::Read, set.Count()};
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

SetRead ReadNumberSet(const std::filesystem::path& file, StringList& set, const std::function<void()>& yield) {
    return ReadFile(file, set, yield, [&](const std::string& line) {
        // Fields between blanks: the first is the key, the second the number.
        const std::size_t first = line.find(' ');
        const std::string key = line.substr(0, first);
        std::string item;
        if (first != std::string::npos) {
            const std::size_t second = line.find(' ', first + 1);
            item = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        }
        set.Add(item, key);
    });
}

SetRead ReadFormulaNumbers(const std::filesystem::path& file, StringList& numbers,
                           const std::function<void()>& yield) {
    return ReadFile(file, numbers, yield, [&](const std::string& line) {
        const std::size_t first = line.find(' ');
        numbers.Add(first == std::string::npos ? std::string() : Trim(line.substr(first + 1)));
    });
}

void TakeTypedList(const std::string& text, StringList& set) {
    set.Clear();
    for (const std::string& p : SplitPieces(text))
        if (!p.empty()) set.Add(p);
}

Aggregate CalcOperation(numcore::NumCore& engine, int index, const StringList& set,
                        commonkit::TallixErrorsControl* errors) {
    const bool exact = engine.NumberType() != numcore::Normal;
    const auto item = [&](std::int32_t at) { return set.Item(at); };
    std::string r;
    try {
        switch (index) {
            case 0:
                if (exact) {
                    numcore::FlagScope f(engine.iSumm);
                    r = engine.SummAll(set);
                } else {
                    numcore::FlagScope f(engine.iSummAll);
                    r = engine.SummAll(set);
                }
                break;
            case 1: r = engine.MidIn(set); break;
            case 2: r = item(exact ? engine.MinNumIn(set) : engine.MinNum(set)); break;
            case 3: r = item(exact ? engine.MaxNumIn(set) : engine.MaxNum(set)); break;
            case 4: r = exact ? engine.GeoMIDIn(set) : engine.GeoMid(set); break;
            case 5: r = exact ? engine.MultinomIn(set) : engine.Multinom(set); break;
            case 6: r = exact ? engine.CalcNOCIn(set) : engine.CalcNOC(set); break;
            case 7: r = exact ? engine.CalcNODIn(set) : engine.CalcNOD(set); break;
            case 8: r = engine.MuchAll(set); break;
            case 9: r = engine.MiddleOutToMid(set); break;
            case 10: r = engine.SummQuadroMiddle(set); break;
            case 11: r = engine.Median(set); break;
            // RULED: the harmonic mean is n / sum(1/x), as its name says, not the engine's mean
            // of the reciprocals.
            case 12: r = components::HarmonicMean(engine, set); break;
            default: return {Aggregate::Failed, {}};
        }
    } catch (const platform::RuntimeError& e) {
        return {e.Number() == platform::errOverflow ? Aggregate::Overflow : Aggregate::Failed, {}};
    }
    if (engine.LastStatus() != numcore::OperationStatus::Ok)
        return {engine.LastErrorNumber() == platform::errOverflow ? Aggregate::Overflow : Aggregate::Failed, {}};
    if (!exact) {
        if (!Finite(r)) return {r == "NAN" ? Aggregate::Failed : Aggregate::Overflow, {}};
        components::ToPoint(r, errors);
        r = components::ToExtNum(r, errors);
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

void FormulaOverNumbers(numcore::EquationCalc& evaluator, const std::string& formula, const StringList& numbers,
                        StringList& results, const std::function<void(int)>& progress) {
    results.Clear();
    evaluator.ClearEquation();
    evaluator.LoadEquation(formula, false);
    const std::size_t n = numbers.Count();
    for (std::size_t i = 1; i <= n; ++i) {
        std::string variable = "X";
        std::string value = numbers.Item(static_cast<long long>(i));
        results.Add(evaluator.CalcEquationEx(variable, value));
        if (progress) progress(Progress(static_cast<double>(i), static_cast<double>(n)));
    }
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
