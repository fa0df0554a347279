// Resumes that must come from the saved state: a fresh engine, fed only the pause file, does less
// work than a full run and gives the result the record leads to; damaged records fail cleanly.
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace numcore::testing {
namespace {

struct Member {
    const char* name;
    const char* active;
    bool NumCore::*flag;
    std::function<std::string(NumCore&, bool resume)> run;
};

// The seven members whose resume had no test with a bad record.
const std::vector<Member>& Members() {
    static const std::vector<Member> members = {
        {"DevideIn", "DEV", &NumCore::iDev, [](NumCore& e, bool r) { return e.DevideIn("100", "7", 5, r); }},
        {"ModIn", "MOD", &NumCore::iMod, [](NumCore& e, bool r) { return e.ModIn("100", "7", r); }},
        {"RadicalIn", "RAD", &NumCore::iRadical, [](NumCore& e, bool r) { return e.RadicalIn("2", "2", 10, r); }},
        {"LogarifmIn", "LOGARIFM", &NumCore::iLog, [](NumCore& e, bool r) { return e.LogarifmIn("3", "10", 10, r); }},
        {"FactorialIn", "FACTOR", &NumCore::iFactorial, [](NumCore& e, bool r) { return e.FactorialIn("6", r); }},
        {"FactorialDBLIn", "FACTOR", &NumCore::iFactorDBL, [](NumCore& e, bool r) { return e.FactorialDBLIn("9", r); }},
        {"GiperStepIn", "GIPERSTEP", &NumCore::iGiperStep,
         [](NumCore& e, bool r) { return e.GiperStepIn(std::string("3"), std::string("3"), r); }},
    };
    return members;
}

// Members whose record carries the state too: a whole power, and a root of fractional degree
// found digit by digit.
const Member& Power() {
    static const Member m{"StepIn", "STEP", &NumCore::iStep, [](NumCore& e, bool r) { return e.StepIn("2", "10", r); }};
    return m;
}
const Member& Root() {
    static const Member m{"RadicalIn", "RAD", &NumCore::iRadical,
                          [](NumCore& e, bool r) {
                              e.RadExact(20);  // the trial powers' own roots
                              return e.RadicalIn("2", "2.5", 3, r);
                          }};
    return m;
}

class ResumeState : public EngineTest {
protected:
    // A fresh engine that knows nothing but the record.
    std::string Resume(const Member& m, const std::string& mid, const std::string& step, int* yields = nullptr,
                       const std::function<void(NumCore&)>& setup = {}) {
        auto e = MakeEngine();
        if (setup) setup(*e);
        (*e).*m.flag = true;
        e->MidResult(mid);
        e->StepCalculate(step);
        e->Active(m.active);
        int count = 0;
        platform::SetYieldHook([&] { ++count; });
        std::string r = m.run(*e, true);
        platform::SetYieldHook(nullptr);
        if (yields) *yields = count;
        status_ = e->LastStatus();
        errorNumber_ = e->LastErrorNumber();
        return r;
    }
    OperationStatus status_ = OperationStatus::Ok;
    int errorNumber_ = 0;
};

// Records worked out by hand: the result can only come from the saved product and step (6! from
// 3! = 6 at factor 3; a product that is not 3! carries through), and the tower from 3^3 = 27
// with one level left.
TEST_F(ResumeState, HandWorkedRecordsGiveWhatTheStateLeadsTo) {
    const Member& factorial = Members()[4];
    const Member& tower = Members()[6];
    const struct {
        const Member* member;
        const char* mid;
        const char* step;
        const char* want;  // empty: the record is refused
    } rows[] = {
        {&factorial, "6", "3", "720"},
        // RULED: a factorial's saved product must be m! for its step m (its logarithm and its
        // trailing zeros say so), and a power's b^k: products that are not are refused, where
        // they were carried through to another number (240, 24000, 640).
        {&factorial, "2", "3", ""},
        {&factorial, "200", "3", ""},
        {&tower, "27", "2", "7625597484987"},
        {&tower, "2", "2", "9"},            // 3^2 from the saved exponent 2
        {&Power(), "8", "3", "1024"},       // 2^3 saved, seven factors of 2 left
        {&Power(), "5", "3", ""},
        {&Root(), "1.3", "2=2", "1.3195"},  // 2^0.4 from its second fraction digit on
        {&Root(), "1.2", "2=2", "1.2999"},  // every later digit stays below the saved 1.2
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.member->name) + " " + row.mid + " " + row.step);
        EXPECT_EQ(Resume(*row.member, row.mid, row.step), row.want);
        EXPECT_EQ(status_, *row.want ? OperationStatus::Ok : OperationStatus::Error);
    }
}

