#pragma once
// A start-up's windows for the tests that run Main: the classic window is whatever `open` makes.
#include <functional>

#include "tallixp/app/Startup.h"

namespace tallixp_test {

class OpenerUi : public tallixp::StartupUi {
public:
    std::function<bool()> open;
    bool ShowClassicWindow() override { return open && open(); }
};

}  // namespace tallixp_test
