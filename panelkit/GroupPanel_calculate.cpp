// The calculation driver: runs the pending function of the panel once (a built-in function in
// the number mode of TypeNum, a script function through the program's script engine, or a
// member of a registered plug-in class), around it prepares the engines, keeps the times,
// writes the optional report calc.log and plays the optional finish sound.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <exception>
#include <string>

#include "commonkit/lang/UserMessages.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/NumberText.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/kernel/Pace.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/RuntimeError.h"
#include "panelkit/program/Global.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/OperationNames.h"

namespace tallixp {

namespace {

using numcore::OperationStatus;

// A result shown as d.ddE+n (its last right digit left of the point) taken as an operand: the
// exact engines read positional digits only.
void WrittenOut(std::string& t) {
    if (t.find('E') == std::string::npos) return;
    constexpr std::size_t kLongest = std::size_t{1} << 28;
    try {
        if (auto written = numcore::ExactExponent(t, kLongest)) t = std::move(*written);
    } catch (const platform::RuntimeError&) {
        // Past what can be written out: the engine refuses the text with its message.
    }
}

// The decimal engine's arithmetic members, which write a zero result as the empty text.
bool ZeroWrittenEmpty(const std::string& name) {
    static const char* const kNames[] = {"Summ",     "Minus", "Multi", "Devide", "Step",
                                         "Exp",      "Radical", "Logarifm", "Ln", "GiperStep",
                                         "ArifmeticProgrecyRZ", "GeometricProgrecyRZ"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

const char* const kCrLf = "\r\n";
// The longest stretch between two pause points of the passes over a result after its engine.
constexpr std::uint32_t kResultPaceMs = 10;
const char* const kErrorTitle = "Error!!!";

// The one message of a run that failed: the user's own error in words, or the fault. The
// function is named in the user's words, never by its internal name.
platform::Message FailureMessage(const std::string& function, int userError, const std::string& why) {
    const std::string words = OperationWords(function);
    if (userError != 0) return commonkit::CalculationErrorMessage(words, userError);
    return commonkit::TableMessage("calc_fault", kErrorTitle, "Вычисление %1 не выполнено:\r\n%2", {words, why},
                                   platform::MessageButtons::OK, platform::MessageIcon::Critical);
}

// A failure's box: the run is over, so its progress window goes and the desktop may sleep
// while the box waits.
void TellFailure(PanelHost& host, const platform::Message& message) {
    host.CloseProgressWindow();
    AwakeScope::LetGo(host);
    host.ShowMessage(message);
}

// Rounding to places a number does not have leaves its point alone at the end ("3."): the
// result shows as the whole number it is.
std::string WithoutDanglingPoint(std::string text) {
    if (text.size() > 1 && text.back() == '.') text.pop_back();
    return text;
}

// The failure being handled, in words: a run-time error with its number.
std::string CurrentFailure() {
    try {
        throw;
    } catch (const platform::RuntimeError& r) {
        const std::string what = r.what();
        return std::to_string(r.Number()) + " " +
               (what.empty() ? platform::RuntimeError::DefaultDescription(r.Number()) : what);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Date and time as the reports of the program write them.
std::string GeneralDate(GroupPanel::Clock::time_point t) {
    const std::time_t tt = GroupPanel::Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &local);
    return std::string(buf, n);
}

// Marks a run on the stack for its whole length, however it ends; a progress window that set
// CalculationRunning before the run clears it itself.
class RunScope {
public:
    explicit RunScope(PanelGlobals& g) : g_(g), wasRunning_(g.CalculationRunning) {
        g_.InCalculate = true;
        g_.CalculationRunning = true;
    }
    ~RunScope() {
        g_.InCalculate = false;
        g_.CalculationRunning = wasRunning_;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    PanelGlobals& g_;
    bool wasRunning_;
};

// Thrown inside the run when it ends without a result and without the end sequence; the
// message has been shown.
struct RunAbandoned {};

}  // namespace

const std::string& GroupPanel::Calculate() {
    static const std::string kNone;
    if (globals_.InCalculate) {
        // A second run would nest inside the first one's yields to the message loop; the
        // running one's state stays as it is.
        LogProblem("GroupPanel::Calculate: refused, a calculation is already running");
        return kNone;
    }
    RunScope running(globals_);
    // The desktop stays awake while the run lasts, and only then; the desktop lets it go by
    // itself when the process ends, so a run that never finishes leaves no setting behind.
    AwakeScope awake(globals_.HostOrDefault(), globals_.Options().ScreenSaverNoExist);
    Trace("GroupPanel::Calculate()");
    lastRunStatus_ = RunStatus::Ok;
    // A run that ends without a result must not leave the result of the run before.
    calculateResult_.clear();
    if (globals_.Calculator) {
        calculateResult_ = globals_.Calculator(*this);
        return calculateResult_;
    }

    const UserSettings& o = globals_.Options();
    const std::uint32_t startTicks = platform::TickCountMs();
    beginTime_ = Clock::now();
    PrepareEngines();

    std::string result;
    try {
        switch (currentButtonType_) {
            case 0:
                if (o.CalcFormulaRepeat) BuildFormulaText(functionName_);
                result = CalculateBuiltIn();
                break;
            case 1:
                result = CalculateScriptFunction();
                break;
            case 2:
                result = CalculateLibraryFunction();
                break;
            default:
                break;
        }
    } catch (const RunAbandoned&) {
        lastRunStatus_ = RunStatus::Failed;
        return calculateResult_;
    }
    FinishRun(std::move(result), startTicks);
    if (lastRunStatus_ == RunStatus::Ok && globals_.TypeNum != numcore::Normal) MakeResultCopies();
    return calculateResult_;
}

void GroupPanel::PrepareEngines() {
    const UserSettings& o = globals_.Options();
    numcore::NumCore& e = *func_;
    // A cancel word, a pending save command or the resume state of an earlier run go.
    e.Active("");
    e.Commands("");
    e.ArgMidResult("");
    e.MidResult("");
    e.StepCalculate("");

    if (globals_.TypeNum != numcore::Normal) {
        WrittenOut(firstNum_);
        WrittenOut(secondNum_);
        commonkit::StringList& list = *List();
        for (std::size_t i = 1; i <= list.Count(); ++i) {
            // Looked at in place: the list may hold a long result.
            if (list.ItemView(static_cast<long long>(i)).find('E') == std::string_view::npos) continue;
            std::string item = list.Item(static_cast<long long>(i));
            WrittenOut(item);
            list.Item(static_cast<long long>(i), std::move(item));
        }
    }
    if (!binEngine_) binEngine_ = std::make_unique<numcore::NumCoreBin>();
    binEngine_->FirstNum(firstNum_);
    binEngine_->SecondNum(secondNum_);
    // The base-256 list operations and powers divide and take roots with the engine's own
    // digit counts: the settings' ones, as the decimal engine has them (operands keep the digits
    // a quotient keeps, so a result read back rounds as it came). Its cut answers keep the
    // decimal places exact decimal gives the same key, roots as the decimal engine's method
    // finds them.
    const numcore::CutPlaces places{o.DevCount, o.RadCount, o.LogCount};
    numcore::GiveCutPlaces(places, *binEngine_);
    binEngine_->IsQuickRadical(o.UseQuickRadical);

    e.DelMoreExist(o.DelMoreExist);
    e.DelMoreMuch(o.DelMoreMuch);
    e.DelMoreStep(o.DelMoreStep);
    e.NumberType(static_cast<numcore::fnNumberType>(globals_.TypeNum));
    // RULED: an empty setting leaves the engine its own pi, as it leaves its e, rather than an
    // empty pi for the constant key and the circular functions.
    if (!o.PiValue.empty()) e.PiValue(o.PiValue);
    // The engine read e from the settings when the panel was made; its own formulas (hyperbolic
    // functions, Fisher, the distributions) must use the e that Exp and Ln use.
    if (!o.ExpValue.empty()) e.ExpValue(o.ExpValue);
    numcore::GiveCutPlaces(places, e);
    e.UpdateSummIndex(o.SummUpdate);
    e.UpdateMultiIndex(o.MultiUpdate);
    e.ProcessorUsing(o.ProcessorUsing);
    e.UsingTrigonometryExact(usingTrigonometryExact_);
    e.TrigonometryExact(trigonometryExact_);
    e.IsQuickRadical(o.UseQuickRadical);
}

std::string GroupPanel::CalculateBuiltIn() {
    PanelHost& host = globals_.HostOrDefault();
    const std::int32_t mode = globals_.TypeNum;
    // RULED: a list of a count the member gives no value for is refused, with the formula line's
    // words; the member's empty text would show as 0.
    if (!numcore::NumCore::TakesCount(functionName_, List()->Count())) {
        LogProblem("GroupPanel::Calculate: " + functionName_ + " refused a list of " + std::to_string(List()->Count()));
        const std::string why = commonkit::TableText("eval_argument_count", numcore::evaltext::kArgumentCount);
        TellFailure(host, commonkit::CalculationErrorMessage(OperationWords(functionName_), std::string_view(why)));
        throw RunAbandoned{};
    }
    if (mode == numcore::Normal) {
        try {
            if (std::optional<OrdinaryStepResult> step = OrdinaryStep()) {
                globals_.NoteUnrounded(step->shown, step->unrounded);
                globals_.NoteUnroundedStep(step->unrounded, step->error, std::move(step->formula));
                return step->shown;
            }
            std::string result;
            {
                // The unrounded double of the result, kept behind the 15 digits shown.
                const numcore::NumCore::DigitsScope digits(*func_, numcore::bound::DoubleDigits::Unrounded);
                result = CalculateNormal();
            }
            if (functionName_ == "Circle") return WithoutDanglingPoint(std::move(result));
            std::string shown = result;
            numcore::normaltext::RoundShown(shown);
            globals_.NoteUnrounded(shown, std::move(result));
            return shown;
        } catch (...) {
            const std::string why = CurrentFailure();
            const int userError = platform::CurrentUserError();
            LogProblem("GroupPanel::Calculate: " + functionName_ + " in doubles failed: " + why);
            // Past the doubles the way out is the exact numbers; the message says so.
            TellFailure(host, userError == platform::errOverflow ? commonkit::NormalLimitMessage()
                                                                 : FailureMessage(functionName_, userError, why));
            throw RunAbandoned{};
        }
    }
    if (mode != numcore::Extrem10 && mode != numcore::Extrem256) return {};

    // The base-256 engine, the formula members and a result's bound do not trap their failures.
    const auto failed = [&] {
        const std::string why = CurrentFailure();
        LogProblem("GroupPanel::Calculate: " + functionName_ + " failed: " + why);
        TellFailure(host, FailureMessage(functionName_, platform::CurrentUserError(), why));
        return RunAbandoned{};
    };
    std::string written;
    try {
        exactEngine_ = ExactEngine::None;
        familyBound_ = nullptr;
        engineBound_ = binBound_ = {};
        written = mode == numcore::Extrem10 ? CalculateExtrem10() : CalculateExtrem256();
    } catch (...) {
        throw failed();
    }
    // What the key shows of the engine's result: the empty text for a run that ended without one.
    const auto finish = [&](std::string result) -> std::string {
        if (exactEngine_ == ExactEngine::Bin256) {
            if (binEngine_->LastFailed()) {
                TellFailure(host, commonkit::CalculationErrorMessage(OperationWords(functionName_),
                                                                     binEngine_->LastErrorNumber()));
                lastRunStatus_ = RunStatus::Failed;
                result.clear();
            } else {
                // The base-256 engine writes a whole product or quotient with a zero fraction
                // ("1.0" for 0.5 * 2); the display shows the whole number, as the other modes do.
                const std::size_t point = result.find('.');
                if (point != std::string::npos && result.find_first_not_of('0', point + 1) == std::string::npos)
                    result.erase(point);
                binBound_ = binEngine_->LastBound();
            }
        } else if (exactEngine_ == ExactEngine::Decimal) {
            switch (func_->LastStatus()) {
                case OperationStatus::Ok:
                    break;
                case OperationStatus::Cancelled:
                    lastRunStatus_ = RunStatus::Cancelled;
                    break;
                case OperationStatus::Paused:
                    lastRunStatus_ = RunStatus::Paused;
                    break;
                case OperationStatus::Busy:
                    // Refused by the engine, which reports nothing itself.
                    TellFailure(host, commonkit::TableMessage(
                        "calc_busy", kErrorTitle, "Вычисление %1 не выполнено: модуль вычислений занят",
                        {OperationWords(functionName_)},
                        platform::MessageButtons::OK, platform::MessageIcon::Critical));
                    lastRunStatus_ = RunStatus::Failed;
                    break;
                case OperationStatus::Error:
                    // A fault has gone to the engine's error report; the user's own error is told here.
                    if (platform::IsUserError(func_->LastErrorNumber()))
                        TellFailure(host, commonkit::CalculationErrorMessage(OperationWords(functionName_),
                                                                             func_->LastErrorNumber()));
                    lastRunStatus_ = RunStatus::Failed;
                    break;
            }
            if (lastRunStatus_ != RunStatus::Ok) result.clear();
            // The engine writes a zero sum, difference, quotient or power, and a product or power its
            // cut leaves nothing of, as the empty text: the display shows 0.
            if (lastRunStatus_ == RunStatus::Ok && result.empty() && ZeroWrittenEmpty(functionName_)) result = "0";
        }
        // RULED: only the digits the result's bound leaves right are shown (the engines write every
        // digit they compute, wrong ones too), and that bound goes on with the shown text.
        if (lastRunStatus_ == RunStatus::Ok && exactEngine_ != ExactEngine::None && numcore::NumCore::IsNumber(result) &&
            functionName_ != "Circle") {
            numcore::bound::Bound bound;
            try {
                bound = ResultBound(result);
            } catch (const numcore::kernel::Abandoned&) {
                throw;
            } catch (...) {
                familyBound_ = nullptr;
                throw failed();
            }
            result = globals_.Justified(std::move(result), bound);
            // A cancel asked while the bound's reruns ran ends the key as any cancel does.
            if (familyBound_ && func_->Active() == "STOP") {
                lastRunStatus_ = RunStatus::Cancelled;
                result.clear();
            }
        }
        familyBound_ = nullptr;
        if (functionName_ == "Circle") return WithoutDanglingPoint(std::move(result));
        return result;
    };
    // The passes over a long result after the engine (its checks, its bound, the cut to its right
    // digits) let the events run between their slices; a cancel seen there ends the key.
    numcore::kernel::PaceScope pace([this] {
        platform::YieldToEvents();
        if (func_->Active() == "STOP") throw numcore::kernel::Abandoned{};
    }, kResultPaceMs);
    try {
        return finish(std::move(written));
    } catch (const numcore::kernel::Abandoned&) {
        familyBound_ = nullptr;
        lastRunStatus_ = RunStatus::Cancelled;
        return {};
    }
}

std::string GroupPanel::CalculateScriptFunction() {
    const commonkit::StringList& files = globals_.ScriptFileList();
    const commonkit::StringList& names = globals_.ScriptNameList();
    std::size_t found = 0;
    for (std::size_t i = 1; i <= files.Count() && i <= names.Count(); ++i) {
        if (names.Item(static_cast<long long>(i)) == includeFunction_) {
            found = i;
            break;
        }
    }
    if (found == 0) {
        LogProblem("GroupPanel::Calculate: the script function " + includeFunction_ + " is not in the script list");
        return {};
    }

    numcore::ScriptCollections& engine = globals_.Scripts();
    const std::string call = includeFunction_ + "(" + includeArgs_ + ")";
    std::string result;
    try {
        engine.LoadScript(files.Item(static_cast<long long>(found)));
        includeCalculating_ = true;
        result = engine.CalculateWithArguments(call);
    } catch (...) {
        includeCalculating_ = false;
        const std::string why = CurrentFailure();
        LogProblem("GroupPanel::Calculate: the script function " + call + " failed: " + why);
        TellFailure(globals_.HostOrDefault(), platform::Message{
            "Script function failed: " + std::string(kCrLf) + call + kCrLf + why,
            commonkit::KindTitle(commonkit::MessageKind::Calculation),
            platform::MessageButtons::OK, platform::MessageIcon::Critical});
        throw RunAbandoned{};
    }
    includeCalculating_ = false;
    includeArgs_.clear();
    switch (engine.LastRunStatus()) {
        case numcore::ScriptRunStatus::Ok:
            break;
        case numcore::ScriptRunStatus::Cancelled:
            lastRunStatus_ = RunStatus::Cancelled;
            break;
        case numcore::ScriptRunStatus::Refused:
            lastRunStatus_ = RunStatus::Refused;
            break;
        case numcore::ScriptRunStatus::Failed:
            // The script engine has written its error log.
            lastRunStatus_ = RunStatus::Failed;
            break;
    }
    if (lastRunStatus_ != RunStatus::Ok) result.clear();
    return result;
}

std::string GroupPanel::CalculateLibraryFunction() {
    numcore::ScriptCollections& engine = globals_.Scripts();
    PanelHost& host = globals_.HostOrDefault();
    // Only classes that a plug-in registered can be made; a name from a panel file reaches
    // nothing else.
    if (!engine.CreateObjectDLL(currentClassName_)) {
        TellFailure(host, platform::Message{"Cannot create DLL class: " + std::string(kCrLf) + currentClassName_,
                                            commonkit::KindTitle(commonkit::MessageKind::Calculation),
                                            platform::MessageButtons::OK,
                                            platform::MessageIcon::Critical});
        throw RunAbandoned{};
    }
    std::string args = includeArgs_;
    args.erase(std::remove(args.begin(), args.end(), ' '), args.end());
    commonkit::StringList list;
    list.LoadText(args, ",");
    try {
        return engine.ExecuteFunctionDLL(currentClassName_, includeFunction_, &list);
    } catch (...) {
        const std::string why = CurrentFailure();
        LogProblem("GroupPanel::Calculate: " + currentClassName_ + "." + includeFunction_ + " failed: " + why);
        TellFailure(host, platform::Message{"Library function failed: " + std::string(kCrLf) + currentClassName_ + "." +
                                                includeFunction_ + kCrLf + why,
                                            commonkit::KindTitle(commonkit::MessageKind::Calculation),
                                            platform::MessageButtons::OK,
                                            platform::MessageIcon::Critical});
        throw RunAbandoned{};
    }
}

void GroupPanel::FinishRun(std::string result, std::uint32_t startTicks) {
    const UserSettings& o = globals_.Options();
    func_->Active("");
    calculateResult_ = std::move(result);
    endsTime_ = Clock::now();
    calculatingTime_ = static_cast<std::int32_t>(platform::TickCountMs() - startTicks);
    // Every mode describes its run, so the report never repeats an earlier run's function.
    const std::string args = !firstNum_.empty() ? firstNum_ + "," + secondNum_ : List()->GetTextExpression(",");
    actionText_ = functionName_ + "(" + args + ")";
    if (o.SaveCalcReport) WriteCalcLog(calculateResult_);
    if (globals_.TypeNum != numcore::Normal && o.UseEffects)
        globals_.HostOrDefault().PlaySound(o.CalcFinishSoundFile);
}

void GroupPanel::KeepRunResult(std::string result) {
    calculateResult_ = std::move(result);
    lastRunStatus_ = RunStatus::Ok;
    MakeResultCopies();
}

void GroupPanel::MakeResultCopies() {
    resultCopies_.clear();
    const std::string& r = calculateResult_;
    // Below this the copies are no stretch worth a pause.
    constexpr std::size_t kLong = std::size_t{1} << 20;
    if (r.size() < kLong) return;
    // The caller's copy, the first number's, the list's and the shown result's (ShowResult);
    // room for the command word a caller puts before it ("TEXT_RIGHT:").
    constexpr int kCopies = 4;
    constexpr std::size_t kWordRoom = 16;
    constexpr std::size_t kSlice = std::size_t{1} << 18;
    constexpr std::uint32_t kIntervalMs = 10;
    // A cancel seen at a pause point: the result is not shown after all.
    const auto cancelled = [this] {
        if (func_->Active() != "STOP") return false;
        resultCopies_.clear();
        calculateResult_.clear();
        lastRunStatus_ = RunStatus::Cancelled;
        return true;
    };
    // The steps since the engine's last pause (its write-out, the checks of the text) were long.
    platform::YieldToEvents();
    if (cancelled()) return;
    std::uint32_t last = platform::TickCountMs();
    for (int k = 0; k < kCopies; ++k) {
        std::string copy;
        copy.reserve(r.size() + kWordRoom);
        for (std::size_t at = 0; at < r.size(); at += kSlice) {
            copy.append(r, at, kSlice);
            if (platform::TickCountMs() - last < kIntervalMs) continue;
            platform::YieldToEvents();
            last = platform::TickCountMs();
            if (cancelled()) return;
        }
        resultCopies_.push_back(std::move(copy));
    }
}

void GroupPanel::WriteCalcLog(const std::string& result) {
    std::string record;
    record += "Function: " + actionText_ + kCrLf;
    record += "Time Begin:" + GeneralDate(beginTime_) + kCrLf;
    record += "Time Finish: " + GeneralDate(endsTime_) + kCrLf;
    record += "Time Calculating, ms: " + std::to_string(calculatingTime_) + kCrLf;
    record += "Result of Calculating: " + result + kCrLf;
    record += kCrLf;
    record += kCrLf;
    // The report belongs to the user: the data folder, never the program's read-only folder.
    const std::filesystem::path folder = platform::DataDir();
    std::string error;
    if (!platform::EnsureDir(folder) || !platform::AppendFile(folder / "calc.log", record, &error))
        LogProblem("GroupPanel::Calculate: calc.log not written in " + folder.string() +
                   (error.empty() ? std::string() : ": " + error));
}

}  // namespace tallixp
