// Hand-back files: taken away whole before they are read, checked before they reach a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Files.h"
#include "tallixp/app/DisplayTick.h"
#include "tallixp/app/HandBack.h"

namespace fs = std::filesystem;

namespace {

class HandBack : public ::testing::Test {
protected:
    HandBack() {
        dir = fs::temp_directory_path() / ("handback-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~HandBack() override { fs::remove_all(dir); }
    void Write(const std::string& text) { std::ofstream(dir / "calcs.ini", std::ios::binary) << text; }
    fs::path dir;
};

// A result written after the file was taken is a new file, found by the next poll, and no
// stray copy stays behind.
TEST_F(HandBack, AResultWrittenWhileAnotherIsReadIsKept) {
    Write("Type=FromPlugins\r\nResult=1\r\n");
    const auto first = tallixp::TakeHandBackFile(dir / "calcs.ini");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "Type=FromPlugins\r\nResult=1\r\n");
    EXPECT_FALSE(fs::exists(dir / "calcs.ini"));
    Write("Type=FromPlugins\r\nResult=2\r\n");
    const auto second = tallixp::TakeHandBackFile(dir / "calcs.ini");
    ASSERT_TRUE(second);
    EXPECT_EQ(tallixp::HandBackResult(*second), "2");
    EXPECT_FALSE(tallixp::TakeHandBackFile(dir / "calcs.ini"));
    EXPECT_TRUE(fs::is_empty(dir));
    // An empty file is nothing to take.
    Write("");
    EXPECT_FALSE(tallixp::TakeHandBackFile(dir / "calcs.ini"));
}

// Another program writes result after result while the display timer polls: whatever lands
// between a poll's taking and its clean-up stays for the next poll, so the last one is shown.
TEST_F(HandBack, TheLastOfManyResultsWrittenDuringPollingIsShown) {
    constexpr int kWrites = 400;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int k = 1; k <= kWrites; ++k)
            platform::WriteFileAtomic(dir / "calcs.ini",
                                      "Type=FromPlugins\r\nResult=" + std::to_string(k) + "\r\n");
        done = true;
    });
    std::string display = "0";
    int problems = 0;
    const tallixp::ProblemLog log = [&](const std::string&) { ++problems; };
    int last = 0;
    bool ordered = true;
    auto tick = [&] {
        if (auto picked = tallixp::PickUpResult(dir, log)) display = *picked;
        ordered = ordered && std::stoi(display) >= last;
        last = std::stoi(display);
    };
    while (!done) tick();
    writer.join();
    tick();
    EXPECT_EQ(display, std::to_string(kWrites));
    EXPECT_TRUE(ordered);
    EXPECT_EQ(problems, 0);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(HandBack, OnlyANumberResultIsAResult) {
    const struct {
        const char* bytes;
        const char* value;  // nullptr: no result
    } rows[] = {
        {"Type=FromPlugins\r\nResult=12,5\r\n", "12.5"},
        {"Type=QuickCalc\nResult=1E+3\n", "1000"},
        {"Type=FromPlugins\rResult=-7\r", "-7"},
        {"Type=FromPlugins\r\nResult=abc\r\n", nullptr},
        {"Type=FromPlugins\r\nresult=5\r\n", nullptr},
        {"Type=FromPlugins\r\nResult=\r\n", nullptr},
        {"Type=FromPlugins\r\nResu", nullptr},
        {"Result=5\r\n", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bytes);
        const auto got = tallixp::HandBackResult(row.bytes);
        if (row.value) {
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, row.value);
        } else {
            EXPECT_FALSE(got);
        }
    }
}

TEST_F(HandBack, UnitLinesAreCheckedForCountAndRange) {
    const auto ok = tallixp::HandBackUnits("2\r\n0\r\nMASS\r\n");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->from, 2);
    EXPECT_EQ(ok->to, 0);
    EXPECT_EQ(ok->kind, "MASS");
    for (const char* bad : {"2\r\n0\r\n", "99999\r\n0\r\nMASS\r\n", "1\r\n-40000\r\nMASS\r\n"}) {
        std::string why;
        EXPECT_FALSE(tallixp::HandBackUnits(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

// A copy that a process took and never removed (it ended between the two steps) is read at the
// next start's first pick-up unless a newer file waits; the copy of a running process is its own.
class LeftoverHandBack : public HandBack, public ::testing::WithParamInterface<bool> {
protected:
    // The first look at a path is once a process: each case has a folder of its own.
    LeftoverHandBack() : base(dir) {
        dir /= GetParam() ? "newer" : "alone";
        fs::create_directories(dir);
    }
    ~LeftoverHandBack() override { fs::remove_all(base); }
    fs::path base;
    // No process can have a number past the system's limit.
    static long EndedPid() {
        long max = 0;
        std::ifstream("/proc/sys/kernel/pid_max") >> max;
        return max > 0 ? max + 1 : 99999999;
    }
    void WriteAs(long pid, const std::string& result) {
        std::ofstream(dir / ("calcs.ini.taken-" + std::to_string(pid)), std::ios::binary)
            << "Type=FromPlugins\r\nResult=" + result + "\r\n";
    }
};

TEST_P(LeftoverHandBack, IsReadOnceUnlessANewerFileWaits) {
    const bool newerFile = GetParam();
    WriteAs(EndedPid(), "5");
    WriteAs(1, "9");  // a running process's copy, mid-read
    if (newerFile) Write("Type=FromPlugins\r\nResult=6\r\n");
    EXPECT_EQ(tallixp::PickUpResult(dir, {}), newerFile ? "6" : "5");
    EXPECT_FALSE(fs::exists(dir / ("calcs.ini.taken-" + std::to_string(EndedPid()))));
    EXPECT_FALSE(fs::exists(dir / ("calcs.ini.taken-" + std::to_string(::getpid()))));
    EXPECT_TRUE(fs::exists(dir / "calcs.ini.taken-1"));
    EXPECT_EQ(tallixp::PickUpResult(dir, {}), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(HandBack, LeftoverHandBack, ::testing::Bool());

}  // namespace
