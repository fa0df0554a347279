#include "commonkit/log/TallixErrorsControl.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"

namespace commonkit {

namespace {
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kEntrySeparator = "  ->  ";
}  // namespace

std::string FormatSeconds(std::int32_t s) {
    return std::to_string(s / 3600) + ":" + std::to_string((s / 60) % 60) + ":" + std::to_string(s % 60);
}

TallixErrorsControl::TallixErrorsControl(std::filesystem::path logFolder) : logFolder_(std::move(logFolder)) {}

std::filesystem::path TallixErrorsControl::LogFolder() const {
    return logFolder_.empty() ? platform::DataDir() : logFolder_;
}

std::string TallixErrorsControl::ProductLabel() const {
    return "Tallix Pro " + edition_.Version() + " (" + edition_.FullVersion() + ")";
}

std::string TallixErrorsControl::History(int Index) const {
    if (Index < 0 || static_cast<std::size_t>(Index) >= trace_.size()) return {};
    return trace_[static_cast<std::size_t>(Index)];
}

std::string TallixErrorsControl::Stamp() const {
    const double seconds = timeSource_ ? timeSource_() : platform::SecondsSinceMidnight();
    return FormatSeconds(static_cast<std::int32_t>(platform::RoundHalfEven(seconds)));
}

void TallixErrorsControl::AddHistory(std::string_view Value) {
    if (!writeHistory_) return;
    const std::size_t before = trace_.size();
    std::string entry;
    std::string stamp = Stamp();
    entry.reserve(Value.size() + kEntrySeparator.size() + stamp.size());
    entry.append(Value).append(kEntrySeparator).append(stamp);
    trace_.push_back(std::move(entry));
    if (before < kBatchSize) return;
    WriteOut(true);
}

void TallixErrorsControl::PastWrite() {
    if (!writeHistory_) return;
    WriteOut(false);
}

bool TallixErrorsControl::AppendBatch(std::string* error) const {
    std::size_t size = 3;
    for (const auto& e : trace_) size += e.size() + 2;
    std::string batch;
    batch.reserve(size);
    batch.append(" ").append(kCrLf);
    for (const auto& e : trace_) batch.append(e).append(kCrLf);
    // One write per batch: programs sharing the file never interleave their lines.
    return platform::AppendFile(RunHistoryPath(), batch, error);
}

bool TallixErrorsControl::AddErrorLine(std::string_view text) const {
    std::string line = Stamp();
    line.append(" ").append(text).append(kCrLf);
    return platform::AppendFile(ErrorsLogPath(), line, nullptr);
}

void TallixErrorsControl::WriteOut(bool clear) {
    std::string error;
    if (AppendBatch(&error) || AppendBatch(&error)) {
        if (clear) trace_.clear();
        return;
    }
    // A trace that cannot be written must not fail the calculation that is being traced:
    // tracing stops, the entries stay in memory, and the user hears of it once.
    writeHistory_ = false;
    if (traceFailureShown_) return;
    traceFailureShown_ = true;
    platform::ShowMessage(TableMessage("history_notsaved", ProductLabel(),
                                       "Не удалось записать историю работы в файл runhistory.log\r\n%1\r\n"
                                       "Запись истории отключена.",
                                       {error}, platform::MessageButtons::OK, platform::MessageIcon::Warning));
}

void TallixErrorsControl::ShowError() {
    const std::string crlf(kCrLf);
    const std::string report = "Тип ошибки: " + typeErrors_ + crlf + "Модуль:" + getModules_ + crlf +
                               "Процедура:" + getFunction_ + crlf + "Номер ошибки:" +
                               std::to_string(getErrorsNumber_);

    std::string log = ProductLabel() + crlf + "<Description>" + crlf + report + crlf + "</Description>" + crlf +
                      "<Error History>" + crlf;
    const std::filesystem::path history = RunHistoryPath();
    std::error_code ec;
    if (std::filesystem::exists(history, ec)) {
        std::optional<std::string> content = platform::ReadFileBytes(history);
        if (!content) content = platform::ReadFileBytes(history);
        // An unreadable trace leaves the block empty; the report itself still gets out.
        if (content) log.append(*content).append(crlf);
    }
    log.append("</Error History>").append(crlf);

    std::string error;
    const bool written = platform::WriteFileAtomic(ErrorsLogPath(), log, &error);

    // The box speaks the interface language; errors.log keeps the report as written above.
    const std::string number = std::to_string(getErrorsNumber_);
    const std::string where = written ? TableText("error_report_saved", "История ошибки записана в файле errors.log")
                                      : TableText("error_report_notsaved", "Не удалось записать файл errors.log: %1",
                                                  {error});
    const platform::Message box = TableMessage(
        "error_report", "В %1 обнаружена ошибка! Следующего содержания:",
        "Тип ошибки: %2\r\nМодуль:%3\r\nПроцедура:%4\r\nНомер ошибки:%5\r\n%6\r\n\r\n"
        "Завершить работу программы? OK - Да, Отмена - Нет",
        {ProductLabel(), typeErrors_, getModules_, getFunction_, number, where}, platform::MessageButtons::OKCancel,
        platform::MessageIcon::Critical);
    const platform::MessageAnswer answer = platform::ShowMessage(box);

    Raise(false);
    if (answer == platform::MessageAnswer::OK) Raise(true);
}

std::size_t TallixErrorsControl::OnErrorApp(EventHandler handler) {
    handlers_.push_back({nextHandlerId_, false, std::move(handler)});
    return nextHandlerId_++;
}

std::size_t TallixErrorsControl::OnExitApp(EventHandler handler) {
    handlers_.push_back({nextHandlerId_, true, std::move(handler)});
    return nextHandlerId_++;
}

void TallixErrorsControl::RemoveHandler(std::size_t id) {
    std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void TallixErrorsControl::Raise(bool exit) const {
    // A copy, so a handler may remove itself or others while the event runs.
    const std::vector<Handler> handlers = handlers_;
    for (const auto& h : handlers) {
        if (h.exit == exit && h.fn) h.fn();
    }
}

namespace {
TallixErrorsControl*& InstalledShared() {
    static TallixErrorsControl* installed = nullptr;
    return installed;
}
}  // namespace

TallixErrorsControl& SharedErrorsControl() {
    if (TallixErrorsControl* installed = InstalledShared()) return *installed;
    static TallixErrorsControl builtIn;
    return builtIn;
}

TallixErrorsControl* SetSharedErrorsControl(TallixErrorsControl* control) {
    TallixErrorsControl* previous = InstalledShared();
    InstalledShared() = control;
    return previous;
}

}  // namespace commonkit
