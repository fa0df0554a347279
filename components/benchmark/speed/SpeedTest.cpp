/*
 * Reads a list of formulas from an XML file, evaluates them against a clock and turns each run's
 * time into a score. LoadTestDefinition comes first; its result goes to RunSpeedTest with the
 * caller's evaluator and engine, and the Units of that result suit ProcessorMHz. Scores travel as
 * number text because the engine averages a list of texts. Progress, stop requests and the clock
 * reach the loop through the hooks, each of which may be empty.
 */
#include "components/benchmark/speed/SpeedTest.h"

#include <chrono>
#include <climits>

#include "commonkit/strings/StringList.h"
#include "commonkit/xml/XMLData.h"
#include "components/shared/NumberText.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "platform/RuntimeError.h"

namespace speedtest {

namespace {

// A run shorter than the clock can tell counts as one nanosecond, so its score stays finite.
constexpr double kShortestRunMs = 1e-6;

double SteadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string Attribute(commonkit::XMLTagData& tag, const char* name) {
    // A tag without attributes gives a null list, which reads here like an empty attribute.
    const commonkit::StringList* a = tag.AttributesIfAny();
    return a ? a->CaptionFromKey(name) : std::string();
}

// A count read as a number and rounded half to even; nothing below 1 counts, and counts beyond
// what a 64-bit integer holds are held at its top.
long long Rounded(const std::string& text) {
    // Just under 2^63 (about 9.223e18), so the cast below cannot overflow.
    constexpr double kTop = 9.2e18;
    const double v = platform::RoundHalfEven(platform::Val(text));
    // Written as a negation so that NaN gives 0 too; 0.5 rounds to 0, while 1.5 and 2.5 both give
    // 2.
    if (!(v > 0)) return 0;
    return v >= kTop ? static_cast<long long>(kTop) : static_cast<long long>(v);
}

}  // namespace

std::filesystem::path TestFilePath() { return platform::ProgramDir() / "Plugins" / "test.xml"; }

std::optional<TestDefinition> LoadTestDefinition(const std::filesystem::path& file, std::string* error) {
    commonkit::XMLData xml;
    try {
        // Loading can fail in two ways, by returning false or by throwing; both end as an empty
        // result with a reason.
        if (!xml.LoadXML(file.string())) {
            if (error) *error = xml.ErrorMessage();
            return std::nullopt;
        }
    } catch (const platform::RuntimeError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    const auto& top = xml.Container();
    const auto root = top ? top->Item(1) : nullptr;
    if (!root) {
        if (error) *error = "The file holds no element.";
        return std::nullopt;
    }
    TestDefinition test;
    test.Time = Attribute(*root, "time");
    if (const auto& children = root->Container()) {
        // Item counts from 1, hence the bounds; a null child is passed over.
        for (std::size_t i = 1; i <= children->Count(); ++i)
            if (auto entry = children->Item(static_cast<long long>(i)))
                test.Entries.push_back({Attribute(*entry, "function"), Attribute(*entry, "multiply")});
    }
    return test;
}

long long RunCount(const std::string& text) { return Rounded(text); }

std::optional<TestResult> RunSpeedTest(const TestDefinition& test, long long runs, numcore::EquationCalc& calc,
                                       numcore::NumCore& engine, const RunHooks& hooks) {
    if (runs <= 0 || test.Entries.empty()) return std::nullopt;
    const auto clock = hooks.clockMs ? hooks.clockMs : SteadyMs;
    const double reference = platform::RoundHalfEven(platform::Val(test.Time));
    const std::size_t n = test.Entries.size();
    commonkit::StringList scores;
    TestResult result;
    for (long long i = 1; i <= runs; ++i) {
        if (hooks.runStarted) hooks.runStarted(i, runs);
        const double t0 = clock();
        for (std::size_t j = 1; j <= n; ++j) {
            // Asked once per entry, so a stop waits for the current entry's evaluations to end,
            // and the scores of finished runs are dropped with it.
            if (hooks.stopRequested && hooks.stopRequested()) return std::nullopt;
            const TestEntry& entry = test.Entries[j - 1];
            const long long m = Rounded(entry.Multiply);
            // Loading the formula and calling the entry hooks fall between the two clock readings,
            // so slow hooks lower the score.
            calc.LoadEquation(entry.Function, false);
            // Formula errors are the evaluator's; the entry is timed all the same.
            for (long long k = 0; k < m; ++k) calc.EvaluateExpression();
            if (hooks.entryDone) hooks.entryDone(j, n);
        }
        double elapsed = clock() - t0;
        if (!(elapsed > 0)) elapsed = kShortestRunMs;
        // With a reference of 1000 ms, a run of 250 ms scores 4.
        std::string score = platform::FormatGeneral(reference / elapsed);
        score = components::ToExtNum(components::ToPoint(score));
        scores.Add(score);
        result.Scores.push_back(score);
    }
    // The mean in machine doubles, whatever number type the user works in.
    engine.NumberType(numcore::Normal);
    result.Mean = engine.MidIn(scores);
    result.Units = Rounded(result.Mean);
    return result;
}

std::string ProcessorMHz(long long units) {
    constexpr long long kMHzPerUnit = 14;  // 500 / 35, rounded
    // Compared before multiplying, since signed overflow is undefined; 35 units give 490.
    return units > LLONG_MAX / kMHzPerUnit ? std::to_string(LLONG_MAX) : std::to_string(units * kMHzPerUnit);
}

}  // namespace speedtest
