// A long exact calculation in the classic window and in the skinned one as a user runs it: n and
// the factorial key, a key of one number that runs at once, the progress window showing while the
// engine works and its yields letting the events run; then the result key, which leaves the
// result standing (the classic window: its button, then "=" typed; the skinned: "=" typed).
// Measured from the factorial key until the display shows the result, and on through the result
// key and a moment after: the longest stretch in which the window's events could not run
// (worst_event_gap_ms, with the thread's CPU time beside it; over 50 ms fails); the time from the
// engine's last pause point to the progress window gone (window_gone_ms), from then to the
// result on the display (shown_ms), and the longest result key (result_key_ms); then the longest
// of the next keys (a digit, the factorial key, C; next_key_ms).
// With a cancel clicked (cancel_at 1: once the progress bar shows 90 %; 2: at the first pause
// point after the engine has given its result, while the result is made ready for the display)
// the time from the click to the progress window gone (cancel_to_end_ms, over 50 ms fails); the
// display must keep what it showed. RUN_END_TRACE=1 prints where the worst gap fell;
// RUN_END_GAPS=1 each gap over 40 ms (RUN_END_GAPS=MS: over MS ms) with its monotonic clock
// times, to be matched with a profile's samples.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SkinnedWindow.h"
#include "bench/support/Clocks.h"
#include "numcore/engine/NumCore.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/LoadSaverCalc.h"
#include "platform/EventLoop.h"
#include "platform/MessageSink.h"
#include "tallixp/PanelFixture.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/gui/frmMain.h"
#include "tallixp/gui/frmProgress.h"

namespace run_end {

using bench_support::Clock;
using bench_support::Ms;
using bench_support::ThreadCpuMs;

constexpr int kResult = 15, kClear = 16, kFactorial = 26;
// The longest stretch without events, and the longest time from a cancel to the run's end.
constexpr double kGapLimitMs = 50;

// RUN_END_GAPS=1: a gap over 40 ms with its monotonic clock times, to be matched with a profile;
// RUN_END_GAPS=MS, a gap over MS ms (above 1).
void PrintGap(Clock::time_point from, Clock::time_point to) {
    static const char* const asked = std::getenv("RUN_END_GAPS");
    static const double over = asked == nullptr ? -1 : std::atof(asked) > 1 ? std::atof(asked) : 40;
    if (over > 0 && Ms(to - from) > over)
        std::fprintf(stderr, "gap %.1f ms from %.6f to %.6f\n", Ms(to - from),
                     std::chrono::duration<double>(from.time_since_epoch()).count(),
                     std::chrono::duration<double>(to.time_since_epoch()).count());
}

// The longest stretch in which the window's events could not run: noted at each look (each yield
// of the engine, each pass of the events) and at every tick of a 1 ms precise timer.
class GapWatch {
public:
    GapWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Note(); });
    }
    void Start() {
        last_ = Clock::now();
        lastCpu_ = ThreadCpuMs();
        timer_.start();
    }
    void Stop() { timer_.stop(); }
    void Note() {
        const Clock::time_point now = Clock::now();
        const double cpu = ThreadCpuMs();
        PrintGap(last_, now);
        if (Ms(now - last_) > gap) {
            gap = Ms(now - last_);
            gapEnd = now;
        }
        cpuGap = std::max(cpuGap, cpu - lastCpu_);
        last_ = now;
        lastCpu_ = cpu;
    }
    // The events run for `ms` milliseconds, each pass noted.
    void Settle(double ms) {
        const Clock::time_point from = Clock::now();
        while (Ms(Clock::now() - from) < ms) {
            QCoreApplication::processEvents();
            Note();
        }
    }

    double gap = 0, cpuGap = 0;
    Clock::time_point gapEnd{};

private:
    QTimer timer_;
    Clock::time_point last_{};
    double lastCpu_ = 0;
};

tallixp::frmProgress* Progress() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<tallixp::frmProgress*>(w); p && !p->Unloaded()) return p;
    return nullptr;
}

