// Saved calculations changed after their pause, resumed through LoadSaverCalc: every copy either
// resumes to the number the run gives uninterrupted or is refused with one message naming the
// file; never a wrong number and never silence. Special files named .smc are refused at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "commonkit/lang/UserMessages.h"
#include "PauseRecordLines.h"
#include "numcore/engine/NumCore.h"
#include "panelkit/LoadSaverCalc.h"
#include "platform/EventLoop.h"
#include "platform/LogSink.h"
#include "platform/Files.h"
#include "support/SpecialFiles.h"

using namespace tallixp;
using numcore::NumCore;
using numcore::OperationStatus;
namespace fs = std::filesystem;

namespace saved_proof {
namespace {

// The digit limits an engine works under. The uninterrupted run, the paused run and the panel's
// engine must get the same ones, or the resumed number could differ from the expected one with no
// change in the file.
struct Settings {
    bool cuts = false;
    std::int32_t much = 0, step = 0, rad = 0;
    void Apply(NumCore& e) const {
        e.DelMoreExist(cuts);
        e.DelMoreMuch(much);
        e.DelMoreStep(step);
        // A zero rad is skipped, so it leaves the engine's earlier value in place. That is why the
        // tests follow Settings{}.Apply with a separate RadExact(0) when they reset the panel.
        if (rad) e.RadExact(rad);
    }
};

// One calculation that can be repeated on fresh engines. `flag` points to the NumCore switch that
// PausedHalfWay sets before `call`; the uninterrupted runs leave it alone. `call` must raise the
// same events each time, because the pause point is counted on one engine and used on another.
struct PausingRun {
    const char* name;
    bool NumCore::*flag;
    std::function<std::string(NumCore&)> call;
    Settings settings{};
};

using Lines = tallixp_test::PauseRecordLines;

// A digit of the state changed; a digit added where it holds none.
std::string ChangedDigit(const std::string& s, long at) {
    std::string changed = tallixp_test::ChangedDigit(s, at);
    // Without the added 7 an unaltered state could pass for a changed copy: with its check line
    // deleted it would resume to the right number and prove nothing.
    return changed == s ? s + "7" : changed;
}

// The step's number far past any end, its form ("1=", "2=") kept.
std::string PastTheEnd(const std::string& step) {
    // "2=15" becomes "2=9999999999", and a plain "15" becomes "9999999999". The number is beyond
    // the 32-bit range as well as beyond the run's last step.
    const std::size_t eq = step.find('=');
    return (eq == std::string::npos ? std::string() : step.substr(0, eq + 1)) + "9999999999";
}

// PausedHalfWay makes a genuine pause record, the tests alter its lines, and Resume writes the
// result to `dir`, loads it through the panel and sorts what the user would see into an Outcome.
class SavedProof : public tallixp_test::PanelTest {
protected:
    SavedProof() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. A folder left behind by an ended process with the same id is removed before use.
        dir = fs::temp_directory_path() / ("saved-proof-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        g.WindowStyle = 0;
    }
    ~SavedProof() override { fs::remove_all(dir); }

    // The run's own events (progress and yields) counted, and the pause asked for at half of them.
    std::string PausedHalfWay(const PausingRun& run) {
        // Runs the calculation twice: the first engine goes to the end to learn how many events
        // there are, the second is told to save at half that count. With 9 events the command goes
        // out at the 4th. Returns the bytes of the pause file.
        int total = 0;
        {
            NumCore count(env.settings);
            run.settings.Apply(count);
            count.*run.flag = true;
            platform::SetYieldHook([&] { ++total; });
            count.ConnectProgressChange([&](float) { ++total; });
            run.call(count);
            // The hook is set outside the engine and refers to the local `total`, so it is taken
            // off before the next engine starts; otherwise it would go on counting there.
            platform::SetYieldHook(nullptr);
        }
        NumCore engine(env.settings);
        run.settings.Apply(engine);
        engine.*run.flag = true;
        int seen = 0;
        const auto tick = [&] {
            // The test for equality sends the command once, not at each later event. The lower
            // bound of 1 covers a run with a single event, where total / 2 is 0; a run with no
            // events never pauses and fails the status check below.
            if (++seen == std::max(1, total / 2)) engine.Commands("SAVE_MID_RESULT");
        };
        platform::SetYieldHook(tick);
        engine.ConnectProgressChange([&](float) { tick(); });
        // A paused call returns empty text instead of a number. The check is not fatal, so the
        // hook is still removed on the next line when it fails.
        EXPECT_EQ(run.call(engine), "");
        // The hook's copy of `tick` refers to `seen`, `total` and `engine`, all of them locals, so
        // it must be gone before this method returns.
        platform::SetYieldHook(nullptr);
        EXPECT_EQ(engine.LastStatus(), OperationStatus::Paused) << run.name;
        return platform::ReadFileBytes(engine.PauseFilePath()).value_or("");
    }

