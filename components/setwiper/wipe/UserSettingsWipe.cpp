/*
 * Renames the user's settings file to a free, time-stamped name in the same folder while holding
 * the hive's lock. The result starts as Nothing, and each exit after the first check sets the kind
 * that fits.
 */
#include "components/setwiper/wipe/UserSettingsWipe.h"

#include "platform/settings/HiveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace setwiper {

namespace fs = std::filesystem;

namespace {

// The hive's file and the lock the settings store takes before it writes it.
constexpr const char* kHiveFile = "HKEY_CURRENT_USER.reg";
// A file of its own, so the lock stays in place while the settings file is renamed.
constexpr const char* kHiveLock = ".HKEY_CURRENT_USER.lock";

std::string Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}


}  // namespace

fs::path UserSettingsFile(const fs::path& dataFolder) { return dataFolder / kHiveFile; }

fs::path AsideName(const fs::path& settingsFile, const std::string& stamp) {
    const std::string base = settingsFile.filename().string() + ".cleared-" + stamp;
    fs::path aside = settingsFile.parent_path() / base;
    std::error_code ec;
    // symlink_status looks at the link itself, so even a dangling link counts as a taken name. The
    // number is added to the unchanged base: "-2", then "-3", not "-2-3".
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = settingsFile.parent_path() / (base + "-" + std::to_string(n));
    return aside;
}

WipeResult MoveUserSettingsAside(const fs::path& dataFolder, std::string stamp) {
    WipeResult r;
    r.settingsFile = UserSettingsFile(dataFolder);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(r.settingsFile, ec))) return r;
    const platform::HiveLock lock(dataFolder / kHiveLock);
    if (!lock.Held()) {
        r.kind = WipeResult::Failed;
        r.error = lock.Error();
        return r;
    }
    // Looked at again under the lock: a writer may have replaced it in the meantime.
    if (!fs::is_regular_file(fs::symlink_status(r.settingsFile, ec))) {
        // Gone since the first check means there is nothing to move; a folder or a link in its
        // place is refused.
        r.kind = fs::exists(fs::symlink_status(r.settingsFile, ec)) ? WipeResult::Failed : WipeResult::Nothing;
        if (r.kind == WipeResult::Failed) r.error = "not a regular file";
        return r;
    }
    r.movedTo = AsideName(r.settingsFile, stamp.empty() ? Now() : stamp);
    // rename replaces an existing target on POSIX, which is why AsideName looks for a free name
    // first.
    fs::rename(r.settingsFile, r.movedTo, ec);
    if (ec) {
        r.kind = WipeResult::Failed;
        r.error = ec.message();
        r.movedTo.clear();
        return r;
    }
    r.kind = WipeResult::Moved;
    return r;
}

}  // namespace setwiper
