#pragma once
// EquationCalc: the formula evaluator. It holds one formula as a list of text items, reduces it
// bracket group by bracket group (innermost first) with operators by priority, built-in functions
// and variables, in machine doubles or in the engine's exact text arithmetic.
//
// Use: settings (or InitSettings) -> LoadEquation -> any number of evaluations -> ErrorsMessage
// -> ClearEquation. Item lists are indexed from 0; index 0 of a loaded formula is always empty.
//
// The class is split by topic: loading (EquationCalc_load.cpp), the reduction loop
// (EquationCalc_reduce.cpp), argument reading (EquationCalc_args.cpp), the entry points and
// settings (EquationCalc.cpp), the built-in function dispatch (EquationCalc_functions.cpp) and the
// formula as a polynomial (EquationCalc_poly.cpp).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "numcore/engine/NumCore.h"
#include "numcore/eval/ShortExact.h"
#include "numcore/bound/Bound.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/kernel/Pace.h"
#include "numcore/split/TokenSource.h"

namespace commonkit {
class StringList;
class TallixErrorsControl;
}  // namespace commonkit
namespace platform {
class SettingsStore;
}

namespace numcore {

class Polynom;
class FormulaScriptEngine;
class ScriptList;

inline constexpr const char* kEquationCalcClassId = "{43f4ec0c-d25a-4e8c-aa29-e73975c59afd}";
inline constexpr const char* kEquationCalcInterfaceId = "{7b9ad374-2acd-4557-af84-abfb1ec298ee}";
// The constants an evaluator takes where neither it nor its engine has them set (50 places).
inline constexpr const char* kEvaluatorPi = "3.14159265358979323846264338327950288419716939937510";
inline constexpr const char* kEvaluatorE = "2.71828182845904523536028747135266249775724709369995";

// The evaluator's fixed texts.
namespace evaltext {
inline constexpr const char* kLoadBrackets = "Ошибка: скобки в формуле не закрыты";
inline constexpr const char* kCalcBrackets = "Скобки в формуле не закрыты! - Ошибка в формуле";
inline constexpr const char* kBracketsMessage = "Скобки в формуле не закрыты!";
inline constexpr const char* kBracketsCaption = "Ошибка в формуле";
inline constexpr const char* kUnknownFunction = "Функция не определена!";
inline constexpr const char* kArgumentCount = "Неверное количество аргументов!";
// A formula whose items do not alternate operand and operator ("2(3)", "5+", "()").
inline constexpr const char* kMalformed = "Ошибка в формуле!";
// Text of a formula that is no number, name, operator, bracket or comma ("!", "#", "..",
// "2.3.4"): kUnreadable followed by what it is, and the message that names it ("%1").
inline constexpr const char* kUnreadable = "Формулу нельзя прочесть: ";
inline constexpr const char* kUnreadableText =
    "Формулу нельзя прочесть: «%1» - это не число, не имя, не знак действия, не скобка и не запятая!";
// A run-time failure (overflow, division inside a function); the error follows in brackets.
inline constexpr const char* kFailed = "Ошибка вычисления";
inline constexpr const char* kCancelled = "Вычисление прервано!";
// In-band error text: kErrorOpen + reason + kErrorMid + formula + kErrorClose.
inline constexpr const char* kErrorOpen = "<Error Calculated>";
inline constexpr const char* kErrorMid = "</Error Calculated><Function>";
inline constexpr const char* kErrorClose = "</Function>";
inline constexpr const char* kDivisionByZero = "DellNull!!";
// A negative base with an exponent that is not whole (no real power exists).
inline constexpr const char* kNegativeRoot = "Radical In Anti In Two's Steps";
// An operation that needs a whole number, on a value whose bound reaches a whole number while
// its shown value is not whole: the whole part is not known to the digits asked for.
inline constexpr const char* kWholeUnknown = "Whole Part Unknown";
// A refusal that names its place: kRefused, the key of its text in the language table, then each
// argument of the text after kRefusedSep (EvalMessages.h: Refusal, FormulaErrorText).
inline constexpr const char* kRefused = "<Refused>";
inline constexpr char kRefusedSep = '\x1f';
}  // namespace evaltext

// Whether a text is an in-band error text (it then passes through every step untouched).
bool IsErrorText(std::string_view text);

// The built-in function names, in their fixed order from 1 (element 0 empty): the hundred names
// at 1..100, the rounding functions after them.
const std::vector<std::string>& BuiltinFunctionNames();
// The names of the calculator's keys that name a formula-line function under another name
// (tan: tg), as pairs of the key's name and the function's.
const std::vector<std::pair<std::string, std::string>>& KeyNameAliases();

class EquationCalc : public TokenSource {
public:
    // The computation of one built-in function over the group OpenPos..ClosePos of the working
    // list. It reads its arguments with ArgCount and GetValue and returns number text, an
    // in-band error text (ErrorText) or the empty text after FailArgCount/FailUnknown. A run-time
    // failure is thrown as platform::RuntimeError and fails the evaluation.
    using FunctionHandler = std::function<std::string(EquationCalc& calc, const std::string& Name,
                                                      std::int32_t OpenPos, std::int32_t ClosePos)>;