// The classic window on the captioned panel, its keys clicked as a user clicks them.
struct Window {
    Window() {
        g.DataFolder = env.DataFolder();
        panels.Settings = env.settings;
        panels.TypeNum = 1;
        panels.Program = &g;
        window = std::make_unique<tallixp::frmMain>(g, panels);
        window->EndProcess = [] {};
        panel = tallixp_test::CaptionedPanel(panels);
        window->LoadPanel(panel);
        window->show();
    }
    // The window goes before the panel it shows.
    ~Window() { window.reset(); }
    void Mode(int mode) { g.TypeNum = panels.TypeNum = mode; }
    bool Loaded() const { return true; }
    QPushButton* Button(int index) {
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
            if (b->property("Index").toInt() == index) return b;
        return nullptr;
    }
    void Click(int index) { QTest::mouseClick(Button(index), Qt::LeftButton); }
    void Clear() { Click(kClear); }
    void Type(const std::string& digits) {
        for (char c : digits) Click(c - '0');
    }
    void Factorial() { Click(kFactorial); }
    // The result key on the standing result: the button, then "=" typed on the display.
    std::vector<std::function<void()>> ResultKeys() {
        return {[this] { Click(kResult); }, [this] { QTest::keyClick(Display(), '='); }};
    }
    // The keys after the result: a digit starts a new number, the factorial key takes it, C.
    std::vector<std::function<void()>> NextKeys() {
        return {[this] { Click(7); }, [this] { Factorial(); }, [this] { Clear(); }};
    }
    QLineEdit* Display() { return window->findChild<QLineEdit*>("txtResult"); }
    static QWidget* Cancel(tallixp::frmProgress& p) { return p.findChild<QPushButton*>("cmdCancel"); }
    tallixp::GroupPanel& Panel() { return *panel; }
    tallixp::FormulaLine* Line() { return window->findChild<tallixp::FormulaLine*>("txtMAct"); }
    void Calculate() { QTest::mouseClick(window->findChild<QPushButton*>("cmdCalc"), Qt::LeftButton); }
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    tallixp::Global g;
    tallixp::PanelGlobals panels;
    std::unique_ptr<tallixp::frmMain> window;
    std::shared_ptr<tallixp::GroupPanel> panel;
};

// The skinned window, its keys typed as a user types them.
struct SkinnedWindow : bench_tallixp::SkinnedWindow {
    SkinnedWindow() : bench_tallixp::SkinnedWindow(numcore::Extrem10) {}
    bool Loaded() const { return ok; }
    void Clear() { QTest::keyClick(window.get(), Qt::Key_Escape); }
    void Type(const std::string& keys) {
        for (char c : keys) QTest::keyClick(window.get(), c);
    }
    void Factorial() { Type("!"); }
    std::vector<std::function<void()>> ResultKeys() {
        return {[this] { Type("="); }};
    }
    std::vector<std::function<void()>> NextKeys() {
        return {[this] { Type("7"); }, [this] { Factorial(); }, [this] { Clear(); }};
    }
    QLineEdit* Display() { return window->findChild<QLineEdit*>("txtResult"); }
    static QWidget* Cancel(tallixp::frmProgress& p) { return p.findChild<QWidget*>("imbCancel"); }
    tallixp::GroupPanel& Panel() { return *window->Panel(); }
    tallixp::FormulaLine* Line() { return window->findChild<tallixp::FormulaLine*>("txtMAct"); }
    void Calculate() { window->cmdCalc_Click(); }
};

struct Run {
    double gap = 0, cpuGap = 0, gone = 0, shown = 0, resultKey = 0, cancelToEnd = 0, nextKeys = 0;
    Clock::time_point gapEnd{};
    bool shownResult = false, cancelled = false;
};

