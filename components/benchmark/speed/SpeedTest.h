#pragma once
// The speed test: the formulas of test.xml evaluated as often as each entry asks, timed per run
// on a monotonic clock, and the reference time of the file divided by each run's time as its
// score. The mean score gives the points and, at 14 MHz a point, the processor estimate.
//
// The namespace is not "benchmark", which the benchmark library takes.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace numcore {
class EquationCalc;
class NumCore;
}  // namespace numcore

namespace speedtest {

struct TestEntry {
    std::string Function;  // a formula without variables
    std::string Multiply;  // how many times it is evaluated
};

// test.xml: the first element's attribute time (the reference time in milliseconds) and its
// children, any tag name, in document order.
struct TestDefinition {
    std::string Time;
    std::vector<TestEntry> Entries;
};

// test.xml in the plug-in folder of the program folder.
std::filesystem::path TestFilePath();

// Nothing, with the reason in *error, when the file cannot be read or holds no element.
std::optional<TestDefinition> LoadTestDefinition(const std::filesystem::path& file, std::string* error = nullptr);

// The number of runs typed: read as a number and rounded half to even; 0 when below 1.
long long RunCount(const std::string& text);

struct RunHooks {
    // Before run i of R.
    std::function<void(long long run, long long runs)> runStarted;
    // After entry j of n; lets the window's messages run.
    std::function<void(std::size_t entry, std::size_t entries)> entryDone;
    std::function<bool()> stopRequested;
    // Milliseconds of a monotonic clock, with fractions; steady_clock when empty.
    std::function<double()> clockMs;
};

struct TestResult {
    std::vector<std::string> Scores;  // one number text per run
    std::string Mean;                 // their arithmetic mean, as number text
    long long Units = 0;              // the mean rounded half to even
};

// Runs the test `runs` times. Nothing when there is nothing to run (no runs, no entries) or
// when a stop was asked before an entry.
std::optional<TestResult> RunSpeedTest(const TestDefinition& test, long long runs, numcore::EquationCalc& calc,
                                       numcore::NumCore& engine, const RunHooks& hooks);

// The processor estimate of a score: 14 MHz a point, as text.
std::string ProcessorMHz(long long units);

}  // namespace speedtest