    // Settings are read from the given store (the process's shared store when null); the trace
    // goes to the given error control (the shared one when null).
    explicit EquationCalc(std::shared_ptr<platform::SettingsStore> store = nullptr,
                          commonkit::TallixErrorsControl* errors = nullptr);
    ~EquationCalc() override;
    EquationCalc(const EquationCalc&) = delete;
    EquationCalc& operator=(const EquationCalc&) = delete;

    // ---- loading ----
    void LoadEquation(const std::string& TextFormula, bool CreatePolynome = false);
    void ClearEquation();
    void LoadStringEquation(const std::string& Equation, const std::string& Sepparator);
    std::string GetStrFormula(const std::string& Sep) const;
    std::int32_t Count() const override;
    // Index outside 0..Count reads as the empty text; setting it there changes nothing.
    std::string Item(std::int32_t Index) const override;
    void Item(std::int32_t Index, std::string Value);
    std::int32_t CountOfBracket() const { return countOfBracket_; }
    void CountOfBracket(std::int32_t Value) { countOfBracket_ = Value; }
    // The formula as a polynomial, built by LoadEquation on request (empty for a formula with
    // brackets); none before the first such request.
    std::shared_ptr<Polynom> PolynomFormula() const { return polynomFormula_; }
    void PolynomFormula(std::shared_ptr<Polynom> Value) { polynomFormula_ = std::move(Value); }

    // ---- the formula as a polynomial: each gives a new evaluator holding the resulting
    // formula, or none for a formula with brackets or one that is no polynomial (ErrorsMessage
    // then says why) ----
    // The derivative of order CountDerive + 1 by VarNPD.
    std::unique_ptr<EquationCalc> CalcDerivative(const std::string& VarNPD, std::int32_t CountDerive = 0);
    // The integral, CountIntegr + 1 times, by Variable (no power of x^-1 integrates it).
    std::unique_ptr<EquationCalc> CalcIntegral(const std::string& Variable, std::int32_t CountIntegr = 0);
    // Repeated factors merged and like terms combined; with UseSimplityByNumber also the
    // common primes of the coefficients divided out.
    std::unique_ptr<EquationCalc> Compacting();

    // ---- evaluation ----
    double CalcEquation(std::string& Variable, std::string& Value);
    std::string CalcEquationEx(std::string& Variable, std::string& Value);
    std::string CalcMultiExpression(const commonkit::StringList& Variables);
    std::string CalcMultiEquation(const commonkit::StringList& Variables,
                                  const commonkit::StringList& Values);
    std::string EvaluateExpression();
    void InitSettings();
    // Takes another evaluator's settings: number mode, digits, angle unit, pi and e and cut-off,
    // its engine's too (a script function computes as the formula that calls it).
    void TakeSettings(const EquationCalc& from);

    // ---- settings ----
    fnNumberType TypeNum() const { return typeNum_; }
    // RULED: the evaluator's engine follows every change of the mode and of the digits below,
    // not only the settings it read when made, so the members a formula calls compute in the
    // formula's mode with its digits (an engine left in Normal gives an exact-mode formula the
    // 15 digits of a double).
    void TypeNum(fnNumberType Value);
    // The digits of quotients, roots and logarithms, the engine members' too.
    std::int32_t DevExact() const { return devExact_; }
    void DevExact(std::int32_t Value);
    std::int32_t ExpExact() const { return expExact_; }
    void ExpExact(std::int32_t Value) { expExact_ = Value; }
    std::int32_t RadExact() const { return radExact_; }
    void RadExact(std::int32_t Value);
    std::int32_t LogExact() const { return logExact_; }
    void LogExact(std::int32_t Value);
    fnDegreezType DegrType() const { return degrType_; }
    void DegrType(fnDegreezType Value) { degrType_ = Value; }
    const std::string& PiValue() const { return piValue_; }
    void PiValue(std::string Value) { piValue_ = std::move(Value); }
    const std::string& ExpValue() const { return expValue_; }
    void ExpValue(std::string Value) { expValue_ = std::move(Value); }
    bool DelMoreExist() const { return delMoreExist_; }
    void DelMoreExist(bool Value) { delMoreExist_ = Value; }
    std::int32_t DelMoreMuch() const { return delMoreMuch_; }
    void DelMoreMuch(std::int32_t Value) { delMoreMuch_ = Value; }
    std::int32_t DelMoreStep() const { return delMoreStep_; }
    void DelMoreStep(std::int32_t Value) { delMoreStep_ = Value; }
    bool UseSimplityByNumber() const { return useSimplityByNumber_; }
    void UseSimplityByNumber(bool Value) { useSimplityByNumber_ = Value; }
    const std::string& ErrorsMessage() const { return errorsMessage_; }
    // Setting the message also forgets the place of the last one.
    void ErrorsMessage(std::string Value) {
        errorsMessage_ = std::move(Value);
        errorPlace_.clear();
    }
    // What the last error message is about, when the evaluator knows it: the function that is
    // not defined or was given the wrong number of arguments, or the item that is no number.
    const std::string& ErrorPlace() const { return errorPlace_; }
    float IndexCalcFunction() const { return engine_->IndexCalculate(); }
    // While a script function runs, the script engine's progress.
    float IndexCalcEquation() const;

