/*
 * Passes clean-up closures from calling threads to one worker through a mutex-guarded queue, so a
 * caller pays for queueing, not for freeing.
 */
#include "numcore/kernel/Drop.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace numcore::kernel {

namespace {

// One thread, started at the first large buffer, frees what it is handed; at the end of the
// process it frees what is left and stops.
class Dropper {
public:
    Dropper() = default;
    Dropper(const Dropper&) = delete;
    Dropper& operator=(const Dropper&) = delete;
    ~Dropper() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Add(std::function<void()> drop) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Tested under the lock, so two first callers cannot both start a thread; the new one
            // waits in Run until the lock is released.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
            queue_.push_back(std::move(drop));
        }
        wake_.notify_one();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // Woken with an empty queue means stop_ is set; closures still queued at the stop are
            // run first.
            if (queue_.empty()) return;
            std::function<void()> drop = std::move(queue_.front());
            queue_.pop_front();
            // Unlocked while the closure runs, so Add need not wait for a long free.
            lock.unlock();
            drop();
            // Destroys the closure's captures before the lock is retaken; otherwise they would go
            // at the end of the iteration, under it.
            drop = nullptr;
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stop_ = false;
    std::thread thread_;
};

Dropper& TheDropper() {
    static Dropper dropper;
    return dropper;
}

}  // namespace

void DropInBackground(std::function<void()> drop) { TheDropper().Add(std::move(drop)); }

}  // namespace numcore::kernel
