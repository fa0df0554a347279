#include "components/rozovez/app/Program.h"

#include "commonkit/registry/FileTypes.h"
#include "components/shared/lang/MessageTable.h"
#include "platform/Conversions.h"

namespace rozovez {

namespace {
constexpr const char* kRozovezKey = "Software\\Tallix\\Pro\\Rozovez";
}

Program::Program(std::shared_ptr<commonkit::Registries> settings)
    : Settings(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()),
      Engine(std::make_shared<numcore::NumCore>(Settings)),
      Evaluator(std::make_shared<numcore::EquationCalc>()) {}

Program::~Program() { components::RemoveMessageTable(Messages); }

bool LoadPointLines(commonkit::Registries& settings) {
    return platform::Val(settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kRozovezKey, "PointLines", "")) != 0;
}

void SavePointLines(commonkit::Registries& settings, bool value) {
    settings.SaveSettingString(commonkit::HKEY_CURRENT_USER, kRozovezKey, "PointLines", value ? "1" : "0");
}

void RegisterDocumentType(commonkit::Registries& settings, const std::filesystem::path& programFolder) {
    const std::string program = (programFolder / "rozovez").string();
    std::string verb = "open";
    commonkit::RegisterFileType(settings, "gdt", "\"" + program + "\"", "RozovezFile", program + ",1",
                                "Rozovez Document", false, verb, "Open Rozovez Document", true);
}

}  // namespace rozovez