    // Whether the last evaluation met an error that travels in-band (division by zero, domain).
    bool CalcError() const { return calcError_; }

    // The evaluator's own engine: its Active word carries cancel ("STOP") and function errors.
    NumCore& Engine() { return *engine_; }

    // ---- services for built-in functions ----
    // Replaces the computation of a built-in name (the names of BuiltinFunctionNames); the
    // dispatch hook where the function families plug in.
    void SetFunction(const std::string& Name, FunctionHandler Handler);
    // Number of arguments in the group: 0 for empty brackets, else 1 + the commas inside.
    std::int32_t ArgCount(std::int32_t OpenPos, std::int32_t ClosePos);
    // The argument after Pos (one number, signs before it, or a constant's name: an argument of
    // several items is calculated before the function is called); Pos moves to its end.
    std::string GetValue(std::int32_t& Pos, std::int32_t ClosePos);
    // "pi" and "e" give the engine's values; any other text comes back unchanged.
    std::string GetConstant(const std::string& Text) const;
    // Exact modes: how far an argument's text may lie from the value meant (the constants pi and
    // e to their last digit), and the bound a function's result text carries on.
    bound::Bound ValueBound(const std::string& text) const;
    // Whether an operand text is an unrounded double that a step of this ordinary-mode evaluation
    // made (known to a few units of its last bit), not one typed.
    bool NormalStep(const std::string& text) const { return normalSteps_.count(text) != 0; }
    // l + r in doubles, 0 where it lies within a unit of the last bit of a fractional operand.
    // RULED: such a sum is 0 where one operand has a fraction (and so is a rounding of its decimal
    // or of a step): 0.1+0.2-0.3 showed 5.55111512312578E-17, the exact modes 0. Whole operands
    // are exact: 2^53+2-2^53 stays 2.
    [[gnu::always_inline]] static double SumOfDoubles(double l, double r) {
        const double v = l + r;
        const double a = l < 0 ? -l : l, b = r < 0 ? -r : r, m = a > b ? a : b;
        if (v != 0 && (v < 0 ? -v : v) <= 0x1p-52 * m && (l != std::trunc(l) || r != std::trunc(r))) return 0;
        return v;
    }
    // The same in long double, with l and r the doubles the operands' texts read as.
    [[gnu::always_inline]] static long double SumOfWide(long double lw, long double rw, double l, double r) {
        if (SumOfDoubles(l, r) == 0) return 0;
        const long double v = lw + rw;
        const long double a = lw < 0 ? -lw : lw, b = rw < 0 ? -rw : rw, m = a > b ? a : b;
        const bool fraction = lw != std::trunc(lw) || rw != std::trunc(rw);
        if (v != 0 && (v < 0 ? -v : v) <= 0x1p-60L * m && fraction) return 0;
        // RULED: a difference a thousand times below its operands has lost the digits that the
        // operands' reading to long double rounded away: it is taken from their decimal digits
        // (10000.15-10000.1 showed 0.0500000000000007).
        if ((v < 0 ? -v : v) < 0x1p-10L * m && fraction) return DecimalSum(lw, rw);
        return v;
    }
    // l^r in long double: a whole r up to 64 by products, as the library's power is slow.
    static long double WidePower(long double l, long double r) {
        if (r >= -64 && r <= 64 && r == static_cast<long double>(static_cast<int>(r)))
            return WholePower(l, static_cast<int>(r));
        return std::pow(l, r);
    }
    // l^r for a whole r of at most 64 either way, by products.
    [[gnu::always_inline]] static long double WholePower(long double l, int r) {
        int k = r < 0 ? -r : r;
        long double p = 1, b = l;
        for (; k > 0; k >>= 1) {
            if (k & 1) p *= b;
            b *= b;
        }
        return r < 0 ? 1 / p : p;
    }
    // An operator's value in long double on operands l and r, where the doubles gave v.
    [[gnu::always_inline]] static long double WideOf(std::uint8_t code, long double l, long double r, double v) {
        long double w = v;
        switch (code) {
            case 1: w = SumOfWide(l, r, static_cast<double>(l), static_cast<double>(r)); break;
            case 2: w = SumOfWide(l, -r, static_cast<double>(l), -static_cast<double>(r)); break;
            case 3: w = l * r; break;
            case 5: w = l / r; break;
            case 6: w = WidePower(l, r); break;
            default: break;
        }
        const double d = static_cast<double>(w);
        // Where the long double leaves the doubles' range or loses what they keep, the doubles'.
        return std::isfinite(d) && (d != 0 || v == 0) ? w : v;
    }
    void ResultBound(const std::string& text, const bound::Bound& u) { NoteBound(text, u); }
    // Ordinary mode: the bound of an operand text of the formula loaded next (a script variable's
    // value, as GivenBound); and the last result's value and bound before its rounding to the
    // digits shown (its bound infinite where the exact road computed it).
    void GivenOrdinary(const std::string& text, const bound::Ordinary& value);
    const bound::Ordinary& LastOrdinary() const { return lastOrdinary_; }
    // Where the exact road computed the last result: its value before the rounding to the digits
    // shown, with the bound it carries (infinite where the road gave none).
    const bound::Ordinary& ExactRoadValue() const { return exactRoadValue_; }
    // Exact modes: the bound of an operand text of the formula loaded next (a script variable's
    // value); the next ClearEquation forgets it. And the bound of the last result, as shown.
    void GivenBound(const std::string& text, const bound::Bound& u);
    const bound::Bound& LastResultBound() const { return resultBound_; }
    // The last result before it was rounded to the digits its bound leaves, with that bound
    // (empty text where it was exact or not rounded): what a later step computes on. In the
    // ordinary mode, a reduced result's unrounded value before its rounding to the digits shown.
    const bound::Bounded& LastResultUncut() const { return resultUncut_; }
    // The in-band error text for Reason over the loaded formula; sets CalcError.
    std::string ErrorText(const std::string& Reason);
    // Wrong argument count: sets the message and the engine's "ERROR_ARG"; gives "".
    std::string FailArgCount();
    // Unknown function: sets the message and the engine's "ERROR_FUNC"; gives "".
    std::string FailUnknown();
    // The list of script functions (the process's list unless one is set) and how the script
    // engine is made at the first script call (a ScriptCollections over the evaluator's settings
    // unless one is set; none makes script names unknown).
    void Scripts(std::shared_ptr<ScriptList> Value) { scripts_ = std::move(Value); }
    void ScriptEngineFactory(std::function<std::shared_ptr<FormulaScriptEngine>()> Value) {
        scriptFactory_ = std::move(Value);
    }
    // The working list being reduced (index 0 stays empty).
    const std::vector<std::string>& WorkItems() const { return workItems_; }