    // Right is the wanted number with no message. Refused is an untouched display with exactly one
    // message that names the file. Wrong is a changed display in all other cases. Silent covers an
    // untouched display with no message, several messages, or one that does not name the file.
    enum class Outcome { Right, Refused, Wrong, Silent };
    // Resumes `text` through the panel, with the display at "123" before.
    Outcome Resume(const std::string& text, const std::string& want, std::string* shown = nullptr) {
        const fs::path file = dir / "c.smc";
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the panel reads it. Binary mode keeps the line ends as they are in `text`.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return ResumeFile(file, want, shown);
    }
    // Loads a file already on disk and judges the result by display and messages alone. The "123"
    // set beforehand marks a display nobody wrote to, so a calculation whose result is 123 cannot
    // be judged here.
    Outcome ResumeFile(const fs::path& file, const std::string& want, std::string* shown = nullptr) {
        host.messages.clear();
        g.DisplayText = "123";
        panel->SaverCalcFile(file.string());
        LoadSaverCalc(*panel);
        // Taken before the outcome is decided, so a failed expectation can print the message, or
        // the display if there was none.
        if (shown) *shown = host.messages.empty() ? g.DisplayText : host.messages[0].text;
        // A right number accompanied by a message still counts as Wrong: a resume that succeeds
        // has to be quiet.
        if (g.DisplayText != "123") return g.DisplayText == want && host.messages.empty() ? Outcome::Right : Outcome::Wrong;
        if (host.messages.size() != 1) return Outcome::Silent;
        return host.messages[0].text.find(file.string()) != std::string::npos ? Outcome::Refused : Outcome::Silent;
    }

