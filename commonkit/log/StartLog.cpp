#include "commonkit/log/StartLog.h"

#include <cstdint>

#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace commonkit {

namespace {
struct StartLogState {
    bool on = false;
    std::filesystem::path folder;
};

StartLogState& State() {
    static StartLogState state;
    return state;
}
}  // namespace

void SetStartLog(bool on, std::filesystem::path folder) {
    State().on = on;
    State().folder = std::move(folder);
}

bool StartLogOn() { return State().on; }

std::filesystem::path StartLogPath() {
    const auto& folder = State().folder;
    return (folder.empty() ? platform::DataDir() : folder) / "start.log";
}

bool StartLogSwitch(std::string_view useStartLog) { return platform::Val(useStartLog) != 0; }

bool WriteStartLog(std::string_view text, std::string* error) {
    if (!State().on) return true;
    const auto ms = static_cast<std::int32_t>(platform::TickCountMs());
    std::string line(text);
    line.append(", time: ").append(std::to_string(ms)).append(" ms\r\n");
    return platform::AppendFile(StartLogPath(), line, error);
}

}  // namespace commonkit
