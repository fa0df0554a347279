/*
 * Stops long calculations partway and checks that they can be finished later from the file they
 * leave. An engine told to save writes its pause file, MoveSavedCalculation puts it under a .smc
 * name, and LoadSaverCalc reads that name from the panel, runs the rest in the panel's own engine
 * and fills the display. Other tests cover files that cannot be resumed, cancelled resumes and the
 * move itself. Before a resume the display gets a known text, so a result can be told from a
 * display left alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "commonkit/lang/UserMessages.h"
#include "numcore/engine/NumCore.h"
#include "platform/Files.h"
#include "platform/EventLoop.h"
#include "panelkit/LoadSaverCalc.h"

using namespace tallixp;
using numcore::NumCore;
using numcore::OperationStatus;
using tallixp_test::PanelTest;

namespace {

class LoadSaverCalcTest : public PanelTest {
protected:
    LoadSaverCalcTest() {
        // The process id keeps test programs running side by side out of each other's folder; the
        // removal below clears what an earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("tallixp-smc-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g.WindowStyle = 0;
    }
    ~LoadSaverCalcTest() override {
        std::error_code ec;
        // The overload with an error code does not throw for file system errors, which matters in
        // a destructor, where an escaping exception would end the program.
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Read(const std::filesystem::path& p) { return platform::ReadFileBytes(p).value_or("<none>"); }

    // Clears the timer's record first, so ExpectCleanEnd sees the stop and start of this resume
    // alone. It has to be called before ExpectCleanEnd.
    void Resume(const std::filesystem::path& file) {
        host.timer.clear();
        panel->SaverCalcFile(file.string());
        LoadSaverCalc(*panel);
    }

    // After every resume, whatever happened: the file is forgotten and the timer runs again.
    void ExpectCleanEnd() {
        EXPECT_EQ(panel->SaverCalcFile(), "");
        EXPECT_EQ(host.timer, (std::vector<std::string>{"stop0", "start0"}));
    }

    std::filesystem::path folder;
};

// One operation as the progress window runs it: its flag raised around the engine call.
struct Operation {
    const char* name;
    // Takes the engine as an argument so that the same call can run once undisturbed and once with
    // a pause.
    std::function<std::string(NumCore&)> run;
};

// Makes a repeatable number whose digits run 3, 0, 7, 4, 1, 8, 5, 2, 9, 6 and round again, then
// overwrites the leading one: LongDigits(4, '7') is "7074". The length must be at least 1, and a
// nonzero first digit avoids a leading zero.
std::string LongDigits(std::size_t n, char first) {
    std::string s(n, '0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('0' + (i * 7 + 3) % 10);
    s[0] = first;
    return s;
}

TEST_F(LoadSaverCalcTest, PausedCalculationsResumeToTheUninterruptedResult) {
    const std::string a = LongDigits(4000, '7');
    const std::string b = LongDigits(3000, '4');
    const Operation ops[] = {
        {"SummIn", [&](NumCore& e) { e.iSumm = true; auto r = e.SummIn(a, b); e.iSumm = false; return r; }},
        {"MuchIn", [&](NumCore& e) { e.iMuch = true; auto r = e.MuchIn(a, b); e.iMuch = false; return r; }},
        // The third field, the digits asked for, reaches the division again.
        {"DevideIn", [](NumCore& e) { e.iDev = true; auto r = e.DevideIn("1", "3", 3000); e.iDev = false; return r; }},
        {"FactorialIn", [](NumCore& e) { e.iFactorial = true; auto r = e.FactorialIn("20000"); e.iFactorial = false; return r; }},
        {"StepIn", [](NumCore& e) { e.iStep = true; auto r = e.StepIn("3", "20000"); e.iStep = false; return r; }},
    };
    for (const Operation& op : ops) {
        SCOPED_TRACE(op.name);
        // An engine of its own with the same settings gives the undisturbed result, so nothing
        // from the paused run can colour the expected value.
        NumCore reference(env.settings);
        const std::string want = op.run(reference);
        ASSERT_FALSE(want.empty());

        NumCore engine(env.settings);
        engine.UpdateSummIndex(50);
        int seen = 0;
        engine.ConnectProgressChange([&](float) {
            // Waits for the second report so that some work is done before the pause; the equality
            // makes the request go out once.
            if (++seen == 2) engine.Commands("SAVE_MID_RESULT");
        });
        // A paused run returns an empty text, so the status below is needed to tell the pause from
        // another ending.
        EXPECT_EQ(op.run(engine), "");
        ASSERT_EQ(engine.LastStatus(), OperationStatus::Paused);
        const std::filesystem::path smc = folder / (std::string(op.name) + ".smc");
        ASSERT_TRUE(MoveSavedCalculation(engine.PauseFilePath(), smc));
        EXPECT_EQ(Read(smc).rfind(std::string(op.name) + " (", 0), 0u);

        g.DisplayText = "old";
        // The panel's engine is not the one that was paused, so whatever is needed to go on has to
        // come from the file.
        Resume(smc);
        EXPECT_EQ(g.DisplayText, want);
        EXPECT_EQ(panel->func()->LastStatus(), OperationStatus::Ok);
        ExpectCleanEnd();
        // The flag of the operation is down again.
        EXPECT_FALSE(panel->func()->iSumm || panel->func()->iMuch || panel->func()->iDev ||
                     panel->func()->iFactorial || panel->func()->iStep);
    }
}

// Every operation of the resume table, paused for real and resumed from its file: the result of
// an uninterrupted run, and the run word of the operation set while it runs.
TEST_F(LoadSaverCalcTest, EveryOperationOfTheTableResumesWithItsRunWord) {
    const std::string a = LongDigits(4000, '7');
    const std::string b = LongDigits(3000, '4');
    const struct {
        // The name the pause file begins with, which is not always the method called: StepIn with
        // the exponent 200000.25 saves itself as StepInDec.
        const char* name;
        // What Active() reports during the run. Operations may share a word, as SummIn and MinusIn
        // share "PLUS", so the word alone does not tell them apart.
        const char* word;
        // A pointer to the member lets one loop raise and check a different flag for each row.
        bool NumCore::*flag;
        std::function<std::string(NumCore&)> run;
    } rows[] = {
        {"SummIn", "PLUS", &NumCore::iSumm, [&](NumCore& e) { return e.SummIn(a, b); }},
        {"MinusIn", "PLUS", &NumCore::iMinus, [&](NumCore& e) { return e.MinusIn(a, b); }},
        {"MuchIn", "MUCH", &NumCore::iMuch, [&](NumCore& e) { return e.MuchIn(a, b); }},
        {"StepIn", "STEP", &NumCore::iStep, [](NumCore& e) { return e.StepIn("3", "20000"); }},
        {"RadicalIn", "RAD", &NumCore::iRadical, [](NumCore& e) { return e.RadicalIn("2", "2", 400); }},
        {"DevideIn", "DEV", &NumCore::iDev, [](NumCore& e) { return e.DevideIn("1", "3", 3000); }},
        {"LogarifmIn", "LOGARIFM", &NumCore::iLog, [](NumCore& e) { return e.LogarifmIn("3", "10", 300); }},
        {"FactorialIn", "FACTOR", &NumCore::iFactorial, [](NumCore& e) { return e.FactorialIn("20000"); }},
        {"ModIn", "MOD", &NumCore::iMod, [&](NumCore& e) { return e.ModIn(a, "97"); }},
        {"GiperStepIn", "GIPERSTEP", &NumCore::iGiperStep,
         [](NumCore& e) { return e.GiperStepIn(std::string("2"), std::string("5")); }},
        {"FactorialDBLIn", "FACTOR", &NumCore::iFactorDBL, [](NumCore& e) { return e.FactorialDBLIn("20001"); }},
        {"StepInDec", "STEP", &NumCore::iStepDec, [](NumCore& e) { return e.StepIn("3", "200000.25"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NumCore reference(env.settings);
        const std::string want = row.run(reference);
        ASSERT_FALSE(want.empty());

        NumCore engine(env.settings);
        engine.UpdateSummIndex(50);
        engine.*row.flag = true;
        // The pause is asked for at the second yield or progress event, whichever comes first.
        int events = 0;
        const auto count = [&] {
            if (++events == 2) engine.Commands("SAVE_MID_RESULT");
        };
        platform::SetYieldHook(count);
        engine.ConnectProgressChange([&](float) { count(); });
        EXPECT_EQ(row.run(engine), "");
        // The hook refers to locals of this pass, among them the engine, so it has to be taken off
        // before they go out of scope and before the next reference run.
        platform::SetYieldHook(nullptr);
        ASSERT_EQ(engine.LastStatus(), OperationStatus::Paused);
        const std::filesystem::path smc = folder / (std::string(row.name) + ".smc");
        ASSERT_TRUE(MoveSavedCalculation(engine.PauseFilePath(), smc));
        EXPECT_EQ(Read(smc).rfind(std::string(row.name) + " (", 0), 0u) << Read(smc).substr(0, 60);

        std::string word;
        const auto look = [&] {
            // Keeps the first word that is not empty; without the test, later events would
            // overwrite it.
            if (word.empty()) word = panel->func()->Active();
        };
        platform::SetYieldHook(look);
        const int watch = panel->func()->ConnectProgressChange([&](float) { look(); });
        g.DisplayText = "old";
        Resume(smc);
        platform::SetYieldHook(nullptr);
        // The panel's engine outlives this pass, while the callback refers to the pass's locals.
        // Left connected, it would be called in the next row with references to variables that are
        // gone.
        panel->func()->Disconnect(watch);
        EXPECT_EQ(g.DisplayText, want);
        EXPECT_EQ(panel->func()->LastStatus(), OperationStatus::Ok);
        // The word is seen at the resumed run's first yield or progress event.
        EXPECT_EQ(word, row.word);
        EXPECT_FALSE((*panel->func()).*row.flag);
        ExpectCleanEnd();
    }
}

TEST_F(LoadSaverCalcTest, ReadsTheThreeLinesOfTheFile) {
    const auto file = Write("d.smc", "DevideIn (1,3,100)\r\nmid\r\n1=1\r\n");
    const auto c = ReadSavedCalculation(file);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Operation, "DevideIn");
    // The text between the brackets is split at the commas, so the count of digits arrives as the
    // third argument.
    EXPECT_EQ(c->Arguments, (std::vector<std::string>{"1", "3", "100"}));
    EXPECT_EQ(c->MidResult, "mid");
    EXPECT_EQ(c->StepCalculate, "1=1");
    // Lone line feeds and an empty intermediate state read as well.
    const auto lf = ReadSavedCalculation(Write("f.smc", "FactorialIn (9)\n\n5\n"));
    ASSERT_TRUE(lf);
    EXPECT_EQ(lf->Arguments, std::vector<std::string>{"9"});
    // The blank second line counts as a value. If it were skipped, the 5 would be taken for the
    // intermediate state.
    EXPECT_EQ(lf->MidResult, "");
}

// RULED: an operation outside the table is told in one message, not passed over in silence: the
// user chose the file, and no answer at all reads as success. The display keeps its text.
TEST_F(LoadSaverCalcTest, AnOperationOutsideTheTableIsToldAndLeavesTheDisplay) {
    // The second text differs from a known operation only in its case, which is enough to put it
    // outside the table.
    for (const char* text : {"CircleIn (1,2)\r\n1\r\n2\r\n", "factorialin (9)\r\n24\r\n4\r\n"}) {
        SCOPED_TRACE(text);
        g.DisplayText = "12";
        host.messages.clear();
        const auto file = Write("x.smc", text);
        Resume(file);
        EXPECT_EQ(g.DisplayText, "12");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find(file.string()), std::string::npos);
        // Cuts the text at its first space, so the message has to name the operation as well as
        // the file.
        EXPECT_NE(host.messages[0].text.find(std::string(text).substr(0, std::string(text).find(' '))), std::string::npos);
        ExpectCleanEnd();
    }
}

TEST_F(LoadSaverCalcTest, AFileThatCannotBeResumedIsReportedAndChangesNothing) {
    // Each file fails in its own way: not there, two lines instead of three, no space before the
    // bracket, two arguments where DevideIn needs three, one where MuchIn needs two, 1E+40 as a
    // count of digits, and nothing at all.
    const struct {
        const char* name;
        const char* text;  // nullptr: no such file
    } cases[] = {
        {"missing.smc", nullptr},
        {"two.smc", "MuchIn (2,3)\r\n6\r\n"},
        {"nospace.smc", "MuchIn(2,3)\r\n\r\n1\r\n"},
        {"short.smc", "DevideIn (1,3)\r\n\r\n1=1\r\n"},
        {"one.smc", "MuchIn (5)\r\n\r\n1\r\n"},
        {"digits.smc", "RadicalIn (2,2,1E+40)\r\n\r\n1=0\r\n"},
        {"empty.smc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the null text no file is written, only the path is formed, so that case meets a name
        // with nothing behind it.
        const auto path = c.text ? Write(c.name, c.text) : folder / c.name;
        g.DisplayText = "34";
        host.messages.clear();
        Resume(path);
        EXPECT_EQ(g.DisplayText, "34");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find(path.string()), std::string::npos);
        ExpectCleanEnd();
    }
    // A folder is no saved calculation either.
    host.messages.clear();
    Resume(folder);
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(LoadSaverCalcTest, ACancelledResumeKeepsTheDisplay) {
    NumCore engine(env.settings);
    int seen = 0;
    engine.ConnectProgressChange([&](float) {
        if (++seen == 2) engine.Commands("SAVE_MID_RESULT");
    });
    engine.iFactorial = true;
    ASSERT_EQ(engine.FactorialIn("20000"), "");
    ASSERT_EQ(engine.LastStatus(), OperationStatus::Paused);
    const auto smc = folder / "f.smc";
    ASSERT_TRUE(MoveSavedCalculation(engine.PauseFilePath(), smc));

    // The user cancels at the first progress of the resumed run.
    panel->func()->ConnectProgressChange([this](float) { panel->ActiveCalculating("STOP"); });
    // The display holds the operand here, as it might when a user resumes. After the cancel it
    // must still be there, neither emptied nor replaced by a partial product.
    g.DisplayText = "20000";
    Resume(smc);
    EXPECT_EQ(panel->func()->LastStatus(), OperationStatus::Cancelled);
    EXPECT_EQ(g.DisplayText, "20000");
    ExpectCleanEnd();
}

// A long resumed quotient (3 000 000 places of 1/7) goes to the display as a run's result goes:
// its copies written with pause points after the engine's last one, a cancel among them keeping
// the display as it was.
TEST_F(LoadSaverCalcTest, ALongResumedResultReachesTheDisplayOrItsCancel) {
    constexpr std::int32_t kPlaces = 3000000;
    std::string want = "0.";
    while (want.size() < kPlaces + 2) want += "142857";
    // 3000000 places are 500000 blocks of six digits, so the text already has its 3000002
    // characters and the cut takes nothing off. It would matter for a count that six does not
    // divide.
    want.resize(kPlaces + 2);
    // Each pass pauses a fresh engine that is gone when the lambda returns, so only the file
    // carries the calculation over.
    const auto save = [&] {
        NumCore engine(env.settings);
        int seen = 0;
        engine.ConnectProgressChange([&](float) {
            if (++seen == 2) engine.Commands("SAVE_MID_RESULT");
        });
        engine.iDev = true;
        // EXPECT is needed here: a failed ASSERT returns without a value, which does not compile
        // in a lambda that returns a path.
        EXPECT_EQ(engine.DevideIn("1", "7", kPlaces), "");
        EXPECT_EQ(engine.LastStatus(), OperationStatus::Paused);
        const auto smc = folder / "seventh.smc";
        EXPECT_TRUE(MoveSavedCalculation(engine.PauseFilePath(), smc));
        return smc;
    };
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        const auto smc = save();
        int afterResult = 0;
        auto old = platform::SetYieldHook([&] {
            // An empty result means the engine is still dividing. Only pause points after that are
            // counted, and only there is the cancel sent, so it falls in the writing of the
            // copies.
            if (panel->CalculateResult().empty()) return;
            ++afterResult;
            if (cancel) panel->ActiveCalculating("STOP");
        });
        g.DisplayText = "old";
        // The first pass leaves its result in the panel. Without this the hook would count from
        // the start of the second pass and cancel the division instead.
        panel->CalculateResult("");
        Resume(smc);
        // Puts the earlier hook back before afterResult and cancel, which the lambda refers to, go
        // out of scope.
        platform::SetYieldHook(std::move(old));
        EXPECT_GT(afterResult, 0) << "no pause point once the engine had given its result";
        if (cancel) {
            EXPECT_EQ(g.DisplayText, "old");
            EXPECT_EQ(panel->LastRunStatus(), GroupPanel::RunStatus::Cancelled);
        } else {
            EXPECT_EQ(g.DisplayText, want);
            // The result is also the first operand, so the next calculation can go on from it.
            EXPECT_EQ(panel->FirstNum(), want);
        }
        ExpectCleanEnd();
    }
}

TEST(SavedCalculationName, LastThreeCharactersInAnyCase) {
    // Only the last three characters count: "smc" passes without a dot, a closing quote pushes the
    // name out of place, and "mc" is too short to compare at all.
    const struct {
        const char* line;
        bool saved;
    } cases[] = {{"/home/u/calc.smc", true}, {"/home/u/CALC.SMC", true}, {"a.Smc", true},  {"smc", true},
                 {"\"/home/u/calc.smc\"", false}, {"calc.num", false},  {"mc", false},    {"", false}};
    for (const auto& c : cases) EXPECT_EQ(IsSavedCalculationName(c.line), c.saved) << c.line;
}

TEST_F(LoadSaverCalcTest, StartingAResumeShowsTheProgressWindowWithItsMarker) {
    // The host notes the start word and runs nothing, so the file name is still set and can be
    // checked; a finished resume would have cleared it.
    host.runCalculation = false;
    StartSavedCalculation(*panel, "/x/y.smc");
    EXPECT_EQ(host.startWords, std::vector<std::string>{"SAVERSCALC"});
    EXPECT_EQ(panel->SaverCalcFile(), "/x/y.smc");
}

TEST_F(LoadSaverCalcTest, ThePauseFileReplacesItsTargetByOneRename) {
    const auto pause = Write("Savecalc.wri", "FactorialIn (9)\r\n24\r\n4\r\n");
    const auto target = Write("old.smc", "an older calculation");
    // Another file the program holds open is not disturbed.
    std::ofstream other(folder / "other.txt", std::ios::binary);
    other << "before ";
    // Puts the first part on disk while the stream stays open across the move; the rest is written
    // afterwards through the same stream.
    other.flush();
    // The word struct is needed because stat is also the name of a function. The inode number kept
    // here identifies the file itself, whatever name it has.
    struct stat before {};
    ASSERT_EQ(::stat(pause.c_str(), &before), 0);

    ASSERT_TRUE(MoveSavedCalculation(pause, target));
    EXPECT_EQ(Read(target), "FactorialIn (9)\r\n24\r\n4\r\n");
    EXPECT_FALSE(std::filesystem::exists(pause));
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // renamed, not rewritten
    other << "after";
    other.close();
    EXPECT_EQ(Read(folder / "other.txt"), "before after");
}

TEST_F(LoadSaverCalcTest, AMissingOrEmptyPauseFileMovesNothing) {
    const auto target = Write("keep.smc", "kept");
    std::string why;
    // Nothing has written Savecalc.wri in this test's fresh folder, so the source is missing and a
    // reason must be given.
    EXPECT_FALSE(MoveSavedCalculation(folder / "Savecalc.wri", target, &why));
    EXPECT_FALSE(why.empty());
    const auto empty = Write("Savecalc.wri", "");
    // The reason is optional: here and below the call is made without a place for it.
    EXPECT_FALSE(MoveSavedCalculation(empty, target));
    // A refused pause file stays where it was, and the target keeps its old text.
    EXPECT_TRUE(std::filesystem::exists(empty));
    EXPECT_EQ(Read(target), "kept");
    // A folder in the way is not replaced.
    const auto pause = Write("Savecalc.wri", "MuchIn (2,3)\r\n\r\n1\r\n");
    std::filesystem::create_directories(folder / "dir.smc");
    EXPECT_FALSE(MoveSavedCalculation(pause, folder / "dir.smc"));
    EXPECT_TRUE(std::filesystem::exists(pause));
}

// Why a save did not happen, in the words of the language table in use.
class SaveReasonsTest : public LoadSaverCalcTest, public ::testing::WithParamInterface<const char*> {
protected:
    SaveReasonsTest() {
        auto table = env.Language(GetParam());
        // EXPECT because gtest does not allow ASSERT in a constructor.
        EXPECT_TRUE(table);
        // The call hands back the table that was in use. It is kept for the destructor, so later
        // tests get their own words again.
        old_ = commonkit::SetCurrentLanguageTable(table);
    }
    ~SaveReasonsTest() override { commonkit::SetCurrentLanguageTable(old_); }
    bool English() const { return std::string(GetParam()) == "english.lng"; }

    std::shared_ptr<commonkit::LanguageTable> old_;
};

TEST_P(SaveReasonsTest, ReasonsComeFromTheLanguageTable) {
    const auto target = Write("keep.smc", "kept");
    std::string why;
    EXPECT_FALSE(MoveSavedCalculation(folder / "Savecalc.wri", target, &why));
    EXPECT_EQ(why, English() ? "the intermediate result was not written" : "промежуточный результат не был записан");

    const auto pause = Write("Savecalc.wri", "MuchIn (2,3)\r\n\r\n1\r\n");
    const auto dir = folder / "dir.smc";
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(MoveSavedCalculation(pause, dir, &why));
    // The same string is used for each refusal, so the exact comparison also shows that a new
    // reason replaces the old one and is not added to it.
    EXPECT_EQ(why, dir.string() + (English() ? " is a folder, not a file" : " - это папка, а не файл"));

    // The system's words for a failed rename follow the table's sentence.
    EXPECT_FALSE(MoveSavedCalculation(pause, folder / "no such folder" / "t.smc", &why));
    // The system's wording depends on the platform, so it is taken from the error code and not
    // written out here.
    const std::string cause = std::make_error_code(std::errc::no_such_file_or_directory).message();
    EXPECT_EQ(why, (English() ? "the file could not be written (" : "файл не удалось записать (") + cause + ")");
    // After a failed rename the pause file is still there, so the calculation is not lost and can
    // be saved under another name.
    EXPECT_TRUE(std::filesystem::exists(pause));
    EXPECT_EQ(Read(target), "kept");
}

// Each name is both the table to load and the key by which English() picks the expected sentences,
// so another language needs sentences of its own in the test.
INSTANTIATE_TEST_SUITE_P(BothLanguages, SaveReasonsTest, ::testing::Values("english.lng", "russian.lng"));

TEST_F(LoadSaverCalcTest, ATargetOnAnotherFileSystemGetsACopyRenamedIntoPlace) {
    const std::filesystem::path shm = "/dev/shm";
    struct stat a {}, b {};
    // Different device numbers mean different file systems, between which a plain rename fails.
    // With one file system, or without /dev/shm, the copying path cannot be reached and the test
    // is skipped.
    if (::stat(shm.c_str(), &a) != 0 || ::stat(folder.c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move to";
    const auto other = shm / ("tallixp-smc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(other);
    const auto target = other / "far.smc";
    // An older file is in place first, so the move has to replace it and not merely create it.
    std::ofstream(target) << "older";
    const auto pause = Write("Savecalc.wri", "MuchIn (2,3)\r\n\r\n1\r\n");
    ASSERT_TRUE(MoveSavedCalculation(pause, target));
    EXPECT_EQ(Read(target), "MuchIn (2,3)\r\n\r\n1\r\n");
    EXPECT_FALSE(std::filesystem::exists(pause));
    // Nothing is left beside the target.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(other)) {
        (void)entry;
        ++files;
    }
    // One file means the target alone; a leftover working copy would make it two.
    EXPECT_EQ(files, 1u);
    // This folder lies outside the fixture's own, so the fixture's destructor does not remove it.
    std::filesystem::remove_all(other);
}

}  // namespace
