// Settings of Software\Tallix\Pro and the pause-file location.
#include <algorithm>
#include <cmath>

#include "numcore/engine/NumCore.h"
#include "numcore/engine/ProValues.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/RuntimeError.h"

namespace numcore {

void NumCore::InitSettings() {
    auto read = [&](const char* name) { return settings_->GetSettingString(commonkit::HKEY_CURRENT_USER, kProSettingsKey, name, ""); };
    // Numbers are stored as text: read as a number, rounded half to even; switches are "not 0".
    // A stored value beyond 32 bits is a damaged setting: it reads as missing instead of
    // making every engine of the program fail to start.
    auto number = [&](const char* name) -> std::int32_t {
        const std::string text = read(name);
        try {
            return platform::ToInt32(platform::Val(text));
        } catch (const platform::RuntimeError&) {
            platform::LogProblem("NumCore", std::string("setting ") + name + " is out of range (" + text +
                                                "); read as 0");
            return 0;
        }
    };
    auto flag = [&](const char* name) { return platform::Val(read(name)) != 0.0; };

    const ProValues pro = ReadProValues(*settings_);
    devExact_ = pro.places.quotients;
    logrExact_ = pro.places.logarithms;
    radExact_ = pro.places.roots;
    expValue_ = pro.expValue;
    piValue_ = pro.piValue;
    numberType_ = pro.typeNum;
    delMoreExist_ = flag("DelMoreExist");
    delMoreMuch_ = number("DelMoreMuch");
    delMoreStep_ = number("DelMoreStep");
    updateSummIndex_ = number("SummUpdate");
    updateMultiIndex_ = number("MultiUpdate");
    cacheSize_ = number("CacheSize");
    useCache_ = flag("UseCache");
    // A share outside 0..100 would make the pacing sleep negative or endless.
    const double usage = platform::RoundHalfEven(platform::Val(read("ProcessorUsing")));
    ProcessorUsing(std::isnan(usage) ? 0 : static_cast<std::int32_t>(std::clamp(usage, 0.0, 100.0)));
    isQuickRadical_ = flag("UseQuickRadical");
}

std::filesystem::path NumCore::PauseFilePath() const {
    // An empty install folder would put the file at the root of the file system.
    if (installFolder_.empty()) return platform::DataDir() / "Savecalc.wri";
    return std::filesystem::path(platform::ExpandFolderVars(installFolder_)) / "Savecalc.wri";
}

}  // namespace numcore
