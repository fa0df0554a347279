#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commonkit/log/StartLog.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace fs = std::filesystem;
using commonkit::TallixErrorsControl;
using platform::MessageAnswer;
using platform::MessageRecorder;

namespace {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "tallix-log-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string Read(const fs::path& p) { return platform::ReadFileBytes(p).value_or("<missing>"); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// A folder that cannot be written: every log write fails.
fs::path Unwritable(const TempDir& dir) {
    fs::path blocked = dir.path() / "not-a-folder";
    EXPECT_TRUE(platform::WriteFileAtomic(blocked, "a file where a folder should be"));
    return blocked;
}

class ErrorsControl : public ::testing::Test {
protected:
    ErrorsControl() : control(dir.path()) { control.SetTimeSource([this] { return now; }); }

    TempDir dir;
    TallixErrorsControl control;
    double now = 14 * 3600 + 3 * 60 + 7;  // 14:03:07
};

}  // namespace

TEST(FormatSeconds, PlainNumbersWithoutLeadingZeros) {
    struct Case { std::int32_t s; const char* text; };
    const Case cases[] = {
        {3725, "1:2:5"}, {0, "0:0:0"}, {86399, "23:59:59"}, {86400, "24:0:0"},
        {50587, "14:3:7"}, {59, "0:0:59"}, {360000, "100:0:0"}, {-3725, "-1:-2:-5"},
    };
    for (const auto& c : cases) EXPECT_EQ(commonkit::FormatSeconds(c.s), c.text) << c.s;
}

TEST_F(ErrorsControl, SwitchedOffTracesNothingAndFormatsNothing) {
    int stamps = 0, texts = 0;
    control.SetTimeSource([&] { ++stamps; return now; });
    EXPECT_FALSE(control.WriteHistory());
    for (int i = 0; i < 2000; ++i) {
        control.AddHistory("SummIn");
        control.AddHistory([&] { ++texts; return std::string("built ") + std::to_string(i); });
    }
    control.PastWrite();
    EXPECT_EQ(control.Count(), 0);
    EXPECT_EQ(stamps, 0);
    EXPECT_EQ(texts, 0);
    EXPECT_FALSE(fs::exists(control.RunHistoryPath()));
}

TEST_F(ErrorsControl, WriteOutOnTheEntryThatMakesTheList1001Long) {
    control.WriteHistory(true);
    for (int i = 0; i < 1000; ++i) control.AddHistory("f" + std::to_string(i));
    EXPECT_EQ(control.Count(), 1000);
    EXPECT_FALSE(fs::exists(control.RunHistoryPath()));
    EXPECT_EQ(control.History(0), "f0  ->  14:3:7");
    EXPECT_EQ(control.History(999), "f999  ->  14:3:7");
    EXPECT_EQ(control.History(1000), "");
    EXPECT_EQ(control.History(-1), "");

    control.AddHistory("f1000");
    EXPECT_EQ(control.Count(), 0);
    const auto lines = Lines(Read(control.RunHistoryPath()));
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[0], " ");
    for (int i = 0; i <= 1000; ++i) EXPECT_EQ(lines[i + 1], "f" + std::to_string(i) + "  ->  14:3:7");

    // The next batch is appended after the first.
    for (int i = 0; i < 1001; ++i) control.AddHistory("g");
    EXPECT_EQ(Lines(Read(control.RunHistoryPath())).size(), 2004u);
}

TEST_F(ErrorsControl, PastWriteKeepsTheList) {
    control.WriteHistory(true);
    control.AddHistory("a");
    control.AddHistory("b");
    control.PastWrite();
    control.PastWrite();
    EXPECT_EQ(control.Count(), 2);
    const auto lines = Lines(Read(control.RunHistoryPath()));
    EXPECT_EQ(lines, (std::vector<std::string>{" ", "a  ->  14:3:7", "b  ->  14:3:7", " ", "a  ->  14:3:7",
                                               "b  ->  14:3:7"}));
}

TEST_F(ErrorsControl, TimeStampsRoundToTheNearestSecond) {
    struct Case { double t; const char* stamp; };
    const Case cases[] = {
        {86399, "23:59:59"}, {86399.5, "24:0:0"}, {0.4, "0:0:0"}, {0.5, "0:0:0"},
        {1.5, "0:0:2"}, {3599.6, "1:0:0"},
    };
    control.WriteHistory(true);
    for (const auto& c : cases) {
        now = c.t;
        control.AddHistory("x");
        EXPECT_EQ(control.History(control.Count() - 1), std::string("x  ->  ") + c.stamp) << c.t;
    }
}

