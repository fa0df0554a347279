#pragma once
// fracto's start-up: the language, the settings, the hand-back files of an earlier run taken
// away, and the command line that chooses the one tool window of the run.
#include <string>
#include <vector>

#include "components/fracto/app/Program.h"

namespace fracto {

enum class Tool { None, CalcMoreNum, Fraction, TransUnit, TelefoneTarif, SimpleNum, Help };

// The switch, compared exactly; anything else opens nothing.
Tool SwitchTool(const std::string& word);

struct CommandLine {
    std::string Switch;
    // The second argument up to its first "*".
    std::string Document;
    bool DocumentGiven = false;
};

// args without the program name: the switch first, then the document, whole.
CommandLine ReadCommandLine(const std::vector<std::string>& args);

// The lines of the "/?" box (joined by CR LF) and its title, from the language texts.
std::string HelpText(LangApp& lang);
std::string HelpTitle(LangApp& lang);

// Start-up up to the command line: the language file the user chose (the suite's default when
// he has chosen none), the settings, the hand-back files deleted, the engine's tables.
void Start(Program& program);

// Deletes calcs.ini and tunits.ini of the data folder; a missing file is no error.
void ClearHandBacks(const std::filesystem::path& dataFolder);

}  // namespace fracto
