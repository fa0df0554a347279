// Damaged panel files and saved calculations: every variant is refused with its message or read
// in full, and the file read is never changed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "PanelFixture.h"
#include "PauseRecordLines.h"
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
    // The progress at which the pause is asked for; it comes at the next step. A power's steps
    // double its exponent, so half the exponent is asked for at a quarter.
    float pauseAt = 500;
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

// A paused run's file, damaged anywhere after its first line, never resumes to another number:
// each copy is refused with a message (the display keeps its text) or resumes to the number the
// run gives uninterrupted; the file stays as it was.
TEST_F(DamagedResume, DamagedStateIsRefusedOrResumesToTheRightNumber) {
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
            host.messages.clear();
            g.DisplayText = "123";
            panel->SaverCalcFile(file.string());
            LoadSaverCalc(*panel);
            return panel->func()->LastStatus();
        };
        NumCore whole(env.settings);
        const std::string want = op.run(whole);
        ASSERT_EQ(resume(saved), OperationStatus::Ok);
        ASSERT_EQ(whole.CompareIt(g.DisplayText, want), numcore::ResultRight) << g.DisplayText.substr(0, 80);
        for (const auto& v : DamagedVariants(rest, 60, 12)) {
            SCOPED_TRACE(v.what);
            resume(head + v.bytes);
            EXPECT_EQ(panel->SaverCalcFile(), "");
            if (g.DisplayText != "123") {
                EXPECT_TRUE(g.DisplayText == want) << g.DisplayText.substr(0, 60);
                EXPECT_TRUE(host.messages.empty());
            } else {
                ASSERT_EQ(host.messages.size(), 1u);
                EXPECT_NE(host.messages[0].text.find(file.string()), std::string::npos);
            }
            EXPECT_FALSE(g.CalculationRunning);
            ASSERT_FALSE(host.timer.empty());
            EXPECT_EQ(host.timer.back(), "start0") << "the display timer runs again";
            EXPECT_EQ(platform::ReadFileBytes(file).value(), head + v.bytes);
        }
    }
}

// Changed copies of the file of each of eight long runs paused half-way. A copy is either refused
// with the damage message, the display keeping its text, or resumed to the number the run gives
// uninterrupted; the check line makes every change of the three lines before it a refusal.
class ChangedPauseFiles : public DamagedResume {
protected:
    using Lines = tallixp_test::PauseRecordLines;
    static Lines Split(const std::string& text) { return Lines::Of(text); }
    // The run, paused once its progress passes half-way.
    std::string PausedHalfWay(const PausedOperation& op) {
        NumCore engine(env.settings);
        engine.UpdateSummIndex(50);
        engine.ConnectProgressChange([&](float v) {
            if (v >= op.pauseAt) engine.Commands("SAVE_MID_RESULT");
        });
        EXPECT_EQ(op.run(engine), "");
        EXPECT_EQ(engine.LastStatus(), OperationStatus::Paused);
        return platform::ReadFileBytes(engine.PauseFilePath()).value_or("");
    }
    // Resumes `text` through the panel: the display text after it, "" when it was refused with
    // one message naming the file.
    std::string Resume(const std::string& text) {
        const fs::path file = dir / "c.smc";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        host.messages.clear();
        g.DisplayText = "123";
        panel->SaverCalcFile(file.string());
        LoadSaverCalc(*panel);
        EXPECT_EQ(platform::ReadFileBytes(file).value(), text);
        if (g.DisplayText == "123") {
            EXPECT_EQ(host.messages.size(), 1u);
            if (host.messages.empty()) return "<refused without a message>";
            EXPECT_NE(host.messages[0].text.find(file.string()), std::string::npos);
            return "";
        }
        EXPECT_TRUE(host.messages.empty());
        return g.DisplayText;
    }
};

using tallixp_test::ChangedDigit;

// The last number in a text, plus `by`.
std::string ShiftedNumber(const std::string& s, long by) {
    std::size_t end = s.size();
    while (end > 0 && !(s[end - 1] >= '0' && s[end - 1] <= '9')) --end;
    std::size_t start = end;
    while (start > 0 && s[start - 1] >= '0' && s[start - 1] <= '9') --start;
    if (start == end) return s + std::to_string(by);
    const long long v = std::stoll(s.substr(start, end - start)) + by;
    return s.substr(0, start) + std::to_string(v) + s.substr(end);
}

