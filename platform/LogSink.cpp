#include "platform/LogSink.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace platform {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void LogProblem(std::string source, std::string text) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(SinkMutex());
        sink = Sink();
    }
    LogEntry entry{std::move(source), std::move(text)};
    if (sink) {
        sink(entry);
        return;
    }
    std::fprintf(stderr, "tallix: %s: %s\n", entry.source.c_str(), entry.text.c_str());
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

struct LogRecorder::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogRecorder::LogRecorder() : state_(std::make_unique<State>()) {
    State* s = state_.get();
    previous_ = SetLogSink([s](const LogEntry& e) {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->entries.push_back(e);
    });
}

LogRecorder::~LogRecorder() { SetLogSink(std::move(previous_)); }

std::vector<LogEntry> LogRecorder::Entries() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->entries;
}

bool LogRecorder::Contains(const std::string& part) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (const auto& e : state_->entries)
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

void LogRecorder::Clear() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->entries.clear();
}

}  // namespace platform
