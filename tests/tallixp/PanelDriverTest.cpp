// The calculation driver: start and end of a run, the report calc.log, the dispatch to script
// and library functions, failures that leave no result, and runs that must not nest.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "panelkit/LoadSaverCalc.h"
#include "commonkit/registry/Registries.h"
#include "numcore/bin256/NumCoreBin.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/registry/ObjectRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "tallixp/app/PageMath.h"

namespace tallixp_test {
namespace {

namespace fs = std::filesystem;
using RunStatus = GroupPanel::RunStatus;

// Runs single calculations through a GroupPanel and checks what each one leaves behind: the
// returned text, the run status, the display, the message boxes and the lines of calc.log.
// PanelDriver replaces the platform clock so that durations come out as exact numbers, and
// CrLfLines cuts the report into lines for comparison. The script and library fixtures build on
// PanelDriver and prepare a script folder or an object registry, which Calculate turns to when the
// button type is 1 or 2. Tests that must act in the middle of a run hook the engine's progress
// callback and set a word there or start another calculation.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) {
            // A tail without its line end gets a visible mark instead of passing as a good line:
            // "a\r\nb" gives "a" and "<no CR LF>b".
            lines.push_back("<no CR LF>" + text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        // Steps over both bytes of the line end. Text that ends in CR LF stops the loop here, so
        // no extra empty line is counted, while "a\r\n\r\n" still gives "a" and "".
        from = end + 2;
    }
    return lines;
}

// Gives each test a clock that moves only when it is read, so a duration tells how many readings
// lie between two moments.
class PanelDriver : public DriverTest {
protected:
    PanelDriver() {
        // The step is added before the value is returned, so the first reading is 1250. SetClock
        // hands back the clock it replaces, which is kept for the destructor.
        oldClock_ = platform::SetClock([this] { return ticks_ += 250; });
    }
    // The installed clock captures this object. The destructor's body runs before the members are
    // destroyed, so the old clock is back while ticks_ still exists.
    ~PanelDriver() override { platform::SetClock(std::move(oldClock_)); }

    std::uint32_t ticks_ = 1000;
    std::function<std::uint32_t()> oldClock_;
};

TEST_F(PanelDriver, CalcLogGetsSevenLinesPerRunInTheDataFolder) {
    program.SaveCalcReport = true;
    std::vector<std::int32_t> calculatingTimes;
    EXPECT_EQ(Run(1, "Summ", "2", "3"), "5");
    // The panel holds the time of its last run only, so each value has to be copied out before the
    // next run replaces it.
    calculatingTimes.push_back(panel->CalculatingTime());
    EXPECT_EQ(Run(1, "Mid", "", "", {"1", "2", "3"}), "2");
    calculatingTimes.push_back(panel->CalculatingTime());
    const auto bytes = platform::ReadFileBytes(CalcLog());
    ASSERT_TRUE(bytes);
    const auto lines = CrLfLines(*bytes);
    // Two runs of seven lines each, so the second report starts at index 7 and its time and result
    // stand at 10 and 11.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "Function: Summ(2,3)");
    EXPECT_EQ(lines[1].rfind("Time Begin:", 0), 0u);
    // "Time Begin:" is 11 characters long, which makes index 11 the first character after the
    // colon.
    EXPECT_NE(lines[1].substr(11, 1), " ");  // no blank after this colon
    EXPECT_EQ(lines[2].rfind("Time Finish: ", 0), 0u);
    EXPECT_EQ(lines[3], "Time Calculating, ms: " + std::to_string(calculatingTimes[0]));
    EXPECT_EQ(lines[4], "Result of Calculating: 5");
    // Two empty lines close each report and are part of its seven.
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "Function: Mid(1,2,3)");
    EXPECT_EQ(lines[10], "Time Calculating, ms: " + std::to_string(calculatingTimes[1]));
    EXPECT_EQ(lines[11], "Result of Calculating: 2");
    // the clock advances by 250 ms a reading
    EXPECT_GE(calculatingTimes[0], 250);
    // A multiple of the step shows that both ends of the run were read from the replaced clock.
    // More than one step is allowed, since code in between may read the clock as well.
    EXPECT_EQ(calculatingTimes[0] % 250, 0);
    EXPECT_GE(panel->EndsCalculatingTime(), panel->BeginCalculatingTime());

