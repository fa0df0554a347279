#pragma once
// Trace and error logging for every program: routines announce themselves with AddHistory and,
// while tracing is on, the entries go to runhistory.log in batches; a routine that traps an error
// fills in what failed and calls ShowError, which writes errors.log and asks the user.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "edition/EditionDLL.h"

namespace commonkit {

// Whole hours, minutes and seconds of s without leading zeros: 3725 gives "1:2:5".
std::string FormatSeconds(std::int32_t s);

class TallixErrorsControl {
public:
    using EventHandler = std::function<void()>;
    // Seconds since midnight; the trace stamps entries with it.
    using TimeSource = std::function<double()>;

    // Entries gathered before a write-out; the write-out comes with the next entry.
    static constexpr std::size_t kBatchSize = 1000;

    // The logs live in logFolder; an empty path means the data folder, looked up at each write.
    explicit TallixErrorsControl(std::filesystem::path logFolder = {});

    void WriteHistory(bool on) { writeHistory_ = on; }
    bool WriteHistory() const { return writeHistory_; }

    // Entries since the last write-out.
    int Count() const { return static_cast<int>(trace_.size()); }
    // Entry Index of the trace (0 is the first since the last write-out); empty when there is none.
    std::string History(int Index) const;

    void AddHistory(std::string_view Value);
    // Builds the entry only while tracing is on, so a caller that composes it pays nothing when off.
    template <class MakeText, std::enable_if_t<std::is_invocable_v<MakeText&>, int> = 0>
    void AddHistory(MakeText&& makeText) {
        if (!writeHistory_) return;
        const std::string text(makeText());
        AddHistory(std::string_view(text));
    }

    // Appends the trace as one batch without clearing it; programs call it before they end.
    void PastWrite();

    // Owner window of the error box; kept for the program's message sink.
    void HandleForm(std::int32_t hwnd) { handleForm_ = hwnd; }
    std::int32_t HandleForm() const { return handleForm_; }
    void CurrentForm(std::string_view v) { currentForm_ = v; }
    const std::string& CurrentForm() const { return currentForm_; }
    void GetVariables(std::string_view v) { getVariables_ = v; }
    const std::string& GetVariables() const { return getVariables_; }
    void GetModules(std::string_view v) { getModules_ = v; }
    const std::string& GetModules() const { return getModules_; }
    void TypeErrors(std::string_view v) { typeErrors_ = v; }
    const std::string& TypeErrors() const { return typeErrors_; }
    void GetFunction(std::string_view v) { getFunction_ = v; }
    const std::string& GetFunction() const { return getFunction_; }
    void GetErrorsNumber(int number) { getErrorsNumber_ = number; }
    int GetErrorsNumber() const { return getErrorsNumber_; }

    // Rewrites errors.log with the report and the trace already written out, shows the report
    // (OK ends the program, Cancel goes on), raises ErrorApp and, after OK, ExitApp.
    // Never throws: when errors.log cannot be written the message says so instead.
    void ShowError();

    // Appends one line, stamped with the time, to errors.log: a problem the program handles
    // itself and the user may want to look up. Never throws; false when it could not be written.
    bool AddErrorLine(std::string_view text) const;

    // Data binding of the original interface: inert.
    void* DataSource() const { return nullptr; }
    void DataSource(void*) {}
    std::string DataMember() const { return {}; }
    void DataMember(std::string_view) {}

    // Events; each returns an id for RemoveHandler.
    std::size_t OnErrorApp(EventHandler handler);
    std::size_t OnExitApp(EventHandler handler);
    void RemoveHandler(std::size_t id);

    std::filesystem::path LogFolder() const;
    std::filesystem::path RunHistoryPath() const { return LogFolder() / "runhistory.log"; }
    std::filesystem::path ErrorsLogPath() const { return LogFolder() / "errors.log"; }

    // Test seam for the time stamps; an empty source restores the clock.
    void SetTimeSource(TimeSource source) { timeSource_ = std::move(source); }

    // The "Tallix Pro <version> (<edition>)" label of the report.
    std::string ProductLabel() const;

private:
    struct Handler {
        std::size_t id;
        bool exit;
        EventHandler fn;
    };

    std::string Stamp() const;
    bool AppendBatch(std::string* error) const;
    void WriteOut(bool clear);
    void Raise(bool exit) const;

    std::filesystem::path logFolder_;
    edition::EditionDLL edition_;
    bool writeHistory_ = false;
    bool traceFailureShown_ = false;
    std::vector<std::string> trace_;
    std::int32_t handleForm_ = 0;
    std::string currentForm_;
    std::string getVariables_;
    std::string getModules_;
    std::string typeErrors_;
    std::string getFunction_;
    int getErrorsNumber_ = 0;
    TimeSource timeSource_;
    std::vector<Handler> handlers_;
    std::size_t nextHandlerId_ = 1;
};

// The instance the objects of one process share (the number engine's objects among them).
TallixErrorsControl& SharedErrorsControl();
// Installs the shared instance (not owned); nullptr restores the built-in one. Gives the previous.
TallixErrorsControl* SetSharedErrorsControl(TallixErrorsControl* control);
// The given control, or the shared one when none is given: for classes that take an optional one.
inline TallixErrorsControl& ErrorsControlOr(TallixErrorsControl* control) {
    return control ? *control : SharedErrorsControl();
}

}  // namespace commonkit