// A trace that cannot be written never fails the traced routine: tracing stops, the entries
// are kept, and the user is told once.
TEST_F(ErrorsControl, FailedWriteOutSwitchesTracingOffAndWarnsOnce) {
    TallixErrorsControl blocked(Unwritable(dir));
    blocked.SetTimeSource([] { return 0.0; });
    MessageRecorder recorder;
    blocked.WriteHistory(true);
    for (int i = 0; i < 1001; ++i) EXPECT_NO_THROW(blocked.AddHistory("entry"));
    EXPECT_FALSE(blocked.WriteHistory());
    EXPECT_EQ(blocked.Count(), 1001);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_NE(recorder.Messages()[0].text.find("runhistory.log"), std::string::npos);
    EXPECT_EQ(recorder.Messages()[0].icon, platform::MessageIcon::Warning);

    blocked.AddHistory("ignored");
    EXPECT_EQ(blocked.Count(), 1001);

    // Switched on again, the next write-out fails again but does not warn again.
    blocked.WriteHistory(true);
    EXPECT_NO_THROW(blocked.AddHistory("again"));
    EXPECT_NO_THROW(blocked.PastWrite());
    EXPECT_FALSE(blocked.WriteHistory());
    EXPECT_EQ(recorder.Messages().size(), 1u);
}

