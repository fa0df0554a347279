#pragma once
// What mathtools keeps for its whole run: the data folder, the number mode, the start file of
// the XML editor, the two number engines, the evaluator and the texts. main creates one, runs
// Main and opens the window its switch names; tests create their own.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "components/mathtools/lang/LangAppMathTools.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/MessageSink.h"

namespace commonkit {
class LanguageTable;
}

namespace mathtools {

enum class Switch { None, Fractals, Integrals, Converter, XmlEditor, Help };

struct Program {
    explicit Program(std::shared_ptr<commonkit::Registries> settings = nullptr);

    std::shared_ptr<commonkit::Registries> Settings;
    // calcs.ini is written here.
    std::filesystem::path AppDataPath;
    // The number mode: the integral window sums exactly in the exact modes.
    numcore::fnNumberType TypeNum = numcore::Normal;
    // The calculator's angle unit, which the evaluator's trigonometric functions take.
    numcore::fnDegreezType AngleUnit = numcore::fvDegreez;
    std::string StartFile;
    bool StartFilePending = false;
    // The converter's engine.
    std::shared_ptr<numcore::NumCore> MainEngine;
    // Carries the constants and cuts handed to the evaluator; adds the exact integral sums.
    std::shared_ptr<numcore::NumCore> SumEngine;
    std::shared_ptr<numcore::EquationCalc> Evaluator;
    LangAppMathTools Language;
    // The suite's message texts of the same language file (the evaluator's and this program's).
    std::shared_ptr<commonkit::LanguageTable> Messages;
    // The extensions associated with the XML editor in this run.
    commonkit::StringList AssociationList;
};

// The first argument is the switch; the second, whole, names the start file, cut before its
// first "*". Only an exact "/f", "/i", "/c", "/x" or "/?" is a switch.
Switch SwitchOf(const std::string& word);
void TakeStartFile(Program& p, const std::vector<std::string>& args);

// The start-up in its fixed order: language, engine settings, number mode, constants and cuts
// for the evaluator, calcs.ini deleted (at every start, whatever the command line), tables
// built; then the switch of args (the arguments without the program's name).
Switch Main(Program& p, const std::vector<std::string>& args);

// The help text of "/?": the program's real switches.
platform::Message HelpMessage();

}  // namespace mathtools