    fs::path dir;
    platform::LogRecorder log;
};

// The operands must be large enough for each run to raise events, as a run that finishes without
// one cannot be paused. The lambdas hold copies of `a` and `b` because they outlive this function.
std::vector<PausingRun> PausingRuns() {
    // `a` has 3003 digits and `b` has 2502, so the operands differ in length as well as in value.
    const std::string a = std::string(3000, '7') + "123", b = std::string(2500, '4') + "89";
    return {
        {"SummIn", &NumCore::iSumm, [a, b](NumCore& e) { return e.SummIn(a, b); }},
        {"MinusIn", &NumCore::iMinus, [a, b](NumCore& e) { return e.MinusIn(a, b); }},
        {"MuchIn", &NumCore::iMuch, [a, b](NumCore& e) { return e.MuchIn(a, b); }},
        {"DevideIn", &NumCore::iDev, [](NumCore& e) { return e.DevideIn("1", "7", 20000); }},
        {"ModIn", &NumCore::iMod, [a, b](NumCore& e) { return e.ModIn(a + a, b); }},
        {"StepIn", &NumCore::iStep, [](NumCore& e) { return e.StepIn("3", "20000"); }},
        {"StepInDec", &NumCore::iStepDec, [](NumCore& e) { return e.StepIn("3", "200000.25"); }, {.rad = 30}},
        {"RadicalIn 2", &NumCore::iRadical, [](NumCore& e) { return e.RadicalIn("2", "2", 20000); }},
        {"RadicalIn 2.5", &NumCore::iRadical, [](NumCore& e) { return e.RadicalIn("7", "2.5", 40); }, {.rad = 60}},
        {"GiperStepIn", &NumCore::iGiperStep, [](NumCore& e) { return e.GiperStepIn(std::string("2"), std::string("5")); }},
        {"LogarifmIn", &NumCore::iLog, [](NumCore& e) { return e.LogarifmIn("3", "10", 3000); }},
        {"FactorialIn", &NumCore::iFactorial, [](NumCore& e) { return e.FactorialIn("6000"); }},
        {"FactorialDBLIn", &NumCore::iFactorDBL, [](NumCore& e) { return e.FactorialDBLIn("12001"); }},
        // States no arithmetic pins: fractional powers, and a chain of cut products.
        {"GiperStepIn 1.5", &NumCore::iGiperStep, [](NumCore& e) { return e.GiperStepIn(std::string("1.5"), std::string("4")); }},
        {"StepIn 1.5, cut", &NumCore::iStep, [](NumCore& e) { return e.StepIn("1.5", "20001"); },
         {.cuts = true, .much = 30, .step = 20}},
    };
}

// First collects the expected number and the genuine record of each run, then applies each change
// to each record. With 15 runs and 15 changes that is at most 225 resumes, less the changes that
// leave a text as it was.
TEST_F(SavedProof, EveryChangedCopyIsRefusedWithAMessageOrResumesToTheRightNumber) {
    using Change = std::function<std::string(const Lines& l, const Lines& other)>;
    // Maps 0, 1 and 2 to index 0, half the length and -1, the last being used for the end. A state
    // of 100 characters is changed at 0, 50 and -1.
    const auto digitAt = [](const std::string& mid, int where) {
        return ChangedDigit(mid, where == 0 ? 0 : where == 1 ? static_cast<long>(mid.size() / 2) : -1);
    };
    std::vector<std::pair<std::string, Change>> changes;
    const char* places[] = {"start", "middle", "end"};
    for (int where = 0; where < 3; ++where) {
        const std::string place = places[where];
        // Captured by value because the change is called long after this loop has ended;
        // references to `where` would dangle by then.
        changes.push_back({"digit at the " + place + ", resealed", [=](const Lines& l, const Lines&) {
                               Lines c = l;
                               c.mid = digitAt(l.mid, where);
                               return c.Resealed();
                           }});
        // Text(false) leaves the check line out, a form in which the genuine record must also
        // resume, so a missing check line alone cannot be the ground for refusing the copy.
        changes.push_back({"digit at the " + place + ", check line deleted", [=](const Lines& l, const Lines&) {
                               Lines c = l;
                               c.mid = digitAt(l.mid, where);
                               return c.Text(false);
                           }});
        changes.push_back({"digit at the " + place + ", check line emptied", [=](const Lines& l, const Lines&) {
                               Lines c = l;
                               c.mid = digitAt(l.mid, where);
                               // The line itself stays and only its content goes, which makes this
                               // a different file from the one with the line deleted.
                               c.seal.clear();
                               return c.Text();
                           }});
    }
    // Here the state no longer matches the check line saved with it, while in the resealed copies
    // the two agree and the state itself has to give the change away.
    changes.push_back({"digit in the middle, check line kept", [=](const Lines& l, const Lines&) {
                           Lines c = l;
                           c.mid = digitAt(l.mid, 1);
                           return c.Text();
                       }});
    changes.push_back({"step past the end, resealed", [](const Lines& l, const Lines&) {
                           Lines c = l;
                           c.step = PastTheEnd(l.step);
                           return c.Resealed();
                       }});
    // State and step are taken together from the next run's record while the operation line stays.
    // The neighbour may be the same operation with other operands, as with the two RadicalIn runs.
    changes.push_back({"state of another operation, resealed", [](const Lines& l, const Lines& other) {
                           Lines c = l;
                           c.mid = other.mid;
                           c.step = other.step;
                           return c.Resealed();
                       }});
    changes.push_back({"huge state, resealed", [](const Lines& l, const Lines&) {
                           Lines c = l;
                           // Two million more digits, so the loader meets a state far longer than
                           // the calculation could have reached.
                           c.mid += std::string(2'000'000, '7');
                           return c.Resealed();
                       }});
    changes.push_back({"unknown operation, resealed", [](const Lines& l, const Lines&) {
                           Lines c = l;
                           // Only the name is replaced: "StepIn (3,20000)" becomes "FooIn
                           // (3,20000)". The operation line must contain a space, since substr
                           // throws when find returns npos.
                           c.op = "FooIn" + l.op.substr(l.op.find(' '));
                           return c.Resealed();
                       }});
    changes.push_back({"operation name in other case, resealed", [](const Lines& l, const Lines&) {
                           Lines c = l;
                           for (char& ch : c.op)
                               if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
                           return c.Resealed();
                       }});

    const std::vector<PausingRun> runs = PausingRuns();
    std::vector<Lines> saved;
    std::vector<std::string> wants;
    // All records are made before the first resume, because one of the changes borrows its state
    // from the following run.
    for (const PausingRun& run : runs) {
        NumCore whole(env.settings);
        run.settings.Apply(whole);
        wants.push_back(run.call(whole));
        // An error text taken as the wanted result would make the later comparisons meaningless,
        // so the test stops here.
        ASSERT_TRUE(NumCore::IsNumber(wants.back())) << run.name;
        saved.push_back(Lines::Of(PausedHalfWay(run)));
    }
    std::map<Outcome, int> counts;
    int resumes = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i].name);
        // The panel resumes on its own engine, which needs the digit settings under which the
        // wanted number was worked out.
        runs[i].settings.Apply(*panel->func());
        // The genuine file resumes, sealed and as three lines alike.
        std::string shown;
        // Fatal on purpose: if the genuine record did not resume, the refusal of its changed
        // copies would show nothing.
        ASSERT_EQ(Resume(saved[i].Text(), wants[i], &shown), Outcome::Right) << shown.substr(0, 200);
        ASSERT_EQ(Resume(saved[i].Text(false), wants[i], &shown), Outcome::Right) << shown.substr(0, 200);
        // The index wraps round, so the last run borrows from the first.
        const Lines& other = saved[(i + 1) % saved.size()];
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            const std::string text = change(saved[i], other);
            // A change that gives back the genuine text is no changed copy and would only raise
            // the count of right results.
            if (text == saved[i].Text()) continue;
            const Outcome o = Resume(text, wants[i], &shown);
            ++resumes;
            ++counts[o];
            EXPECT_TRUE(o == Outcome::Right || o == Outcome::Refused) << shown.substr(0, 200);
        }
        // Brings the panel's engine back to no cuts and zero limits, so that one run's settings do
        // not reach the next; Apply leaves a zero rad out, hence the extra call.
        Settings{}.Apply(*panel->func());
        panel->func()->RadExact(0);
    }
    RecordProperty("resumes", resumes);
    RecordProperty("right", counts[Outcome::Right]);
    RecordProperty("refused", counts[Outcome::Refused]);
    RecordProperty("wrong", counts[Outcome::Wrong]);
    RecordProperty("silent", counts[Outcome::Silent]);
    std::printf("changed copies: %d resumes, %d right, %d refused with a message, %d wrong, %d silent\n", resumes,
                counts[Outcome::Right], counts[Outcome::Refused], counts[Outcome::Wrong], counts[Outcome::Silent]);
    EXPECT_EQ(counts[Outcome::Wrong], 0);
    EXPECT_EQ(counts[Outcome::Silent], 0);
}

