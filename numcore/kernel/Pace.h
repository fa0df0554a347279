#pragma once
// Pacing of long kernel work. Long products, divisions and conversions call Pace() between
// their passes; an engine running an operation installs a PaceScope whose hook lets events run
// and may throw Abandoned to give the work up when the user cancels. Without a scope Pace()
// does nothing.
#include <cstdint>
#include <functional>

namespace numcore::kernel {

// Thrown by a hook to abandon the running kernel work; the engine turns it into a cancel.
struct Abandoned {};

class PaceScope {
public:
    // hook runs at most once per intervalMs of work (the platform clock, first read at the first
    // Tick: short operations never read it), on this thread.
    explicit PaceScope(std::function<void()> hook, std::uint32_t intervalMs = 25);
    ~PaceScope();
    PaceScope(const PaceScope&) = delete;
    PaceScope& operator=(const PaceScope&) = delete;

    void Tick();

private:
    std::function<void()> hook_;
    std::uint32_t interval_;
    std::uint32_t last_ = 0;
    bool started_ = false;
    PaceScope* outer_;
};

namespace detail {
extern thread_local PaceScope* tPace;
}

inline void Pace() {
    if (detail::tPace != nullptr) detail::tPace->Tick();
}

}  // namespace numcore::kernel
