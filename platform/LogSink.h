#pragma once
// Where library code reports a problem it handles itself (a damaged settings file, a write that
// failed). The errors-control class connects its log here; until then entries go to stderr.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct LogEntry {
    std::string source;  // the layer that noticed the problem ("SettingsStore")
    std::string text;
};

using LogSink = std::function<void(const LogEntry&)>;

void LogProblem(std::string source, std::string text);

// Installs a sink; returns the previous one. An empty sink restores the stderr default.
LogSink SetLogSink(LogSink sink);

// Collects entries for a test and restores the previous sink when it goes.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<LogEntry> Entries() const;
    // True when some entry's text holds `part`.
    bool Contains(const std::string& part) const;
    void Clear();

private:
    struct State;
    std::unique_ptr<State> state_;
    LogSink previous_;
};

}  // namespace platform
