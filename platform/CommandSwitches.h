#pragma once
// The long switches every program of the suite reads before anything else: a first argument
// beginning with "--" is a switch, never a file or a tool's own switch.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The version of the suite ("0.1.39"), the one the captions and the about box show.
std::string SuiteVersion();
// The version of the package built from the tree: SuiteVersion, then the tree's history
// ("0.1.39+git1069.627a856"); SuiteVersion alone for a tree without git history.
std::string PackageVersion();

// The switch list of the program's manual page: its usage line and one line per switch.
std::string SwitchList(std::string_view program);

// "--help" prints SwitchList on out (status 0), "--version" the program's name, its version and
// the package version ("tallixp (Tallix) 0.1.39 (package 0.1.39+git1069.627a856)", status 0);
// any other first argument beginning with "--" is named on err (status 2). Nothing, for the
// program to start as usual, when the first argument is no such switch.
std::optional<int> LongSwitch(std::string_view program, int argc, const char* const* argv, std::ostream& out,
                              std::ostream& err);
// The same on the standard streams.
std::optional<int> LongSwitch(std::string_view program, int argc, const char* const* argv);

// "--component NAME ARGS": the calculator hands its place to the component program NAME of
// ComponentProgramDir (exec), with ARGS, so a desktop entry that names tallixp on the PATH starts a
// component program of an installed tree wherever the tree has been moved. A NAME that is no program
// there is named on err (status 2). Nothing when the first argument is not --component.
std::optional<int> ComponentSwitch(std::string_view program, int argc, const char* const* argv, std::ostream& err);

// For a program that takes no arguments: LongSwitch, and any other argument is named on err
// (status 2), so the program never starts on a word it does not know.
std::optional<int> NoArguments(std::string_view program, int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err);
std::optional<int> NoArguments(std::string_view program, int argc, const char* const* argv);

}  // namespace platform
