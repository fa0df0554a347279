// Start of tallixp to its main window, beside a bare Qt window and a window showing one line of
// text, each started the same way (offscreen, a fresh process each time). The user's settings
// are prepared once, as a first start leaves them (speed calibration stored), with the start log
// on: the main window is up when the log says "FULL LOAD TIME". Counter ratio_to_bare_window:
// tallixp's median over the bare window's (goal: at most 1.5); ratio_to_text_window: over the
// text window's, which also pays what any window showing text pays (fontconfig, the first font);
// the start log's slow steps come out as counters of their own.
//
// BM_TallixpFirstStart starts tallixp in an empty data folder (only the machine hive's copy there,
// with the start log on), then a second time in the same folder. Each start is ended as a user
// ends it, its windows closed once the main window is up, so the first start keeps what a first
// start keeps (its settings, the speed calibration's result) and the second is a user's second
// start. Counters first_start_ms, second_start_ms and ratio_first_to_second: the first start's
// median over the second's (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/Folders.h"
#include "platform/settings/SettingsStore.h"
#include "tallixp/app/DefaultSettings.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/StartLog.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A data folder with the settings of a user who has started the program before.
fs::path PreparedHome() {
    fs::path dir = fs::temp_directory_path() / ("tallix-start-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    auto store = std::make_shared<platform::SettingsStore>(dir, platform::ProgramDir());
    tallixp::Global g;
    g.RegistrySettings = std::make_shared<commonkit::Registries>(store);
    g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
    tallixp::CopyDefaultSettings(g);
    tallixp::CalibrateSpeed(g);
    g.RegistrySettings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProKey, "UseStartLog", "1");
    return dir;
}

std::vector<std::string> Environment(const fs::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (!v.starts_with("TALLIX_HOME=") && !v.starts_with("QT_QPA_PLATFORM=")) env.push_back(v);
    }
    env.push_back("TALLIX_HOME=" + home.string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

pid_t Spawn(const fs::path& program, const std::vector<std::string>& env, posix_spawn_file_actions_t* actions) {
    std::vector<char*> envp;
    for (const auto& v : env) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), actions, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

bool LogSaysLoaded(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("FULL LOAD TIME") != std::string::npos;
}

// The start log's steps: each line's time less the one before it, by the step's name (the
// earlier line, where the step began).
std::vector<std::pair<std::string, double>> LogSteps(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::vector<std::pair<std::string, double>> steps;
    std::string line, previous;
    double before = -1;
    while (std::getline(in, line)) {
        const auto at = line.find(", time: ");
        if (at == std::string::npos) continue;
        const double t = std::atof(line.c_str() + at + 8);
        if (before >= 0) steps.emplace_back(previous, t - before);
        previous = line.substr(0, at);
        before = t;
    }
    return steps;
}

// How a start ends once the main window is up: killed (the data folder is prepared and stays as
// it is), or its windows closed as a user closes them, the program ending by itself.
enum class StartEnd { Kill, Close };

// Milliseconds from the spawn of tallixp to its main window; negative when it did not come up or,
// closed, did not end by itself within 20 s.
double TallixpStart(const fs::path& home, StartEnd end = StartEnd::Kill) {
    const fs::path log = home / "start.log";
    const fs::path closeFile = home / "bench-close-now";
    fs::remove(log);
    fs::remove(closeFile);
    std::vector<std::string> env = Environment(home);
    if (end == StartEnd::Close) {
        env.push_back("LD_PRELOAD=" TALLIX_BENCH_CLOSER);
        env.push_back("TALLIX_BENCH_CLOSE_FILE=" + closeFile.string());
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(ProgramFolder() / "tallixp", env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid < 0) return -1;
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (LogSaysLoaded(log)) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (end == StartEnd::Close && ms >= 0) {
        std::ofstream{closeFile};
        const Clock::time_point asked = Clock::now();
        while (Clock::now() - asked < std::chrono::seconds(20)) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ms = -1;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return ms;
}

// The calibration's result a start left in the user's settings ("" when none).
std::string StoredSpeed(const fs::path& home) {
    platform::SettingsStore store(home, platform::ProgramDir());
    const auto v = store.GetValue(platform::kCurrentUser, tallixp::kProKey, "MultiUpdate");
    return v ? v->data : std::string();
}

// Milliseconds from the spawn of a reference window program to its "shown".
double ReferenceStart(const char* name, const fs::path& home) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(ProgramFolder() / name, Environment(home), &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    char buf[16];
    const ssize_t n = pid < 0 ? -1 : ::read(pipeFds[0], buf, sizeof buf);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::close(pipeFds[0]);
    if (pid >= 0) ::waitpid(pid, nullptr, 0);
    return n > 0 ? ms : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_TallixpStartToMainWindow(benchmark::State& state) {
    const fs::path home = PreparedHome();
    std::vector<double> program, bare, text;
    std::map<std::string, std::vector<double>> steps;
    for (auto _ : state) {
        const double b = ReferenceStart("bench_tallixp_barewindow", home);
        const double t = ReferenceStart("bench_tallixp_textwindow", home);
        const double p = TallixpStart(home);
        if (b < 0 || t < 0 || p < 0) return state.SkipWithError("a window did not come up");
        bare.push_back(b);
        text.push_back(t);
        program.push_back(p);
        for (const auto& [name, ms] : LogSteps(home / "start.log")) steps[name].push_back(ms);
        state.SetIterationTime(p / 1000);
    }
    // The steps of the start log that take a millisecond or more (median), to see where it goes.
    for (auto& [name, times] : steps)
        if (const double m = Median(times); m >= 1) state.counters["step " + name] = m;
    state.counters["tallixp_ms"] = Median(program);
    state.counters["bare_window_ms"] = Median(bare);
    state.counters["text_window_ms"] = Median(text);
    state.counters["ratio_to_bare_window"] = Median(program) / Median(bare);
    state.counters["ratio_to_text_window"] = Median(program) / Median(text);
    std::error_code ec;
    fs::remove_all(home, ec);
}
BENCHMARK(BM_TallixpStartToMainWindow)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// A new data folder as a user has before the first start: the user's hives do not exist; the
// machine hive is a copy of the shipped one with the start log on.
fs::path EmptyHome(int n) {
    fs::path dir = fs::temp_directory_path() / ("tallix-first-bench-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(n));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    platform::SettingsStore store(dir, platform::ProgramDir());
    store.SetValue(platform::kLocalMachine, tallixp::kProKey, "UseStartLog", platform::kSettingsString, "1");
    return dir;
}

void BM_TallixpFirstStart(benchmark::State& state) {
    std::vector<double> first, second;
    int n = 0;
    for (auto _ : state) {
        const fs::path home = EmptyHome(++n);
        const double f = TallixpStart(home, StartEnd::Close);
        const std::string speed = StoredSpeed(home);
        const double s = TallixpStart(home, StartEnd::Close);
        std::error_code ec;
        fs::remove_all(home, ec);
        if (f < 0 || s < 0) return state.SkipWithError("the window did not come up, or the program did not end when closed");
        if (speed.empty()) return state.SkipWithError("the first start kept no calibration: the second start is no second start");
        first.push_back(f);
        second.push_back(s);
        state.SetIterationTime(f / 1000);
    }
    state.counters["first_start_ms"] = Median(first);
    state.counters["second_start_ms"] = Median(second);
    state.counters["ratio_first_to_second"] = Median(first) / Median(second);
}
BENCHMARK(BM_TallixpFirstStart)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
