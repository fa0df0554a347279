#include "numcore/kernel/Pace.h"

#include <utility>

#include "platform/EventLoop.h"

namespace numcore::kernel {

namespace detail {
thread_local PaceScope* tPace = nullptr;
}

namespace {
// The end of the last pause on this thread (the platform clock); none yet reads as long ago.
thread_local std::uint32_t tLastPause = 0;
thread_local bool tPaused = false;
}  // namespace

bool PauseDue(std::uint32_t intervalMs) {
    return !tPaused || platform::TickCountMs() - tLastPause >= intervalMs;
}

void PauseTaken() {
    tLastPause = platform::TickCountMs();
    tPaused = true;
}

PaceScope::PaceScope(std::function<void()> hook, std::uint32_t intervalMs)
    : hook_(std::move(hook)), interval_(intervalMs), outer_(detail::tPace) {
    detail::tPace = this;
}

PaceScope::~PaceScope() { detail::tPace = outer_; }

void PaceScope::Tick() {
    if (!hook_ || !PauseDue(interval_)) return;
    // The hook may run events that do kernel work of their own: no pacing inside it.
    detail::tPace = nullptr;
    struct Restore {
        PaceScope* self;
        ~Restore() {
            detail::tPace = self;
            PauseTaken();
        }
    } restore{this};
    hook_();
}

}  // namespace numcore::kernel
