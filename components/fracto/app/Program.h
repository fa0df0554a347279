#pragma once
// What fracto keeps for its whole run: the settings, the number engine, the shared evaluator
// (made on first use), the language texts, the settings read at start-up, the number mode the
// windows calculate in, the command line's document and the last folder of the file dialogs.
// main creates one and hands it to the tool window; tests create their own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringList.h"
#include "components/fracto/lang/LangApp.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/ProValues.h"

namespace commonkit {
class LanguageTable;
class TallixErrorsControl;
}
namespace numcore {
class EquationCalc;
}

namespace fracto {

// The values start-up reads from Software\Tallix\Pro: the user's, else the machine's defaults.
struct StartSettings {
    numcore::ProValues Pro;  // the number mode, the cut places, pi and e, as every program reads them
    std::int16_t ExpCount = 0;
    std::string SimpleNumFile;
    numcore::fnDegreezType DegreezType = numcore::fvDegreez;
    bool DelMoreExist = false;
    std::int16_t DelMoreMuch = 0;
    std::int16_t DelMoreStep = 0;
    bool IsWriteHistory = false;
};

StartSettings ReadStartSettings(commonkit::Registries& settings);

struct Program {
    explicit Program(std::shared_ptr<commonkit::Registries> settings = nullptr);
    ~Program();

    std::shared_ptr<commonkit::Registries> Settings;
    std::shared_ptr<numcore::NumCore> Engine;
    commonkit::TallixErrorsControl& Errors;
    LangApp Language;
    // The same language file as the table the library's messages take their texts from.
    std::shared_ptr<commonkit::LanguageTable> Messages;
    // Where the hand-back files go: the user's own data folder.
    std::filesystem::path DataFolder;
    StartSettings Values;
    // The mode the windows calculate in; the number-type dialog changes it.
    numcore::fnNumberType NumberMode = numcore::Normal;
    commonkit::StringList Primes;
    std::string Document;
    bool DocumentGiven = false;
    // Initial folder of the file dialogs; kept in memory only.
    std::string LastFolder;

    // The evaluator the windows share, made on first use with the start-up settings applied.
    numcore::EquationCalc& Evaluator();
    // Applies Values to the engine and to the evaluator, in the start-up order.
    void ApplySettings();
    // Writes out the gathered trace once, on whichever way the program ends (the engine's and
    // the program's trace are one log).
    void FlushTrace();

private:
    bool traceFlushed_ = false;
    std::unique_ptr<numcore::EquationCalc> evaluator_;
};

}  // namespace fracto