    // ---- operators ----
    // Exact-mode priority: + - 1; * \ / 2; ^ 3; anything else 0. Also what loading calls an operator.
    static std::uint8_t GetPriority(std::string_view Text);
    // + 1, - 2, * 3, \ 4, / 5, ^ 6, anything else 0 (in doubles the code is the priority).
    static std::uint8_t GetOperatorCode(std::string_view Text);
    static std::string GetOperatorText(std::uint8_t Code);

private:
    // One operand or operator of a flat reduction.
    struct Token {
        std::string text;       // the item (names already replaced by their constants)
        double value = 0;       // Normal mode: the number the text reads as
        long double wide = 0;   // Normal mode: the same read as a long double
        std::uint8_t code = 0;  // operator code, 0 for an operand
        bool error = false;     // an in-band error text
        bound::Bound u;         // exact modes: how far the text may lie from the value meant
        double err = 0;         // Normal mode: how far wide may lie from the value meant
    };
    // Exact modes: a step's value where its text is short (read once, or computed by the short
    // operators without its text, which is written only where a text is needed).
    struct ShortNode {
        shortexact::Value value;
        bool read = false;     // value and valid are known
        bool valid = false;    // value holds the step's number
        bool pending = false;  // the step's text is still to be written from value
        const std::string* text = nullptr;  // a leaf's text where the plan or the run keeps it
        bound::Bound u;        // how far the step's value may lie from the value meant
    };
    // The loaded formula with its reduction order worked out once, for formulas of numbers,
    // names, operators and brackets; evaluations with one variable run it without re-reading
    // the items (EquationCalc_plan.cpp).
    struct Plan {
        enum class Kind : std::uint8_t {
            Leaf,    // an item of the formula
            Apply,   // an operator on two earlier steps (a = -1: the left operand is 0)
            Group,   // the end of a group of several items
            Single,  // the end of a group of one item
            Negate,  // the sign before a group joined to its result
        };
        struct Step {
            Kind kind = Kind::Leaf;
            std::uint8_t code = 0;
            std::int32_t a = -1, b = -1;
            std::size_t item = 0;  // Leaf: the index in the items
            bool name = false;     // Leaf: a name, or a sign and a name (a variable or a constant)
        };
        bool reduced = false;
        bool pi = false, e = false;  // whether the constants are read
        std::vector<Step> steps;  // the result is the last one's
        // Normal mode, by step: the value of each leaf that is no name; for the name leaves,
        // whether they are the variable (1) or the variable with a sign (2) and otherwise the
        // value they read as. Worked out again when the variable's name or a constant changes.
        std::vector<long double> fixed;
        std::vector<std::uint8_t> match;
        std::string variable;
        bool matched = false;
        std::string piText, eText;
        bool named = false;
        // Normal mode, the steps as operations on value slots (by step, and one more that holds
        // 0), for the evaluations that meet no in-band error: the leaves stay in their slots,
        // and a group's reading back or sign is applied where its value is made.
        struct Op {
            std::uint8_t code = 0;   // an operator's code, or kReread, kNegate
            std::uint8_t after = 0;  // kAfterReread, then kAfterNegate, on the result
            std::int32_t a = 0, b = 0, out = 0;
            // The operands as an evaluation takes them (PrepareNormal): a slot (the variable's
            // leaves the value's), kPrevious, or DoubleSlot(slot) for a slot whose value is also
            // in doubles; and whether the result goes to its slot (else only the next operation
            // takes it).
            std::int32_t ta = 0, tb = 0;
            bool store = true;
            // The code to take while the variable's value is snug (MarkBare), above zero and
            // below it: the operator's code + kSigned where its operands' magnitudes and signs
            // keep the result inside the doubles' range and a sum from cancelling, + kBare where
            // only a sum's check that it does not cancel is left, else the code.
            std::uint8_t snug[2] = {0, 0};
            // The quick run's registers (StackRegisters): the left and the right operand from
            // the top of the held results, the previous result held beneath them first.
            std::uint8_t held = 0;
            // The operands' bounds relative to their magnitudes (PrepareBound).
            double boundA = 0, boundB = 0;
        };
        static constexpr std::uint8_t kHeldLeft = 1, kHeldRight = 2, kHold = 4;
        // The results held in registers where each operation's run starts (and after the last):
        // how many, and the slots of the top one and the one beneath it. Empty where the
        // operations do not take their stored results last in, first out, two deep.
        struct Held {
            std::uint8_t depth = 0;
            std::int32_t top = 0, below = 0;
        };
        std::vector<Held> heldAt;
        static constexpr std::int32_t kPrevious = -1;
        static constexpr std::int32_t DoubleSlot(std::int32_t slot) { return -2 - slot; }
        static constexpr std::int32_t SlotOf(std::int32_t t) { return t >= 0 ? t : -2 - t; }
        // Whether every leaf that is not the variable has a finite double or is itself not
        // finite (then the doubles' checks follow the long doubles').
        bool tame = true;
        static constexpr std::uint8_t kReread = 7, kNegate = 8, kBare = 10, kSigned = 20;
        // A snug value: not zero, its binary exponent within +-kSnugExponent.
        static constexpr int kSnugExponent = 64;
        static constexpr std::uint8_t kAfterReread = 1, kAfterNegate = 2;
        // An operator whose steps reach the clock, and the count of steps before it by turn.
        static constexpr std::uint8_t kBreathe = 4;
        std::vector<std::uint32_t> breaths;
        std::vector<Op> ops;
        std::vector<long double> values;
        // The slots' values that are doubles (the leaves, 0, and the variable's while its value
        // is one), which a double's load reads sooner than the long double's; the operands that
        // take the variable (2 op + 1 for the right one), and whether they read doubles now.
        std::vector<double> doubles;
        std::vector<std::uint32_t> variableOperands;
        bool variableDoubles = false;
        std::vector<std::int32_t> variableSlots, negatedSlots;
        std::int32_t resultSlot = 0;
        // Exact modes, by step: the leaves that are not the variable, read once (their texts
        // kept where they are constants'), until the variable's name or a constant changes.
        std::vector<ShortNode> leaves;
        std::vector<std::string> constants;
        // Normal mode, the bound of a quick run's result (PrepareBound, RunOpsNormal): by slot its
        // value's magnitude (the formula on the operands' magnitudes, "-" taken as "+"); the
        // result's bound relative to its magnitude; bounded false where an operation has no such
        // bound (a power of a computed exponent).
        std::vector<double> magnitudes;
        double resultRelative = 0;
        bool bounded = false;
    };
    class PlanBuilder;
    std::unique_ptr<Plan> BuildPlan(bool normal) const;
    // The plan for the current mode, built at its first use after a load; null when the
    // formula needs the item reduction.
    Plan* CurrentPlan();
    bool RunPlan(Plan& plan, const std::string& Value, const std::string& Variable);
    void PrepareExact(Plan& plan, const std::string& Variable);
    // number not null: where no step meets an in-band error, the value the result's text reads
    // as goes there and no text is written.
    bool RunPlanNormal(Plan& plan, const std::string& Value, const std::string& Variable,
                       std::optional<double>* number = nullptr);
    // The variable's names matched and the constants read for this evaluation.
    void PrepareNormal(Plan& plan, const std::string& Variable);
    // The operations of a prepared plan, the variable's value and that value with its sign turned
    // in their slots: false (nothing else changed) where a step meets an in-band error or a
    // value out of range, which the step-by-step run settles. tame: the value and the negated
    // one each have a finite double or are not finite themselves.
    // error: the result's bound (infinite where none is known).
    bool RunOpsNormal(Plan& plan, bool tame, long double& result, double& error);
    // The relative bounds of the operations' operands and result (Plan::Op::boundA, boundB,
    // Plan::resultRelative).
    void PrepareBound(Plan& plan) const;
    // Set by RunPlanNormal where its result needs the item reduction: no bound proves its 15
    // digits, or a step met an in-band error or a value out of range.
    bool planUnproven_ = false;
    // The running evaluation hands its result over as a double (CalcEquation): no digits of it
    // are shown.
    bool doubleWanted_ = false;
    static void CompileNormal(Plan& plan);
    // The operations' snug codes from the magnitudes their operands can have.
    static void MarkBare(Plan& plan);
    // The registers the quick run holds stored results in, where they serve (Plan::heldAt).
    static void StackRegisters(Plan& plan);
    void DropPlans();

