#include "components/mathtools/app/Program.h"

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "components/shared/AngleUnit.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/ProValues.h"
#include "components/shared/SettingNumber.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "platform/RuntimeError.h"
#include "components/shared/lang/MessageTable.h"

namespace mathtools {

namespace {

using commonkit::HKEY_CURRENT_USER;
using commonkit::HKEY_LOCAL_MACHINE;

constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

// The user's choice, else the suite's default before the language chooser has run.
std::string LanguageChoice(commonkit::Registries& settings) {
    std::string choice = settings.GetSettingString(HKEY_CURRENT_USER, kLanguagesKey, "Default");
    if (choice.empty()) choice = settings.GetSettingString(HKEY_LOCAL_MACHINE, kLanguagesKey, "Default");
    return choice;
}

}  // namespace

Program::Program(std::shared_ptr<commonkit::Registries> settings)
    : Settings(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()),
      MainEngine(std::make_shared<numcore::NumCore>(Settings)),
      SumEngine(std::make_shared<numcore::NumCore>(Settings)),
      Evaluator(std::make_shared<numcore::EquationCalc>()) {}

Switch SwitchOf(const std::string& word) {
    if (word == "/f") return Switch::Fractals;
    if (word == "/i") return Switch::Integrals;
    if (word == "/c") return Switch::Converter;
    if (word == "/x") return Switch::XmlEditor;
    if (word == "/?") return Switch::Help;
    return Switch::None;
}

void TakeStartFile(Program& p, const std::vector<std::string>& args) {
    if (args.size() < 2 || args[1].empty()) return;
    p.StartFile = args[1].substr(0, args[1].find('*'));
    p.StartFilePending = true;
}

Switch Main(Program& p, const std::vector<std::string>& args) {
    p.AppDataPath = platform::DataDir();
    const std::string language = LanguageChoice(*p.Settings);
    LoadLanguage(*p.Settings, language, p.Language);
    p.Messages = std::make_shared<commonkit::LanguageTable>(p.Settings);
    // Its own failures were told by the reader above.
    try {
        platform::MessageRecorder quiet;
        if (!language.empty()) p.Messages->LanguageLoad(LanguageFileOf(*p.Settings, language).string());
    } catch (const platform::RuntimeError&) {
        // Without the file the messages keep their own texts.
    }
    commonkit::SetCurrentLanguageTable(p.Messages);

    auto& settings = *p.Settings;
    auto& main = *p.MainEngine;
    auto& sum = *p.SumEngine;
    main.InitSettings();
    // Before the calculator's first start has copied the defaults the machine's values stand in:
    // with no pi every angle in degrees would be 0.
    auto pro = [&settings](const char* name) { return components::ProSetting(settings, name); };
    const numcore::ProValues values = numcore::ReadProValues(settings, numcore::ProSource::UserThenMachine);
    // RULED: a mode the suite does not know is the ordinary one, as in the calculator (it was the
    // exact decimal mode here).
    p.TypeNum = values.typeNum;
    sum.ExpValue(values.expValue);
    sum.PiValue(values.piValue);
    sum.DelMoreExist(platform::Val(pro("DelMoreExist")) != 0);
    sum.DelMoreMuch(components::WholeSetting(pro("DelMoreMuch")));
    sum.DelMoreStep(components::WholeSetting(pro("DelMoreStep")));
    auto& eval = *p.Evaluator;
    eval.DelMoreExist(sum.DelMoreExist());
    eval.DelMoreMuch(sum.DelMoreMuch());
    eval.DelMoreStep(sum.DelMoreStep());
    eval.PiValue(sum.PiValue());
    eval.ExpValue(sum.ExpValue());
    p.AngleUnit = components::AngleUnitSetting(settings);
    eval.DegrType(p.AngleUnit);
    main.NumberType(p.TypeNum);
    // RULED: the integral's values in the exact modes come from the exact evaluator, cut where the
    // suite's settings cut quotients, roots and logarithms (it ran in doubles in every mode).
    eval.TypeNum(p.TypeNum);
    numcore::GiveCutPlaces(values.places, eval);
    numcore::GiveCutPlaces(values.places, sum);
    eval.ExpExact(components::WholeSetting(pro("ExpCount")));

    // From here on a failing step is passed over.
    std::error_code ec;
    std::filesystem::remove(p.AppDataPath / "calcs.ini", ec);
    try {
        main.bLoad();
    } catch (const std::exception&) {
    }
    components::TellSettingsMovedAside(p.Settings);
    if (args.empty()) return Switch::None;
    TakeStartFile(p, args);
    return SwitchOf(args[0]);
}

platform::Message HelpMessage() {
    return commonkit::TableMessage("mathtools_help", "Помощь",
                                   "/f - Построитель фракталов.\r\n/i - Нахождение определенного интеграла.\r\n"
                                   "/c - Преобразование десятичных чисел.\r\n/x [файл] - Редактор XML-файлов.",
                                   {}, platform::MessageButtons::OK, platform::MessageIcon::Information);
}

}  // namespace mathtools
