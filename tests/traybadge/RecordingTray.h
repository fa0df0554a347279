#pragma once
// A notification area that writes down what it is asked to do.
#include <string>
#include <vector>

#include "controls/traybadge/TrayBadgeCore.h"

namespace traybadge_test {

struct TrayCall {
    std::string op;  // "add", "modify", "delete"
    traybadge::TrayRecord record;
};

class RecordingTray : public traybadge::TrayBackend {
public:
    RecordingTray(std::vector<TrayCall>& log, bool available = true) : log_(log), available_(available) {}
    bool Available() const override { return available_; }
    void Add(const traybadge::TrayRecord& r) override { log_.push_back({"add", r}); }
    void Modify(const traybadge::TrayRecord& r) override { log_.push_back({"modify", r}); }
    void Delete(const traybadge::TrayRecord& r) override { log_.push_back({"delete", r}); }
    // What the desktop does when the user acts on the icon.
    void Deliver(std::uint32_t mouseMessage) {
        const auto notify = Notify;
        if (notify) notify(mouseMessage, 0);
    }

private:
    std::vector<TrayCall>& log_;
    bool available_;
};

}  // namespace traybadge_test
