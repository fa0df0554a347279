#include "tallixp/app/StartLog.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <string>

#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "tallixp/app/SettingsForms.h"

namespace tallixp {

namespace {

std::filesystem::path LogPath(const Global& g) {
    return (g.DataFolder.empty() ? platform::DataDir() : g.DataFolder) / "start.log";
}

// A log that cannot be written never stops the start; the first failure is reported.
void Append(Global& g, const std::string& bytes) {
    std::string error;
    if (platform::AppendFile(LogPath(g), bytes, &error) || g.StartLogFailed) return;
    g.StartLogFailed = true;
    platform::LogProblem("StartLog", "start.log cannot be written: " + error);
}

std::string Ms(std::uint32_t ticks) { return std::to_string(static_cast<std::int32_t>(ticks)); }

std::string GeneralDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &local);
    return buf;
}

}  // namespace

void StartNewLog(Global& g) {
    if (!g.UseStartLog) return;
    Append(g, "\r\n\r\n\r\n\r\nNew start log, now: " + GeneralDate() + "\r\n");
}

void WriteStartLog(Global& g, std::string_view text) {
    if (!g.UseStartLog) return;
    const std::uint32_t now = platform::TickCountMs();
    Append(g, std::string(text) + ", time: " + Ms(now) + " ms\r\n");
}

void WriteLoadTime(Global& g) {
    if (!g.UseStartLog) return;
    const std::uint32_t now = platform::TickCountMs();
    Append(g, "FULL LOAD TIME: " + Ms(now - g.StartTime) + " ms\r\n");
}

std::int32_t CalibrationValue(std::int64_t timerReads) {
    return static_cast<std::int32_t>(platform::RoundHalfEven(static_cast<double>(timerReads) / 77000 * 50));
}

std::int32_t MeasureSpeed(const std::function<std::uint32_t()>& clock, std::uint32_t windowMs) {
    std::int32_t best = 0;
    for (int trial = 0; trial < 5; ++trial) {
        const std::uint32_t t0 = clock();
        std::int64_t n = 0;
        // One clock reading and one increment per pass: the count is the measure.
        std::uint32_t t;
        do {
            t = clock();
            ++n;
        } while (t - t0 < windowMs);
        best = std::max(best, CalibrationValue(n));
    }
    return best;
}

std::int32_t CalibrateSpeed(Global& g) {
    const std::int32_t best = MeasureSpeed(platform::TickCountMs, 80);
    g.MultiUpdate = best;
    g.RegistrySettings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "MultiUpdate", WriteInt(best));
    return best;
}

bool StoredSpeedIsSound(Global& g) {
    if (!g.RegistrySettings) return false;
    const std::string text = g.RegistrySettings->GetSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "MultiUpdate", "");
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoll(text) <= std::numeric_limits<std::int32_t>::max();
}

bool CalibrateOnFirstStart(Global& g) {
    if (!g.SpeedCalibrationDue || !g.RegistrySettings) return false;
    g.SpeedCalibrationDue = false;
    // A damaged result is measured again whatever skin is recorded.
    if (StoredSpeedIsSound(g) &&
        !g.RegistrySettings->GetSettingString(commonkit::HKEY_CURRENT_USER, kProSkinsKey, "Default").empty())
        return false;
    CalibrateSpeed(g);
    return true;
}

}  // namespace tallixp
