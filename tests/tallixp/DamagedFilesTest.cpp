// Damaged panel files and saved calculations: every variant is refused with its message or read
// in full, and the file read is never changed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PanelFixture.h"
#include "platform/Files.h"
#include "support/DamagedVariants.h"
#include "tallixp/panel/GroupPanel.h"
#include "tallixp/panel/LoadSaverCalc.h"
#include "tallixp/panel/PanelFile.h"

namespace {

namespace fs = std::filesystem;
using namespace tallixp;
using tallix_test::DamagedVariants;

class DamagedFiles : public ::testing::Test {
protected:
    DamagedFiles() {
        g.Settings = env.settings;
        g.Host = &host;
        dir = fs::temp_directory_path() / ("damaged-panels-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DamagedFiles() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
        return dir / name;
    }

    tallixp_test::ScopedPanelEnvironment env;
    PanelGlobals g;
    tallixp_test::RecordingHost host;
    fs::path dir;
};

TEST_F(DamagedFiles, PanelFilesAreRefusedOrReadAndNeverChanged) {
    const fs::path shipped = fs::path(TALLIX_SOURCE_RESOURCES) / "Panels";
    int refused = 0, read = 0;
    for (const char* seedName : {"standard.pnl", "scientific.pnl", "finance.pnl", "statistics.pnl"}) {
        const std::string seed = platform::ReadFileBytes(shipped / seedName).value();
        for (const auto& v : DamagedVariants(seed, 120, 25)) {
            SCOPED_TRACE(std::string(seedName) + ": " + v.what);
            const fs::path file = Write("p.pnl", v.bytes);
            auto r = ReadPanelFile(file, g, [](const std::string&) { return false; }, false);
            if (r.Panel) {
                EXPECT_EQ(r.Fault, PanelFileFault::None);
                EXPECT_GE(r.Panel->UpperButton(), 0);
                ++read;
            } else {
                EXPECT_NE(r.Fault, PanelFileFault::None);
                EXPECT_FALSE(r.Refusal.text.empty());
                ++refused;
            }
            EXPECT_EQ(platform::ReadFileBytes(file).value(), v.bytes);
        }
        EXPECT_EQ(platform::ReadFileBytes(shipped / seedName).value(), seed);
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST_F(DamagedFiles, SavedCalculationsAreRefusedWithAReasonOrRead) {
    const std::string seed = "DevideIn (1,3,100)\r\n0.3333333333333333333333333333333\r\n31\r\n";
    {
        auto ok = ReadSavedCalculation(Write("good.smc", seed));
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->Arguments.size(), 3u);
    }
    for (const auto& v : DamagedVariants(seed, 1000, 60)) {
        SCOPED_TRACE(v.what);
        const fs::path file = Write("c.smc", v.bytes);
        std::string why;
        const auto c = ReadSavedCalculation(file, &why);
        if (!c) EXPECT_FALSE(why.empty());
        EXPECT_EQ(platform::ReadFileBytes(file).value(), v.bytes);
    }
    std::string why;
    EXPECT_FALSE(ReadSavedCalculation(dir / "absent.smc", &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
