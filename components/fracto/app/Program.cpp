#include "components/fracto/app/Program.h"

#include <cmath>
#include <limits>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "components/shared/SettingNumber.h"
#include "components/shared/lang/MessageTable.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"

namespace fracto {

namespace {

double Number(commonkit::Registries& s, const char* name) {
    const double v = platform::Val(components::ProSetting(s, name));
    return std::isfinite(v) ? v : 0;
}

// A 16-bit setting outside its range keeps the default.
std::int16_t Short(commonkit::Registries& s, const char* name) {
    const double v = platform::RoundHalfEven(Number(s, name));
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) return 0;
    return static_cast<std::int16_t>(v);
}

std::int32_t Whole(commonkit::Registries& s, const char* name) {
    const double v = platform::RoundHalfEven(Number(s, name));
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(v);
}

std::string Text(commonkit::Registries& s, const char* name) { return components::ProSetting(s, name); }

}  // namespace

StartSettings ReadStartSettings(commonkit::Registries& s) {
    StartSettings v;
    // RULED: the number mode, the cut places, pi and e by the calculator's own reader: a mode it
    // does not know is the ordinary one, and the places are 32-bit (a value past 16 bits was 0
    // here while the calculator cut at it).
    v.Pro = numcore::ReadProValues(s, numcore::ProSource::UserThenMachine);
    v.ExpCount = Short(s, "ExpCount");
    v.SimpleNumFile = Text(s, "SimpleNumFile");
    v.DegreezType = static_cast<numcore::fnDegreezType>(Whole(s, "DegreezType"));
    v.DelMoreExist = Number(s, "DelMoreExist") != 0;
    v.DelMoreMuch = Short(s, "DelMoreMuch");
    v.DelMoreStep = Short(s, "DelMoreStep");
    v.IsWriteHistory = Number(s, "IsWriteHistory") != 0;
    return v;
}

Program::Program(std::shared_ptr<commonkit::Registries> settings)
    : Settings(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()),
      Engine(std::make_shared<numcore::NumCore>(Settings)),
      Errors(commonkit::SharedErrorsControl()),
      DataFolder(platform::DataDir()) {}

Program::~Program() { components::RemoveMessageTable(Messages); }

numcore::EquationCalc& Program::Evaluator() {
    if (!evaluator_) {
        evaluator_ = std::make_unique<numcore::EquationCalc>();
        evaluator_->DelMoreExist(Values.DelMoreExist);
        evaluator_->DelMoreMuch(Values.DelMoreMuch);
        evaluator_->DelMoreStep(Values.DelMoreStep);
        evaluator_->DegrType(Values.DegreezType);
    }
    return *evaluator_;
}

void Program::ApplySettings() {
    Engine->DelMoreExist(Values.DelMoreExist);
    Engine->DelMoreMuch(Values.DelMoreMuch);
    Engine->DelMoreStep(Values.DelMoreStep);
    if (evaluator_) {
        evaluator_->DelMoreExist(Values.DelMoreExist);
        evaluator_->DelMoreMuch(Values.DelMoreMuch);
        evaluator_->DelMoreStep(Values.DelMoreStep);
        evaluator_->DegrType(Values.DegreezType);
    }
    Engine->WriteRunHistory(Values.IsWriteHistory);
    Errors.WriteHistory(Values.IsWriteHistory);
    NumberMode = Values.Pro.typeNum;
    Engine->NumberType(Values.Pro.typeNum);
    // The engine reads the user's values only: before the calculator's first start its averages
    // and roots would keep 0 places.
    numcore::GiveCutPlaces(Values.Pro.places, *Engine);
    Engine->ExpValue(Values.Pro.expValue);
    Engine->PiValue(Values.Pro.piValue);
}

void Program::FlushTrace() {
    if (traceFlushed_) return;
    traceFlushed_ = true;
    Engine->HistoryPastWrite();
}

}  // namespace fracto
