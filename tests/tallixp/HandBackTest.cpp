// Hand-back files: taken away whole before they are read, checked before they reach a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
