#pragma once
// The back-reference every child of System keeps to the System that handed it out. It does not
// own: a System ends when its client lets go of it, whatever its children hold.
#include <memory>

namespace winbridge {

class System;

class SystemChild {
public:
    // Empty for an object made directly, or once its System has ended.
    std::shared_ptr<winbridge::System> System() const { return system_.lock(); }

protected:
    SystemChild() = default;
    ~SystemChild() = default;

private:
    friend class winbridge::System;
    friend class Computer;
    friend class Window;
    void SetSystem(const std::shared_ptr<winbridge::System>& system) { system_ = system; }

    std::weak_ptr<winbridge::System> system_;
};

}  // namespace winbridge