    // Without the setting nothing is added.
    program.SaveCalcReport = false;
    Run(1, "Summ", "1", "1");
    // The report is appended to, so an unchanged size is enough to show that the third run wrote
    // nothing.
    EXPECT_EQ(platform::ReadFileBytes(CalcLog())->size(), bytes->size());
}

// The report is a side product: when it cannot be written, the result and the Ok status stand, the
// failure goes to the problem log and no box is shown.
TEST_F(PanelDriver, ACalcLogThatCannotBeWrittenOnlyLogs) {
    program.SaveCalcReport = true;
    fs::create_directories(CalcLog());  // a folder where the file should be
    EXPECT_EQ(Run(1, "Summ", "2", "3"), "5");
    EXPECT_TRUE(Ok());
    EXPECT_EQ(panel->CalculateResult(), "5");
    EXPECT_TRUE(problems.Contains("calc.log not written"));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PanelDriver, ActionTextNamesTheFunctionAndItsArguments) {
    Run(1, "Summ", "2", "3");
    EXPECT_EQ(panel->ActionText(), "Summ(2,3)");
    // Mid takes its numbers from the list and leaves both operands empty. The text must then be
    // built from the list, without blank arguments in front.
    Run(1, "Mid", "", "", {"1", "2", "3"});
    EXPECT_EQ(panel->ActionText(), "Mid(1,2,3)");
    // Every mode describes its own run.
    Run(0, "Multi", "4", "5");
    EXPECT_EQ(panel->ActionText(), "Multi(4,5)");
}

TEST_F(PanelDriver, NumberModeOutsideTheThreeComputesNothingButEnds) {
    program.SaveCalcReport = true;
    // A stale result is planted so that the empty value checked below can only come from the run
    // having cleared it.
    panel->CalculateResult("old");
    EXPECT_EQ(Run(3, "Summ", "2", "3"), "");
    // An unknown mode counts as a finished run without a result, not as a failure: the status is
    // Ok, and both the action text and the report are still produced.
    EXPECT_TRUE(Ok());
    EXPECT_EQ(panel->CalculateResult(), "");
    // One reading at the start and one at the end lie a single step of 250 apart.
    EXPECT_EQ(panel->CalculatingTime(), 250);  // nothing else read the clock
    EXPECT_EQ(panel->ActionText(), "Summ(2,3)");
    const auto lines = CrLfLines(*platform::ReadFileBytes(CalcLog()));
    ASSERT_EQ(lines.size(), 7u);
    // The line is written even without a result and keeps the blank after its colon.
    EXPECT_EQ(lines[4], "Result of Calculating: ");
}

