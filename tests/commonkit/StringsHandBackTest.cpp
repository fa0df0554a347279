// The calculator polls calcs.ini every few milliseconds from its own process: it must only ever
// see a whole file, the old one or the new one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "commonkit/strings/StringTools.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

struct PollerReport {
    long reads = 0;
    long torn = 0;  // anything but one of the two whole files
    bool sawFirst = false;
    bool sawSecond = false;
};

PollerReport Poll(const fs::path& file, const fs::path& stop, const std::string& first,
                  const std::string& second) {
    PollerReport r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(stop) && std::chrono::steady_clock::now() < deadline) {
        auto bytes = platform::ReadFileBytes(file);
        ++r.reads;
        if (bytes && *bytes == first) r.sawFirst = true;
        else if (bytes && *bytes == second) r.sawSecond = true;
        else ++r.torn;
    }
    return r;
}

}  // namespace

TEST(StringToolsHandBack, PollerInAnotherProcessNeverSeesHalfAFile) {
    const fs::path home = fs::temp_directory_path() / ("tallix-handback-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const char* oldHome = std::getenv("TALLIX_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("TALLIX_HOME", home.c_str(), 1);
    commonkit::StringTools tools;
    const fs::path file = home / "calcs.ini";
    const fs::path stop = home / "stop";

    // Results long enough that a write in place would be caught half done.
    const std::string a(300000, '1'), b(200000, '2');
    const std::string fileA = "Type=FromPlugins\r\nResult=" + a + "\r\n";
    const std::string fileB = "Type=FromPlugins\r\nResult=" + b + "\r\n";
    tools.RefreshResult(a);

    int ready[2], result[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(result), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(result[0]);
        char go = 'g';
        if (::write(ready[1], &go, 1) != 1) ::_exit(2);
        PollerReport r = Poll(file, stop, fileA, fileB);
        const bool ok = ::write(result[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        ::_exit(ok ? 0 : 2);
    }
    ::close(ready[1]);
    ::close(result[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);

    for (int i = 0; i < 150; ++i) tools.RefreshResult(i % 2 == 0 ? b : a);
    tools.RefreshResult(b);
    platform::WriteFileAtomic(stop, "");

    PollerReport r;
    ASSERT_EQ(::read(result[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(ready[0]);
    ::close(result[0]);

    EXPECT_GT(r.reads, 0);
    EXPECT_EQ(r.torn, 0) << "of " << r.reads << " reads";
    EXPECT_TRUE(r.sawFirst);
    EXPECT_TRUE(r.sawSecond);
    fs::remove_all(home);
    if (oldHome) ::setenv("TALLIX_HOME", savedHome.c_str(), 1);
    else ::unsetenv("TALLIX_HOME");
}
