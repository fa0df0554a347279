#include "numcore/kernel/Pace.h"

#include <utility>

#include "platform/EventLoop.h"

namespace numcore::kernel {

namespace detail {
thread_local PaceScope* tPace = nullptr;
}

PaceScope::PaceScope(std::function<void()> hook, std::uint32_t intervalMs)
    : hook_(std::move(hook)), interval_(intervalMs), outer_(detail::tPace) {
    detail::tPace = this;
}

PaceScope::~PaceScope() { detail::tPace = outer_; }

void PaceScope::Tick() {
    if (!hook_) return;
    const std::uint32_t now = platform::TickCountMs();
    if (!started_) {
        started_ = true;
        last_ = now;
    }
    if (now - last_ < interval_) return;
    // The hook may run events that do kernel work of their own: no pacing inside it.
    detail::tPace = nullptr;
    struct Restore {
        PaceScope* self;
        ~Restore() { detail::tPace = self; }
    } restore{this};
    hook_();
    last_ = platform::TickCountMs();
}

}  // namespace numcore::kernel