TEST_F(PanelDriver, AnOrdinaryFailureShowsTheMessageAndKeepsTheLastTimes) {
    program.SaveCalcReport = true;
    program.UseEffects = true;
    // A good run comes first, so that there are times, an action text and a report for the failing
    // run to leave alone.
    Run(0, "Summ", "1", "1");
    const auto ends = panel->EndsCalculatingTime();
    EXPECT_EQ(Run(0, "Devide", "1", "0"), "");
    EXPECT_EQ(panel->LastRunStatus(), RunStatus::Failed);
    EXPECT_EQ(panel->CalculateResult(), "");  // never the result before
    // A failed run does not move the end time or the action text; both still describe the last run
    // that finished.
    EXPECT_EQ(panel->EndsCalculatingTime(), ends);
    EXPECT_EQ(panel->ActionText(), "Summ(1,1)");
    // Seven lines belong to the one good run, so the failure added no report of its own.
    EXPECT_EQ(CrLfLines(*platform::ReadFileBytes(CalcLog())).size(), 7u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Ошибка вычисления");
    EXPECT_EQ(host.messages[0].text, "Вычисление / не выполнено:\r\nДеление на ноль.");
}

TEST_F(PanelDriver, FinishSoundOnlyInTheExactModesAndWithEffects) {
    std::vector<std::string> played;
    // Extends the recording host to note each file it is asked to play. It writes through a
    // pointer because a local struct cannot use the test's local variables.
    struct SoundHost : RecordingHost {
        std::vector<std::string>* played;
        void PlaySound(const std::string& f) override { played->push_back(f); }
    } soundHost;
    soundHost.played = &played;
    g.Host = &soundHost;
    program.CalcFinishSoundFile = "done.wav";
    program.UseEffects = true;
    Run(0, "Summ", "1", "1");
    // Mode 0 stays silent even though effects are on and a file is set.
    EXPECT_TRUE(played.empty());
    Run(1, "Summ", "1", "1");
    Run(2, "Summ", "1", "1");
    // One entry for mode 1 and one for mode 2, each with the file name passed on exactly as it was
    // set.
    EXPECT_EQ(played, (std::vector<std::string>{"done.wav", "done.wav"}));
    program.UseEffects = false;
    Run(1, "Summ", "1", "1");
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(PanelDriver, TheStartHandsTheEngineItsOptionsAndClearsItsWords) {
    numcore::NumCore& e = *panel->func();
    // Leaves behind the words of an interrupted run. If the start did not clear them, the new run
    // would meet an old order to stop or to save.
    e.Active("STOP");
    e.Commands("SAVE_MID_RESULT");
    e.MidResult("17");
    // Three different values, so that options handed to the wrong setter would show.
    program.DevCount = 7;
    program.RadCount = 8;
    program.LogCount = 9;
    program.UseQuickRadical = true;
    // The program's setting and the panel's disagree here. The engine ends up with quick radicals
    // on, so the program's setting is enough by itself.
    panel->UseQuickRadical(false);
    panel->UsingTrigonometryExact(true);
    panel->TrigonometryExact(12);
    EXPECT_EQ(Run(1, "Summ", "1", "2"), "3");
    EXPECT_EQ(e.Active(), "");
    EXPECT_EQ(e.Commands(), "");
    EXPECT_EQ(e.MidResult(), "");
    EXPECT_EQ(e.NumberType(), numcore::Extrem10);
    EXPECT_EQ(e.DevExact(), 7);
    EXPECT_EQ(e.RadExact(), 8);
    EXPECT_EQ(e.LogrExact(), 9);
    EXPECT_TRUE(e.IsQuickRadical());
    EXPECT_TRUE(e.UsingTrigonometryExact());
    EXPECT_EQ(e.TrigonometryExact(), 12);
    // The second engine is given the same operands even though this run is made in mode 1.
    EXPECT_EQ(panel->BinEngine()->FirstNum(), "1");
    EXPECT_EQ(panel->BinEngine()->SecondNum(), "2");
}

TEST_F(PanelDriver, TheScreenSaverSettingIsNeverTouched) {
    program.ScreenSaverNoExist = true;
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Control Panel\\Desktop", "SCRNSAVE.EXE", "my.scr");
    std::string during;
    // Reads the setting while the calculation is under way, which would catch a change that is
    // undone again at the end.
    panel->func()->ConnectProgressChange([&](float) {
        during = env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, "Control Panel\\Desktop",
                                                "SCRNSAVE.EXE", "");
    });
    Run(1, "Step", "3", "300");
    // Adds a run that ends in failure, so both ways out are covered before the setting is read
    // again.
    Run(0, "Devide", "1", "0");
    // The variable starts empty, so this also proves that the callback ran at least once.
    EXPECT_EQ(during, "my.scr");
    EXPECT_EQ(env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, "Control Panel\\Desktop", "SCRNSAVE.EXE", ""),
              "my.scr");
}