// Genuine files under the product cuts and other digit settings resume under the same settings.
TEST_F(SavedProof, GenuineFilesUnderProductCutsResume) {
    const Settings cuts{.cuts = true, .much = 30, .step = 20};
    const std::vector<PausingRun> runs = {
        {"StepIn 1.5^3000, cut", &NumCore::iStep, [](NumCore& e) { return e.StepIn("1.5", "3000"); }, cuts},
        {"StepIn 3^5000, cut", &NumCore::iStep, [](NumCore& e) { return e.StepIn("3", "5000"); }, cuts},
        {"MuchIn, cut", &NumCore::iMuch,
         [](NumCore& e) { return e.MuchIn("0." + std::string(3000, '3'), std::string(2000, '9') + ".5"); }, cuts},
        // The exact root's record under the cut holds the exact whole power.
        {"StepInDec 3^2000.25, cut", &NumCore::iStepDec, [](NumCore& e) { return e.StepIn("3", "2000.25"); },
         {.cuts = true, .much = 30, .step = 20, .rad = 30}},
        // Past the exact root's reach: the chain of tenth roots, its whole power cut.
        {"StepInDec 1.0001^20000.35, cut", &NumCore::iStepDec, [](NumCore& e) { return e.StepIn("1.0001", "20000.35"); },
         {.cuts = true, .much = 40, .step = 30, .rad = 30}},
        {"GiperStepIn 1.1, cut", &NumCore::iGiperStep,
         [](NumCore& e) { return e.GiperStepIn(std::string("1.1"), std::string("3")); }, {.cuts = true, .much = 30, .step = 20, .rad = 20}},
        {"GiperStepIn 3, cut", &NumCore::iGiperStep,
         [](NumCore& e) { return e.GiperStepIn(std::string("3"), std::string("3")); }, cuts},
        {"FactorialIn, cut", &NumCore::iFactorial, [](NumCore& e) { return e.FactorialIn("9000"); }, cuts},
        {"FactorialDBLIn, cut", &NumCore::iFactorDBL, [](NumCore& e) { return e.FactorialDBLIn("9000"); }, cuts},
        {"RadicalIn 3.5 of 0.3", &NumCore::iRadical, [](NumCore& e) { return e.RadicalIn("0.3", "3.5", 30); }, {.rad = 40}},
        {"RadicalIn 1.5 of a large number", &NumCore::iRadical,
         [](NumCore& e) { return e.RadicalIn("98765432109876543210", "1.5", 12); }, {.rad = 40}},
    };
    // The same steps as in the sweep, but with the unaltered record alone. The check on the resume
    // is not fatal, so the panel's settings are put back and the remaining runs still take place.
    for (const PausingRun& run : runs) {
        SCOPED_TRACE(run.name);
        NumCore whole(env.settings);
        run.settings.Apply(whole);
        const std::string want = run.call(whole);
        ASSERT_TRUE(NumCore::IsNumber(want));
        const Lines lines = Lines::Of(PausedHalfWay(run));
        run.settings.Apply(*panel->func());
        std::string shown;
        EXPECT_EQ(Resume(lines.Text(), want, &shown), Outcome::Right) << lines.op << " | " << lines.step << " | "
                                                                       << shown.substr(0, 200);
        Settings{}.Apply(*panel->func());
        panel->func()->RadExact(0);
    }
}

