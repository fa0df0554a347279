#pragma once
// Hooks through which long calculations let the message loop run, read the clock and sleep.
// GUI programs set the yield hook to QCoreApplication::processEvents; tests set their own
// to drive cancel and pause at a chosen step.
#include <cstdint>
#include <functional>

namespace platform {

// Lets pending events run. Does nothing until a hook is set.
void YieldToEvents();
std::function<void()> SetYieldHook(std::function<void()> hook);

// Milliseconds from a steady clock (wraps like a 32-bit tick count).
std::uint32_t TickCountMs();
std::function<std::uint32_t()> SetClock(std::function<std::uint32_t()> clock);

void SleepMs(std::uint32_t ms);
std::function<void(std::uint32_t)> SetSleeper(std::function<void(std::uint32_t)> sleeper);

// Seconds since local midnight, as a double (the trace's time stamp).
double SecondsSinceMidnight();

}  // namespace platform
