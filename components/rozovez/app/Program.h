#pragma once
// What the graph builder keeps for its whole run: the field collection, the language table, the
// number engine and evaluator, and the program-wide flags its windows share. main creates one
// and hands it to the main window; tests create their own.
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/registry/Registries.h"
#include "components/rozovez/app/GraphConstructor.h"
#include "components/rozovez/lang/RozovezLanguageTable.h"
#include "components/rozovez/model/SquareSettings.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"

namespace commonkit {
class LanguageTable;
}

namespace rozovez {

struct Program {
    explicit Program(std::shared_ptr<commonkit::Registries> settings = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::shared_ptr<commonkit::Registries> Settings;
    std::shared_ptr<numcore::NumCore> Engine;
    std::shared_ptr<numcore::EquationCalc> Evaluator;
    RozovezLanguageTable Language;
    // The suite's table in the user's language, installed for the library's messages.
    std::shared_ptr<commonkit::LanguageTable> Messages;
    // The fields of the open work; New and a successful open replace it.
    std::shared_ptr<SquareCollections> Squares = std::make_shared<SquareCollections>();

    std::string StartDocumentPath;
    bool StartDocumentPending = false;
    numcore::fnNumberType CurrentNumberType = numcore::Normal;
    bool PointLines = false;
    bool ConstructorAccepted = false;
    ConstructorState Constructor;
    // Where the program runs from: its document type names this folder's rozovez.
    std::filesystem::path ProgramFolder;
};

// "PointLines" under HKCU Software\Tallix\Pro\Rozovez: a number text, not 0 meaning true.
bool LoadPointLines(commonkit::Registries& settings);
void SavePointLines(commonkit::Registries& settings, bool value);

// Registers graph documents (.gdt) to open in this folder's rozovez.
void RegisterDocumentType(commonkit::Registries& settings, const std::filesystem::path& programFolder);

}  // namespace rozovez