// One factorial run from the factorial key, uninterrupted or cancelled at one of the two points,
// and the result key after an uninterrupted one.
template <class W>
Run OneRun(W& w, const std::string& n, bool cancelAt90, bool cancelAtEnd) {
    Run r;
    w.Clear();
    w.Type(n);
    const std::string before = w.panels.DisplayText;

    Clock::time_point lastYield{}, gone{}, clicked{};
    const Clock::time_point start = Clock::now();
    bool cancelled = false;
    GapWatch watch;
    auto cancel = [&] {
        if (cancelled) return;
        tallixp::frmProgress* p = Progress();
        if (!p) return;
        cancelled = true;
        clicked = Clock::now();
        QTest::mouseClick(W::Cancel(*p), Qt::LeftButton);
    };
    tallixp::frmProgress* watched = nullptr;
    platform::SetYieldHook([&] {
        lastYield = Clock::now();
        watch.Note();
        if (!watched && (watched = Progress()) != nullptr)
            QObject::connect(watched, &tallixp::frmProgress::Finished, [&] { gone = Clock::now(); });
        QCoreApplication::processEvents();
        if (cancelAt90 && w.Panel().IndexCalculate() >= 900) cancel();
        // The engine is done and the result is being made ready for the display.
        if (cancelAtEnd && !w.Panel().CalculateResult().empty()) cancel();
    });
    watch.Start();
    w.Factorial();
    watch.Note();
    const Clock::time_point returned = Clock::now();
    if (gone == Clock::time_point{}) gone = returned;
    // The display takes the result on its timer's ticks.
    QLineEdit* display = w.Display();
    auto shownWhole = [&] { return w.panels.DisplayText.size() > 1000 && display->text().size() > 1; };
    const Clock::time_point waitFrom = Clock::now();
    while (Ms(Clock::now() - waitFrom) < 2000) {
        QCoreApplication::processEvents();
        watch.Note();
        if (!cancelled && shownWhole()) {
            r.shownResult = true;
            break;
        }
        if (cancelled && Ms(Clock::now() - waitFrom) > 100) break;
    }
    const Clock::time_point shown = Clock::now();
    // The result key on the standing result leaves it as it is.
    if (r.shownResult) {
        for (const auto& key : w.ResultKeys()) {
            const Clock::time_point from = Clock::now();
            key();
            watch.Note();
            r.resultKey = std::max(r.resultKey, Ms(Clock::now() - from));
            QCoreApplication::processEvents();
            watch.Note();
        }
        if (!shownWhole()) r.shownResult = false;
    }
    const Clock::time_point after = Clock::now();
    watch.Settle(100);
    watch.Stop();
    r.gap = watch.gap;
    r.cpuGap = watch.cpuGap;
    r.gapEnd = watch.gapEnd;
    platform::SetYieldHook(nullptr);
    if (r.shownResult) {
        for (const auto& key : w.NextKeys()) {
            const Clock::time_point from = Clock::now();
            key();
            QCoreApplication::processEvents();
            r.nextKeys = std::max(r.nextKeys, Ms(Clock::now() - from));
        }
    }
    r.gone = lastYield == Clock::time_point{} ? 0 : Ms(gone - lastYield);
    r.shown = Ms(shown - gone);
    if (std::getenv("RUN_END_TRACE"))
        std::fprintf(stderr,
                     "worst gap %.1f ms ending %.1f ms after start; click at %.1f, last yield at %.1f, gone at %.1f, "
                     "shown at %.1f, result key done at %.1f\n",
                     r.gap, Ms(r.gapEnd - start), cancelled ? Ms(clicked - start) : -1.0,
                     lastYield == Clock::time_point{} ? -1.0 : Ms(lastYield - start), Ms(gone - start),
                     Ms(shown - start), Ms(after - start));
    if (cancelled) {
        r.cancelToEnd = Ms(gone - clicked);
        if (w.panels.DisplayText != before) r.shownResult = true;
    }
    r.cancelled = cancelled;
    return r;
}

// The stretch counters, and the benchmark failed past the limits, the counters kept.
void GapLimits(benchmark::State& state, double gap, double cpuGap, double cancelToEnd) {
    state.counters["worst_event_gap_ms"] = gap;
    state.counters["worst_event_gap_cpu_ms"] = cpuGap;
    char why[96];
    if (gap > kGapLimitMs) {
        std::snprintf(why, sizeof why, "a stretch of %.0f ms without events (the limit is %.0f)", gap, kGapLimitMs);
        state.SkipWithError(why);
    } else if (cancelToEnd > kGapLimitMs) {
        std::snprintf(why, sizeof why, "the cancel took %.0f ms to end the run (the limit is %.0f)", cancelToEnd,
                      kGapLimitMs);
        state.SkipWithError(why);
    }
}

