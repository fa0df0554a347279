#include "tallixp/app/PageMath.h"

#include <cstdint>
#include <exception>
#include <string>

#include "numcore/eval/EquationCalc.h"
#include "numcore/engine/NumCore.h"
#include "numcore/kernel/Pace.h"
#include "commonkit/lang/UserMessages.h"
#include "numcore/eval/EvalMessages.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/RuntimeError.h"
#include "panelkit/EvaluatorSettings.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/PanelHost.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/Helpers.h"
#include "panelkit/program/ShellHelpers.h"

namespace tallixp {

namespace {

// The longest stretch between two pause points of the passes over a formula's result.
constexpr std::uint32_t kResultPaceMs = 10;

// Number text as the evaluator writes a result, read in paced slices (a result may be 10^8 digits
// long): digits with a sign and a point.
bool PlainNumber(const std::string& t) {
    return numcore::NumCore::IsNumber(t) && t.find_first_of("0123456789") != std::string::npos;
}

}  // namespace

FormulaOutcome EvaluateFormula(numcore::EquationCalc& calc, const Global& g, const std::string& formula) {
    FormulaOutcome out;
    try {
        GiveSettings(calc, g);
        calc.LoadEquation(formula, false);
        std::string result = calc.CalcMultiExpression(g.VariableValues);
        // The passes over a long result let the events run between their slices; a cancel seen
        // there ends the formula without a result. A stop the evaluation itself left (an ordinary
        // factorial past 170) is no cancel.
        const bool stopped = calc.Engine().Active() == "STOP";
        numcore::kernel::PaceScope pace([&calc, stopped] {
            platform::YieldToEvents();
            if (!stopped && calc.Engine().Active() == "STOP") throw numcore::kernel::Abandoned{};
        }, kResultPaceMs);
        out.Error = calc.ErrorsMessage();
        if (!out.Error.empty()) {
            // One limit, one message: the keys' own, which names the exact modes.
            out.Message = g.TypeNum == numcore::Normal && numcore::FormulaUserError(out.Error) == platform::errOverflow
                              ? commonkit::NormalLimitMessage()
                              : numcore::FormulaErrorMessage(out.Error, calc.ErrorPlace());
        } else if (numcore::IsErrorText(result)) {
            out.Message = numcore::ErrorResultMessage(result);
            out.ErrorResult = std::move(result);
        } else if (!PlainNumber(result) && !ReadNumberText(result)) {
            // A name the evaluator does not know stays as typed ("abc"): it is no number.
            out.Message = commonkit::TableMessage("formula_no_number", "Ошибка в формуле", "Формула не дала числа: %1",
                                                  {QuotedInput(result)}, platform::MessageButtons::OK,
                                                  platform::MessageIcon::Warning);
        } else {
            out.Display = std::move(result);
        }
        calc.ClearEquation();
    } catch (const numcore::kernel::Abandoned&) {
        calc.ClearEquation();
    } catch (const std::exception& e) {
        // A failure inside the evaluator is told like its own errors.
        out.Error = e.what();
        out.Message = numcore::FormulaErrorMessage(out.Error);
        calc.ClearEquation();
    }
    return out;
}

platform::Message FormulaTooLongMessage(std::size_t length) {
    return commonkit::TableMessage("formula_too_long", "Ошибка в формуле",
                                   "Формула из %1 знаков длиннее допустимых для строки формулы %2 знаков и не вычислена.",
                                   {std::to_string(length), std::to_string(kFormulaLineLimit)},
                                   platform::MessageButtons::OK, platform::MessageIcon::Warning);
}

std::optional<FormulaOutcome> RunFormulaLine(numcore::EquationCalc& calc, const Global& g, PanelGlobals& panels,
                                             GroupPanel& panel, const std::string& formula) {
    // Awake while the formula runs, as a run of the keys, in either mode and to any end.
    AwakeScope awake(panels.HostOrDefault(), panels.Options().ScreenSaverNoExist);
    if (g.TypeNum == numcore::Normal && formula.size() < kLongOrdinaryFormula) return EvaluateFormula(calc, g, formula);
    std::optional<FormulaOutcome> out;
    bool cancelled = false;
    panels.Formula = {[&] { out = EvaluateFormula(calc, g, formula); }, [&] { return calc.IndexCalcFunction(); },
                      [&] {
                          cancelled = true;
                          calc.Engine().Active("STOP");
                      }};
    panels.CalculationStart = "FORMULA";
    panel.BeginCalculate();
    panels.Formula = {};
    panels.CalculationStart.clear();
    if (cancelled) return std::nullopt;
    return out;
}

int StartingTrigAngleEntry(std::int32_t degreezType) { return degreezType == numcore::fvRadians ? 0 : 1; }

AngleUnitItems AngleUnitItemsOf(std::int32_t degreezType) {
    if (degreezType == numcore::fvRadians) return {38, 39};
    return {35, 36};
}

std::string TrigAngle(int entry, const std::string& radians, const DegreeBoxes& degrees,
                      numcore::fnDegreezType& kind) {
    double value = 0;
    if (entry == 0) {
        kind = numcore::fvRadians;
        value = platform::Val(radians);
    } else if (entry == 1) {
        kind = numcore::fvDegreez;
        value = platform::Val(degrees[0]) + platform::Val(degrees[1]) / 60 + platform::Val(degrees[2]) / 3600 +
                platform::Val(degrees[3]) / (3600.0 * 1000);
    }
    std::string text = platform::FormatGeneral(value);
    return NormalizeNumberText(text);
}

std::string ApplyTrigFunction(numcore::NumCore& engine, int entry, const std::string& angle,
                              numcore::fnDegreezType kind) {
    switch (entry) {
    case 0: return engine.SinusIn(angle, kind);
    case 1: return engine.CosinusIn(angle, kind);
    case 2: return engine.TangensIn(angle, kind);
    case 3: return engine.CotangensIn(angle, kind);
    case 4: return engine.SecantIn(angle, kind);
    case 5: return engine.CosecantIn(angle, kind);
    default: return {};
    }
}

std::optional<std::string> RadiansOfDegrees(const DegreeBoxes& degrees, const std::string& pi) {
    bool allEmpty = true;
    for (const std::string& d : degrees) allEmpty = allEmpty && d.empty();
    if (allEmpty) return std::nullopt;
    auto whole = [](const std::string& t) { return static_cast<std::int32_t>(platform::RoundHalfEven(platform::Val(t))); };
    const DegreesParts parts{whole(degrees[0]), whole(degrees[1]), whole(degrees[2]), whole(degrees[3])};
    std::string text = platform::FormatSingle(DegreesToRadians(parts, pi));
    return NormalizeNumberText(text);
}

std::optional<DegreeBoxes> DegreesOfRadians(const std::string& radians, const std::string& pi) {
    if (radians.empty()) return std::nullopt;
    const DegreesParts p = RadiansToDegrees(static_cast<float>(platform::Val(radians)), pi);
    return DegreeBoxes{std::to_string(p.Degrees), std::to_string(p.Minutes), std::to_string(p.Seconds),
                       std::to_string(p.Thousandths)};
}

}  // namespace tallixp
