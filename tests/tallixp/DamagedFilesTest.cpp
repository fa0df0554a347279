// Damaged panel files and saved calculations: every variant is refused with its message or read
// in full, and the file read is never changed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "PanelFixture.h"
#include "platform/Files.h"
#include "platform/LogSink.h"
#include "support/DamagedVariants.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/LoadSaverCalc.h"
#include "panelkit/PanelFile.h"
#include "numcore/engine/NumCore.h"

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

// The folder scan reads only the head of each file: every file is either listed or reported.
TEST_F(DamagedFiles, PanelFolderScanListsOrReportsEveryFile) {
    const std::string seed =
        platform::ReadFileBytes(fs::path(TALLIX_SOURCE_RESOURCES) / "Panels" / "scientific.pnl").value();
    const auto variants = DamagedVariants(seed.substr(0, 400), 100, 20);
    for (std::size_t i = 0; i < variants.size(); ++i) Write("v" + std::to_string(1000 + i) + ".pnl", variants[i].bytes);
    PanelsSmall list;
    host.messages.clear();
    ScanPanelFolder(dir, list, g);
    EXPECT_EQ(list.FileNames()->Count() + host.messages.size(), variants.size());
    EXPECT_EQ(list.Names()->Count(), list.FileNames()->Count());
    EXPECT_GT(list.FileNames()->Count(), 0u);
    for (std::size_t i = 0; i < variants.size(); ++i)
        EXPECT_EQ(platform::ReadFileBytes(dir / ("v" + std::to_string(1000 + i) + ".pnl")).value(), variants[i].bytes);
}

// Numbers the window turns into pixel positions and font sizes: beyond their range the file is
// damaged, not a panel of absurd or undefined size.
TEST_F(DamagedFiles, PanelHeaderNumbersOutOfRangeAreRefused) {
    const std::string seed =
        platform::ReadFileBytes(fs::path(TALLIX_SOURCE_RESOURCES) / "Panels" / "standard.pnl").value();
    const struct {
        const char* from;
        const char* to;
        bool refused;
    } rows[] = {
        {"GridSize=59,33", "GridSize=1E308,36", true},
        {"GridSize=59,33", "GridSize=52,99999999999", true},
        {"ButtonSize=56,30", "ButtonSize=-40000,32", true},
        {"Font=Sans,10", "Font=Sans,1E39", true},
        {"Font=Sans,10", "Font=Sans,-1E999", true},
        {"GridSize=59,33", "GridSize=32767,-32768", false},
        {"Font=Sans,10", "Font=Sans,abc", false},  // no size: the window keeps its own
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.to);
        std::string text = seed;
        const auto at = text.find(row.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(row.from).size(), row.to);
        auto r = ReadPanelFile(Write("h.pnl", text), g, [](const std::string&) { return false; }, false);
        EXPECT_EQ(!r.Panel, row.refused);
        EXPECT_EQ(r.Fault, row.refused ? PanelFileFault::Damaged : PanelFileFault::None);
    }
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

namespace {

using numcore::NumCore;
using numcore::OperationStatus;

struct PausedOperation {
    const char* name;
    std::function<std::string(NumCore&)> run;
};

class DamagedResume : public tallixp_test::PanelTest {
protected:
    DamagedResume() {
        dir = fs::temp_directory_path() / ("damaged-smc-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        g.WindowStyle = 0;
    }
    ~DamagedResume() override { fs::remove_all(dir); }
    fs::path dir;
    platform::LogRecorder log;
};

// The saved state and step of a paused run, damaged, never bring the resumed run down: it ends
// with a result, a failure or a message, and the file stays as it was.
TEST_F(DamagedResume, DamagedStateEndsTheResumeCleanly) {
    const std::string a(300, '7'), b(200, '4');
    const PausedOperation ops[] = {
        {"SummIn", [&](NumCore& e) { e.iSumm = true; auto r = e.SummIn(a, b); e.iSumm = false; return r; }},
        {"MuchIn", [&](NumCore& e) { e.iMuch = true; auto r = e.MuchIn(a, b); e.iMuch = false; return r; }},
        {"DevideIn", [](NumCore& e) { e.iDev = true; auto r = e.DevideIn("1", "3", 300); e.iDev = false; return r; }},
        {"FactorialIn", [](NumCore& e) { e.iFactorial = true; auto r = e.FactorialIn("5000"); e.iFactorial = false; return r; }},
        {"StepIn", [](NumCore& e) { e.iStep = true; auto r = e.StepIn("3", "900"); e.iStep = false; return r; }},
    };
    for (const PausedOperation& op : ops) {
        SCOPED_TRACE(op.name);
        NumCore engine(env.settings);
        engine.UpdateSummIndex(5);
        int seen = 0;
        engine.ConnectProgressChange([&](float) {
            if (++seen == 2) engine.Commands("SAVE_MID_RESULT");
        });
        op.run(engine);
        ASSERT_EQ(engine.LastStatus(), OperationStatus::Paused);
        const std::string saved = platform::ReadFileBytes(engine.PauseFilePath()).value();
        const std::size_t firstEnd = saved.find('\n') + 1;
        const std::string head = saved.substr(0, firstEnd), rest = saved.substr(firstEnd);
        const fs::path file = dir / "r.smc";
        auto resume = [&](const std::string& bytes) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
            host.timer.clear();
            g.DisplayText = "123";
            panel->SaverCalcFile(file.string());
            LoadSaverCalc(*panel);
            return panel->func()->LastStatus();
        };
        // The undamaged state resumes to the number the run gives uninterrupted: a resume that
        // ends Ok with another number fails here. (Digits damaged into other digits cannot be
        // told from the state itself; those runs are only held to show a number.)
        NumCore whole(env.settings);
        const std::string want = op.run(whole);
        ASSERT_EQ(resume(saved), OperationStatus::Ok);
        const std::string right = g.DisplayText;
        ASSERT_EQ(whole.CompareIt(right, want), numcore::ResultRight) << right.substr(0, 80);
        for (const auto& v : DamagedVariants(rest, 60, 12)) {
            SCOPED_TRACE(v.what);
            const OperationStatus status = resume(head + v.bytes);
            EXPECT_EQ(panel->SaverCalcFile(), "");
            // The display shows a number: the resumed result or the value it had.
            EXPECT_TRUE(NumCore::IsNumber(g.DisplayText)) << g.DisplayText.substr(0, 80);
            if (status != OperationStatus::Ok) EXPECT_EQ(g.DisplayText, "123");
            EXPECT_FALSE(g.CalculationRunning);
            ASSERT_FALSE(host.timer.empty());
            EXPECT_EQ(host.timer.back(), "start0") << "the display timer runs again";
            EXPECT_EQ(platform::ReadFileBytes(file).value(), head + v.bytes);
        }
    }
}

}  // namespace