// With the option on the desktop is held awake while a run lasts and let go at every end; with
// it off nothing is asked of the desktop. The same for a run of the keys and one of the formula
// line (which has no pause: its progress window offers no save).
TEST_F(PanelDriver, TheDesktopIsHeldAwakeWhileARunLastsAndOnlyThen) {
    enum class End { Result, Failure, Cancel, Pause, Resume };
    const struct {
        End end;
        const char* name;
    } ends[] = {{End::Result, "result"}, {End::Failure, "failure"}, {End::Cancel, "cancel"},
                {End::Pause, "pause"},   {End::Resume, "resume"}};
    // The formula line works with an engine of its own, apart from the panel's, which is why the
    // listener below is attached to two engines.
    numcore::EquationCalc formula(platform::SettingsStore::Shared());
    // The listeners capture this by reference and read it at every report, so it must name the
    // wanted ending before a run starts.
    End current = End::Result;
    std::vector<bool> during;
    // One listener for every run of each engine: the engine keeps each one connected.
    for (numcore::NumCore* engine : std::initializer_list<numcore::NumCore*>{panel->func().get(), &formula.Engine()})
        engine->ConnectProgressChange([&, engine](float) {
            // Copies the requests made so far. A single true means that the desktop is held at
            // this moment and has not yet been let go.
            during = host.awake;
            if (current == End::Cancel) engine->Active("STOP");
            if (current == End::Pause) engine->Commands("SAVE_MID_RESULT");
        });
    for (const bool line : {false, true}) {
        for (const bool option : {true, false}) {
            for (const auto& e : ends) {
                if (line && (e.end == End::Pause || e.end == End::Resume)) continue;
                SCOPED_TRACE(std::string(line ? "formula line, " : "keys, ") + e.name +
                             (option ? " with the option" : " without it"));
                program.ScreenSaverNoExist = option;
                host.awake.clear();
                host.awakeAtMessage.clear();
                during.clear();
                current = e.end;
                GroupPanel::RunStatus status = GroupPanel::RunStatus::Ok;
                // Filled only by runs of the formula line; runs of the keys report through status
                // instead.
                std::optional<tallixp::FormulaOutcome> outcome;
                switch (e.end) {
                    // These three start the same calculation; the listener alone decides whether
                    // it finishes, is stopped or is paused. It has to be long enough to report
                    // progress.
                    case End::Result:
                    case End::Cancel:
                    case End::Pause:
                        if (line) {
                            g.TypeNum = program.TypeNum = 1;
                            outcome = tallixp::RunFormulaLine(formula, program, g, *panel, "factorial(3000)");
                        } else {
                            Run(1, "Factorial", "3000", "");
                            status = panel->LastRunStatus();
                        }
                        break;
                    case End::Failure:
                        if (line) {
                            // the ordinary mode's limit, reached at once
                            g.TypeNum = program.TypeNum = 0;
                            // 170! is about 7.3e306 and 171! about 1.2e309, which is beyond the
                            // largest double of about 1.8e308.
                            outcome = tallixp::RunFormulaLine(formula, program, g, *panel, "factorial(171)");
                            ASSERT_TRUE(outcome && outcome->Message);
                            EXPECT_FALSE(outcome->Display);
                        } else {
                            Run(1, "Devide", "1", "0");
                            status = panel->LastRunStatus();
                        }
                        during = host.awake;
                        break;
                    case End::Resume:
                        // The named file does not exist, so the resume ends at once with a
                        // message. It must still let the desktop go.
                        panel->SaverCalcFile((platform::DataDir() / "no such calculation.smc").string());
                        tallixp::LoadSaverCalc(*panel);
                        during = {true};
                        break;
                }
                current = End::Result;
                if (!line) {
                    // Indexed by the value of End, so the order here must follow the enumerators.
                    // The last entry is just the starting value of status, since the resume case
                    // does not read one back.
                    const GroupPanel::RunStatus expected[] = {
                        GroupPanel::RunStatus::Ok, GroupPanel::RunStatus::Failed, GroupPanel::RunStatus::Cancelled,
                        GroupPanel::RunStatus::Paused, GroupPanel::RunStatus::Ok};
                    EXPECT_EQ(status, expected[static_cast<int>(e.end)]);
                } else if (e.end == End::Result) {
                    ASSERT_TRUE(outcome && outcome->Display);
                    EXPECT_EQ(outcome->Display->size(), 9131u);  // 3000! has 9131 digits
                }
                if (option) {
                    if (e.end != End::Resume && e.end != End::Failure) EXPECT_EQ(during, std::vector<bool>{true});
                    // Exactly one request to hold and one to let go, in that order, however the
                    // run ended.
                    EXPECT_EQ(host.awake, (std::vector<bool>{true, false}));
                    // A failure's box waits on the user with the desktop let go.
                    if (e.end == End::Failure || e.end == End::Resume) {
                        // A failing formula line hands its message back in the outcome and shows
                        // no box, so an empty list is expected. A run of the keys shows one box,
                        // with the desktop already released.
                        EXPECT_EQ(host.awakeAtMessage, std::vector<bool>(line ? 0 : 1, false));
                    }
                } else {
                    EXPECT_TRUE(host.awake.empty());
                }
            }
        }
    }
}

