/*
 * Carries one run of the solver on a shared Program. StartUp fills in the language, the number
 * settings and the history flags; ReadCommandLine may leave a start document pending, which
 * OpenEquations takes before it asks for a file. SolveSelected then searches the equation at
 * EquationIndex with the NumberMode that StartUp read, so StartUp has to come first. SaveEquations
 * and WriteHandBack carry results out. Failures become message boxes with texts from the language
 * tables, each with a built-in fallback, and the return value tells the caller what happened.
 */
#include "components/solver/app/Program.h"

#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/strings/StringTools.h"
#include "components/shared/NumberText.h"
#include "components/shared/SettingNumber.h"
#include "numcore/engine/ProValues.h"
#include "numcore/eval/EvalMessages.h"
#include "components/solver/lang/LoadLanguage.h"
#include "components/solver/model/EquationFile.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "components/shared/lang/MessageTable.h"

namespace solver {

namespace {

using commonkit::HKEY_CURRENT_USER;
using commonkit::HKEY_LOCAL_MACHINE;
constexpr const char* kProKey = "Software\\Tallix\\Pro";
constexpr const char* kLanguagesKey = "Software\\Tallix\\Settings\\Languages";

// Items of Equations.Common.
constexpr long long kDocumentTitle = 7;
constexpr long long kCannotWrite = 17;
constexpr long long kStepZero = 18;
constexpr long long kTooManyPoints = 19;
constexpr long long kSearchTitle = 20;
constexpr long long kHelpText = 21;
constexpr long long kHelpTitle = 22;
constexpr long long kEmptyField = 26;

const commonkit::StringList& Common(const Program& program) { return *program.Language.Equations()->Common(); }

void Tell(const Program& program, long long textItem, const std::string& fallback, long long titleItem,
          const std::string& titleFallback, platform::MessageIcon icon = platform::MessageIcon::Warning) {
    platform::ShowMessage(TextOr(Common(program), textItem, fallback), TextOr(Common(program), titleItem, titleFallback),
                          platform::MessageButtons::OK, icon);
}

// The default branch also catches None, so callers sort out success before asking for a text.
std::string FailureFallback(EquationFileFailure failure) {
    switch (failure) {
        case EquationFileFailure::NotSettingsFile: return "This file is not a Tallix settings file.";
        case EquationFileFailure::NotEquations: return "This file holds no equations.";
        case EquationFileFailure::WrongVersion: return "This version of the equation document cannot be read.";
        case EquationFileFailure::Unreadable: return "The file cannot be opened.";
        default: return "The equation document is damaged.";
    }
}

}  // namespace

// Members are built in the order the header declares them: Settings before Engine, Errors before
// Evaluator. Reordering them there would hand an unset member to a constructor here. The engine
// gets the member Settings, since the parameter has been moved from by then.
Program::Program(std::shared_ptr<commonkit::Registries> settings)
    : Settings(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()),
      Engine(std::make_shared<numcore::NumCore>(Settings)),
      Errors(&commonkit::SharedErrorsControl()),
      Evaluator(std::make_shared<numcore::EquationCalc>(nullptr, Errors)) {}

// The body runs before the members are destroyed, so the table is taken out of use while Messages
// still holds it.
Program::~Program() { components::RemoveMessageTable(Messages); }

void StartUp(Program& program) {
    commonkit::Registries& settings = *program.Settings;
    program.DataFolder = platform::DataDir();

    // Before the language chooser has run the user has no choice of his own: the suite's default.
    std::string language = settings.GetSettingString(HKEY_CURRENT_USER, kLanguagesKey, "Default");
    if (language.empty()) language = settings.GetSettingString(HKEY_LOCAL_MACHINE, kLanguagesKey, "Default");
    LoadLanguage(settings, language, program.Language);
    // The reasons in the library's messages (a file refused) in the same language.
    components::RemoveMessageTable(program.Messages);
    // This assignment drops the pointer to the table of an earlier StartUp, so that table had to
    // be removed first; the destructor removes only the one held last.
    program.Messages = components::InstallChosenMessageTable(program.Settings);

    auto get = [&](const char* name) { return components::ProSetting(settings, name); };
    const numcore::ProValues pro = numcore::ReadProValues(settings, numcore::ProSource::UserThenMachine);
    program.DevCount = pro.places.quotients;
    program.RadCount = pro.places.roots;
    program.LogCount = pro.places.logarithms;
    program.NumberMode = pro.typeNum;
    numcore::NumCore& engine = *program.Engine;
    numcore::EquationCalc& calc = *program.Evaluator;
    // The engine reads the user's values only: before the calculator's first start its digits
    // would be 0 places.
    components::TakeProSettings(settings, engine);
    components::TakeProSettings(settings, calc);
    calc.ExpExact(components::WholeSetting(get("ExpCount")));
    const std::int32_t degreez = components::WholeSetting(get("DegreezType"));
    // The stored number is checked before the cast, because a setting can hold any integer: one
    // outside fvDegreez to fvAbsolute falls back to fvDegreez. The test relies on the enum having
    // no gaps between those two.
    calc.DegrType(degreez >= numcore::fvDegreez && degreez <= numcore::fvAbsolute
                      ? static_cast<numcore::fnDegreezType>(degreez)
                      : numcore::fvDegreez);
    // The switch is read from the machine's key alone, unlike the number settings above, and goes
    // to both the engine and the error control so that the two agree.
    const bool history = platform::Val(settings.GetSettingString(HKEY_LOCAL_MACHINE, kProKey, "IsWriteHistory", "")) != 0;
    engine.WriteRunHistory(history);
    program.Errors->WriteHistory(history);

    // Only a result of this run may reach the calculator.
    std::error_code ec;
    // With ec a failed removal does not throw, and an absent file is no error, so a first run gets
    // through here as well.
    std::filesystem::remove(program.DataFolder / "calcs.ini", ec);
    components::TellSettingsMovedAside(program.Settings);
}

// Tests the same words as ReadCommandLine but leaves Program untouched; a new switch has to be
// added to both.
StartAction SwitchAction(const std::string& word) {
    if (word == "/x") return StartAction::MainWindow;
    if (word == "/?") return StartAction::Help;
    return StartAction::None;
}

StartAction ReadCommandLine(Program& program, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return StartAction::None;
    const std::string& word = arguments[0];
    if (word == "/x") {
        if (arguments.size() > 1) {
            // Without a "*" find gives npos and substr keeps the whole argument. "a.ini*1" gives
            // "a.ini"; "*" alone gives an empty name, which leaves no start document pending,
            // though the main window is still asked for.
            std::string file = arguments[1].substr(0, arguments[1].find('*'));
            if (!file.empty()) {
                program.StartFile = std::move(file);
                // The name counts only while this flag is set; OpenEquations clears the flag and
                // leaves StartFile as it is.
                program.OpenStartFile = true;
            }
        }
        return StartAction::MainWindow;
    }
    if (word == "/?") return StartAction::Help;
    return StartAction::None;
}

void ShowHelp(const Program& program) {
    Tell(program, kHelpText, "/x - Решение уравнений", kHelpTitle, "Помощь", platform::MessageIcon::Information);
}

std::string EmptyFieldText(const Program& program, const std::string& field) {
    return commonkit::FillIn(
        TextOr(Common(program), kEmptyField, "The field \"%1\" is empty. Type a number, such as -1.5 or 1E-3."),
        {field});
}

SearchStatus SolveSelected(Program& program, const std::function<void(int)>& progress,
                           const std::function<void(const std::string&)>& rootFound) {
    program.Engine->Active("");
    const auto equation = program.Document->Item(program.EquationIndex);
    // Returns before a search is built, so the missing selection brings no message; only the
    // caller sees the status.
    if (!equation) return SearchStatus::NothingToDo;
    RootSearch search(*program.Engine, *program.Evaluator, program.Brackets, program.Errors);
    search.Progress = progress;
    search.RootFound = rootFound;
    // Run returns only when the search is over; until then the caller hears of it through the two
    // callbacks set above.
    const SearchStatus status = search.Run(*equation, program.NumberMode);
    // RULED: an equation read from a document with an empty bound, step or tolerance is told by
    // the field's name; the search ended without a word, which read as "no root".
    if (status == SearchStatus::NothingToDo && !equation->TextFormula().empty()) {
        const commonkit::StringList& names = *program.Language.Equations()->NewEquation();
        // Each field is paired with the item number of its label in the NewEquation list. The
        // order decides what is told: with both Begin and IStep empty, only Begin is named,
        // because the loop stops at the first empty field.
        const std::pair<const std::string*, long long> fields[] = {
            {&equation->Begin(), 3}, {&equation->Ends(), 4}, {&equation->StepSearch(), 5}, {&equation->IStep(), 6}};
        for (const auto& [text, item] : fields)
            if (text->empty()) {
                platform::ShowMessage(EmptyFieldText(program, components::FieldName(TextOr(names, item, ""))),
                                      TextOr(Common(program), kSearchTitle, "Root search"),
                                      platform::MessageButtons::OK, platform::MessageIcon::Warning);
                break;
            }
    }
    // A status not named in this chain gets no message here and is left to the caller.
    if (status == SearchStatus::StepZero)
        Tell(program, kStepZero, "The scan step must not be 0.", kSearchTitle, "Root search");
    else if (status == SearchStatus::TooManyPoints)
        Tell(program, kTooManyPoints, "The interval holds more than 10000000 scan points; choose a larger step.",
             kSearchTitle, "Root search");
    else if (status == SearchStatus::Refused)
        platform::ShowMessage(numcore::FormulaErrorMessage(search.RefusalText(), search.RefusalPlace()));
    return status;
}

void OpenEquations(Program& program, const std::function<std::string()>& chooseFile,
                   const std::function<void(const XResultSettings&)>& added) {
    std::string file;
    // A pending start document wins, and chooseFile is then not called at all.
    if (program.OpenStartFile) file = program.StartFile;
    else if (chooseFile) file = chooseFile();
    // Cleared before the file is read, so a start document that fails is not tried again: the next
    // call goes to chooseFile.
    program.OpenStartFile = false;
    if (file.empty()) return;
    // The file is read straight into the live document, and added runs during the read, so the
    // caller may have seen equations arrive before a failure is told.
    const EquationFileFailure failure = ReadEquationFile(file, *program.Document, added);
    if (failure == EquationFileFailure::Unreadable) {
        // The file and why: missing, a pipe or a device, past the bound, or unreadable.
        platform::FileRefusal why = platform::RegularFileRefusal(file, kEquationFileLimit);
        // The file is examined a second time after the read has failed and may pass this check,
        // for instance when it is a regular file within the limit that still could not be opened.
        // The message needs a reason, so None becomes Unreadable.
        if (why == platform::FileRefusal::None) why = platform::FileRefusal::Unreadable;
        // The enum's value doubles as the item number in the Common list, so renumbering
        // EquationFileFailure changes which text is shown.
        const long long item = static_cast<long long>(failure);
        platform::ShowMessage(TextOr(Common(program), item, FailureFallback(failure)) + "\r\n" +
                                  commonkit::FileRefusedText(file, why, kEquationFileLimit),
                              TextOr(Common(program), kDocumentTitle, "Equation document"), platform::MessageButtons::OK,
                              platform::MessageIcon::Warning);
    } else if (failure != EquationFileFailure::None) {
        Tell(program, static_cast<long long>(failure), FailureFallback(failure), kDocumentTitle, "Equation document");
    }
}

bool SaveEquations(Program& program, const std::function<std::string()>& chooseFile) {
    const std::string file = chooseFile ? chooseFile() : std::string();
    // An empty name counts as success: true means that nothing went wrong, not that a file was
    // written.
    if (file.empty()) return true;
    if (WriteEquationFile(file, *program.Document)) return true;
    Tell(program, kCannotWrite, "The file cannot be written; the old file was kept.", kDocumentTitle,
         "Equation document");
    return false;
}

// Only platform::RuntimeError is turned into a message and false; other exceptions pass through to
// the caller.
bool WriteHandBack(Program& program, const std::string& result) {
    try {
        commonkit::StringTools().RefreshResult(result, "XResult");
        return true;
    } catch (const platform::RuntimeError&) {
        Tell(program, kCannotWrite, "The file cannot be written; the old file was kept.", kDocumentTitle,
             "Equation document");
        return false;
    }
}

}  // namespace solver
