// Creation, properties with effects, and events of NumCore.
#include "numcore/engine/NumCore.h"

#include <algorithm>

namespace numcore {

NumCore::NumCore(std::shared_ptr<commonkit::Registries> settings) : settings_(std::move(settings)) {
    Log();  // the first engine of the process brings the shared error control into being
    if (!settings_) settings_ = std::make_shared<commonkit::Registries>();
    installFolder_ = settings_->GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "", "");
    bLoad();
    InitSettings();
    if (useCache_) LoadCache();
}

NumCore::~NumCore() = default;

void NumCore::bLoad() {
    updateSummIndex_ = 2000;
    updateMultiIndex_ = 100;
    LoadUnitMatrices();
}

void NumCore::ProcessorUsing(std::int32_t value) {
    processorUsing_ = static_cast<std::int16_t>(std::clamp(value, 0, 100));
}

bool NumCore::WriteRunHistory() const { return Log().WriteHistory(); }
void NumCore::WriteRunHistory(bool value) { Log().WriteHistory(value); }

void NumCore::HistoryPastWrite() { Log().PastWrite(); }

void NumCore::Active(std::string value) {
    active_ = std::move(value);
    RaiseActiveChange(active_);
}

void NumCore::IndexCalculate(float value) {
    indexCalculate_ = value;
    RaiseProgressChange(value);
}

int NumCore::ConnectActiveChange(ActiveChangeHandler handler) {
    connections_.push_back({nextConnection_, std::move(handler), {}});
    return nextConnection_++;
}

int NumCore::ConnectProgressChange(ProgressChangeHandler handler) {
    connections_.push_back({nextConnection_, {}, std::move(handler)});
    return nextConnection_++;
}

void NumCore::Disconnect(int connection) {
    // Handlers may disconnect while an event is being raised: empty the slot, drop it later.
    for (auto& c : connections_)
        if (c.id == connection) {
            c.active = nullptr;
            c.progress = nullptr;
        }
    if (calloutDepth_ == 0)
        std::erase_if(connections_, [](const Connection& c) { return !c.active && !c.progress; });
}

void NumCore::RaiseActiveChange(const std::string& value) {
    if (connections_.empty()) return;
    const std::string copy = value;  // a handler may change Active while others still wait
    CallOut([&] {
        for (std::size_t i = 0; i < connections_.size(); ++i)
            if (auto h = connections_[i].active) h(copy);
    });
}

void NumCore::RaiseProgressChange(float value) {
    if (connections_.empty()) return;
    CallOut([&] {
        for (std::size_t i = 0; i < connections_.size(); ++i)
            if (auto h = connections_[i].progress) h(value);
    });
}

}  // namespace numcore
