#pragma once
// Runs a program found on PATH with an argument list (never through a shell) and collects what
// it writes.
#include <string>
#include <vector>

namespace gridpad::mdb {

struct ProgramOutput {
    bool started = false;  // false: the program could not be run at all
    int exitCode = -1;
    std::string out, err;
};

// args[0] names the program.
ProgramOutput RunProgram(const std::vector<std::string>& args);

}  // namespace gridpad::mdb