    // The reduction loop: true when the working list was reduced to its result at index 1.
    bool CalcFunc();
    bool CalcFuncSteps();
    // Runs steps that reduce the working list, turning the failures that end an evaluation into
    // ErrorsMessage; false when it failed.
    template <class Steps>
    bool Guarded(Steps&& steps) {
        try {
            return steps();
        } catch (...) {
            return GuardFailed();
        }
    }
    // Guarded's handler, inside a catch block: the failure as ErrorsMessage; gives false.
    bool GuardFailed();
    // The last step of a reduction: the working list's result in its final form (in the exact
    // modes with only the digits its bound u leaves right).
    void FinishResult(std::string& r, bool reduced, const bound::Bound& u) const;
    // The bound of an operator's result r from its operands' texts and bounds.
    // own: the engine's bound of a power it computed (ApplyExact notes it), else none.
    bound::Bound OperatorBound(std::uint8_t code, const std::string& left, const bound::Bound& lu,
                               const std::string& right, const bound::Bound& ru, const std::string& r,
                               const bound::Bound* own = nullptr) const;
    // The ordinary mode's exact road: x^y past the digit limit as e^(y ln x) at the road's places,
    // its bound u carried through the logarithm, the product and the power; none where x or its
    // bound leaves no logarithm.
    std::optional<std::string> PowerByLogarithm(const std::string& x, const bound::Bound& ux, const std::string& y,
                                                const bound::Bound& uy, bound::Bound& u);
    // The same on the short values of a plan step; false where it needs the texts.
    bool ShortBound(std::uint8_t code, const ShortNode& left, const ShortNode& right, const shortexact::Value& r,
                    bound::Bound& u) const;
    // Whether the operator divides by a value that lies within its bound of zero (the divisor of
    // / and \, the base of a power below zero): no result can be shown.
    static bool ZeroDivisor(std::uint8_t code, const std::string& left, const bound::Bound& lu,
                            const std::string& right, const bound::Bound& ru);
    // The same on the short values of a plan step.
    static bool ZeroDivisor(std::uint8_t code, const ShortNode& left, const ShortNode& right);
    // Whether r = left / right is the exact quotient (else it was cut).
    bool ExactQuotient(const std::string& left, const std::string& right, const std::string& r) const;
    // The bounds of the inexact texts the evaluation has made so far, by text (the item reduction
    // hands its values on as texts): an exact text is not there.
    bound::Bound BoundOf(const std::string& text) const;
    void NoteBound(const std::string& text, const bound::Bound& u);
    // Ordinary mode: the bounds of the working items by place, kept beside them (kTypedItem for
    // an item as typed or given: TypedError); a step's result is the one it made, whatever other
    // item has the same text.
    static constexpr double kTypedItem = std::numeric_limits<double>::quiet_NaN();
    double ItemErrorAt(std::size_t i) const { return i < itemErrors_.size() ? itemErrors_[i] : kTypedItem; }
    // The bound of an item as typed: a script variable's given one, else OrdinaryOfText's.
    double TypedError(const std::string& text, long double wide) const;
    // Number text, plain or in exponent form.
    static bool OrdinaryNumber(const std::string& t);
    // The bound of a built-in function's result r on the arguments of the group: the moves of the
    // function at the edges of its arguments' bounds, and its own rounding.
    double NamedError(const std::string& Name, const FunctionHandler& f, std::int32_t OpenPos, std::int32_t ClosePos,
                      const std::string& r);
    // The exact road: the working items `items` computed in exact decimal with guard digits, the
    // result rounded to the ordinary mode's 15 digits. Where it leaves fewer, or fails, the digits
    // proven by it or by the ordinary value (its value also gives the places a tiny one needs);
    // none where neither proves a digit, `failure` then the exact computation's message if any.
    std::optional<std::string> ExactRoad(const std::vector<std::string>& items, bound::Ordinary ordinary,
                                         std::string& failure);
    // The flat reduction of the items strictly between OpenPos and ClosePos.
    std::string CalcFlat(std::int32_t OpenPos, std::int32_t ClosePos);
    // A named group: a built-in function, a script function or an unknown name.
    std::string CalcNamed(const std::string& Name, std::int32_t OpenPos, std::int32_t ClosePos);
    // Each argument of the group that is more than one item (signs before one item aside)
    // reduced to its value in place, as a group of its own; gives the group's new ClosePos.
    std::int32_t ReduceArguments(std::int32_t OpenPos, std::int32_t ClosePos);
    // Whether the loaded formula holds text that is no number, name, operator, bracket or comma
    // and that the lookup does not take as a variable's name; if so, the evaluation is refused
    // with the message that names it and nothing is calculated. Called where unreadable_ is
    // not empty.
    bool RefuseUnreadable(const std::function<bool(std::string_view)>& isVariable);
    // Whether the loaded formula cannot be read as written (an empty argument, an operator
    // without its operand, a bracket right after a number, ...) or holds a name that is no
    // variable and no constant; if so, the evaluation is refused with the message that names
    // the place, nothing calculated (EquationCalc_shape.cpp).
    bool RefuseShape(const std::function<bool(std::string_view)>& isVariable);
    // Works out shapeFault_ and nameItems_ from the items.
    void ReadShape();
    // itemError: the item's bound where a step made it (ItemErrorAt), else kTypedItem.
    Token MakeToken(const std::string& text, double itemError = kTypedItem) const;
    Token ApplyNormal(std::uint8_t code, const Token& left, const Token& right);
    // The operator on two values into v; the reason of an in-band error, or null.
    static const char* ApplyValues(std::uint8_t code, double l, double r, double& v);
    std::string ApplyExact(std::uint8_t code, const std::string& left, const std::string& right);
    // Exact modes: a \ b where an operand is inexact, each taken as shown (bound::AsShown): whole
    // shown operands are those numbers, else the quotient a / b as shown is cut toward zero. The
    // result's bound goes to u.
    std::string WholeQuotientShown(const std::string& left, const bound::Bound& lu, const std::string& right,
                                   const bound::Bound& ru, bound::Bound& u);
    // The exact operation on short operands without the engine (ShortExact.h), into `out`;
    // false where the engine has to run it.
    bool ApplyShort(std::uint8_t code, const std::string& left, const std::string& right, std::string& out) const;
    // Whether the short operators may answer (not while the engine's trace is written).
    bool ShortOperatorsOn() const;
    // Checks the engine's word and status after a call; throws Stopped when the evaluation must end.
    void CheckEngine();
    void CheckFunctionResult();
    // A step of the reduction (or as many as `steps`): ends it on "STOP", and every kBreathSteps
    // steps lets the message loop run when kBreathMs have passed since it last ran.
    void Breathe(std::uint32_t steps = 1);
    // Runs work that reaches the kernel's pace points (loading, planning): every kBreathMs
    // events run, and "STOP" ends it with EvalStop.
    template <class Work>
    auto Paced(Work&& work) {
        kernel::PaceScope pace([this] { PaceBreath(); }, kBreathMs);
        return work();
    }
    void PaceBreath();
    // The items of a formula whose blanks are gone (the body of LoadEquation).
    void LoadItems(std::string text);
    static constexpr std::uint32_t kBreathMs = 25;
    static constexpr std::uint32_t kBreathSteps = 128;
    // A name (or a joined negative name) replaced by its constant; other texts unchanged.
    std::string ResolveOperand(const std::string& text) const;
    // The result of the Normal mode written as text (15 digits, then plain digits).
    static std::string FormatNormal(double value);
    std::string Formula() const;
    void Fail(std::string message);
    // Whether a script function of that name exists, and its call (the script engine plugs in here).
    bool IsScriptFunction(const std::string& Name) const;
    std::string CalcScriptFunction(const std::string& Name, std::int32_t OpenPos, std::int32_t ClosePos);
    void InstallBuiltinFunctions();

