#pragma once
// A time limit of one test's own: a test that opens a pipe or a device and hangs in it ends the
// test program with a failure once the limit is past, instead of holding the run until ctest's
// own timeout (or for good).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class TimeLimit {
public:
    explicit TimeLimit(std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "a test";
        watch_ = std::thread([this, limit, name = std::move(name)] {
            std::unique_lock lock(mutex_);
            if (cv_.wait_for(lock, limit, [this] { return done_; })) return;
            std::fprintf(stderr, "[  FAILED  ] %s did not end within %lld s (a reader waits on a special file?)\n",
                         name.c_str(), static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(124);
        });
    }
    ~TimeLimit() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        watch_.join();
    }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread watch_;
};

}  // namespace test_support
