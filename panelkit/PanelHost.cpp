/*
 * Gives PanelHost the behaviour used when no window overrides it, and counts nested requests to
 * keep the desktop awake. AwakeScope objects share one process-wide depth and one let-go flag, so
 * the host hears only about the outermost hold and its release.
 */
#include "panelkit/PanelHost.h"

#include <cstdlib>

#include "panelkit/GroupPanel.h"

namespace tallixp {

PanelHost::~PanelHost() = default;

void PanelHost::DisplayTimer(std::int32_t, bool) {}

void PanelHost::SetClipboardText(const std::string&) {}

platform::MessageAnswer PanelHost::ShowMessage(const platform::Message& message) {
    return platform::ShowMessage(message);
}

void PanelHost::PlaySound(const std::string&) {}

void PanelHost::ShowProgressWindow(GroupPanel& panel, std::int32_t) {
    panel.RunStartedCalculation();
}

void PanelHost::CloseProgressWindow() {}

void PanelHost::ExitProgram() { std::exit(0); }

void PanelHost::HoldAwake(bool) {}

namespace {

int& AwakeDepth() {
    static int depth = 0;
    return depth;
}

bool& AwakeLetGo() {
    static bool letGo = false;
    return letGo;
}

}  // namespace

AwakeScope::AwakeScope(PanelHost& host, bool wanted) : host_(host) {
    if (!wanted) return;
    held_ = true;
    // Two nested scopes take the depth to 1 and then 2, but HoldAwake(true) is called once.
    // Clearing the flag here lets a new outermost run hold again after an earlier LetGo.
    if (AwakeDepth()++ == 0) {
        AwakeLetGo() = false;
        host_.HoldAwake(true);
    }
}

AwakeScope::~AwakeScope() {
    // Testing held_ first keeps a scope that took no hold from lowering the count.
    if (held_ && --AwakeDepth() == 0 && !AwakeLetGo()) host_.HoldAwake(false);
}

void AwakeScope::LetGo(PanelHost& host) {
    // Needs an open hold; a second call before the outermost scope ends does nothing.
    if (AwakeDepth() == 0 || AwakeLetGo()) return;
    AwakeLetGo() = true;
    host.HoldAwake(false);
}

}  // namespace tallixp