    // The polynomial of a bracket-free formula's additive parts (GroupTerms). A numeric division
    // by zero or a factor without a base or degree ("x^") throws: such a formula is no polynomial.
    std::shared_ptr<Polynom> BuildPolynom(const std::vector<std::string>& Parts);
    // PolynomFormula for the formula just loaded: empty with brackets or when it is no polynomial.
    void LoadPolynomFormula();
    // The steps the three polynomial operations share around their own step on P.
    std::unique_ptr<EquationCalc> PolynomOperation(
        const char* routine, const std::function<std::shared_ptr<Polynom>(const std::shared_ptr<Polynom>&)>& step);

    // Copies Items into WorkItems, with the names of the substitution replaced.
    // false (the evaluation failed, with its message) when a cancel ended the copy.
    template <class Lookup>
    bool FillWorkItems(Lookup lookup);
    template <class Lookup>
    void CopyWorkItems(Lookup& lookup);
    std::string Result(bool reduced) const;
    // The same, moved out of the working list (a plan's run leaves nothing else there).
    std::string TakeResult(bool reduced);
    // The single-variable core of CalcEquation and CalcEquationEx; with number, the ordinary
    // mode may give the value the result reads as there instead of the text.
    std::string CalcWithValue(const std::string& Value, const std::string& Variable,
                              std::optional<double>* number = nullptr);
    // Whether the loaded formula has as many closing brackets as opening ones (counted once per load).
    bool BracketsBalance();
    void PushPi();
    void StartListEvaluation();
    // Trace lines are composed only while tracing is on.
    bool Tracing() const;
    void Trace(std::string_view text) const;
    template <class Make>
    void TraceWith(Make&& make) const {
        if (Tracing()) Trace(make());
    }

