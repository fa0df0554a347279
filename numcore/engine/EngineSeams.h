#pragma once
// What the engine needs from the suite's settings store and its trace and error log.
// Both are narrow on purpose: the settings object and the error control of commonkit plug in here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace numcore {

// Root keys of the settings store as the engine names them.
inline constexpr std::int32_t HKEY_CURRENT_USER_ROOT = static_cast<std::int32_t>(0x80000001u);

// Reads one text value of the settings store; `def` when the value is absent or not text.
class SettingsSource {
public:
    virtual ~SettingsSource() = default;
    virtual std::string GetSettingString(std::int32_t root, const std::string& keyPath,
                                         const std::string& valueName, const std::string& def) = 0;
};

// The trace and the error report shared by every engine of a process.
class EngineLog {
public:
    virtual ~EngineLog() = default;

    bool WriteHistory() const { return writeHistory_; }
    void WriteHistory(bool value) { writeHistory_ = value; }

    // Keeps a trace entry while tracing is on.
    virtual void AddHistory(const std::string& Value);
    // Hands the gathered entries on; the in-memory log keeps them.
    virtual void PastWrite() {}

    std::int32_t HandleForm() const { return handleForm_; }
    void HandleForm(std::int32_t value) { handleForm_ = value; }
    std::int32_t GetErrorsNumber() const { return errorsNumber_; }
    void GetErrorsNumber(std::int32_t value) { errorsNumber_ = value; }
    const std::string& GetFunction() const { return function_; }
    void GetFunction(std::string value) { function_ = std::move(value); }
    const std::string& TypeErrors() const { return typeErrors_; }
    void TypeErrors(std::string value) { typeErrors_ = std::move(value); }
    const std::string& GetModules() const { return modules_; }
    void GetModules(std::string value) { modules_ = std::move(value); }

    // Tells the user about the error described by the fields above.
    virtual void ShowError();

    const std::vector<std::string>& Entries() const { return entries_; }
    void ClearEntries() { entries_.clear(); }

private:
    bool writeHistory_ = false;
    std::int32_t handleForm_ = 0;
    std::int32_t errorsNumber_ = 0;
    std::string function_;
    std::string typeErrors_;
    std::string modules_;
    std::vector<std::string> entries_;
};

// The log every engine of the process shares; created by the first engine that asks for it.
std::shared_ptr<EngineLog> SharedErrorsControl();
// Replaces the shared log (tests install their own); returns the previous one.
std::shared_ptr<EngineLog> SetSharedErrorsControl(std::shared_ptr<EngineLog> log);

}  // namespace numcore