TEST_F(ChangedPauseFiles, EveryChangedCopyIsRefusedOrResumesToTheUninterruptedNumber) {
    const std::string a = std::string(3000, '7') + "123", b = std::string(2500, '4') + "89";
    const PausedOperation ops[] = {
        {"FactorialIn", [](NumCore& e) { e.iFactorial = true; auto r = e.FactorialIn("6000"); e.iFactorial = false; return r; }},
        {"StepIn", [](NumCore& e) { e.iStep = true; auto r = e.StepIn("3", "20000"); e.iStep = false; return r; }, 250},
        {"MuchIn", [&](NumCore& e) { e.iMuch = true; auto r = e.MuchIn(a, b); e.iMuch = false; return r; }},
        {"SummIn", [&](NumCore& e) { e.iSumm = true; auto r = e.SummIn(a, b); e.iSumm = false; return r; }},
        // A whole degree's root reports progress only around its closed form: it pauses at its
        // first pause point and is computed again on resume. A fractional degree goes digit by digit.
        {"RadicalIn 2", [](NumCore& e) { e.iRadical = true; auto r = e.RadicalIn("2", "2", 20000); e.iRadical = false; return r; }, 0},
        {"RadicalIn 2.5", [](NumCore& e) {
             e.RadExact(60);
             e.iRadical = true;
             auto r = e.RadicalIn("7", "2.5", 40);
             e.iRadical = false;
             return r;
         }},
        {"DevideIn", [](NumCore& e) { e.iDev = true; auto r = e.DevideIn("1", "7", 20000); e.iDev = false; return r; }},
        {"ModIn", [&](NumCore& e) { e.iMod = true; auto r = e.ModIn(a + a, b); e.iMod = false; return r; }},
    };
    using Change = std::function<void(Lines&)>;
    const std::pair<const char*, Change> changes[] = {
        {"first state digit changed", [](Lines& l) { l.mid = ChangedDigit(l.mid, 0); }},
        {"middle state digit changed", [](Lines& l) { l.mid = ChangedDigit(l.mid, static_cast<long>(l.mid.size() / 2)); }},
        {"last state digit changed", [](Lines& l) { l.mid = ChangedDigit(l.mid, -1); }},
        {"first state digit deleted", [](Lines& l) { l.mid.erase(0, 1); }},
        {"middle state digit deleted", [](Lines& l) { l.mid.erase(l.mid.size() / 2, 1); }},
        {"digit inserted in the state", [](Lines& l) { l.mid.insert(l.mid.size() / 2, "5"); }},
        {"digit added to the state", [](Lines& l) { l.mid += "0"; }},
        {"state cut to half", [](Lines& l) { l.mid.resize(l.mid.size() / 2); }},
        {"state replaced by 1", [](Lines& l) { l.mid = "1"; }},
        {"state empty", [](Lines& l) { l.mid.clear(); }},
        {"state twice", [](Lines& l) { l.mid += l.mid; }},
        {"letter in the state", [](Lines& l) { l.mid.insert(l.mid.size() / 3, "x"); }},
        {"step plus one", [](Lines& l) { l.step = ShiftedNumber(l.step, 1); }},
        {"step minus one", [](Lines& l) { l.step = ShiftedNumber(l.step, -1); }},
        {"step 0", [](Lines& l) { l.step = "0"; }},
        {"step empty", [](Lines& l) { l.step.clear(); }},
        {"step doubled", [](Lines& l) { l.step += l.step; }},
        {"step and state swapped", [](Lines& l) { std::swap(l.step, l.mid); }},
        {"first argument changed", [](Lines& l) { l.op = ChangedDigit(l.op, static_cast<long>(l.op.find('(') + 1)); }},
        {"last argument changed", [](Lines& l) { l.op = ChangedDigit(l.op, static_cast<long>(l.op.rfind(',') + 1)); }},
        {"argument dropped", [](Lines& l) { l.op = l.op.substr(0, l.op.find(',') == std::string::npos ? l.op.find('(') + 1 : l.op.find(',')) + ")"; }},
        {"operation renamed", [](Lines& l) { l.op = (l.op.rfind("SummIn", 0) == 0 ? "MinusIn" : "SummIn") + l.op.substr(l.op.find(' ')); }},
        {"check line changed", [](Lines& l) { l.seal = ChangedDigit(l.seal, 2); }},
        {"check line of another version", [](Lines& l) { l.seal[0] = '3'; }},
    };
    int refused = 0, resumed = 0, wrong = 0;
    // The roots inside the fractional degree's root take the digits of the runs above.
    panel->func()->RadExact(60);
    for (const PausedOperation& op : ops) {
        SCOPED_TRACE(op.name);
        NumCore whole(env.settings);
        const std::string want = op.run(whole);
        ASSERT_TRUE(NumCore::IsNumber(want));
        const std::string saved = PausedHalfWay(op);
        const Lines lines = Split(saved);
        ASSERT_EQ(lines.Text(), saved);
        ASSERT_TRUE(Resume(saved) == want);
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            Lines changed = lines;
            change(changed);
            // A state with nothing to change (the remainder's record holds none): a digit added.
            if (changed.Text() == saved) changed.mid += "7";
            ASSERT_NE(changed.Text(), saved);
            const std::string shown = Resume(changed.Text());
            if (shown.empty()) ++refused;
            else if (shown == want) ++resumed;
            else ++wrong;
            EXPECT_TRUE(shown.empty() || shown == want) << shown.substr(0, 60);
        }
    }
    RecordProperty("refused", refused);
    RecordProperty("resumed", resumed);
    EXPECT_EQ(refused + resumed, 8 * 24);
    EXPECT_EQ(wrong, 0);
}

