#pragma once
// Document types under the classes root, and opening a file with the program registered for
// its extension.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/registry/FileTypes.h"
#include "commonkit/registry/Registries.h"

namespace tallixp {

using commonkit::RegisterFileType;

// The program's own types: .num and .smc open tallixp from programFolder; .tsc is known with no
// command of its own, so the desktop opens it with the program for its kind.
void RegisterProgramFileTypes(commonkit::Registries& reg, const std::filesystem::path& programFolder);

// Splits a registered command into program and arguments: a token is a quoted text (which ends
// at its closing quote) or a run of other characters up to a blank or a quote.
std::vector<std::string> SplitCommand(std::string_view command);

// Starts programs and opens documents for the program; the GUI supplies the desktop's way.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the program with these arguments, without a shell and without waiting.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;
    // Opens a file or an address with the desktop's own viewer.
    virtual bool OpenDocument(const std::string& fileOrUrl) = 0;
};

// Opens `file` with the command registered for `extension` (empty: the file's own, from its last
// "."). The file reaches the program as one argument, never through a command line. Without a
// registered command the desktop opens it. False when the registered program cannot be found
// or nothing could be started.
bool OpenWithAssociation(commonkit::Registries& reg, Launcher& launcher, const std::string& file,
                         std::string extension, const std::filesystem::path& programFolder);

}  // namespace tallixp
