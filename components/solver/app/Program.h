#pragma once
// What the solver keeps for its whole run: settings, engine, evaluator, error control, the
// document, the bracket list, the language texts, the number mode and the flags its windows
// share. main creates one; tests create their own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "components/solver/lang/LangAppGraph.h"
#include "components/solver/model/Equations.h"
#include "components/solver/search/GraphicHistory.h"
#include "components/solver/search/RootSearch.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"

namespace commonkit {
class LanguageTable;
class TallixErrorsControl;
}

namespace solver {

struct Program {
    explicit Program(std::shared_ptr<commonkit::Registries> settings = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::shared_ptr<commonkit::Registries> Settings;
    std::shared_ptr<numcore::NumCore> Engine;
    commonkit::TallixErrorsControl* Errors;
    std::shared_ptr<XResCollections> Document = std::make_shared<XResCollections>();
    GraphicHistory Brackets;
    std::shared_ptr<numcore::EquationCalc> Evaluator;
    LangAppGraph Language;
    // The suite's language table, installed for the evaluator's messages while the program runs.
    std::shared_ptr<commonkit::LanguageTable> Messages;
    std::filesystem::path DataFolder;
    numcore::fnNumberType NumberMode = numcore::Normal;
    // Kept for the closed-form dialog.
    std::int32_t DevCount = 0, RadCount = 0, LogCount = 0;

    // 1-based position of the selected equation; 0 when none is selected.
    std::size_t EquationIndex = 0;
    bool EditMode = false;
    std::string ClosedFormKind;  // "LineX", "QuadroX" or "ExpX"
    bool EquationAdded = false;
    bool PolynomAccepted = false;
    std::shared_ptr<XResultSettings> PolynomResult;
    std::string StartFile;
    bool OpenStartFile = false;
};

// What the command line asks for.
enum class StartAction { None, MainWindow, Help };

// Start-up after the objects exist: the data folder, the language texts, the number settings
// handed to the engine and the evaluator, and the removal of an earlier run's calcs.ini.
void StartUp(Program& program);

// The switch is the first argument ("/x" or "/?", letter case counts); after "/x" the second,
// whole, is the document, up to a "*" that may follow it.
StartAction ReadCommandLine(Program& program, const std::vector<std::string>& arguments);
// What the switch alone asks for.
StartAction SwitchAction(const std::string& word);

// The one-line help of "/?".
void ShowHelp(const Program& program);

// "The field ... is empty", naming the field as the window shows it.
std::string EmptyFieldText(const Program& program, const std::string& field);

// The root search of the selected equation (nothing without one); the roots are appended to it.
// A refused interval, and an equation with an empty bound, step or tolerance, is told to the user.
SearchStatus SolveSelected(Program& program, const std::function<void(int)>& progress,
                           const std::function<void(const std::string&)>& rootFound);

// Opens a document file and appends its equations (the start document when one is pending,
// else the file chooseFile gives; an empty name does nothing). A failure is told to the user;
// the equations read before it stay. added is called for each equation appended.
void OpenEquations(Program& program, const std::function<std::string()>& chooseFile,
                   const std::function<void(const XResultSettings&)>& added);

// Writes the whole document to the file chooseFile gives (an empty name writes nothing).
// False when the file could not be written (the user has been told).
bool SaveEquations(Program& program, const std::function<std::string()>& chooseFile);

// Writes calcs.ini in the data folder anew: "Type=XResult" and "Result=" + result. False when it
// could not be written (the user has been told).
bool WriteHandBack(Program& program, const std::string& result);

}  // namespace solver