// A real pause of a long run, resumed on a fresh engine from the file alone: the same result
// with fewer yields than the whole run, and a saved product doubled by hand doubles the result
// where the record is not checked against its step.
TEST_F(ResumeState, AResumeContinuesFromThePauseFile) {
    const struct {
        Member m;
        std::function<void(NumCore&)> setup;
        bool doubles;  // the result is linear in the saved product
    } longRuns[] = {
        // RULED: a factorial's record is checked against its step (m! has a known logarithm and
        // number of trailing zeros), so a doubled product is refused, not carried through.
        {{"FactorialIn", "FACTOR", &NumCore::iFactorial, [](NumCore& e, bool r) { return e.FactorialIn("5000", r); }},
         {}, false},
        {{"FactorialDBLIn", "FACTOR", &NumCore::iFactorDBL,
          [](NumCore& e, bool r) { return e.FactorialDBLIn("9001", r); }},
         {}, true},
        {{"StepIn", "STEP", &NumCore::iStep, [](NumCore& e, bool r) { return e.StepIn("3", "200", r); }},
         [](NumCore& e) { e.DelMoreExist(true); }, true},
        {{"GiperStepIn", "GIPERSTEP", &NumCore::iGiperStep,
          [](NumCore& e, bool r) { return e.GiperStepIn(std::string("2"), std::string("5"), r); }},
         {}, false},
        {{"RadicalIn", "RAD", &NumCore::iRadical, [](NumCore& e, bool r) {
             e.RadExact(60);
             return e.RadicalIn("2", "2.5", 40, r);
         }},
         {}, false},
    };
    for (const auto& [m, setup, doubles] : longRuns) {
        SCOPED_TRACE(m.name);
        auto full = MakeEngine();
        if (setup) setup(*full);
        (*full).*m.flag = true;
        int fullYields = 0;
        platform::SetYieldHook([&] { ++fullYields; });
        const std::string want = m.run(*full, false);
        ASSERT_GE(fullYields, 3);
        auto paused = MakeEngine();
        if (setup) setup(*paused);
        (*paused).*m.flag = true;
        int yields = 0;
        platform::SetYieldHook([&] {
            if (++yields == 2) paused->Commands("SAVE_MID_RESULT");
        });
        EXPECT_EQ(m.run(*paused, false), "");
        platform::SetYieldHook(nullptr);
        ASSERT_EQ(paused->LastStatus(), OperationStatus::Paused);
        const auto lines = PauseFileLines(*paused);
        ASSERT_EQ(lines.size(), 3u);
        paused.reset();
        int resumedYields = 0;
        EXPECT_EQ(Resume(m, lines[1], lines[2], &resumedYields, setup), want);
        EXPECT_LT(resumedYields, fullYields);
        if (!doubles) continue;
        auto calc = MakeEngine();
        EXPECT_EQ(Resume(m, calc->MuchIn(lines[1], "2"), lines[2], nullptr, setup), calc->MuchIn(want, "2"));
    }
}

// Damaged records never bring a resume down: it fails with an empty result and an invalid-argument
// status, or, for the members that recompute from their arguments, gives the full result; never
// another number.
TEST_F(ResumeState, DamagedRecordsFailOrGiveTheTrueResult) {
    const std::pair<const char*, const char*> records[] = {
        {"abc", "3"}, {"6", "x"}, {"6", "99999999999999"}, {"6", "-5"}, {"-6", "3"},
        {"", "1=999999999999"}, {"7", "2=-1"}, {"1E999", "1E999"},
    };
    std::vector<Member> members = Members();
    members.push_back(Power());
    members.push_back(Root());
    for (const Member& m : members) {
        auto full = MakeEngine();
        const std::string want = m.run(*full, false);
        for (const auto& [mid, step] : records) {
            SCOPED_TRACE(std::string(m.name) + " [" + mid + "] [" + step + "]");
            const std::string got = Resume(m, mid, step);
            if (status_ == OperationStatus::Ok) {
                EXPECT_EQ(got, want);
            } else {
                EXPECT_EQ(got, "");
                EXPECT_EQ(status_, OperationStatus::Error);
                EXPECT_EQ(errorNumber_, 5);  // a record that does not fit, told to the caller
            }
        }
    }
}

}  // namespace
}  // namespace numcore::testing
