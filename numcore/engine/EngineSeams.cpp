#include "numcore/engine/EngineSeams.h"

#include <utility>

#include "platform/MessageSink.h"

namespace numcore {

void EngineLog::AddHistory(const std::string& Value) {
    if (writeHistory_) entries_.push_back(Value);
}

void EngineLog::ShowError() {
    platform::ShowMessage("Type: " + typeErrors_ + "\r\nModule: " + modules_ + "\r\nRoutine: " + function_ +
                              "\r\nError number: " + std::to_string(errorsNumber_),
                          "Tallix Pro", platform::MessageButtons::OK, platform::MessageIcon::Critical);
}

namespace {
std::shared_ptr<EngineLog>& Shared() {
    static std::shared_ptr<EngineLog> log;
    return log;
}
}  // namespace

std::shared_ptr<EngineLog> SharedErrorsControl() {
    if (!Shared()) Shared() = std::make_shared<EngineLog>();
    return Shared();
}

std::shared_ptr<EngineLog> SetSharedErrorsControl(std::shared_ptr<EngineLog> log) {
    return std::exchange(Shared(), std::move(log));
}

}  // namespace numcore
