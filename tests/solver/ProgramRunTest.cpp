#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "SolverHome.h"

namespace {

class ProgramRun : public SolverHome {
protected:
    int Run(const std::string& arguments) const {
        const std::string command = "env TALLIX_HOME='" + home.string() + "' TALLIX_PROGRAM_DIR='" +
                                    TALLIX_SOURCE_RESOURCES + "' QT_QPA_PLATFORM=offscreen '" + TALLIX_BIN_DIR +
                                    "/solver' " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
};

}  // namespace

// The calculator also starts the solver with "/m": it ends at once, and an earlier run's result
// never reaches the calculator.
TEST_F(ProgramRun, OtherSwitchesEndWithoutAWindow) {
    if (!std::filesystem::exists(std::filesystem::path(TALLIX_BIN_DIR) / "solver")) GTEST_SKIP() << "no solver built";
    for (const char* args : {"/m", "/X", "", "'/x ' something"}) {
        const auto calcs = Write("calcs.ini", "Type=XResult\r\nResult=5\r\n");
        // RULED: status 2, the switches listed on standard error.
        EXPECT_EQ(WEXITSTATUS(Run(args)), 2) << args;
        EXPECT_FALSE(std::filesystem::exists(calcs)) << args;
    }
}