// Batches of two processes appending to one trace never interleave.
TEST_F(ErrorsControl, BatchesOfTwoProcessesStayWhole) {
    constexpr int kBatches = 30;
    std::vector<pid_t> children;
    for (char who : {'A', 'B'}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            TallixErrorsControl child(dir.path());
            child.WriteHistory(true);
            for (int i = 0; i < kBatches * 1001; ++i) child.AddHistory(std::string(40, who));
            ::_exit(child.WriteHistory() ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto lines = Lines(Read(dir.path() / "runhistory.log"));
    ASSERT_EQ(lines.size(), 2u * kBatches * 1002);
    for (std::size_t b = 0; b < lines.size(); b += 1002) {
        ASSERT_EQ(lines[b], " ") << "line " << b;
        const char who = lines[b + 1][0];
        for (std::size_t i = 1; i < 1002; ++i) ASSERT_EQ(lines[b + i][0], who) << "line " << b + i;
    }
}

TEST_F(ErrorsControl, ErrorReportFileAndMessage) {
    MessageRecorder recorder(MessageAnswer::Cancel);
    std::vector<std::string> events;
    control.OnErrorApp([&] { events.push_back("ErrorApp"); });
    control.OnExitApp([&] { events.push_back("ExitApp"); });
    control.GetErrorsNumber(11);
    control.GetFunction("DevideIn");
    control.TypeErrors("Public");
    control.GetModules("Functions");
    control.ShowError();

    const std::string report =
        "Тип ошибки: Public\r\nМодуль:Functions\r\nПроцедура:DevideIn\r\nНомер ошибки:11";
    EXPECT_EQ(Read(control.ErrorsLogPath()),
              "Tallix Pro 0.1.39 (Wordfold version)\r\n<Description>\r\n" + report +
                  "\r\n</Description>\r\n<Error History>\r\n</Error History>\r\n");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    const auto& m = recorder.Messages()[0];
    EXPECT_EQ(m.text, report +
                          "\r\nИстория ошибки записана в файле errors.log\r\n\r\n"
                          "Завершить работу программы? OK - Да, Отмена - Нет");
    EXPECT_EQ(m.title, "В Tallix Pro 0.1.39 (Wordfold version) обнаружена ошибка! Следующего содержания:");
    EXPECT_EQ(m.buttons, platform::MessageButtons::OKCancel);
    EXPECT_EQ(m.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(events, (std::vector<std::string>{"ErrorApp"}));

    // OK: ErrorApp, then ExitApp. The properties are not reset by a report.
    recorder.SetAnswer(MessageAnswer::OK);
    events.clear();
    control.ShowError();
    EXPECT_EQ(events, (std::vector<std::string>{"ErrorApp", "ExitApp"}));
    EXPECT_EQ(control.GetFunction(), "DevideIn");
    EXPECT_EQ(control.GetErrorsNumber(), 11);
}

// The report carries what runhistory.log holds, byte for byte, and not the entries still in memory.
TEST_F(ErrorsControl, ErrorReportCarriesTheWrittenTrace) {
    MessageRecorder recorder;
    control.WriteHistory(true);
    control.AddHistory("written");
    control.PastWrite();
    control.AddHistory("only in memory");
    control.TypeErrors("global");
    control.GetModules("StringTools");
    control.GetFunction("ReadTo");
    control.GetErrorsNumber(9);
    control.ShowError();
    const std::string log = Read(control.ErrorsLogPath());
    EXPECT_EQ(log,
              "Tallix Pro 0.1.39 (Wordfold version)\r\n<Description>\r\nТип ошибки: global\r\n"
              "Модуль:StringTools\r\nПроцедура:ReadTo\r\nНомер ошибки:9\r\n</Description>\r\n"
              "<Error History>\r\n \r\nwritten  ->  14:3:7\r\n\r\n</Error History>\r\n");

    // A second report replaces the first.
    control.GetErrorsNumber(13);
    control.ShowError();
    const std::string second = Read(control.ErrorsLogPath());
    EXPECT_NE(second.find("Номер ошибки:13\r\n"), std::string::npos);
    EXPECT_EQ(second.find("Номер ошибки:9\r\n"), std::string::npos);
}

// A report that cannot be written still reaches the user, and says where it failed.
TEST_F(ErrorsControl, ErrorReportWithoutAWritableFolder) {
    TallixErrorsControl blocked(Unwritable(dir));
    MessageRecorder recorder;
    int errorApp = 0;
    blocked.OnErrorApp([&] { ++errorApp; });
    blocked.GetErrorsNumber(6);
    EXPECT_NO_THROW(blocked.ShowError());
    ASSERT_EQ(recorder.Messages().size(), 1u);
    const std::string& text = recorder.Messages()[0].text;
    EXPECT_NE(text.find("Номер ошибки:6\r\nНе удалось записать файл errors.log: "), std::string::npos);
    EXPECT_EQ(text.find("История ошибки записана"), std::string::npos);
    EXPECT_EQ(errorApp, 1);
}

TEST_F(ErrorsControl, PropertiesEventsAndSharedInstance) {
    control.HandleForm(42);
    control.CurrentForm("frmMain");
    control.GetVariables("x=1");
    EXPECT_EQ(control.HandleForm(), 42);
    EXPECT_EQ(control.CurrentForm(), "frmMain");
    EXPECT_EQ(control.GetVariables(), "x=1");
    control.DataMember("ignored");
    EXPECT_EQ(control.DataMember(), "");
    EXPECT_EQ(control.DataSource(), nullptr);

    MessageRecorder recorder;
    int calls = 0;
    const auto id = control.OnErrorApp([&] { ++calls; });
    control.RemoveHandler(id);
    control.ShowError();
    EXPECT_EQ(calls, 0);

    TallixErrorsControl& builtIn = commonkit::SharedErrorsControl();
    EXPECT_EQ(commonkit::SetSharedErrorsControl(&control), nullptr);
    EXPECT_EQ(&commonkit::SharedErrorsControl(), &control);
    EXPECT_EQ(&commonkit::ErrorsControlOr(nullptr), &control);
    TallixErrorsControl other(dir.path());
    EXPECT_EQ(&commonkit::ErrorsControlOr(&other), &other);
    EXPECT_EQ(commonkit::SetSharedErrorsControl(nullptr), &control);
    EXPECT_EQ(&commonkit::SharedErrorsControl(), &builtIn);
}

TEST(ErrorsControlFolders, LogsDefaultToTheDataFolder) {
    TempDir dir;
    const char* old = std::getenv("TALLIX_HOME");
    const std::string saved = old ? old : "";
    ::setenv("TALLIX_HOME", dir.path().c_str(), 1);
    TallixErrorsControl control;
    EXPECT_EQ(control.RunHistoryPath(), dir.path() / "runhistory.log");
    EXPECT_EQ(control.ErrorsLogPath(), dir.path() / "errors.log");
    commonkit::SetStartLog(true);
    EXPECT_EQ(commonkit::StartLogPath(), dir.path() / "start.log");
    commonkit::SetStartLog(false);
    if (old) ::setenv("TALLIX_HOME", saved.c_str(), 1); else ::unsetenv("TALLIX_HOME");
}

TEST(StartLog, SwitchFolderAndLines) {
    TempDir dir;
    const fs::path log = dir.path() / "start.log";
    std::uint32_t tick = 1234;
    auto oldClock = platform::SetClock([&] { return tick; });

    commonkit::SetStartLog(false, dir.path());
    EXPECT_TRUE(commonkit::WriteStartLog("off"));
    EXPECT_FALSE(fs::exists(log));

    commonkit::SetStartLog(true, dir.path());
    EXPECT_TRUE(commonkit::WriteStartLog("Language loaded"));
    tick = 0xFFFFFFFFu;  // the counter reads as a signed 32-bit number
    EXPECT_TRUE(commonkit::WriteStartLog("wrapped"));
    EXPECT_EQ(Read(log), "Language loaded, time: 1234 ms\r\nwrapped, time: -1 ms\r\n");

    commonkit::SetStartLog(true, Unwritable(dir));
    std::string error;
    EXPECT_FALSE(commonkit::WriteStartLog("fails", &error));
    EXPECT_FALSE(error.empty());

    commonkit::SetStartLog(false);
    platform::SetClock(std::move(oldClock));

    struct Case { const char* value; bool on; };
    for (const Case c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"abc", false},
                         Case{" 2", true}, Case{"0.0", false}, Case{"-1", true}}) {
        EXPECT_EQ(commonkit::StartLogSwitch(c.value), c.on) << '"' << c.value << '"';
    }
}
