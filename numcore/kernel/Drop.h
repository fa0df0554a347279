#pragma once
// Long buffers given up without a stretch of work between two pause points: a large one is
// freed (its pages handed back) on a thread of its own, a small one at once.
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace numcore::kernel {

// From this size on a buffer is freed on the dropping thread.
inline constexpr std::size_t kDropInBackground = std::size_t{1} << 22;  // 4 MiB

// Runs drop on the dropping thread, in the order given; what is queued at the end of the
// process still runs.
void DropInBackground(std::function<void()> drop);

// Empties c (a vector or a string); its buffer, when large, goes to the dropping thread.
template <class Container>
void Drop(Container& c) {
    if (c.capacity() * sizeof(typename Container::value_type) < kDropInBackground) {
        Container().swap(c);
        return;
    }
    auto held = std::make_shared<Container>(std::move(c));
    Container().swap(c);
    // Moved in, so no reference stays here to free the buffer where the dropping thread was quicker.
    DropInBackground([held = std::move(held)]() mutable { held.reset(); });
}

// Drops the containers it names when it goes out of scope: long arguments a function takes by
// value go to the dropping thread as it returns, not freed where its caller's call ends.
template <class... Container>
class DropOnExit {
public:
    explicit DropOnExit(Container&... c) : held_(c...) {}
    ~DropOnExit() {
        try {
            std::apply([](auto&... c) { (Drop(c), ...); }, held_);
        } catch (...) {
            // Without room for the hand-over the buffers are freed where they are.
        }
    }
    DropOnExit(const DropOnExit&) = delete;
    DropOnExit& operator=(const DropOnExit&) = delete;

private:
    std::tuple<Container&...> held_;
};

}  // namespace numcore::kernel