template <class W>
void FactorialInTheWindow(benchmark::State& state) {
    W w;
    if (!w.Loaded()) return state.SkipWithError("the window did not load");
    const std::string n = std::to_string(state.range(0));
    const int cancelAt = static_cast<int>(state.range(1));
    Run r;
    for (auto _ : state) {
        r = OneRun(w, n, cancelAt == 1, cancelAt == 2);
        if (cancelAt == 0 && !r.shownResult) {
            state.SkipWithError("the result was not shown");
            return;
        }
        if (cancelAt != 0 && r.shownResult) {
            state.SkipWithError("the cancelled run changed the display");
            return;
        }
        if (cancelAt != 0 && !r.cancelled) {
            state.SkipWithError("the run ended before the cancel could be clicked");
            return;
        }
    }
    state.counters["window_gone_ms"] = r.gone;
    state.counters["shown_ms"] = r.shown;
    if (cancelAt == 0) {
        state.counters["result_key_ms"] = r.resultKey;
        state.counters["next_key_ms"] = r.nextKeys;
    }
    if (cancelAt != 0) state.counters["cancel_to_end_ms"] = r.cancelToEnd;
    GapLimits(state, r.gap, r.cpuGap, cancelAt != 0 ? r.cancelToEnd : 0);
}

// 10^6! and 10^7!, uninterrupted and cancelled at each point.
void FactorialRuns(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{1000000, 10000000}, {0, 1, 2}})
        ->ArgNames({"n", "cancel_at"})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

void BM_FactorialInTheWindow(benchmark::State& state) { FactorialInTheWindow<Window>(state); }
BENCHMARK(BM_FactorialInTheWindow)->Apply(FactorialRuns);

// The same in the skinned window, its keys typed: n, "!", then "=" on the standing result.
void BM_FactorialInTheSkinnedWindow(benchmark::State& state) { FactorialInTheWindow<SkinnedWindow>(state); }
BENCHMARK(BM_FactorialInTheSkinnedWindow)->Apply(FactorialRuns);

