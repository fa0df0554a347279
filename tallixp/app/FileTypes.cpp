/*
 * Registers the program's document types under the classes root and opens files by what is
 * registered there. OpenWithAssociation follows the extension to a type, a verb and a command,
 * cuts the command into tokens with SplitCommand, and only then puts the file name in, so the name
 * is not split. With no command found, the file goes to the launcher's desktop route.
 */
#include "tallixp/app/FileTypes.h"

#include <unistd.h>

#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "panelkit/program/ShellHelpers.h"

namespace tallixp {

using commonkit::HKEY_CLASSES_ROOT;

namespace {

// Goes on behind the inserted text, so a replacement that itself contains the pattern is not
// replaced again. The pattern must not be empty, or the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

bool IsExecutable(const std::filesystem::path& p) {
    // The error code overload keeps a file system error from throwing. The regular-file test is
    // needed because access also accepts a directory that may be entered.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

void RegisterProgramFileTypes(commonkit::Registries& reg, const std::filesystem::path& programFolder) {
    const std::string folder = programFolder.string();
    // Quoted so that SplitCommand keeps a folder with blanks in one token.
    const std::string tallixp = "\"" + folder + "/tallixp\"";
    const std::string icon = folder + "/tallixp";
    std::string verb = "TallixNumberEdit";
    RegisterFileType(reg, "num", tallixp, "NumFiles", icon + ",2",
                     commonkit::TableText("num_filetype", "Число Tallix'а"), false, verb, "Open NUM File",
                     true);
    // No one program opens every kind of settings container; the desktop's types tell the kinds
    // apart by their second line. So the type has no command and such a file goes to the desktop.
    // A command of an earlier start that names the script runner, which is not shipped, goes.
    verb = "TSCEdit";
    const std::string shell = "TSCRun\\shell";
    const std::string command = reg.GetSettingString(HKEY_CLASSES_ROOT, shell + "\\" + verb + "\\command", "", "");
    // The closing quote in the pattern makes it match a program named exactly tscrun, not a longer
    // name that starts alike.
    if (command.find("/tscrun\"") != std::string::npos) {
        for (const std::string& key : {shell + "\\" + verb + "\\command", shell + "\\" + verb, shell})
            reg.DeleteKey(HKEY_CLASSES_ROOT, key);
    }
    RegisterFileType(reg, "tsc", "", "TSCRun", icon + ",3", "Tallix Script Setting", true, verb, "Open TSC Document",
                     true);
    verb = "CalculatedFileOpen";
    RegisterFileType(reg, "smc", tallixp, "SMCFile", icon + ",4", "Calculate Saved Calculations", false, verb,
                     "Open and Resume Saved Calculations", true);
}

std::vector<std::string> SplitCommand(std::string_view command) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < command.size()) {
        if (command[i] == ' ' || command[i] == '\t') {
            ++i;
        } else if (command[i] == '"') {
            // A quote that is never closed takes the rest of the command. Two quotes in a row give
            // an empty token, which is kept.
            const std::size_t close = command.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? command.size() : close;
            tokens.emplace_back(command.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? command.size() : close + 1;
        } else {
            // A quote also ends a plain run: a"b c" gives the two tokens a and b c.
            const std::size_t end = command.find_first_of(" \t\"", i);
            const std::size_t stop = end == std::string_view::npos ? command.size() : end;
            tokens.emplace_back(command.substr(i, stop - i));
            i = stop;
        }
    }
    return tokens;
}

bool OpenWithAssociation(commonkit::Registries& reg, Launcher& launcher, const std::string& file,
                         std::string extension, const std::filesystem::path& programFolder) {
    if (extension.empty()) {
        const auto dot = file.rfind('.');
        extension = dot == std::string::npos ? file : file.substr(dot);
    }
    const std::string progId = reg.GetSettingString(HKEY_CLASSES_ROOT, extension, "", "");
    // With type P and verb V the command is read from P\shell\V\command; a type that names no verb
    // gets open.
    std::string verb = progId.empty() ? "" : reg.GetSettingString(HKEY_CLASSES_ROOT, progId + "\\shell", "", "");
    if (verb.empty()) verb = "open";
    const std::string command =
        progId.empty() ? "" : reg.GetSettingString(HKEY_CLASSES_ROOT, progId + "\\shell\\" + verb + "\\command", "", "");

    std::vector<std::string> tokens = SplitCommand(command);
    if (tokens.empty()) return launcher.OpenDocument(file);

    // A bare program name is one of the suite's programs, found beside this one; any other
    // program must be given by its full path.
    std::filesystem::path program = tokens.front();
    if (program.is_relative()) {
        // A bare x is looked up beside this program, while bin/x is refused, being neither bare
        // nor a full path.
        if (program.has_parent_path()) return false;
        program = programFolder / program;
    }
    // A command written before the component programs left bin/.
    program = platform::MovedProgram(program, programFolder);
    if (!IsExecutable(program)) {
        platform::LogProblem("OpenWithAssociation", "The program " + program.string() + " cannot be started");
        return false;
    }
    const std::string systemRoot = GetEnvironment("SystemRoot");
    std::vector<std::string> args;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::string arg = tokens[i];
        // The file name goes in last, so a %SystemRoot% that happens to be part of it is not
        // expanded.
        ReplaceAll(arg, "%SystemRoot%", systemRoot);
        ReplaceAll(arg, "%1", file);
        args.push_back(std::move(arg));
    }
    return launcher.StartProgram(program.string(), args);
}

}  // namespace tallixp