    std::shared_ptr<platform::SettingsStore> store_;
    commonkit::TallixErrorsControl* errors_;
    std::unique_ptr<NumCore> engine_;

    std::vector<std::string> items_;
    // The indexes of the loaded items that are no number, name, operator, bracket or comma.
    std::vector<std::size_t> unreadable_;
    // ReadShape of the loaded items: known, the first fault's refusal and the item it names, the
    // indexes of the names that are no function's (each needs a value).
    bool shapeKnown_ = false;
    std::string shapeFault_, shapePlace_;
    std::vector<std::size_t> nameItems_;
    // The variable's name whose evaluations RefuseShape let through, until the items change.
    bool shapeNamesOk_ = false;
    std::string shapeNamesFor_;
    std::string loadedText_;  // the text items_ was loaded from; empty after any other change
    std::unique_ptr<Plan> plans_[2];  // by mode: exact, Normal
    bool planBuilt_[2] = {false, false};
    std::vector<Token> planNodes_;
    std::vector<ShortNode> shortNodes_;
    std::vector<std::string> workItems_;
    std::vector<std::pair<std::string, bound::Bound>> bounds_;
    std::unordered_set<std::string> normalSteps_;
    std::vector<std::pair<std::string, bound::Bound>> givenBounds_;
    std::vector<std::pair<std::string, double>> givenErrors_;
    // Ordinary mode: the bound of each working item (ItemErrorAt), and of the result the last
    // CalcFlat or CalcNamed handed back.
    std::vector<double> itemErrors_;
    double stepError_ = kTypedItem;
    bound::Ordinary lastOrdinary_;
    // Ordinary mode: the exact road's last value with its bound (ExactRoadValue).
    bound::Ordinary exactRoadValue_{0, bound::kNothingKnown};
    bool exactRoad_ = false;
    // While the exact road runs: the operators that differ take the ordinary mode's rules.
    bool ordinaryRules_ = false;
    bound::Bound resultBound_;
    bound::Bounded resultUncut_;
    // The engine's bound of the last quotient or power ApplyExact had it compute.
    bound::Bound engineBound_;
    std::int32_t countOfBracket_ = 0;
    std::shared_ptr<Polynom> polynomFormula_;
    bool calcError_ = false;
    bool failed_ = false;
    std::unordered_map<std::string, FunctionHandler> functions_;
    // The names whose computation was put in after the built-in ones (SetFunction).
    std::unordered_set<std::string> replaced_;
    bool installing_ = false;

    fnNumberType typeNum_ = Normal;
    std::int32_t devExact_ = 0;
    std::int32_t expExact_ = 0;
    std::int32_t radExact_ = 0;
    std::int32_t logExact_ = 0;
    fnDegreezType degrType_ = fvDegreez;
    std::string piValue_;
    std::string expValue_;
    bool delMoreExist_ = false;
    std::int32_t delMoreMuch_ = 0;
    std::int32_t delMoreStep_ = 0;
    bool useSimplityByNumber_ = false;
    std::string errorsMessage_;
    std::string errorPlace_;
    float indexCalcEquation_ = 0;
    std::uint32_t breaths_ = 0;
    double equationResult_ = 0;
    std::int8_t bracketsBalanced_ = -1;  // BracketsBalance of the loaded items, -1 not yet known
    std::shared_ptr<ScriptList> scripts_;
    std::function<std::shared_ptr<FormulaScriptEngine>()> scriptFactory_;
    std::shared_ptr<FormulaScriptEngine> scriptEngine_;
};

}  // namespace numcore
