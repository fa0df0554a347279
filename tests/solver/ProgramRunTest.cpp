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

// Without a switch the solver needs no display: it lists its switches on standard error and ends
// with status 2 before Qt starts, whatever platform Qt would have tried.
TEST_F(ProgramRun, NoSwitchListsTheSwitchesWithoutADisplay) {
    if (!std::filesystem::exists(std::filesystem::path(TALLIX_BIN_DIR) / "solver")) GTEST_SKIP() << "no solver built";
    const std::filesystem::path err = home / "stderr.txt";
    for (const char* platform : {"-u QT_QPA_PLATFORM", "QT_QPA_PLATFORM=xcb"}) {
        for (const char* args : {"", "/m"}) {
            const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + platform + " TALLIX_HOME='" +
                                        home.string() + "' TALLIX_PROGRAM_DIR='" + TALLIX_SOURCE_RESOURCES + "' '" +
                                        TALLIX_BIN_DIR + "/solver' " + args + " >/dev/null 2>'" + err.string() + "'";
            const int status = std::system(command.c_str());
            const std::string what = std::string(platform) + " " + args;
            ASSERT_TRUE(WIFEXITED(status)) << what;
            EXPECT_EQ(WEXITSTATUS(status), 2) << what;
            const std::string text = Read(err);
            EXPECT_NE(text.find("Usage: solver SWITCH"), std::string::npos) << what << ": " << text;
            EXPECT_NE(text.find("/x [DOCUMENT.tsc]"), std::string::npos) << what << ": " << text;
            EXPECT_EQ(text.find("platform plugin"), std::string::npos) << what << ": " << text;
        }
    }
}