// Opening a named pipe for reading blocks until a writer appears, so each load goes through
// Returns, whose result shows whether the call came back.
TEST_F(SavedProof, SpecialFilesAreRefusedAtOnceWithAMessageNamingThem) {
    const test_support::SpecialFiles files(dir / "special", "x", ".smc", "FactorialIn (9)\r\n");
    for (const fs::path& file : files.All()) {
        SCOPED_TRACE(file.string());
        // Starts as a failing value, so a load that never set it cannot pass as a refusal.
        Outcome o = Outcome::Silent;
        std::string shown;
        EXPECT_TRUE(files.Returns([&] { o = ResumeFile(file, "", &shown); }));
        EXPECT_EQ(o, Outcome::Refused) << shown;
        std::printf("%s: %s\n", file.filename().c_str(), shown.c_str());
    }
    // The progress window's move of the pause file reads it as safely.
    std::string why;
    EXPECT_TRUE(files.Returns([&] { EXPECT_FALSE(MoveSavedCalculation(files.Pipe(), dir / "t.smc", &why)); }));
}

// The product of the three primes near 2^61, 2^62 and 2^63 a proof with fixed primes would take:
// a state plus it agrees with the state modulo all three.
const char* const kOldPrimesProduct = "98079714615416885414297382559676033076494671549957143151";

// `x` plus `add` at x's last place, the point and every other character kept where they are.
std::string PlusAtLastPlace(std::string x, const std::string& add) {
    // Adds from the right as on paper, skipping characters that are not digits. "1.95" plus "7"
    // gives 5 + 7 = 12, write 2 carry 1, then 9 + 1 = 10, write 0 carry 1, then 1 + 1 = 2: "2.02".
    int carry = 0;
    std::size_t j = add.size();
    for (std::size_t i = x.size(); i-- > 0;) {
        if (x[i] < '0' || x[i] > '9') continue;
        int d = x[i] - '0' + carry + (j > 0 ? add[--j] - '0' : 0);
        carry = d / 10;
        x[i] = static_cast<char>('0' + d % 10);
        // With `add` used up and no carry left, the remaining digits of x stay as they are.
        if (j == 0 && carry == 0) return x;
    }
    // Reached when the sum outgrows x: "95" plus "7" leaves "02" and a carry, so head is "1" and
    // the result "102". The new digits go before x's first character, so x must have no sign.
    std::string head;
    while (j > 0 || carry) {
        const int d = carry + (j > 0 ? add[--j] - '0' : 0);
        carry = d / 10;
        head.insert(head.begin(), static_cast<char>('0' + d % 10));
    }
    return head + x;
}