TEST_F(PanelDriver, HexadecimalGoesToTheDisplayInTheExactModeAndToTheClipboardInTheOrdinary) {
    Keys({"C", "255", "ToHex(Num)"});
    g.TypeNum = 1;
    EXPECT_EQ(Press("Text.ResultRight"), "TEXT_RIGHT");
    EXPECT_EQ(g.DisplayText, "FF");
    // In the exact mode the hexadecimal text replaces the number on the display and the clipboard
    // is left alone.
    EXPECT_TRUE(host.clipboard.empty());

    Keys({"C", "255", "ToHex(Num)"});
    g.TypeNum = 0;
    EXPECT_EQ(Press("Text.ResultRight"), "TEXT_RIGHT");
    // 255 is 15 * 16 + 15, or FF. In mode 0 the display keeps the decimal number, and the
    // hexadecimal text goes to the clipboard and a box.
    EXPECT_EQ(g.DisplayText, "255");
    EXPECT_EQ(host.clipboard, (std::vector<std::string>{"FF"}));
    // Counted over both halves, so the exact mode showed no box.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Результат вычисления");
}

// ---- runs that end without a result ----

TEST_F(PanelDriver, ACancelledRunKeepsTheDisplayAndHasNoResult) {
    numcore::NumCore& e = *panel->func();
    // The word is set at each progress report, so the run is cancelled from its first one on. The
    // exponent 3000 makes the power long enough to report.
    e.ConnectProgressChange([&](float) { e.Active("STOP"); });
    Keys({"C", "3", "^", "3000"});
    // Stands in for an earlier result, which a cancelled run must clear rather than leave to be
    // taken for its own.
    panel->CalculateResult("27");
    g.TypeNum = 1;
    EXPECT_EQ(Press("Text.ResultRight"), "");
    EXPECT_EQ(panel->LastRunStatus(), RunStatus::Cancelled);
    EXPECT_EQ(g.DisplayText, "3000");
    EXPECT_EQ(panel->CalculateResult(), "");
    // The word is taken back when the run ends, so it cannot cancel a later one.
    EXPECT_EQ(e.Active(), "");
}

TEST_F(PanelDriver, APausedRunKeepsTheDisplayAndLeavesThePauseFile) {
    numcore::NumCore& e = *panel->func();
    // A pause is asked for the same way as a cancel, but through Commands, and it leaves a file
    // from which the work can be taken up.
    e.ConnectProgressChange([&](float) { e.Commands("SAVE_MID_RESULT"); });
    Keys({"C", "3", "^", "3000"});
    g.TypeNum = 1;
    EXPECT_EQ(Press("Text.ResultRight"), "");
    EXPECT_EQ(panel->LastRunStatus(), RunStatus::Paused);
    EXPECT_EQ(g.DisplayText, "3000");
    EXPECT_TRUE(fs::exists(e.PauseFilePath()));
    EXPECT_FALSE(e.iStep);
}

TEST_F(PanelDriver, AFailedExactRunNeverShowsThePreviousResult) {
    Keys({"C", "1", "+", "2"});
    g.TypeNum = 2;
    EXPECT_EQ(Press("Text.ResultRight"), "TEXT_RIGHT");
    EXPECT_EQ(g.DisplayText, "3");
    // The 3 is now both on the display and stored as the result, and the failing run below must
    // not bring it back.
    EXPECT_EQ(panel->CalculateResult(), "3");
    Keys({"C", "1", "/", "0"});
    EXPECT_EQ(Press("Text.ResultRight"), "");  // base-256 division by zero: a message, no crash
    EXPECT_EQ(panel->LastRunStatus(), RunStatus::Failed);
    EXPECT_EQ(panel->CalculateResult(), "");
    // RULED: the display shows the number the division was asked of, not the 0 alone.
    EXPECT_EQ(g.DisplayText, "1");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Вычисление / не выполнено:\r\nДеление на ноль.");
    EXPECT_EQ(host.messages[0].icon, platform::MessageIcon::Warning);
}

