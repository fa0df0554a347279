// The long-operation frame: trace, status, cancel, pause file, yielding, pacing, error tail.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "numcore/engine/NumCore.h"
#include "numcore/kernel/Drop.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace numcore {

NumCore::FrameEntry::FrameEntry(NumCore& engine) : e_(engine) {
    if (e_.depth_ > 0 && e_.calloutDepth_ > 0) {
        // A handler of this engine's events called back in: the running operation owns Active,
        // Commands, the flags and the pause record, so the nested call must not touch them.
        refused_ = true;
        e_.lastStatus_ = OperationStatus::Busy;
        return;
    }
    if (e_.depth_ == 0) {
        e_.opStatus_ = OperationStatus::Ok;
        e_.lastErrorNumber_ = 0;
        pace_.emplace([&engine = e_] { engine.PaceTick(); });
    }
    ++e_.depth_;
}

NumCore::FrameEntry::~FrameEntry() {
    if (refused_) return;
    --e_.depth_;
    e_.lastStatus_ = e_.opStatus_;
}

NumCore& NumCore::Operation::Traced(NumCore& engine, const char* routine,
                                    std::initializer_list<std::string_view> args) {
    engine.Trace(routine, args);
    return engine;
}

NumCore::Operation::Operation(NumCore& engine, const char* routine,
                              std::initializer_list<std::string_view> args)
    : FrameEntry(Traced(engine, routine, args)), routine_(routine) {}

std::string NumCore::QuietOperation::Checked(std::string result, double value) {
    if (std::isnan(value)) Fail(platform::errInvalidArgument);
    else if (std::isinf(value)) Fail(platform::errOverflow);
    return result;
}

std::string NumCore::Operation::Finish(std::string result) {
    // A cancel asked for at the last yield of the steps is not lost by the normal end; a long
    // result it leaves unused is freed on the dropping thread.
    if (e_.StopRequested()) {
        kernel::Drop(result);
        return Stop();
    }
    e_.Active("");
    return result;
}

std::string NumCore::Operation::Stop() {
    e_.Escalate(OperationStatus::Cancelled);
    return {};
}

std::string NumCore::Operation::Pause(std::string argMidResult, std::string midResult,
                                      std::string stepCalculate) {
    e_.argMidResult_ = std::move(argMidResult);
    e_.midResult_ = std::move(midResult);
    e_.stepCalculate_ = std::move(stepCalculate);
    const auto path = e_.PauseFilePath();
    const std::string bytes = e_.argMidResult_ + "\r\n" + e_.midResult_ + "\r\n" + e_.stepCalculate_ + "\r\n" +
                              PauseSeal(e_.argMidResult_, e_.midResult_, e_.stepCalculate_) + "\r\n";
    std::string why;
    if (!platform::WriteFileAtomic(path, bytes, &why)) {
        std::error_code ec;
        const bool folder = std::filesystem::is_directory(path.parent_path(), ec);
        throw platform::RuntimeError(folder ? 75 : 76, why.empty() ? "cannot write " + path.string() : why);
    }
    e_.active_ = "STOP";  // stored directly: a pause raises no ActiveChange
    e_.Escalate(OperationStatus::Paused);
    return {};
}

void NumCore::Operation::FailQuietly(const char* module) { e_.ReportError(routine_, module); }

std::string NumCore::Operation::Fail(const char* module) {
    FailQuietly(module);
    return {};
}

// RULED: the pause file carries a fourth line, the format version and a hash over the three lines
// before it: a record changed in any digit resumed to a wrong number reported as success, and the
// three lines alone cannot tell most such changes. Files without it still resume (see the README).
std::string NumCore::PauseSeal(const std::string& argMidResult, const std::string& midResult,
                               const std::string& stepCalculate) {
    // FNV-1a, 64 bits, over the three lines as written (each with its CR LF).
    std::uint64_t h = 14695981039346656037ull;
    const auto feed = [&h](const std::string& line) {
        for (const char c : line) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        for (const char c : {'\r', '\n'}) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    };
    feed(argMidResult);
    feed(midResult);
    feed(stepCalculate);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string seal = "2 ";
    for (int shift = 60; shift >= 0; shift -= 4) seal += kHex[(h >> shift) & 0xF];
    return seal;
}

