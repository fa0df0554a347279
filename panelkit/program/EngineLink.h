#pragma once
// What the start-up and the settings hand to the program's number engine. The engine class
// plugs in through an adapter, so the start-up is tested with a recorder in its place.
#include <cstdint>
#include <string>

namespace tallixp {

class EngineLink {
public:
    virtual ~EngineLink() = default;

    virtual void ConvertCache(bool value) = 0;
    virtual void ProcessorUsing(std::int32_t value) = 0;
    virtual void DelMoreExist(bool value) = 0;
    virtual void DelMoreMuch(std::int32_t value) = 0;
    virtual void DelMoreStep(std::int32_t value) = 0;
    virtual void NumberType(std::int32_t value) = 0;
    virtual void PiValue(const std::string& value) = 0;
    virtual void RadExact(std::int32_t value) = 0;
    virtual void LogrExact(std::int32_t value) = 0;
    virtual void DevExact(std::int32_t value) = 0;
    virtual void ExpValue(const std::string& value) = 0;
    virtual void UpdateSummIndex(std::int32_t value) = 0;
    virtual void UpdateMultiIndex(std::int32_t value) = 0;

    // Builds the engine's tables (and resets its yield intervals).
    virtual void bLoad() = 0;
    virtual void WriteRunHistory(bool value) = 0;
    // The engine reads its own settings again from the settings store.
    virtual void InitSettings() = 0;
};

}  // namespace tallixp