TEST_F(PanelDriver, ASecondRunCannotNestInTheFirst) {
    numcore::NumCore& e = *panel->func();
    // A text that no calculation returns tells a refused call, which gives an empty string, from a
    // callback that never ran.
    std::string nested = "not called";
    std::string resultAction = "not called";
    bool runningSeen = false;
    e.ConnectProgressChange([&](float) {
        runningSeen = g.CalculationRunning;
        // Only the first report tries to nest; later ones just note the flag.
        if (nested != "not called") return;
        // Returns at once with an empty string, because a calculation is already running on this
        // panel.
        nested = panel->Calculate();
        // A result action from the events the run lets in is refused too.
        resultAction = Press("Text.ResultRight");
    });
    const std::string outer = Run(1, "Step", "3", "300");
    EXPECT_EQ(nested, "");
    EXPECT_EQ(resultAction, "");
    EXPECT_TRUE(runningSeen);
    EXPECT_FALSE(g.CalculationRunning);
    // The status belongs to the outer run. Refusing the inner calls must not overwrite it or the
    // outer result.
    EXPECT_TRUE(Ok());
    // 300 * log10(3) is about 143.14, and the whole part plus one gives the number of digits.
    EXPECT_EQ(outer.size(), 144u);  // 3^300 has 144 digits
    EXPECT_EQ(panel->CalculateResult(), outer);
}

// ---- script functions ----

class ScriptDriver : public PanelDriver {
protected:
    // Writes one script whose main function adds two numbers and enters it in the program's lists,
    // where file and name at the same position belong together.
    ScriptDriver() {
        scripts_ = platform::DataDir() / "Scripts";
        fs::create_directories(scripts_);
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Scripts", "",
                                        scripts_.string());
        std::string text = "/init\r\nMAINFUNCTION Add\r\n\\init\r\n"
                           "/function Add (a:numeric,b:numeric) :numeric\r\n/var\r\ns:numeric\r\n\\var\r\n"
                           "return $a+$b\r\n\\function\r\n";
        // EXPECT is used because a gtest ASSERT returns from the function and does not compile in
        // a constructor.
        EXPECT_TRUE(platform::WriteFileAtomic(scripts_ / "sums.tds", text));
        // Another entry comes first and its file is not written here, so the lookup has to go by
        // name; taking the first entry would not find the script.
        program.ScriptFileList.Add("other.tds");
        program.ScriptNameList.Add("Other");
        program.ScriptFileList.Add("sums.tds");
        program.ScriptNameList.Add("Add");
    }
    fs::path scripts_;
};

TEST_F(ScriptDriver, AListedScriptFunctionRunsWithItsArguments) {
    Keys({"C", "3"});
    Press("Add(a,b)", 1);
    Keys({"4"});
    // Pressing the button stores the bare name, without the argument list that its caption text
    // carries.
    EXPECT_EQ(panel->IncludeFunction(), "Add");
    EXPECT_EQ(Press("Text.ResultRight"), "TEXT_RIGHT");
    // After a successful run from the result key the arguments and the calculating flag are
    // cleared, ready for the next entry.
    EXPECT_EQ(panel->IncludeArgs(), "");
    EXPECT_FALSE(panel->IncludeCalculating());
    EXPECT_EQ(g.DisplayText, "7");
    ASSERT_TRUE(g.ScriptEngine);  // made on first use, kept
    auto* engine = g.ScriptEngine.get();
    // Arguments travel as one text with commas, here giving 1 + 2. The engine made by the first
    // run is used again rather than replaced.
    panel->IncludeArgs("1,2");
    EXPECT_EQ(panel->Calculate(), "3");
    EXPECT_EQ(g.ScriptEngine.get(), engine);
}

