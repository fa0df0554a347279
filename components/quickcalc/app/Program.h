#pragma once
// What the formula calculator keeps for its whole run: the settings, the number engine, its own
// trace, the texts, the number settings and constants of both paths, the heat table and the
// result text that Apply hands back. main creates one; tests create their own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringTools.h"
#include "components/quickcalc/formulas/Formulas.h"
#include "components/quickcalc/lang/LangQuickCalc.h"
#include "numcore/engine/NumCore.h"

namespace quickcalc {

// "3." and the first piCount decimals of pi (31 at most; none for 0 or less).
std::string PiText(int piCount);

struct Program {
    explicit Program(std::shared_ptr<commonkit::Registries> settings = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up: the data folder, the language, the heat table, the constants, the settings
    // (the user's, else the machine defaults), and calcs.ini emptied. False (and the reason in
    // *error) when calcs.ini could not be emptied.
    bool InitProgram(std::string* error = nullptr);

    // Writes calcs.ini anew: "Type=QuickCalc" and "Result=" + the whole result text.
    bool Apply(std::string* error = nullptr);

    // The trace lines kept so far go to the run history (the window closed other than by OK or
    // Cancel).
    void Unload();

    // Where the vector files go: the folder the user chose, else the data folder.
    std::filesystem::path VectorsFolder() const;
    void VectorsFolder(const std::filesystem::path& folder);

    // The state the formula branches read.
    FormulaContext Context();

    std::shared_ptr<commonkit::Registries> Settings;
    std::shared_ptr<numcore::NumCore> Engine;
    commonkit::TallixErrorsControl Errors;
    LangQuickCalc Language;
    // The suite's messages (a failed calculation, the error report) in the same language.
    std::shared_ptr<commonkit::LanguageTable> Messages;

    std::filesystem::path DataFolder;
    numcore::fnNumberType NumberMode = numcore::Normal;
    std::string Pi = "3.";
    std::string G;
    std::int32_t DevCount = 0;
    bool WriteHistory = false;
    HeatTable Heat;
    std::string ResultText;

private:
    std::string Setting(const char* name) const;
    std::optional<commonkit::StringTools> tools_;  // the hand-back writer of the data folder
    void LoadMessages(const std::string& language);
};

}  // namespace quickcalc