// Files written before the check line have three lines: they still resume, and a step outside
// the operation's range or a state whose length does not fit the step is refused.
TEST_F(ChangedPauseFiles, ThreeLineFilesResumeAfterTheRangeAndLengthChecks) {
    const PausedOperation ops[] = {
        {"FactorialIn", [](NumCore& e) { e.iFactorial = true; auto r = e.FactorialIn("6000"); e.iFactorial = false; return r; }},
        {"StepIn", [](NumCore& e) { e.iStep = true; auto r = e.StepIn("3", "20000"); e.iStep = false; return r; }, 250},
        {"SummIn", [](NumCore& e) { e.iSumm = true; auto r = e.SummIn(std::string(5000, '7'), std::string(4000, '4')); e.iSumm = false; return r; }},
    };
    using Change = std::function<void(Lines&)>;
    const std::pair<const char*, Change> refusedChanges[] = {
        {"first state digit changed", [](Lines& l) { l.mid = ChangedDigit(l.mid, 0); }},
        {"state digit deleted", [](Lines& l) { l.mid.erase(l.mid.size() / 2, 1); }},
        {"digit inserted in the state", [](Lines& l) { l.mid.insert(l.mid.size() / 2, "5"); }},
        {"state cut to half", [](Lines& l) { l.mid.resize(l.mid.size() / 2); }},
        {"state replaced by 1", [](Lines& l) { l.mid = "1"; }},
        {"step plus one", [](Lines& l) { l.step = ShiftedNumber(l.step, 1); }},
        {"step 0", [](Lines& l) { l.step = "0"; }},
        {"step empty", [](Lines& l) { l.step.clear(); }},
        {"step past the operands", [](Lines& l) { l.step = "99999999"; }},
    };
    for (const PausedOperation& op : ops) {
        SCOPED_TRACE(op.name);
        NumCore whole(env.settings);
        const std::string want = op.run(whole);
        const Lines lines = Split(PausedHalfWay(op));
        EXPECT_TRUE(Resume(lines.Text(false)) == want);
        for (const auto& [what, change] : refusedChanges) {
            SCOPED_TRACE(what);
            Lines changed = lines;
            change(changed);
            EXPECT_EQ(Resume(changed.Text(false)).substr(0, 60), "");
        }
    }
}

// An argument that is no number, in a file that is otherwise whole, is reported like any damage.
TEST_F(ChangedPauseFiles, AnArgumentThatIsNoNumberIsReported) {
    for (const char* text : {"ModIn (abc,7)\r\n\r\n1\r\n", "FactorialIn (x)\r\n1\r\n1\r\n",
                             "StepIn (3,x)\r\n3\r\n1\r\n", "DevideIn (1,q,10)\r\n\r\n1=1\r\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Resume(text), "");
    }
}

}  // namespace
