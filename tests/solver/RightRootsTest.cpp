// The exact mode's roots judged against the true roots of fixtures/roots.tsv (written by
// make_roots.py with mpmath and python fractions): every shown digit is right, a root shows the
// places asked for (one fewer at most, trailing zeros aside), and an exact root is shown exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SolverHome.h"
#include "components/solver/app/Program.h"
#include "components/solver/closed/ClosedForm.h"
#include "components/solver/polynom/PolynomRoots.h"
#include "numcore/engine/CutPlaces.h"
#include "support/RightDigits.h"

using namespace solver;

namespace {

struct Row {
    std::vector<std::string> fields;
    std::string line;
};

std::vector<Row> ReadRows() {
    std::ifstream in(std::string(TALLIX_TEST_FIXTURES) + "/roots.tsv");
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        Row r{{}, line};
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, '\t');) r.fields.push_back(f);
        rows.push_back(r);
    }
    return rows;
}

class RightRootsTest : public SolverHome {
protected:
    RightRootsTest() : program(settings) { StartUp(program); }

    void Judge(const std::vector<std::string>& shown, const std::vector<std::string>& truth, int places,
               const std::string& what) {
        ASSERT_EQ(shown.size(), truth.size()) << what;
        numcore::NumCore& engine = *program.Engine;
        for (std::size_t i = 0; i < truth.size(); ++i) {
            const std::string& t = shown[i];
            EXPECT_EQ(t.find('E'), std::string::npos) << what << " root " << i << ": " << t;
            if (truth[i][0] == '=') {
                EXPECT_EQ(t, truth[i].substr(1)) << what << " root " << i;
                continue;
            }
            EXPECT_TRUE(righttest::RightDigits(engine, t, truth[i], places - 1))
                << what << " root " << i << ": shows " << t << ", true " << truth[i].substr(0, places + 12);
            EXPECT_LE(righttest::LastPlace(t), places) << what << " root " << i << ": " << t;
            EXPECT_TRUE(Nearest(t, truth[i])) << what << " root " << i << ": shows " << t << ", not rounded to nearest";
        }
    }

    // Rounded to nearest: less than 0.6 of a unit of the last digit from the true value.
    bool Nearest(const std::string& t, const std::string& v) {
        numcore::NumCore& e = *program.Engine;
        const long long k = righttest::LastPlace(t);
        if (k < 0) return false;
        std::string d = e.MinusIn(t, v);
        if (!d.empty() && d[0] == '-') d.erase(0, 1);
        const std::string limit = "0." + std::string(static_cast<std::size_t>(k), '0') + "6";
        const std::string room = e.MinusIn(limit, d);
        return !room.empty() && room[0] != '-';
    }

    void JudgeRow(const Row& row) {
        const std::vector<std::string>& f = row.fields;
        const std::string& kind = f[0];
        if (kind == "polynom") {
            const int places = std::stoi(f[4]);
            program.Engine->DevExact(places);
            const PolynomRootsResult r = PolynomRoots(f[1], f[2], f[3], 20, numcore::Extrem10, *program.Engine);
            EXPECT_EQ(r.status, PolynomStatus::Solved) << row.line;
            Judge(r.roots, {f.begin() + 5, f.end()}, places, f[1]);
            return;
        }
        const bool quadratic = kind == "quadratic";
        const FormKind form = quadratic ? FormKind::Quadratic : kind == "linear" ? FormKind::Linear : FormKind::Exponential;
        const FormInputs in{f[1], f[2], quadratic ? f[3] : ""};
        const std::size_t first = quadratic ? 5 : 4;
        const int places = std::stoi(f[first - 1]);
        // The root of the discriminant is asked for at 30 places, whatever the roots show.
        numcore::GiveCutPlaces({places, 30, places}, *program.Engine);
        const FormSolution s = SolveForm(form, numcore::Extrem10, in, *program.Engine);
        ASSERT_EQ(s.outcome, FormOutcome::Solved) << row.line;
        std::vector<std::string> shown{s.X1};
        if (quadratic) shown.push_back(s.X2);
        Judge(shown, {f.begin() + static_cast<long>(first), f.end()}, places, row.line.substr(0, 40));
    }

    platform::MessageRecorder recorder;
    Program program;
};

}  // namespace

TEST_F(RightRootsTest, ClosedFormsAndPolynomialsShowOnlyRightDigits) {
    const std::vector<Row> rows = ReadRows();
    ASSERT_GT(rows.size(), 30u);
    // The engine in the ordinary mode too: the roots must not lean on its mode's comparisons.
    for (const numcore::fnNumberType engineMode : {numcore::Extrem10, numcore::Normal}) {
        program.Engine->NumberType(engineMode);
        for (const Row& row : rows) JudgeRow(row);
    }
}

// A data folder the calculator has not started in yet: the engine takes the suite's defaults,
// not 0 places.
TEST_F(RightRootsTest, AFreshDataFolderGivesTheEngineTheShippedDigits) {
    const numcore::NumCore& engine = *program.Engine;
    ASSERT_GT(program.DevCount, 0);
    EXPECT_EQ(engine.DevExact(), program.DevCount);
    EXPECT_EQ(engine.RadExact(), program.RadCount);
    EXPECT_EQ(engine.LogrExact(), program.LogCount);
    EXPECT_GT(engine.PiValue().size(), 10u);
    EXPECT_GT(engine.ExpValue().size(), 10u);
}
