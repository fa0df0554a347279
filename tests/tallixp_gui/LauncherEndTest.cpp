// A program the calculator starts is its own child and leaves no process behind once it ends:
// left to the system's first process, an ended program can stay in the process table for
// seconds after its last window closed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tallixp/gui/QtLauncher.h"

namespace {

namespace fs = std::filesystem;

// The parent of a running process, from /proc; 0 when it is gone.
pid_t ParentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // pid (name) state ppid ...; the name may hold blanks, the last ")" ends it.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

TEST(LauncherEndTest, AnEndedProgramLeavesNoProcessBehind) {
    tallixp::QtLauncher launcher;
    // A program that runs a moment, as a component does until its window is closed.
    ASSERT_TRUE(launcher.StartProgram("/bin/sleep", {"0.3"}));
    const auto pid = static_cast<pid_t>(launcher.StartedProcess);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(ParentOf(pid), ::getpid()) << "the calculator's own child, reaped by it";
    const fs::path entry = "/proc/" + std::to_string(pid);
    // Only the calculator reaps its child: were it not reaped, it would stay for good.
    for (int i = 0; i < 1000 && fs::exists(entry); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(fs::exists(entry)) << "the ended program stays in the process table";
}

TEST(LauncherEndTest, AMissingProgramIsNotStarted) {
    tallixp::QtLauncher launcher;
    EXPECT_FALSE(launcher.StartProgram("/nonexistent/tallix-component", {}));
}

}  // namespace