// The message a refused record shows for a fault of its state, in the language loaded.
std::string StateLengthText(const std::string& step, const std::string& op) {
    // Here %1 is the step and %2 the operation, the reverse of StateValueText. Both parameters are
    // strings, so the compiler does not notice swapped arguments.
    return commonkit::TableText("resume_statelength", "длина сохранённого состояния не соответствует шагу %1 операции %2",
                                {step, op});
}
std::string StateValueText(const std::string& op, const std::string& step) {
    return commonkit::TableText("resume_statevalue", "сохранённое состояние не равно значению операции %1 на шаге %2",
                                {op, step});
}

// A state made to agree with fixed public primes, resealed with the public hash: the proof draws
// its primes when it runs, so the file is refused.
TEST_F(SavedProof, AStateCraftedToAgreeWithFixedPrimesIsRefused) {
    const std::vector<PausingRun> runs = {
        {"FactorialIn", &NumCore::iFactorial, [](NumCore& e) { return e.FactorialIn("6000"); }},
        {"FactorialDBLIn", &NumCore::iFactorDBL, [](NumCore& e) { return e.FactorialDBLIn("12001"); }},
        {"StepIn 3^20000", &NumCore::iStep, [](NumCore& e) { return e.StepIn("3", "20000"); }},
        {"StepIn 1.5^3000", &NumCore::iStep, [](NumCore& e) { return e.StepIn("1.5", "3000"); }},
        {"StepInDec 3^200000.25", &NumCore::iStepDec, [](NumCore& e) { return e.StepIn("3", "200000.25"); }, {.rad = 30}},
        {"GiperStepIn 2", &NumCore::iGiperStep, [](NumCore& e) { return e.GiperStepIn(std::string("2"), std::string("5")); }},
        {"StepIn 3^5000, cut", &NumCore::iStep, [](NumCore& e) { return e.StepIn("3", "5000"); },
         {.cuts = true, .much = 30, .step = 20}},
    };
    // Each run gives a genuine record, whose state is then raised by the product and resealed; the
    // old check line therefore plays no part in the refusal.
    for (const PausingRun& run : runs) {
        SCOPED_TRACE(run.name);
        NumCore whole(env.settings);
        run.settings.Apply(whole);
        const std::string want = run.call(whole);
        ASSERT_TRUE(NumCore::IsNumber(want));
        Lines l = Lines::Of(PausedHalfWay(run));
        run.settings.Apply(*panel->func());
        // This state consists of parts separated by spaces, and only the one between the first and
        // second space is raised. In "x y z" the spaces are at 1 and 3, so "y" is replaced. Both
        // spaces must be present, or substr throws.
        if (run.flag == &NumCore::iStepDec) {
            // The chain's whole power is its second part.
            const std::size_t a = l.mid.find(' '), b = l.mid.find(' ', a + 1);
            l.mid = l.mid.substr(0, a + 1) + PlusAtLastPlace(l.mid.substr(a + 1, b - a - 1), kOldPrimesProduct) +
                    l.mid.substr(b);
        } else {
            l.mid = PlusAtLastPlace(l.mid, kOldPrimesProduct);
        }
        std::string shown;
        EXPECT_EQ(Resume(l.Resealed(), want, &shown), Outcome::Refused) << l.step << " | " << shown.substr(0, 200);
        const std::string name = l.op.substr(0, l.op.find(' '));
        // A refusal for some other reason would say nothing about the proof, so the message must
        // name the fault of value.
        EXPECT_NE(shown.find(StateValueText(name, l.step)), std::string::npos)
            << shown.substr(0, 300);
        Settings{}.Apply(*panel->func());
        panel->func()->RadExact(0);
    }
    // The partial products of a multiplication, one of them raised by the prime 2^61 - 1.
    const std::string a = std::string(3000, '7') + "123", b = std::string(2500, '4') + "89";
    const PausingRun much{"MuchIn", &NumCore::iMuch, [a, b](NumCore& e) { return e.MuchIn(a, b); }};
    NumCore whole(env.settings);
    const std::string want = much.call(whole);
    Lines l = Lines::Of(PausedHalfWay(much));
    // The state holds several numbers divided by backslashes. Only the one before the first
    // backslash is raised; the rest, separator included, is put back unchanged.
    const std::size_t cut = l.mid.find('\\');
    l.mid = PlusAtLastPlace(l.mid.substr(0, cut), "2305843009213693951") + l.mid.substr(cut);
    std::string shown;
    EXPECT_EQ(Resume(l.Resealed(), want, &shown), Outcome::Refused) << shown.substr(0, 200);
}

