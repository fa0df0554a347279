// Formula text: loaded and evaluated in the three number modes; a long exact step is ended by
// the yield budget.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzHome.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/ScriptList.h"

// Feeds the input bytes as one formula to three calculators, which are built on the first accepted
// input and kept for later ones. Each evaluates it with x given as 2 and then without a variable,
// and results are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    auto& home = tallix_fuzz::Home::Get();
    static const auto calcs = [&] {
        std::vector<std::unique_ptr<numcore::EquationCalc>> made;
        for (int mode = 0; mode < 3; ++mode) {
            auto calc = std::make_unique<numcore::EquationCalc>(home.store, home.errors.get());
            calc->TypeNum(static_cast<numcore::fnNumberType>(mode));
            calc->PiValue("3.14159265358979");
            calc->Engine().PiValue("3.14159265358979");
            calc->Engine().ExpValue("2.71828182845905");
            calc->DevExact(15);
            calc->Engine().ProcessorUsing(100);
            calc->Scripts(std::make_shared<numcore::ScriptList>(home.dir / "none.lbf", ""));
            calc->ScriptEngineFactory(nullptr);
            made.push_back(std::move(calc));
        }
        return made;
    }();
    const std::string formula(reinterpret_cast<const char*>(data), size);
    for (const auto& calc : calcs) {
        // One budget covers the load and both evaluations: the 51st yield makes the hook set STOP
        // on this engine.
        home.Begin(&calc->Engine(), 50);
        // Clears a STOP left by an earlier input, since the engines are reused.
        calc->Engine().Active("");
        calc->LoadEquation(formula);
        std::string var = "x", value = "2";
        calc->CalcEquationEx(var, value);
        calc->EvaluateExpression();
    }
    // With no engine given, the yield hook does nothing until the next input.
    home.Begin();
    return 0;
}
