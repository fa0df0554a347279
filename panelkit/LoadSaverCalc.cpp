#include "panelkit/LoadSaverCalc.h"
#include "panelkit/program/Global.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "numcore/engine/NumCore.h"
#include "numcore/kernel/Pace.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/TextCodec.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

namespace {

using numcore::NumCore;

// The longest stretch between two pause points of the check of a resumed result.
constexpr std::uint32_t kResultPaceMs = 10;

// How the resume calls the engine for one operation of the file.
enum class Call { Two, TwoExact, One, Summ, GiperStep };

struct ResumeEntry {
    const char* name;
    const char* active;
    bool NumCore::*flag;
    Call call;
    std::string (NumCore::*two)(std::string, std::string, bool);
};

// The operations a saved calculation can hold, with the run word and the flag of each.
constexpr ResumeEntry kResumeTable[] = {
    {"SummIn", "PLUS", &NumCore::iSumm, Call::Summ, nullptr},
    {"MinusIn", "PLUS", &NumCore::iMinus, Call::Two, &NumCore::MinusIn},
    {"MuchIn", "MUCH", &NumCore::iMuch, Call::Two, &NumCore::MuchIn},
    {"StepIn", "STEP", &NumCore::iStep, Call::Two, &NumCore::StepIn},
    {"RadicalIn", "RAD", &NumCore::iRadical, Call::TwoExact, nullptr},
    {"DevideIn", "DEV", &NumCore::iDev, Call::TwoExact, nullptr},
    {"LogarifmIn", "LOGARIFM", &NumCore::iLog, Call::TwoExact, nullptr},
    {"FactorialIn", "FACTOR", &NumCore::iFactorial, Call::One, nullptr},
    {"ModIn", "MOD", &NumCore::iMod, Call::Two, &NumCore::ModIn},
    {"GiperStepIn", "GIPERSTEP", &NumCore::iGiperStep, Call::GiperStep, nullptr},
    {"FactorialDBLIn", "FACTOR", &NumCore::iFactorDBL, Call::One, nullptr},
    {"StepInDec", "STEP", &NumCore::iStepDec, Call::Two, &NumCore::StepIn},
};

const ResumeEntry* FindEntry(const std::string& name) {
    for (const ResumeEntry& e : kResumeTable)
        if (name == e.name) return &e;
    return nullptr;
}

std::size_t ArgumentsNeeded(Call call) {
    switch (call) {
        case Call::One: return 1;
        case Call::TwoExact: return 3;
        default: return 2;
    }
}

std::string Trim(std::string s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

// The requested digits: read as a number and truncated to a 32-bit whole number.
std::optional<std::int32_t> ExactDigits(const std::string& text) {
    const double v = std::trunc(platform::Val(text));
    if (!std::isfinite(v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// Lowers the operation's flag however the engine call ends.
class FlagRaised {
public:
    FlagRaised(NumCore& e, bool NumCore::*flag) : e_(e), flag_(flag) { e_.*flag_ = true; }
    ~FlagRaised() { e_.*flag_ = false; }
    FlagRaised(const FlagRaised&) = delete;
    FlagRaised& operator=(const FlagRaised&) = delete;

private:
    NumCore& e_;
    bool NumCore::*flag_;
};

// The end of every resume: the display timer runs again and the file is forgotten.
class ResumeEnd {
public:
    explicit ResumeEnd(GroupPanel& p) : p_(p) {}
    ~ResumeEnd() {
        PanelGlobals& g = p_.Globals();
        g.HostOrDefault().DisplayTimer(g.WindowStyle, true);
        p_.SaverCalcFile("");
    }
    ResumeEnd(const ResumeEnd&) = delete;
    ResumeEnd& operator=(const ResumeEnd&) = delete;

private:
    GroupPanel& p_;
};

void ReportUnusable(GroupPanel& p, const std::string& file, const std::string& why) {
    p.LogProblem("LoadSaverCalc: " + file + ": " + why);
    // The resume is over: its progress window goes and the desktop may sleep while the box waits.
    p.Globals().HostOrDefault().CloseProgressWindow();
    AwakeScope::LetGo(p.Globals().HostOrDefault());
    p.Globals().HostOrDefault().ShowMessage(commonkit::TableMessage(
        "resume_unusable", "Tallix Pro", "Сохранённое вычисление не может быть продолжено:\r\n%1\r\n%2", {file, why},
        platform::MessageButtons::OK, platform::MessageIcon::Warning));
}

// The operation from its record (resume), or from its first step.
std::string RunEntry(NumCore& e, const ResumeEntry& entry, const std::vector<std::string>& a, std::int32_t exact,
                     bool resume) {
    switch (entry.call) {
        case Call::Summ: return e.SummIn(a[0], a[1], resume, false);
        case Call::Two: return (e.*entry.two)(a[0], a[1], resume);
        case Call::One:
            return entry.flag == &NumCore::iFactorial ? e.FactorialIn(a[0], resume) : e.FactorialDBLIn(a[0], resume);
        case Call::GiperStep: {
            const std::string& n = a[0];
            const std::string& s = a[1];
            return e.GiperStepIn(n, s, resume);
        }
        case Call::TwoExact:
            if (entry.flag == &NumCore::iRadical) return e.RadicalIn(a[0], a[1], exact, resume);
            if (entry.flag == &NumCore::iDev) return e.DevideIn(a[0], a[1], exact, resume);
            return e.LogarifmIn(a[0], a[1], exact, resume);
    }
    return {};
}

}  // namespace

std::optional<SavedCalculation> ReadSavedCalculation(const std::filesystem::path& file, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<SavedCalculation> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return fail(commonkit::TableText("resume_folder", "это папка, а не файл"));
    // A pipe or a device named .smc must not hold the window, nor a huge file its memory.
    platform::FileRefusal refusal = platform::FileRefusal::None;
    const auto bytes = platform::ReadRegularFile(file, kSavedCalculationLimit, &refusal);
    if (!bytes) {
        if (refusal == platform::FileRefusal::Unreadable)
            return fail(commonkit::TableText("resume_unreadable", "файл не читается"));
        return fail(commonkit::FileRefusedText(file.string(), refusal, kSavedCalculationLimit));
    }
    const std::vector<std::string> lines = platform::SplitLines(*bytes);
    if (lines.size() < 3) return fail(commonkit::TableText("resume_short", "в файле меньше трёх строк"));
    const std::string& head = lines[0];
    const std::size_t space = head.find(' ');
    if (space == std::string::npos) return fail(commonkit::TableText("resume_noargs", "в первой строке нет аргументов операции"));
    SavedCalculation c;
    c.Operation = Trim(head.substr(0, space));
    const std::string rest = head.substr(space + 1);
    if (rest.size() >= 2) {
        const std::string inner = rest.substr(1, rest.size() - 2);
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = inner.find(',', start);
            c.Arguments.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    c.MidResult = lines[1];
    c.StepCalculate = lines[2];
    // A fourth line seals the three before it; a file without one predates the seal. The seal
    // is a hash anyone can compute again: the resume proves the record by arithmetic whether or
    // not it has one.
    if (lines.size() >= 4 && !lines[3].empty() && lines[3] != NumCore::PauseSeal(lines[0], lines[1], lines[2]))
        return fail(commonkit::TableText("resume_damaged", "сохранённый промежуточный результат повреждён"));
    return c;
}

namespace {

std::string RecordFaultText(const SavedCalculation& c, const NumCore::RecordProof& proof) {
    using Fault = NumCore::RecordFault;
    const std::string& op = c.Operation;
    const std::string& step = c.StepCalculate;
    switch (proof.fault) {
        case Fault::None:
        case Fault::Cancelled: return {};
        case Fault::UnknownOperation:
            return commonkit::TableText("resume_unknown", "%1 - не операция, которую продолжает сохранённое вычисление", {op});
        case Fault::ArgumentCount:
            return commonkit::TableText("resume_argcount", "операция %1 принимает аргументов: %2", {op, proof.detail});
        case Fault::Argument:
            return commonkit::TableText("resume_argument", "аргумент %1 не подходит операции %2", {proof.detail, op});
        case Fault::StepForm:
            return commonkit::TableText("resume_stepform", "шаг %1 - не шаг операции %2", {step, op});
        case Fault::StepPastEnd:
            return commonkit::TableText("resume_pastend", "шаг %1 лежит за концом операции %2", {step, op});
        case Fault::StateForm:
            return commonkit::TableText("resume_stateform", "сохранённое состояние - не состояние операции %1", {op});
        case Fault::StateLength:
            return commonkit::TableText("resume_statelength",
                                        "длина сохранённого состояния не соответствует шагу %1 операции %2", {step, op});
        case Fault::StateValue:
            return commonkit::TableText("resume_statevalue",
                                        "сохранённое состояние не равно значению операции %1 на шаге %2", {op, step});
    }
    return {};
}

void ResumeFile(GroupPanel& panel, const std::string& file) {
    std::string why;
    const auto saved = ReadSavedCalculation(file, &why);
    if (!saved) {
        ReportUnusable(panel, file, why);
        return;
    }
    NumCore& e = *panel.func();
    const ResumeEntry* entry = FindEntry(saved->Operation);
    // RULED: an operation the resume does not know is told, not passed over: the user chose the
    // file, and a resume that answers with nothing is a failure reported as success.
    if (!entry) {
        ReportUnusable(panel, file, RecordFaultText(*saved, {NumCore::RecordFault::UnknownOperation, {}}));
        return;
    }
    // The run word is up while the record is proved: the proof may compute steps again, and the
    // progress window shows the operation from its first event on.
    e.Active(entry->active);
    const NumCore::RecordProof proof = e.ProvePauseRecord(saved->Operation, saved->Arguments, saved->MidResult,
                                                          saved->StepCalculate);
    // A cancel during the proof is the user's own doing, like a cancel of the resumed run.
    if (proof.fault == NumCore::RecordFault::Cancelled) return;
    if (!proof) {
        ReportUnusable(panel, file, RecordFaultText(*saved, proof));
        return;
    }
    const std::size_t needed = ArgumentsNeeded(entry->call);
    if (saved->Arguments.size() < needed) {
        ReportUnusable(panel, file,
                       commonkit::TableText("resume_fewargs", "у операции %1 не хватает аргументов", {saved->Operation}));
        return;
    }
    std::int32_t exact = 0;
    if (entry->call == Call::TwoExact) {
        const auto digits = ExactDigits(saved->Arguments[2]);
        if (!digits) {
            ReportUnusable(panel, file, commonkit::TableText("resume_digits", "число знаков %1 вне допустимых пределов",
                                                              {saved->Arguments[2]}));
            return;
        }
        exact = *digits;
    }

    // A state the proof cannot pin is never taken as written: the operation runs from its start.
    const bool resume = !proof.fromStart;
    e.MidResult(resume ? saved->MidResult : std::string());
    e.StepCalculate(resume ? saved->StepCalculate : std::string());
    std::string result;
    {
        FlagRaised raised(e, entry->flag);
        result = RunEntry(e, *entry, saved->Arguments, exact, resume);
    }
    // Only a finished run is a result. A cancel or a new pause is the user's own doing; any other
    // end is a record the engine could not continue from, which the user is told of.
    // RULED: a resume that ends without a result is told, not passed over: the engine reports
    // only program faults, so a damaged record ended with no number and no word.
    const numcore::OperationStatus status = e.LastStatus();
    if (status == numcore::OperationStatus::Cancelled || status == numcore::OperationStatus::Paused) return;
    // A damaged saved state can run to an end that is no number: it never reaches the display.
    // The check of a long result lets the events run between its slices, as the passes after a
    // run's engine do; a cancel seen there ends the resume, the display as it was.
    bool number = false;
    try {
        numcore::kernel::PaceScope pace([&e] {
            platform::YieldToEvents();
            if (e.Active() == "STOP") throw numcore::kernel::Abandoned{};
        }, kResultPaceMs);
        number = status == numcore::OperationStatus::Ok && NumCore::IsNumber(result);
    } catch (const numcore::kernel::Abandoned&) {
        return;
    }
    if (!number) {
        ReportUnusable(panel, file, commonkit::TableText("resume_damaged", "сохранённый промежуточный результат повреждён"));
        return;
    }
    // A resumed result is a result like any other: the next digit starts a new number and the
    // next function takes it as its first number. It goes to the display as a run's result
    // does, its copies written in slices while the progress window's events run.
    panel.KeepRunResult(std::move(result));
    if (panel.LastRunStatus() == GroupPanel::RunStatus::Cancelled) return;
    panel.ShowResult(panel.TakeCopy(panel.CalculateResult()));
}

}  // namespace

void LoadSaverCalc(GroupPanel& panel) {
    panel.Trace("GroupPanel::LoadSaverCalc()");
    PanelGlobals& g = panel.Globals();
    g.HostOrDefault().DisplayTimer(g.WindowStyle, false);
    ResumeEnd end(panel);
    // Awake while the resumed run lasts, as any run.
    AwakeScope awake(g.HostOrDefault(), g.Options().ScreenSaverNoExist);
    const std::string file = panel.SaverCalcFile();
    try {
        ResumeFile(panel, file);
    } catch (const std::exception& x) {
        ReportUnusable(panel, file,
                       commonkit::TableText("resume_damaged", "сохранённый промежуточный результат повреждён") +
                           " (" + x.what() + ")");
    } catch (...) {
        ReportUnusable(panel, file, commonkit::TableText("resume_damaged", "сохранённый промежуточный результат повреждён"));
    }
}

bool IsSavedCalculationName(std::string_view commandLine) {
    if (commandLine.size() < 3) return false;
    std::string tail(commandLine.substr(commandLine.size() - 3));
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == "smc";
}

void StartSavedCalculation(GroupPanel& panel, std::string file) {
    PanelGlobals& g = panel.Globals();
    panel.SaverCalcFile(std::move(file));
    g.CalculationStart = "SAVERSCALC";
    g.HostOrDefault().ShowProgressWindow(panel, g.WindowStyle);
}

bool MoveSavedCalculation(const std::filesystem::path& pauseFile, const std::filesystem::path& target,
                          std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    std::error_code ec;
    const auto size = std::filesystem::file_size(pauseFile, ec);
    if (ec || size == 0)
        return fail(commonkit::TableText("CalcNotWritten", "промежуточный результат не был записан"));
    if (std::filesystem::is_directory(target, ec))
        return fail(commonkit::TableText("CalcTargetFolder", "%1 - это папка, а не файл", {target.string()}));
    std::filesystem::rename(pauseFile, target, ec);
    if (!ec) return true;
    // The system's own words for the failure stand after the table's.
    const auto notWritten = [&](const std::string& cause) {
        return fail(commonkit::TableText("CalcNotMoved", "файл не удалось записать (%1)", {cause}));
    };
    if (ec != std::errc::cross_device_link) return notWritten(ec.message());
    // Another file system: a complete copy beside the target replaces it by a rename; the
    // pause file goes only once the copy is in place.
    platform::FileRefusal refusal = platform::FileRefusal::None;
    const auto bytes = platform::ReadRegularFile(pauseFile, kSavedCalculationLimit, &refusal);
    if (!bytes) return fail(commonkit::FileRefusedText(pauseFile.string(), refusal, kSavedCalculationLimit));
    std::string error;
    if (!platform::WriteFileAtomic(target, *bytes, &error)) return notWritten(error);
    std::filesystem::remove(pauseFile, ec);
    return true;
}

}  // namespace tallixp
