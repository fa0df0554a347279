#include "platform/EventLoop.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {
std::function<void()>& YieldHook() {
    static std::function<void()> h;
    return h;
}
std::function<std::uint32_t()>& ClockHook() {
    static std::function<std::uint32_t()> h;
    return h;
}
std::function<void(std::uint32_t)>& SleepHook() {
    static std::function<void(std::uint32_t)> h;
    return h;
}
}  // namespace

void YieldToEvents() {
    if (YieldHook()) YieldHook()();
}

std::function<void()> SetYieldHook(std::function<void()> hook) {
    auto old = std::move(YieldHook());
    YieldHook() = std::move(hook);
    return old;
}

std::uint32_t TickCountMs() {
    if (ClockHook()) return ClockHook()();
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::function<std::uint32_t()> SetClock(std::function<std::uint32_t()> clock) {
    auto old = std::move(ClockHook());
    ClockHook() = std::move(clock);
    return old;
}

void SleepMs(std::uint32_t ms) {
    if (SleepHook()) {
        SleepHook()(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::function<void(std::uint32_t)> SetSleeper(std::function<void(std::uint32_t)> sleeper) {
    auto old = std::move(SleepHook());
    SleepHook() = std::move(sleeper);
    return old;
}

double SecondsSinceMidnight() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double frac = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 1000.0;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac;
}

}  // namespace platform