TEST_F(ScriptDriver, AnUnlistedScriptFunctionGivesNothingAndKeepsItsArguments) {
    panel->CurrentButtonType(1);
    panel->IncludeFunction("add");  // names compare with their case
    panel->IncludeArgs("a,b");
    EXPECT_EQ(panel->Calculate(), "");
    // A name missing from the list is no failure: the result is empty, the status Ok and the
    // arguments stay as they were.
    EXPECT_TRUE(Ok());
    EXPECT_EQ(panel->IncludeArgs(), "a,b");
    // The list is searched before an engine is made, so an unknown name does not create one.
    EXPECT_FALSE(g.ScriptEngine);
}

// ---- library functions ----

struct Adder {};

// Registers a small class with one member that shows its arguments and one that throws, and sets
// the panel up to call the first.
class LibraryDriver : public PanelDriver {
protected:
    LibraryDriver() {
        registry_.RegisterClass<Adder>("Test.Adder");
        // Writes the number of arguments, a colon and then the arguments with bars between them,
        // so 3 and 4 give "2:3|4" and a wrong split is visible.
        registry_.RegisterMember<Adder>("Test.Adder", "Join", [](Adder&, const platform::MemberArguments& a) {
            std::string s = std::to_string(a.texts.size()) + ":";
            for (std::size_t i = 0; i < a.texts.size(); ++i) s += (i ? "|" : "") + a.texts[i];
            return s;
        });
        registry_.RegisterMember<Adder>("Test.Adder", "Fail", [](Adder&, const platform::MemberArguments&) -> std::string {
            throw std::runtime_error("asked to fail");
        });
        // Put in place before the first Calculate, so that class names are looked up in this
        // test's registry.
        g.ScriptEngine = std::make_shared<numcore::ScriptCollections>(nullptr, &registry_);
        panel->CurrentButtonType(2);
        panel->CurrentClassName("Test.Adder");
        panel->IncludeFunction("Join");
    }
    platform::ObjectRegistry registry_;
};

TEST_F(LibraryDriver, ArgumentsAreSplitAtCommasWithoutBlanks) {
    const struct {
        const char* args;
        const char* result;
    } cases[] = {{"3, 4", "2:3|4"}, {"", "0:"}, {"1,2,3", "3:1|2|3"}, {"5", "1:5"}};
    for (const auto& c : cases) {
        panel->IncludeArgs(c.args);
        EXPECT_EQ(panel->Calculate(), c.result) << c.args;
        // Unlike the result key after a script run, a direct Calculate leaves the argument text as
        // it was, blank included.
        EXPECT_EQ(panel->IncludeArgs(), c.args);
    }
}

TEST_F(LibraryDriver, AClassThatIsNotRegisteredIsNotCreated) {
    panel->CalculateResult("old");
    // The class name is only looked up in the registry. A path is therefore just an unknown name,
    // and the message repeats it.
    panel->CurrentClassName("/tmp/evil.so");
    EXPECT_EQ(panel->Calculate(), "");
    EXPECT_EQ(panel->LastRunStatus(), RunStatus::Failed);
    EXPECT_EQ(panel->CalculateResult(), "");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Cannot create DLL class: \r\n/tmp/evil.so");
    EXPECT_EQ(host.messages[0].title, "Ошибка вычисления");
    EXPECT_EQ(host.messages[0].icon, platform::MessageIcon::Critical);
}

TEST_F(LibraryDriver, AFailingMemberIsShownAndDoesNotStopTheProgram) {
    // One member exists and throws, the other was never registered. Both must end in the same way,
    // with an empty result and one box.
    for (const char* member : {"Fail", "NoSuchMember"}) {
        host.messages.clear();
        panel->IncludeFunction(member);
        EXPECT_EQ(panel->Calculate(), "") << member;
        EXPECT_EQ(panel->LastRunStatus(), RunStatus::Failed);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, "Ошибка вычисления");
    }
    // The flag has to be dropped on the failing paths as well, or each later run would be refused
    // as nested.
    EXPECT_FALSE(g.CalculationRunning);
}

}  // namespace
}  // namespace tallixp_test