// Records written by hand with one digit off where the proof itself decides: each is refused,
// with the fault named, while the genuine record resumes.
TEST_F(SavedProof, RecordsOffByOneInTheirStateAreRefused) {
    // One record in two forms that differ in the state alone. In the last row 123456 + 654321 =
    // 777777, so at step 3 three columns, 777, are done and 77 is one short.
    struct Row {
        const char* what;
        const char* op;
        const char* genuine;
        const char* changed;
        const char* step;
        const char* fault;  // the message's key
    };
    // sqrt(98765432109876543210) = 9938079900.558..., 7^(1/2.5) = 2.17790...
    const Row rows[] = {
        {"whole root one below", "RadicalIn (98765432109876543210,2,30)", "9938079900.", "9938079899.", "2=1",
         "resume_statevalue"},
        {"fractional root one unit below", "RadicalIn (7,2.5,40)", "2.17", "2.16", "2=3", "resume_statevalue"},
        {"sum one column short", "SummIn (123456,654321)", "777", "77", "3", "resume_statelength"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        NumCore whole(env.settings);
        // The panel's engine gets the same 60 below, so that the resumed root can match the one
        // worked out here.
        whole.RadExact(60);
        const std::string op = row.op;
        const std::size_t open = op.find('(');
        std::vector<std::string> args;
        // Cuts the operands out of the operation line: "RadicalIn (7,2.5,40)" gives "7", "2.5" and
        // "40". The closing bracket ends the loop, so each row's line must have one.
        for (std::size_t at = open + 1;;) {
            const std::size_t comma = op.find_first_of(",)", at);
            args.push_back(op.substr(at, comma - at));
            if (op[comma] == ')') break;
            at = comma + 1;
        }
        // Stops one character before the bracket to drop the space between name and operands.
        const std::string name = op.substr(0, open - 1);
        // Every name other than SummIn is run as RadicalIn with three operands, so a row for
        // another operation needs a branch of its own.
        const std::string want = name == "SummIn" ? whole.SummIn(args[0], args[1])
                                                  : whole.RadicalIn(args[0], args[1], std::stoi(args[2]));
        panel->func()->RadExact(60);
        Lines l{row.op, row.genuine, row.step, ""};
        std::string shown;
        // The genuine form must resume first; it shows that the handwritten record is well formed
        // and that the changed state is the ground for the refusal after it.
        EXPECT_EQ(Resume(l.Resealed(), want, &shown), Outcome::Right) << shown.substr(0, 200);
        l.mid = row.changed;
        EXPECT_EQ(Resume(l.Resealed(), want, &shown), Outcome::Refused) << shown.substr(0, 200);
        // The two helpers take name and step in opposite order. A key other than resume_statevalue
        // is looked for as the length fault.
        const std::string fault = std::string(row.fault) == "resume_statevalue" ? StateValueText(name, row.step)
                                                                                 : StateLengthText(row.step, name);
        EXPECT_NE(shown.find(fault), std::string::npos) << shown;
        panel->func()->RadExact(0);
    }
}

// A state one digit longer than its value can be is a fault of length, told as such, not only a
// value that differs.
TEST_F(SavedProof, AStateOneDigitLongerThanItsValueAllowsIsRefusedForItsLength) {
    const PausingRun runs[] = {
        {"FactorialIn", &NumCore::iFactorial, [](NumCore& e) { return e.FactorialIn("6000"); }},
        {"StepIn", &NumCore::iStep, [](NumCore& e) { return e.StepIn("3", "20000"); }},
    };
    for (const PausingRun& run : runs) {
        SCOPED_TRACE(run.name);
        NumCore whole(env.settings);
        const std::string want = run.call(whole);
        Lines l = Lines::Of(PausedHalfWay(run));
        // The added zero makes the whole number ten times as large, so value and length are both
        // off; the test asks for the message about the length.
        l.mid += "0";
        std::string shown;
        EXPECT_EQ(Resume(l.Resealed(), want, &shown), Outcome::Refused);
        const std::string name = l.op.substr(0, l.op.find(' '));
        EXPECT_NE(shown.find(StateLengthText(l.step, name)), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace saved_proof
