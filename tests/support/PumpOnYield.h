#pragma once
// A window test's yield hook: each of the engine's yields is counted, lets the window's events
// run, and hands the count to the test's own step (if any) for what happens at that yield.
#include <QCoreApplication>
#include <QThread>
#include <functional>

#include "platform/EventLoop.h"

namespace tallix_test {

inline void PumpOnYield(int& yields, std::function<void(int)>& onYield) {
    platform::SetYieldHook([&yields, &onYield] {
        ++yields;
        QCoreApplication::processEvents();
        QThread::msleep(4);
        if (onYield) {
            // A copy: the step may replace itself.
            auto step = onYield;
            step(yields);
        }
    });
}

}  // namespace tallix_test
