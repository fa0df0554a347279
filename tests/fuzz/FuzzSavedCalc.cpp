// Saved calculations (.smc): read, and an operation of the engine resumed from the record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzHome.h"
#include "numcore/engine/NumCore.h"
#include "panelkit/LoadSaverCalc.h"

// Reads the input as a saved calculation and, when it yields a record, resumes the operation named
// there. Two arguments are required even for FactorialIn, which uses only the first, so both
// indexes exist. The engine is kept between inputs, so Active, Commands, MidResult and
// StepCalculate are all set before the call; the final true resumes from them. An operation name
// outside the list runs nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    auto& home = tallix_fuzz::Home::Get();
    static numcore::NumCore engine(home.settings);
    home.Begin(&engine, 50);
    const auto file = home.Write("c.smc", std::string_view(reinterpret_cast<const char*>(data), size));
    std::string why;
    const auto saved = tallixp::ReadSavedCalculation(file, &why);
    if (saved && saved->Arguments.size() >= 2) {
        const std::string& a = saved->Arguments[0];
        const std::string& b = saved->Arguments[1];
        engine.Active("");
        engine.Commands("");
        engine.MidResult(saved->MidResult);
        engine.StepCalculate(saved->StepCalculate);
        const std::string& op = saved->Operation;
        if (op == "SummIn") (void)engine.SummIn(a, b, true);
        else if (op == "MinusIn") (void)engine.MinusIn(a, b, true);
        else if (op == "MuchIn") (void)engine.MuchIn(a, b, true);
        else if (op == "DevideIn") (void)engine.DevideIn(a, b, static_cast<std::int32_t>(a.size() % 50), true);
        else if (op == "StepIn") (void)engine.StepIn(a, b, true);
        else if (op == "FactorialIn") (void)engine.FactorialIn(a, true);
    }
    home.Begin();
    return 0;
}