commonkit::TallixErrorsControl& NumCore::FillErrorReport(int number, const char* routine, const char* module) {
    commonkit::TallixErrorsControl& log = Log();
    log.HandleForm(handleForm_);
    log.GetErrorsNumber(number);
    log.GetFunction(routine);
    log.TypeErrors("Public");
    log.GetModules(module);
    return log;
}

void NumCore::ReportError(const char* routine, const char* module) {
    if (Abandoning()) return;
    const int number = platform::CurrentErrorNumber();
    // A failure the user's input caused (a zero divisor, an argument outside the domain, an
    // overflow) goes to the caller through the status, which tells the user once; the error
    // report is for the faults of the program.
    if (platform::CurrentUserError() == 0) {
        commonkit::TallixErrorsControl& log = FillErrorReport(number, routine, module);
        CallOut([&] { log.ShowError(); });
    }
    FailToCaller(number);
}

void NumCore::Trace(const char* routine, std::initializer_list<std::string_view> args) {
    Log().AddHistory([&] {
        std::string line = "Function: ";
        line += routine;
        line += "( ";
        bool first = true;
        for (auto a : args) {
            if (!first) line += ',';
            line += a;
            first = false;
        }
        line += ')';
        return line;
    });
}

void NumCore::Escalate(OperationStatus status) {
    if (static_cast<int>(status) > static_cast<int>(opStatus_)) opStatus_ = status;
}

std::string NumCore::PauseArgs(const PauseArgsFormat& owner, const char* routine, const std::string& first,
                               const std::string& second) const {
    if (owner) return owner(first, second);
    return std::string(routine) + " (" + first + "," + second + ")";
}

void NumCore::Progress(bool flag, float value) {
    if (flag) IndexCalculate(value);
}

void NumCore::PaceTick() {
    YieldNow();
    if (StopRequested()) throw kernel::Abandoned{};
}

bool NumCore::Abandoning() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return false;
    try {
        std::rethrow_exception(current);
    } catch (const kernel::Abandoned&) {
        Escalate(OperationStatus::Cancelled);
        return true;
    } catch (...) {
    }
    return false;
}

void NumCore::YieldNow() {
    CallOut([] {
        try {
            platform::YieldToEvents();
        } catch (...) {
            // Whatever a handler throws stays in the message loop.
        }
    });
}

// RULED: an interval below 1 yields by time, after every 10 ms of work (the pacing slice), not at
// every step: a settings file without SummUpdate or MultiUpdate reads them as 0, and a yield at
// every step made a long sum a hundred times slower than the default intervals.
bool NumCore::TimedYieldDue() {
    const std::uint32_t now = platform::TickCountMs();
    if (timedYieldOpen_ && now - timedYieldAt_ < 10) return false;
    timedYieldOpen_ = true;
    timedYieldAt_ = now;
    return true;
}

void NumCore::YieldEvery(std::int64_t step, std::int32_t interval) {
    if (interval < 1) {
        if (TimedYieldDue()) YieldNow();
        return;
    }
    if (step % interval == 0) YieldNow();
}

void NumCore::LimitProcessor(std::int32_t percent) {
    const std::int32_t p = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    const std::uint32_t now = platform::TickCountMs();
    if (!sliceOpen_) {
        sliceOpen_ = true;
        sliceStart_ = now;
        return;
    }
    const std::uint32_t elapsed = now - sliceStart_;
    if (elapsed > 10) {
        sliceOpen_ = false;
        const auto ms = static_cast<std::uint32_t>(platform::RoundHalfEven((100 - p) / 5.0));
        CallOut([ms] { platform::SleepMs(ms); });
    }
}

}  // namespace numcore
