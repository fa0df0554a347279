// The number mode every component program starts in, from the calculator's TypeNum: one rule
// for all of them and the calculator, a mode none knows being the ordinary one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "components/fracto/app/Startup.h"
#include "components/gridpad/app/Program.h"
#include "components/mathtools/app/Program.h"
#include "components/quickcalc/app/Program.h"
#include "components/solver/app/Program.h"
#include "numcore/engine/ProValues.h"
#include "platform/MessageSink.h"
#include "support/ComponentHome.h"

namespace {

using numcore::fnNumberType;
using Settings = std::shared_ptr<commonkit::Registries>;

// Every mode a program keeps or hands to its engines and evaluator after its start-up.
struct Program {
    const char* name;
    std::function<std::vector<std::int32_t>(const Settings&)> modes;
};

const Program kPrograms[] = {
    {"calculator",
     [](const Settings& s) { return std::vector<std::int32_t>{numcore::ReadProValues(*s).typeNum}; }},
    {"fracto",
     [](const Settings& s) {
         fracto::Program p(s);
         fracto::Start(p);
         return std::vector<std::int32_t>{p.NumberMode, p.Engine->NumberType()};
     }},
    {"mathtools",
     [](const Settings& s) {
         mathtools::Program p(s);
         mathtools::Main(p, {});
         return std::vector<std::int32_t>{p.TypeNum, p.MainEngine->NumberType(), p.Evaluator->TypeNum()};
     }},
    {"quickcalc",
     [](const Settings& s) {
         quickcalc::Program p(s);
         p.InitProgram();
         return std::vector<std::int32_t>{p.NumberMode, p.Context().numberMode};
     }},
    {"solver",
     [](const Settings& s) {
         solver::Program p(s);
         solver::StartUp(p);
         return std::vector<std::int32_t>{p.NumberMode, p.Engine->NumberType(), p.Evaluator->TypeNum()};
     }},
    {"gridpad",
     [](const Settings& s) {
         gridpad::Program p(s);
         p.Main();
         return std::vector<std::int32_t>{p.State.CurrentTypeNum};
     }},
};

TEST(NumberMode, EveryProgramTakesTheCalculatorsModeAndTheOrdinaryForOneItDoesNotKnow) {
    const struct {
        const char* typeNum;  // the user's value; empty: the machine's "0"
        fnNumberType mode;
    } rows[] = {
        {"0", numcore::Normal},   {"1", numcore::Extrem10}, {"2", numcore::Extrem256},
        {"1.5", numcore::Extrem256},  // a half to the even neighbour
        {"3", numcore::Normal},   {"-1", numcore::Normal},  {"", numcore::Normal},
    };
    tallix_test::ComponentHome home("number-mode");
    platform::MessageRecorder quiet;
    for (const auto& row : rows) {
        home.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, numcore::kProSettingsKey, "TypeNum", row.typeNum);
        for (const Program& program : kPrograms)
            for (const std::int32_t mode : program.modes(home.settings))
                EXPECT_EQ(mode, row.mode) << program.name << ", TypeNum \"" << row.typeNum << "\"";
    }
    EXPECT_TRUE(quiet.Messages().empty());
}

}  // namespace