// A saved division, DevideIn (1,7,99999999) paused a tenth of the way, resumed in the classic
// window as a user resumes it (the progress window up while the engine works): the longest
// stretch in which the window's events could not run, from the resume until the display shows
// the quotient and a moment after (worst_event_gap_ms, with the thread's CPU time beside it; over
// 50 ms fails).
void BM_ResumedDivisionInTheWindow(benchmark::State& state) {
    Window w;
    const std::filesystem::path saved = w.g.DataFolder / "seventh.smc";
    {
        // The pause file of the engine the panel resumes with, moved where a user saves it.
        numcore::NumCore& e = *w.panel->func();
        e.DevExact(99999999);
        int yields = 0;
        platform::SetYieldHook([&] {
            if (++yields == 40) e.Commands("SAVE_MID_RESULT");
        });
        e.iDev = true;
        e.DevideIn("1", "7", 99999999, false);
        e.iDev = false;
        e.Commands("");
        platform::SetYieldHook(nullptr);
        std::string why;
        if (e.LastStatus() != numcore::OperationStatus::Paused ||
            !tallixp::MoveSavedCalculation(e.PauseFilePath(), saved, &why)) {
            state.SkipWithError("no saved division");
            return;
        }
    }
    GapWatch watch;
    for (auto _ : state) {
        platform::SetYieldHook([&] {
            watch.Note();
            QCoreApplication::processEvents();
        });
        watch.Start();
        w.panels.DisplayText = "0";
        tallixp::StartSavedCalculation(*w.panel, saved.string());
        watch.Note();
        auto* display = w.window->findChild<QLineEdit*>("txtResult");
        const Clock::time_point waitFrom = Clock::now();
        while (Ms(Clock::now() - waitFrom) < 3000 && !(w.panels.DisplayText.size() > 1000 && display->text().size() > 1)) {
            QCoreApplication::processEvents();
            watch.Note();
        }
        const bool shown = w.panels.DisplayText.size() > 1000;
        watch.Settle(100);
        watch.Stop();
        platform::SetYieldHook(nullptr);
        if (!shown) {
            state.SkipWithError("the quotient was not shown");
            return;
        }
    }
    GapLimits(state, watch.gap, watch.cpuGap, 0);
}
BENCHMARK(BM_ResumedDivisionInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// A formula of the formula line run in the classic window as a user runs it, from the Calculate
// button until the display shows the result and a moment after: the longest stretch in which the
// window's events could not run (worst_event_gap_ms, with the thread's CPU time beside it; over
// 50 ms fails). Long literals read and written out (10^8 digits), a power by one, a square and a
// sum with a long operand, and a sum of 10^6 terms.
struct LineFormula {
    const char* name;
    std::string formula;
    int mode;
    std::size_t resultDigits;
};

std::string Ones(std::size_t terms) {
    std::string f;
    f.reserve(2 * terms);
    for (std::size_t i = 0; i < terms; ++i) f += i == 0 ? "1" : "+1";
    return f;
}

const LineFormula& LineFormulaAt(std::int64_t i) {
    static const LineFormula kFormulas[] = {
        {"1E50000000", "1E50000000", 1, 50000001},
        {"1E50000000^01", "1E50000000^01", 1, 50000001},
        {"1E50000000^2", "1E50000000^2", 1, 100000001},
        {"1E99999999+1", "1E99999999+1", 1, 100000000},
        {"10^6 terms, exact", Ones(1000000), 1, 7},
        {"10^6 terms, ordinary", Ones(1000000), 0, 7},
        {"2^21 terms (the line's 4 Mi characters), exact", Ones(1u << 21), 1, 7},
    };
    return kFormulas[i];
}

template <class W>
void FormulaLineInTheWindow(benchmark::State& state) {
    const LineFormula& f = LineFormulaAt(state.range(0));
    state.SetLabel(f.name);
    W w;
    if (!w.Loaded()) return state.SkipWithError("the window did not load");
    w.Mode(f.mode);
    w.Line()->SetFormula(QString::fromStdString(f.formula));
    QCoreApplication::processEvents();
    GapWatch watch;
    for (auto _ : state) {
        w.panels.DisplayText = "5";
        platform::SetYieldHook([&] {
            watch.Note();
            QCoreApplication::processEvents();
        });
        watch.Start();
        w.Calculate();
        watch.Note();
        watch.Settle(100);
        watch.Stop();
        platform::SetYieldHook(nullptr);
        if (w.panels.DisplayText.size() != f.resultDigits) {
            const std::string why = "the formula's result was not shown: the display holds " +
                                    w.panels.DisplayText.substr(0, 40) +
                                    (w.messages.Messages().empty() ? "" : ", told: " + w.messages.Messages().back().text);
            state.SkipWithError(why.c_str());
            return;
        }
    }
    GapLimits(state, watch.gap, watch.cpuGap, 0);
}

// Each formula of the table.
void LineFormulas(benchmark::internal::Benchmark* b) {
    b->DenseRange(0, 6)->ArgName("formula")->Unit(benchmark::kMillisecond)->Iterations(1);
}

void BM_FormulaLineInTheWindow(benchmark::State& state) { FormulaLineInTheWindow<Window>(state); }
BENCHMARK(BM_FormulaLineInTheWindow)->Apply(LineFormulas);

void BM_FormulaLineInTheSkinnedWindow(benchmark::State& state) { FormulaLineInTheWindow<SkinnedWindow>(state); }
BENCHMARK(BM_FormulaLineInTheSkinnedWindow)->Apply(LineFormulas);

// A formula of 4 194 304 characters (the line's bound) pasted on the classic window's formula
// line (Ctrl+V over the formula there), shown on its page, the Home key and a character typed.
// The longest stretch in which the window's events could not run (worst_event_gap_ms, with the
// thread's CPU time beside it; over 50 ms fails).
void BM_LongFormulaOnTheLine(benchmark::State& state) {
    Window w;
    auto* line = w.window->findChild<tallixp::FormulaLine*>("txtMAct");
    std::string formula = Ones(1u << 21);
    formula.resize(std::size_t{1} << 22, ' ');
    const QString text = QString::fromStdString(formula);
    GapWatch watch;
    for (auto _ : state) {
        line->SetFormula(QStringLiteral("0"));
        QGuiApplication::clipboard()->setText(text);
        QCoreApplication::processEvents();
        watch.Start();
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        watch.Note();
        watch.Settle(100);
        line->window()->findChild<QTabWidget*>()->setCurrentIndex(1);
        watch.Note();
        watch.Settle(100);
        QTest::keyClick(line, Qt::Key_Home);
        watch.Note();
        QTest::keyClick(line, Qt::Key_2);
        watch.Note();
        watch.Settle(100);
        watch.Stop();
        if (line->Formula().size() != text.size() + 1) {
            state.SkipWithError("the formula was not kept whole");
            return;
        }
    }
    GapLimits(state, watch.gap, watch.cpuGap, 0);
}
BENCHMARK(BM_LongFormulaOnTheLine)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace run_end
