// Panel files: read in full into a panel (or refused), with no library ever loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzHome.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/PanelHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    auto& home = tallix_fuzz::Home::Get();
    static tallixp::PanelGlobals globals;
    globals.Settings = home.settings;
    home.Begin();
    const auto file = home.Write("p.pnl", std::string_view(reinterpret_cast<const char*>(data), size));
    auto r = tallixp::ReadPanelFile(file, globals, [](const std::string&) { return false; }, false);
    (void)r;
    home.Begin();
    return 0;
}
