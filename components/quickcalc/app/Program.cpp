/*
 * Sets up and holds the state of one calculator run. InitProgram has to run before the formulas
 * are used: it finds the data folder, loads the language, copies the number settings into this
 * object and the engine, and empties calcs.ini. Context then lends that state to a formula branch,
 * and Apply writes ResultText out through the same tools object that supplied the data folder.
 */
#include "components/quickcalc/app/Program.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "commonkit/lang/UserMessages.h"
#include "components/quickcalc/app/Conversions.h"
#include "components/shared/SettingNumber.h"
#include "components/shared/lang/MessageTable.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/ProValues.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"

namespace quickcalc {

namespace {

constexpr const char* kQuickCalcKey = "Software\\Tallix\\Pro\\QuickCalc";
constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";
constexpr const char* kPiDigits = "3.1415926535897932384626433832795";

// A setting read as a number and rounded half to even, kept within the integer type.
template <class Int>
Int AsInteger(const std::string& text) {
    // Clamping comes before the cast, because casting a double outside the integer's range is
    // undefined: as a 16-bit value "40000" gives 32767. Halves go to the even neighbour, so "2.5"
    // gives 2 and "3.5" gives 4.
    const double v = platform::RoundHalfEven(TextToDouble(text));
    if (!std::isfinite(v)) return 0;
    return static_cast<Int>(std::clamp<double>(v, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

}  // namespace

// Cuts the digits without rounding: 4 gives "3.1415", although the next digit is 9. The 2 stands
// for the leading "3.".
std::string PiText(int piCount) {
    const std::string digits(kPiDigits);
    const std::size_t n = piCount <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(piCount), digits.size() - 2);
    return digits.substr(0, 2 + n);
}

// Engine is built from Settings, so Settings must stay declared before it in the class; members
// are initialised in declaration order.
Program::Program(std::shared_ptr<commonkit::Registries> settings)
    : Settings(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()),
      Engine(std::make_shared<numcore::NumCore>(Settings)) {}

Program::~Program() {
    components::RemoveMessageTable(Messages);
}

void Program::LoadMessages(const std::string& language) {
    // When no table is installed, the previous one stays in Messages.
    if (auto table = components::InstallMessageTable(Settings, language)) Messages = std::move(table);
}

std::string Program::Setting(const char* name) const { return components::ProSetting(*Settings, name); }

bool Program::InitProgram(std::string* error) {
    try {
        tools_.emplace();
        DataFolder = tools_->DataFolder();
    } catch (const platform::RuntimeError&) {
        DataFolder = platform::DataDir();  // unusable: Apply tells so
    }
    std::string language = Settings->GetSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "Default", "");
    if (language.empty())
        language = Settings->GetSettingString(commonkit::HKEY_LOCAL_MACHINE, kLanguagesKey, "Default", "");
    // The messages follow only if the calculator's own texts loaded.
    if (LoadLanguage(*Settings, language, Language) == LanguageLoadResult::Loaded) LoadMessages(language);
    Heat = LoadHeatTable();
    G = "0.00000000006673";

    // RULED: the number mode, the cut places, pi and e by the calculator's own reader: a mode it
    // does not know is the ordinary one (the geometry took it as exact, the physics computed
    // nothing), and the places are 32-bit.
    const numcore::ProValues pro = numcore::ReadProValues(*Settings, numcore::ProSource::UserThenMachine);
    NumberMode = pro.typeNum;
    const auto piCount = AsInteger<std::int16_t>(Setting("PiCount"));
    DevCount = pro.places.quotients;
    WriteHistory = TextToDouble(Setting("IsWriteHistory")) != 0;
    Engine->WriteRunHistory(WriteHistory);
    Errors.WriteHistory(WriteHistory);
    Engine->DelMoreExist(TextToDouble(Setting("DelMoreExist")) != 0);
    Engine->DelMoreMuch(AsInteger<std::int32_t>(Setting("DelMoreMuch")));
    Engine->DelMoreStep(AsInteger<std::int32_t>(Setting("DelMoreStep")));
    // The engine reads the user's values only: before the calculator's first start its own
    // divisions and roots would keep 0 places.
    numcore::GiveCutPlaces(pro.places, *Engine);
    Engine->ExpValue(pro.expValue);
    Engine->PiValue(pro.piValue);
    components::TellSettingsMovedAside(Settings);

    // The outcome is kept until Pi is set, so a failed write still leaves the state complete.
    const bool emptied = platform::WriteFileAtomic(DataFolder / "calcs.ini", "", error);
    Pi = PiText(piCount);
    return emptied;
}

bool Program::Apply(std::string* error) {
    try {
        // If building the tools failed in InitProgram, the optional is still empty; it is tried
        // again here, and a new failure reaches the caller as text.
        if (!tools_) tools_.emplace();
        tools_->RefreshResult(ResultText, "QuickCalc");
        return true;
    } catch (const platform::RuntimeError& e) {
        if (error) *error = e.what();
        return false;
    }
}

void Program::Unload() {
    Engine->HistoryPastWrite();
    Errors.PastWrite();
}

std::filesystem::path Program::VectorsFolder() const {
    const std::string chosen =
        Settings->GetSettingString(commonkit::HKEY_CURRENT_USER, kQuickCalcKey, "VectorsFolder", "");
    // DataFolder is empty until InitProgram has run, hence the last fallback.
    return chosen.empty() ? (DataFolder.empty() ? platform::DataDir() : DataFolder) : std::filesystem::path(chosen);
}

void Program::VectorsFolder(const std::filesystem::path& folder) {
    Settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kQuickCalcKey, "VectorsFolder", folder.string());
}

// The context refers to the engine, Heat and Errors of this object and must not outlive it, while
// Pi, G and the number mode are copies taken now.
FormulaContext Program::Context() {
    return FormulaContext{*Engine, NumberMode, Pi, G, &Heat, &Errors};
}

}  // namespace quickcalc
