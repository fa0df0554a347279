#pragma once
// NumCore: exact arithmetic on number text of any length, with the operation protocol that makes
// long calculations report progress, stop on "STOP", pause into Savecalc.wri and resume.
//
// The class is split by topic over NumCore*.cpp files. Long operations use the frame declared
// in the private part (Operation, the step helpers, the pause writer and the error tail), so a
// new operation only writes its own steps.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringList.h"
#include "numcore/bound/Bound.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/engine/NumberText.h"
#include "numcore/engine/UnitTables.h"
#include "numcore/kernel/CompareResults.h"
#include "numcore/kernel/Pace.h"

namespace numcore {

namespace powermath {
struct Decimal;
}

namespace kernel {
class ProductCache;
}

namespace detail {
struct SumDigits;  // an addition in column form (NumCore_sum.cpp)
}

// Class and interface identities, for the factory registry and late-bound callers.
inline constexpr const char* kNumCoreTypeLibId = "{39fb6b3f-b966-11d7-beaa-bb2805a45d7b}";
inline constexpr const char* kNumCoreClassId = "{f1520c69-d24c-4047-becd-b40139fae750}";
inline constexpr const char* kNumCoreInterfaceId = "{f84c6c42-aea3-443e-9ec4-dba3e3ea9dd8}";
inline constexpr const char* kNumCoreEventsId = "{3ab541f9-2401-4757-b820-43aff9f91d96}";

enum fnNumberType : std::int32_t { Normal = 0, Extrem10 = 1, Extrem256 = 2 };
enum fnDegreezType : std::int32_t { fvDegreez = 0, fvRadians = 1, fvAbsolute = 2 };

// How the last operation ended. An empty result is also the number zero, so callers look here
// before they show it: only Ok means the text is the answer.
enum class OperationStatus {
    Ok,         // finished; the result is the answer
    Cancelled,  // "STOP" seen: the result is not a number
    Paused,     // the pause file was written; resume with ResumeCalc
    Error,      // a failure went to the error report
    Busy,       // refused: the engine was inside another operation (called from its events)
};

class NumCore {
public:
    using ActiveChangeHandler = std::function<void(const std::string& Value)>;
    using ProgressChangeHandler = std::function<void(float Value)>;

    // Creation: the shared error control, the install folder, bLoad, InitSettings. The settings
    // object is the engine's own unless one is given.
    explicit NumCore(std::shared_ptr<commonkit::Registries> settings = nullptr);
    ~NumCore();
    NumCore(const NumCore&) = delete;
    NumCore& operator=(const NumCore&) = delete;

    // ---- per-call flags: the client sets an operation's flag around the call ----
    bool iSumm = false;
    bool iMinus = false;
    bool iMuch = false;
    bool iDev = false;
    bool iStep = false;
    bool iRadical = false;
    bool iFactorial = false;
    bool iLog = false;
    bool iLn = false;
    bool iMod = false;
    bool iGiperStep = false;
    bool iFactorDBL = false;
    bool isUnit = false;
    std::int32_t iUnitFrom = 0;
    std::int32_t iUnitTo = 0;
    std::string iStepFS;
    bool iStepX = false;
    std::int32_t iStepXLen = 0;
    std::string iTypeNum;
    bool ipNOD = false;
    bool ipNOC = false;
    bool iMultinom = false;
    bool iCountCombination = false;
    bool iStepDec = false;
    bool iSummAll = false;

    // ---- settings and state ----
    // Share of processor time (percent) long loops may take; kept within 0..100.
    std::int16_t ProcessorUsing() const { return processorUsing_; }
    void ProcessorUsing(std::int32_t value);
    bool ConvertCache() const { return convertCache_; }
    void ConvertCache(bool value) { convertCache_ = value; }
    std::int32_t CacheSize() const { return cacheSize_; }
    void CacheSize(std::int32_t value) { cacheSize_ = value; }
    bool UseCache() const { return useCache_; }
    void UseCache(bool value) { useCache_ = value; }
    std::int32_t UpdateMultiIndex() const { return updateMultiIndex_; }
    void UpdateMultiIndex(std::int32_t value) { updateMultiIndex_ = value; }
    std::int32_t UpdateSummIndex() const { return updateSummIndex_; }
    void UpdateSummIndex(std::int32_t value) { updateSummIndex_ = value; }
    const std::string& ModDevInt() const { return modDevInt_; }
    void ModDevInt(std::string value) { modDevInt_ = std::move(value); }
    std::int32_t DelMoreStep() const { return delMoreStep_; }
    void DelMoreStep(std::int32_t value) { delMoreStep_ = value; }
    std::int32_t DelMoreMuch() const { return delMoreMuch_; }
    void DelMoreMuch(std::int32_t value) { delMoreMuch_ = value; }
    bool DelMoreExist() const { return delMoreExist_; }
    void DelMoreExist(bool value) { delMoreExist_ = value; }
    // Switches the trace of every engine of the process (it lives in the shared log).
    bool WriteRunHistory() const;
    void WriteRunHistory(bool value);
    const std::string& Commands() const { return commands_; }
    void Commands(std::string value) { commands_ = std::move(value); }
    std::int32_t HandleForm() const { return handleForm_; }
    void HandleForm(std::int32_t value) { handleForm_ = value; }
    bool SaverNum() const { return saverNum_; }
    void SaverNum(bool value) { saverNum_ = value; }
    // The pause record: lines 3, 1 and 2 of the pause file.
    const std::string& StepCalculate() const { return stepCalculate_; }
    void StepCalculate(std::string value) { stepCalculate_ = std::move(value); }
    const std::string& ArgMidResult() const { return argMidResult_; }
    void ArgMidResult(std::string value) { argMidResult_ = std::move(value); }
    const std::string& MidResult() const { return midResult_; }
    void MidResult(std::string value) { midResult_ = std::move(value); }
    float IndexCalculateUp() const { return indexCalculateUp_; }
    void IndexCalculateUp(float value) { indexCalculateUp_ = value; }
    std::int32_t LogrExact() const { return logrExact_; }
    void LogrExact(std::int32_t value) { logrExact_ = value; }
    std::int32_t RadExact() const { return radExact_; }
    void RadExact(std::int32_t value) { radExact_ = value; }
    std::int32_t DevExact() const { return devExact_; }
    void DevExact(std::int32_t value) { devExact_ = value; }
    fnNumberType NumberType() const { return numberType_; }
    void NumberType(fnNumberType value) { numberType_ = value; }
    // How the double members write their results: the 15 digits shown (the default), or
    // unrounded, as the ordinary mode's steps hand each other their doubles (the evaluator and
    // the panel set it for their runs).
    bound::DoubleDigits ResultDigits() const { return resultDigits_; }
    void ResultDigits(bound::DoubleDigits value) { resultDigits_ = value; }
    // A formula member's double result as text in those digits (formula::Text).
    std::string FormulaText(double value) const;
    // While one lives, the engine writes its double results in the digits given.
    class DigitsScope {
    public:
        DigitsScope(NumCore& engine, bound::DoubleDigits digits) : engine_(engine), before_(engine.ResultDigits()) {
            engine.ResultDigits(digits);
        }
        ~DigitsScope() { engine_.ResultDigits(before_); }
        DigitsScope(const DigitsScope&) = delete;
        DigitsScope& operator=(const DigitsScope&) = delete;

    private:
        NumCore& engine_;
        bound::DoubleDigits before_;
    };
    // Run state shared with the client; setting it raises ActiveChange.
    const std::string& Active() const { return active_; }
    void Active(std::string value);
    // Active(""), without the work where it is empty already and no one is told.
    void ClearActive() {
        if (!active_.empty() || !connections_.empty()) Active(std::string());
    }
    const std::string& ProgressType() const { return progressType_; }
    void ProgressType(std::string value) { progressType_ = std::move(value); }
    const std::string& CurrentForm() const { return currentForm_; }
    void CurrentForm(std::string value) { currentForm_ = std::move(value); }
    // Progress of the running operation, 0..1000; setting it raises ProgressChange.
    float IndexCalculate() const { return indexCalculate_; }
    void IndexCalculate(float value);
    bool IsQuickRadical() const { return isQuickRadical_; }
    void IsQuickRadical(bool value) { isQuickRadical_ = value; }
    bool UsingTrigonometryExact() const { return usingTrigonometryExact_; }
    void UsingTrigonometryExact(bool value) { usingTrigonometryExact_ = value; }
    // Whether the angle the next circular member takes in the ordinary mode is a double that a
    // step computed (known to a few units of its last bit), not a typed number.
    void AngleFromStep(bool value) { angleFromStep_ = value; }
    std::int32_t TrigonometryExact() const { return trigonometryExact_; }
    void TrigonometryExact(std::int32_t value) { trigonometryExact_ = value; }
    // The fraction digits the exact modes' circular functions and their inverses show at least
    // (0: the 15 significant digits of a double), as the ordinary mode's exact road asks.
    std::int32_t CircularPlaces() const { return circularPlaces_; }
    void CircularPlaces(std::int32_t value) { circularPlaces_ = value; }
    const std::string& ExpValue() const { return expValue_; }
    void ExpValue(std::string value) { expValue_ = std::move(value); }
    const std::string& PiValue() const { return piValue_; }
    void PiValue(std::string value) { piValue_ = std::move(value); }

    // ---- events ----
    // Handlers run on the calling thread, inside the operation that raises them.
    int ConnectActiveChange(ActiveChangeHandler handler);
    int ConnectProgressChange(ProgressChangeHandler handler);
    void Disconnect(int connection);

    // ---- frame members ----
    // Resets the yield intervals (2000 additions, 100 multiplications).
    void bLoad();
    // Reloads the settings of Software\Tallix\Pro.
    void InitSettings();
    // Hands the gathered trace entries to the log file.
    void HistoryPastWrite();

    // How far the last result of StepIn, GiperStepIn, DevideIn, RadicalIn or LogarifmIn may lie
    // from the exact value of its operands as given: a unit of the last place a quotient, root
    // or logarithm was cut at (none where it ended), the cuts of long products, of roots and of
    // a reciprocal inside a power, carried on through its steps; none for an exact power. Set
    // as the operation ends; the one rounding of numcore/bound (bound::Shown) cuts by it.
    const bound::Bound& LastBound() const { return lastBound_; }

    // How the last operation ended (see OperationStatus), and the error number when it failed.
    OperationStatus LastStatus() const { return lastStatus_; }
    int LastErrorNumber() const { return lastErrorNumber_; }
    // Where a pause writes its record: the install folder, or the data folder when that is empty.
    std::filesystem::path PauseFilePath() const;
    // The fourth line of a pause file: the record's format version and a hash over the three
    // lines before it, so that a changed record is refused before anything runs on it.
    static std::string PauseSeal(const std::string& argMidResult, const std::string& midResult,
                                 const std::string& stepCalculate);
    // What a pause record, proved against its operation before it resumes, does not fit.
    enum class RecordFault {
        None,
        UnknownOperation,  // no operation that pauses has this name
        ArgumentCount,     // detail: the number of arguments the operation takes
        Argument,          // detail: the argument that is no number the operation takes
        StepForm,          // the step is not written as the operation writes its steps
        StepPastEnd,       // the step lies past the operation's last
        StateForm,         // the state is not written as the operation writes its state
        StateLength,       // the state's length does not fit the step
        StateValue,        // the state is not the value the operation has at that step
        Cancelled,         // "STOP" came while the proof computed steps again: nothing is proved
    };
    struct RecordProof {
        RecordFault fault = RecordFault::None;
        std::string detail;
        // Nothing in the record is wrong, but its state is not one the proof can pin: the
        // operation is computed again from its first step, the state left unread.
        bool fromStart = false;
        explicit operator bool() const { return fault == RecordFault::None; }
        static RecordProof FromStart() { return {RecordFault::None, {}, true}; }
    };
    // Proves a saved calculation (operation, its arguments, state and step) with the settings
    // the resume will run under: the step against the arguments, the state's length against the
    // step, and its value by arithmetic where the record pins it, or fromStart where it does not
    // (NumCore_proof.cpp says what is proved for each operation). The flags must be down;
    // Active is left as it was (a "STOP" set meanwhile stays, and the proof ends Cancelled).
    RecordProof ProvePauseRecord(const std::string& operation, const std::vector<std::string>& arguments,
                                 const std::string& midResult, const std::string& stepCalculate);

    // ---- number text helpers (no state; usable without an engine) ----
    static bool PointIs(const std::string& pM);
    static std::string PointLeft(const std::string& pM);
    static std::string PointRight(const std::string& pM);
    static bool IsNumber(const std::string& Num);
    static std::string ASign(const std::string& Num);
    // Normal form: no leading zeros, no trailing fraction zeros, "0" before a leading point,
    // zero (also a signed zero) as empty text.
    static std::string DelNull(std::string Num);
    // An angle in degrees less its whole turns, exactly: -180 to 180 (a number text that is no
    // plain number comes back as it is). The circular functions take their values so.
    static std::string WithoutTurns(const std::string& Degrees);
    static std::string DelNullLeft(std::string Num);
    static bool IsWord(const std::string& Num);
    static std::string AbsIn(std::string Num);
    static bool SignIs(std::string Num);
    static std::string PointOff(const std::string& pM);
    // Rounds half away from zero at Exact decimal places (before the point when negative).
    std::string CircleIn(std::string Num, std::int32_t Exact, bool ResumeCalc = false);

    // ---- addition, subtraction, comparison ----
    std::string SummIn(std::string g, std::string d, bool ResumeCalc = false, bool NoDellNull = false);
    compResults CompareIt(std::string fNum, std::string sNum, bool ResumeCalc = false);
    std::string MinusIn(std::string Num, std::string Min, bool ResumeCalc = false);

    // ---- multiplication and the product cache (NumCore_much.cpp, NumCore_cache.cpp) ----
    std::string MuchIn(std::string Num, std::string Max, bool ResumeCalc = false);
    // Loads cache<CacheSize>.bin; a missing or faulty file turns UseCache off with a warning.
    void LoadCache();

    // ---- division and remainder (NumCore_devide.cpp) ----
    // Num / Dev truncated after Exact fraction digits and those the points' alignment adds
    // (bound::QuotientPlaces).
    std::string DevideIn(std::string Num, std::string Dev, std::int32_t Exact = 0, bool ResumeCalc = false);
    // The remainder of the truncated division (sign of Num); the whole quotient goes to ModDevInt.
    std::string ModIn(std::string Num, std::string Dev, bool ResumeCalc = false);

private:
    // ---------------------------------------------------------------------------------------
    // Operation frame. Every public operation opens an Operation first:
    //
    //     Operation op(*this, "SummIn", {g, d});   // traces "Function: SummIn( g,d)"
    //     if (op.Refused()) return {};
    //     try { ... steps ... return op.Finish(result); }
    //     catch (...) { return op.Fail("Functions"); }
    //
    // Inside the steps: op.Stop() when StopRequested(), op.Pause(...) when PauseRequested(flag),
    // Progress(flag, value), YieldEvery(step, interval), LimitProcessor(ProcessorUsing()).
    // Operations called from other operations nest freely; a call that arrives from a client's
    // handler while an operation is running is refused with status Busy.
    //
    // FrameEntry is the entry and exit bookkeeping of Operation and of QuietOperation (below):
    // it refuses that nested call, resets the status at the outermost entry and hands it on as
    // the last status at the exit.
    // ---------------------------------------------------------------------------------------
    class FrameEntry {
    public:
        explicit FrameEntry(NumCore& engine);
        ~FrameEntry();
        FrameEntry(const FrameEntry&) = delete;
        FrameEntry& operator=(const FrameEntry&) = delete;
        bool Refused() const { return refused_; }

    protected:
        NumCore& e_;

    private:
        bool refused_ = false;
        // The outermost entry paces the kernel's long work: events run, and "STOP" abandons it.
        std::optional<kernel::PaceScope> pace_;
    };

    class Operation : public FrameEntry {
    public:
        Operation(NumCore& engine, const char* routine, std::initializer_list<std::string_view> args);
        // Normal end: Active = "" with ActiveChange; gives the result back.
        std::string Finish(std::string result);
        // Cancel seen: empty result, Active stays "STOP", no event.
        std::string Stop();
        // Writes the pause record and the pause file, sets Active to "STOP" without an event.
        std::string Pause(std::string argMidResult, std::string midResult, std::string stepCalculate);
        // The common error tail for the exception being handled; gives empty text.
        std::string Fail(const char* module);
        // The same for a member whose neutral result is not text: reports and marks the error.
        void FailQuietly(const char* module);
        const char* Routine() const { return routine_; }

    private:
        // The trace line comes before the entry bookkeeping.
        static NumCore& Traced(NumCore& engine, const char* routine, std::initializer_list<std::string_view> args);
        const char* routine_;
    };

    bool StopRequested() const { return active_ == "STOP"; }
    bool PauseRequested(bool flag) const { return flag && commands_ == "SAVE_MID_RESULT"; }
    // Raises ProgressChange through IndexCalculate when the operation's flag is set.
    void Progress(bool flag, float value);
    // Lets the message loop run when step is a multiple of interval (every step for 0).
    void YieldEvery(std::int64_t step, std::int32_t interval);
    // True once a pacing slice of work (10 ms) has passed since the last yield made by time.
    bool TimedYieldDue();
    // Lets the message loop run once.
    void YieldNow();
    // After a work slice of more than 10 ms, sleeps so that loops take about percent of the time.
    void LimitProcessor(std::int32_t percent);
    // Whether the text is exactly the marker of a form that shows the progress window.
    bool MainFormCalls() const { return currentForm_ == "frmMain" || currentForm_ == "frmMainSkin"; }

    // Runs client code (events, the yield hook, sleeps, message boxes); nested operations
    // started from it are refused while an operation is running.
    template <class F>
    void CallOut(F&& f) {
        ++calloutDepth_;
        struct Leave { int& d; ~Leave() { --d; } } leave{calloutDepth_};
        f();
    }
    void Trace(const char* routine, std::initializer_list<std::string_view> args);
    void Escalate(OperationStatus status);
    // The record that a nested operation writes when it pauses on behalf of its caller: the
    // caller names itself and its signed operands so that a resume keeps the sign.
    using PauseArgsFormat = std::function<std::string(const std::string& first, const std::string& second)>;
    std::string PauseArgs(const PauseArgsFormat& owner, const char* routine, const std::string& first,
                          const std::string& second) const;
    PauseArgsFormat TakePauseOwner() { return std::exchange(pauseOwner_, {}); }
    // Line 1 of a pause record, built only when a pause is taken (operands may be long).
    using PauseArgsText = std::function<std::string()>;

    // Column loops of the addition and subtraction (NumCore_sum.cpp).
    std::string SummColumns(Operation& op, detail::SumDigits sum, bool resume, const PauseArgsText& pauseArgs);
    std::string MinusColumns(Operation& op, std::string digits, bool negative, std::size_t fractionDigits,
                             bool resume, const PauseArgsText& pauseArgs);
    // Plain sum of two number texts in normal form, without trace, events or tests (the carry
    // of CircleIn).
    static std::string PlainSum(const std::string& a, const std::string& b);
    // Long multiplication and long division steps (NumCore_much.cpp, NumCore_devide.cpp).
    struct ProductJob;
    struct DivisionJob;
    bool MultiplyDigits(Operation& op, ProductJob& job);
    std::string DigitProduct(const std::string& M, int d, const kernel::ProductCache* cache);
    bool DivideDigits(Operation& op, DivisionJob& job);

    void RaiseActiveChange(const std::string& value);
    void RaiseProgressChange(float value);

    // The trace and error report shared by every engine of the process.
    static commonkit::TallixErrorsControl& Log() { return commonkit::SharedErrorsControl(); }

    std::shared_ptr<commonkit::Registries> settings_;
    std::string installFolder_;

    std::int16_t processorUsing_ = 0;
    bool convertCache_ = false;
    std::int32_t cacheSize_ = 0;
    bool useCache_ = false;
    std::int32_t updateMultiIndex_ = 0;
    std::int32_t updateSummIndex_ = 0;
    std::string modDevInt_;
    std::int32_t delMoreStep_ = 0;
    std::int32_t delMoreMuch_ = 0;
    bool delMoreExist_ = false;
    bound::Bound lastBound_;
    std::string commands_;
    std::int32_t handleForm_ = 0;
    bool saverNum_ = false;
    std::string stepCalculate_;
    std::string argMidResult_;
    std::string midResult_;
    float indexCalculateUp_ = 0;
    std::int32_t logrExact_ = 0;
    std::int32_t radExact_ = 0;
    std::int32_t devExact_ = 0;
    fnNumberType numberType_ = Normal;
    bound::DoubleDigits resultDigits_ = bound::DoubleDigits::Shown;
    std::string active_;
    std::string progressType_;
    std::string currentForm_;
    float indexCalculate_ = 0;
    bool isQuickRadical_ = false;
    bool usingTrigonometryExact_ = false;
    bool angleFromStep_ = false;
    std::int32_t trigonometryExact_ = 0;
    std::int32_t circularPlaces_ = 0;
    std::string expValue_;
    std::string piValue_;

    // Pacing slice: start time, or none open.
    bool sliceOpen_ = false;
    std::uint32_t sliceStart_ = 0;
    // The last yield made by time (an interval below 1), or none yet.
    bool timedYieldOpen_ = false;
    std::uint32_t timedYieldAt_ = 0;

    // Operation state.
    int depth_ = 0;
    int calloutDepth_ = 0;
    OperationStatus opStatus_ = OperationStatus::Ok;
    OperationStatus lastStatus_ = OperationStatus::Ok;
    int lastErrorNumber_ = 0;
    PauseArgsFormat pauseOwner_;

    struct Connection {
        int id;
        ActiveChangeHandler active;
        ProgressChangeHandler progress;
    };
    std::vector<Connection> connections_;

    std::shared_ptr<kernel::ProductCache> productCache_;
    int nextConnection_ = 1;

    // =========================================================================================
    // Base conversion (NumCore_base.cpp) and unit conversion (NumCore_units.cpp).
    // =========================================================================================
public:
    // Binary or hexadecimal digits to a double; a character that is no digit of the base counts 0.
    double FromBin(const std::string& Num);
    double FromHex(const std::string& Num);
    // Digits of the magnitude rounded half to even ("2.5" gives "10"); from 2^31 on error 6.
    // ToHex raises ProgressChange at every digit.
    std::string ToBin(double Num);
    std::string ToHex(double Num);
    // Exact forms on whole numbers of any length. The decimal side is number text whose integer
    // part alone is converted (sign and fraction dropped; anything else there is error 13); zero
    // gives "0". ToHexIn raises ProgressChange at each digit that changes the figure, and stops
    // on "STOP".
    std::string FromBinIn(const std::string& Num);
    std::string ToBinIn(const std::string& Num);
    std::string FromHexIn(const std::string& Num);
    std::string ToHexIn(const std::string& Num);

    // Value in unit ixUnitTo of the kind TypeUnit ("MASS", "LONG", ...), multiplied exactly by
    // the factor's 15-digit text with iMuch set. An unknown kind gives empty text with status
    // Error; an index outside the kind's units is error 9.
    std::string UnitsTrans(std::string Value, const std::string& TypeUnit, std::int32_t ixUnitFrom,
                           std::int32_t ixUnitTo);

private:
    std::string DoubleToDigits(double Num, unsigned bits, bool progress);
    std::string DigitsInToDecimal(const char* routine, const std::string& Num, unsigned bits);
    std::string DecimalToDigitsIn(const char* routine, const std::string& Num, unsigned bits, bool progress);
    // Lets events run during a long conversion and ends it when the client asks to stop.
    std::function<void()> ConversionBreather();
    // The end of a conversion for the exception being handled: a stop ends it; a failure marks
    // it and goes on to the caller.
    std::string ConversionFailed(Operation& op);
    // Marks the running operation failed for a failure that goes on to the caller.
    void FailToCaller(int number);
    // Inside a handler: true, with the operation marked cancelled, when the exception being
    // handled is the kernel giving up its work on "STOP".
    bool Abandoning();
    // The kernel's pacing hook: lets events run and abandons the work on "STOP".
    void PaceTick();
    // Part of bLoad.
    void LoadUnitMatrices();
    UnitMatrices unitMatrices_;

    // =========================================================================================
    // Circular and hyperbolic functions (NumCore_trig.cpp), combinations and progressions
    // (NumCore_combin.cpp), functions over number lists (NumCore_lists.cpp).
    // =========================================================================================
public:
    // Circular functions. With UsingTrigonometryExact the sine and cosine are power series of
    // TrigonometryExact terms over the angle reduced to -pi..pi with PiValue (the text forms
    // exact to DevExact fraction digits, or to those of the angle when it has more); the other
    // four divide them. Without it they are the platform's double functions. Degrees are
    // converted with PiValue; a unit other than degrees or radians gives "" or 0.
    // None of them traces or traps; a result that is no finite number ("NAN", "INF") marks
    // the last status Error.
    std::string SinusIn(std::string Num, fnDegreezType DegreezType);
    std::string CosinusIn(std::string Num, fnDegreezType DegreezType);
    std::string TangensIn(std::string Num, fnDegreezType DegreezType);
    std::string CotangensIn(std::string Num, fnDegreezType DegreezType);
    std::string SecantIn(std::string Num, fnDegreezType DegreezType);
    std::string CosecantIn(std::string Num, fnDegreezType DegreezType);
    double Sinus(double Num, fnDegreezType DegreezType);
    double Cosinus(double Num, fnDegreezType DegreezType);
    double Tangens(double Num, fnDegreezType DegreezType);
    double Cotangens(double Num, fnDegreezType DegreezType);
    double Secant(double Num, fnDegreezType DegreezType);
    double Cosecant(double Num, fnDegreezType DegreezType);
    // Inverse circular functions, always in doubles. Arguments outside the domain (|x| > 1 for
    // the arcsine and arccosine, |x| < 1 for the arcsecant and arccosecant) give NaN.
    std::string ArcSinusIn(std::string Num, fnDegreezType DegreezType);
    std::string ArcCosinusIn(std::string Num, fnDegreezType TypeDegreez);
    std::string ArcTangensIn(std::string Num, fnDegreezType TypeDegreez);
    std::string ArcCotangensIn(std::string Num, fnDegreezType TypeDegreez);
    std::string ArcSecantIn(std::string Num, fnDegreezType DegreezType);
    std::string ArcCosecantIn(std::string Num, fnDegreezType DegreezType);
    double ArcSinus(double Num, fnDegreezType DegreezType);
    double ArcCosinus(double Num, fnDegreezType TypeDegreez);
    double ArcTangens(double Num, fnDegreezType TypeDegreez);
    double ArcCotangens(double Num, fnDegreezType TypeDegreez);
    double ArcSecant(double Num, fnDegreezType DegreezType);
    double ArcCosecant(double Num, fnDegreezType DegreezType);
    // -1, 0 or 1 by CompareIt with "0".
    std::int32_t SignAbsolute(std::string Num);
    // Hyperbolic functions and their inverses: doubles in the Normal mode, else exact, with
    // e^x = StepIn(ExpValue, x), roots at RadExact, natural logarithms at LogrExact and
    // divisions at DevExact. No trace of their own; once a step fails the result is empty.
    std::string HyperBSinusIn(std::string Num);
    std::string HyperBCosinusIn(std::string Num);
    std::string HyperBTangensIn(std::string Num);
    std::string HyperBCotangensIn(std::string Num);
    std::string HyperBSecantIn(std::string Num);
    std::string HyperBCosecantIn(std::string Num);
    std::string ArcHyperBSinusIn(std::string Num);
    std::string ArcHyperBCosinusIn(std::string Num);
    std::string ArcHyperBTangensIn(std::string Num);
    std::string ArcHyperBCotangensIn(std::string Num);
    std::string ArcHyperBSecantIn(std::string Num);
    std::string ArcHyperBCosecantIn(std::string Num);

    // Combinations C(Num, Count) = Num! / ((Num - Count)! Count!) and arrangements
    // P(Num, Count) = Num! / (Num - Count)!, for 0 <= Count <= Num; zero outside.
    // PerestIn writes the normalised Num back.
    std::string CountCombinationIn(std::string Num, std::string Count, bool ResumeCalc = false);
    double CountCombin(double Num, double Count, bool ResumeCalc = false);
    std::string PerestIn(std::string& Num, const std::string& Count, bool ResumeCalc = false);
    double Perest(double Num, double Count, bool ResumeCalc = false);

    // Progressions over a list of exactly three items (else "" or 0, without a report):
    // term a + d(n-1) of (a, d, n), term b q^(n-1) of (b, q, n), sum (a+z)n/2 of (a, z, n) and
    // sum (zq-b)/(q-1) of (b, z, q); the ratio 1 is an error (the sum needs the term count).
    std::string ArifmeticProgrecyNum(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string GeometricProgrecyNum(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string ArifmeticProgrecySum(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string GeometricProgrecySum(const commonkit::StringList& Num, bool ResumeCalc = false);
    double ArifmProgNum(const commonkit::StringList& Num, bool ResumeCalc = false);
    double GeomProgNum(const commonkit::StringList& Num, bool ResumeCalc = false);
    double ArifmProgSum(const commonkit::StringList& Num, bool ResumeCalc = false);
    double GeomProgSum(const commonkit::StringList& Num, bool ResumeCalc = false);
    // Power tower: Num ^ (Num ^ ... ^ 1) with GStep powers; 1 for GStep below 1.
    double GpStep(double Num, std::int32_t GStep, bool ResumeCalc = false);

    // Sum, product and arithmetic mean of the items: exact unless NumberType is Normal.
    std::string SummAll(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string MuchAll(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string MidIn(const commonkit::StringList& Num);
    // Geometric mean: the RadExact root of the exact product, and in doubles as platform text
    // (empty when the power is undefined).
    std::string GeoMIDIn(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string GeoMid(const commonkit::StringList& Num, bool ResumeCalc = false);
    // Greatest common divisor and least common multiple by Euclid. Every item must be a whole
    // number above zero (else error 5; the double forms also error 6 beyond 32 bits); the
    // list is only read.
    std::string CalcNODIn(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string CalcNOD(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string CalcNOCIn(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string CalcNOC(const commonkit::StringList& Num, bool ResumeCalc = false);
    // 1-based position of the first smallest or largest item; 0 for an empty list. The In
    // forms compare with CompareIt, the others as doubles.
    std::int32_t MinNum(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::int32_t MinNumIn(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::int32_t MaxNum(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::int32_t MaxNumIn(const commonkit::StringList& Num, bool ResumeCalc = false);

private:
    // Frame of the members that write no trace line of their own: the exact operations they
    // call nest inside it, so the last status covers the whole call.
    class QuietOperation : public FrameEntry {
    public:
        explicit QuietOperation(NumCore& engine) : FrameEntry(engine) {}
        // Marks the call failed without a report.
        void Fail(int number) { e_.FailToCaller(number); }
        // "NAN"/"INF" results are no numbers: the status says so.
        std::string Checked(std::string result, double value);
    };
    // The double-to-text conversion of the engine: general format in ResultDigits, then ToPoint
    // and ToExtNum.
    std::string AsNumberText(double value) const;
    // The same for a long double: where the results are unrounded, the fewest digits that read
    // back as it where it is no double, else its double's text.
    std::string AsWideText(long double value) const;
    // The fields of the shared error report for a failure of routine in module.
    commonkit::TallixErrorsControl& FillErrorReport(int number, const char* routine, const char* module);
    // The common error tail for the exception being handled, under the given routine name: the
    // running operation marked failed, and the report with its message unless the user's input
    // caused the failure.
    void ReportError(const char* routine, const char* module = "Functions");
    // "Num= " and ",item" for every item.
    static void TraceList(const commonkit::StringList& Num);
    // Angle of the circular functions in radians; NaN for an unknown unit.
    double DoubleAngle(double Num, fnDegreezType unit) const;
    // Whether an operation nested in the running one failed, stopped or paused.
    bool StepFailed() const { return opStatus_ != OperationStatus::Ok; }
    using TextExact = std::function<std::string(const std::string&)>;
    // One circular member in text: in the exact modes in decimal (DecimalCircular), in the
    // ordinary one the double function of the angle, or its series with UsingTrigonometryExact.
    std::string CircularIn(std::string Num, fnDegreezType unit, double (*value)(double));
    // A circular function (a circulardecimal::Function) or an inverse one (a
    // circulardecimal::Inverse) of the exact modes, its bound left in LastBound.
    std::string DecimalCircular(const std::string& Num, fnDegreezType unit, bool inverse, int function);
    // The double function of the angle; 0 for an unknown unit.
    double CircularValue(double Num, fnDegreezType unit, double (*value)(double)) const;
    // The same from the angle's text (any number of digits), the turns off exactly.
    double CircularOfText(const std::string& Num, fnDegreezType unit, double (*value)(double)) const;
    // The sine or cosine series over the double angle reduced to -pi..pi.
    double CircularSeries(double Num, fnDegreezType unit, bool cosine) const;
    // The ordinary mode's argument of a step within its bound of 1 or -1, where an inverse
    // function's domain ends or its pole lies, as that edge; any other text unchanged.
    std::string AtUnitEdge(std::string Num) const;
    // One inverse circular member in text: in doubles in the ordinary mode, in decimal in the
    // exact ones.
    std::string InverseCircularIn(std::string Num, fnDegreezType unit, double (*radians)(double));
    // One hyperbolic member: value on the double path, exact on the text path.
    std::string HyperbolicIn(std::string Num, long double (*value)(long double), const TextExact& exact);
    // A hyperbolic member whose exact form combines d = e^x and p = e^-x; once computing
    // either failed the form is not reached.
    using ExpPairForm = std::function<std::string(const std::string& d, const std::string& p)>;
    std::string HyperbolicExpIn(std::string Num, long double (*value)(long double), const ExpPairForm& form);
    std::string ChainRoot(const std::string& v);
    std::string ChainLog(const std::string& v);
    // The base e of the chained formulas, with `digits` fraction digits: ExpValue, or e itself
    // where ExpValue is e rounded to fewer digits (a base of another value is kept as it is).
    std::string ChainE(std::size_t digits) const;
    std::string ChainDevide(const std::string& a, const std::string& b);
    // The frame of the progressions: the list trace, the routine's trace line, exactly three
    // items (else the neutral result without a report) and the error tail, reported under
    // reportAs for the text forms.
    using ProgressionText = std::function<std::string(const std::string&, const std::string&, const std::string&)>;
    std::string ProgressionIn(const commonkit::StringList& Num, const char* routine, const char* reportAs,
                              const ProgressionText& body);
    double ProgressionValue(const commonkit::StringList& Num, const char* routine,
                            long double (*body)(long double, long double, long double));
    std::string GcdLcmIn(const commonkit::StringList& Num, bool lcm, const char* routine, bool exact);
    // The pass of SummAll and MuchAll: the exact step unless NumberType is Normal, else the
    // double step through the engine's number text; yields every yieldEvery items (in the
    // Normal mode too with yieldPlain).
    using ListStep = std::function<std::string(const std::string& r, const std::string& item)>;
    std::string FoldList(const commonkit::StringList& Num, const char* start, const ListStep& exact,
                         long double (*plain)(long double, long double), std::size_t yieldEvery, bool yieldPlain);
    // MinNum, MaxNum and their In forms.
    std::int32_t ExtremeItem(const commonkit::StringList& Num, const char* routine, bool largest, bool exact);

    // =========================================================================================
    // Powers and roots (NumCore_powers.cpp, NumCore_roots.cpp), logarithms (NumCore_logs.cpp)
    // and factorials (NumCore_factorials.cpp). Resumed calls of the closed-form computations
    // (roots of whole degrees, logarithms) start again from their arguments, which give the
    // uninterrupted result; the step-by-step ones continue from their pause record.
    // =========================================================================================
public:
    // Num to the power Stp: exact for whole exponents (a negative one through DevideIn at
    // DevExact), through a chain of tenth roots at RadExact for fractional ones. 0^0 is "1",
    // 0 to a negative power is error 11, a fractional power of a negative number is error 5.
    std::string StepIn(std::string Num, std::string Stp, bool ResumeCalc = false);
    // The Rad-th root of Num truncated after Exact + 1 fraction digits (digit search) or after
    // exactly Exact digits (IsQuickRadical); an exact whole root has no fraction. A degree of 0
    // or below and an even root of a negative number are error 5; an odd root of a negative
    // number is its negative.
    std::string RadicalIn(std::string Num, std::string Rad, std::int32_t Exact = 0, bool ResumeCalc = false);
    // The fraction digits RadicalIn cuts a root of a whole degree after.
    std::size_t RootPlaces(std::int32_t Exact) const;
    // The power tower Num^(Num^(...)) of height GStep (a whole number; height 0 gives "1").
    // The first form writes the "."-normalised texts back.
    std::string GiperStepIn(std::string& Num, std::string& GStep, bool ResumeCalc = false);
    std::string GiperStepIn(const std::string& Num, const std::string& GStep, bool ResumeCalc = false);
    // log of Num to the base LStep truncated after exactly Exact fraction digits (trailing zeros
    // kept); negative below 1. Num <= 0 or a base <= 1 is error 5.
    std::string LogarifmIn(std::string Num, std::string LStep, std::int32_t Exact = 0, bool ResumeCalc = false);
    // n! for a whole n >= 0; anything else is error 5.
    std::string FactorialIn(std::string Num, bool ResumeCalc = false);
    // n! in doubles: NaN (status Error) for a negative or fractional n; above 170 the overflow
    // message, Active "STOP" and 0.
    double Factor(double Num, bool ResumeCalc = false);
    // n!! = n (n-2) (n-4) ... (0!! = 1!! = 1), exactly and in doubles.
    std::string FactorialDBLIn(std::string Num, bool ResumeCalc = false);
    double factorDBL(double Num, bool ResumeCalc = false);
    // (sum of the items)! / (product of the items' factorials), exactly and in doubles.
    std::string MultinomIn(const commonkit::StringList& Num, bool ResumeCalc = false);
    std::string Multinom(const commonkit::StringList& Num, bool ResumeCalc = false);

private:
    // Thrown by the steps of a long computation to leave it: on "STOP", on a pause request
    // (the operation then writes its record), or after a record has been written.
    struct Interrupted {
        enum Kind { Stop, Pause, Done } kind;
    };
    // A checkpoint between steps: lets the message loop run, then throws on "STOP" or, with the
    // flag set, on "SAVE_MID_RESULT".
    std::function<void()> StepCheck(bool flag);
    // The end of an interrupted operation: its empty result, the pause record written first.
    std::string Interrupt(Operation& op, const Interrupted& i, const std::string& args, const std::string& mid,
                          const std::string& step);
    // Whether a nested operation failed, was stopped or paused (the outer one then gives up).
    bool NestedFailed() const { return opStatus_ != OperationStatus::Ok; }
    // What iStepFS holds for the power of Num to Stp: it marks the outermost power.
    static std::string StepSignature(const std::string& Num, const std::string& Stp);
    // Each power gives its result and its bound (see LastBound).
    bool PowerOf(Operation& op, const std::string& Num, const std::string& Stp, bool resume, bool owner,
                 std::string& out, bound::Bound& u);
    // The name of a power's pause record, made only for a pause: it holds the operands' digits.
    using PauseName = std::function<std::string()>;
    bool IntegerPower(Operation& op, const std::string& Num, const std::string& Stp, const PauseName& args,
                      bool resume, bool owner, std::string& out, bound::Bound& u);
    bool RepeatedPower(Operation& op, const std::string& base, bool negative, std::uint64_t n,
                       const PauseName& args, bool resume, bool owner, std::string& out, bound::Bound& u);
    // The cut of the products of a power's chain of n factors of base under the product cut
    // `much`: that many fraction digits and the guard digits the later factors may cost.
    static std::int32_t ChainCut(std::int32_t much, const std::string& base, std::uint64_t n);
    // One prover per paused operation (NumCore_proof.cpp).
    struct PauseProof;
    // The guard digits a fractional power's chain of roots over k exponent digits takes beyond
    // RadExact, DelMoreMuch and DelMoreStep.
    static std::int32_t RootChainGuard(std::size_t k);
    // RadExact, DelMoreMuch and DelMoreStep raised by a root chain's guard digits for its lifetime.
    class RootChainDigits {
    public:
        RootChainDigits(NumCore& e, std::size_t k)
            : e_(e), rad_(e.radExact_), much_(e.delMoreMuch_), step_(e.delMoreStep_) {
            const std::int32_t g = RootChainGuard(k);
            e.radExact_ += g;
            if (e.delMoreMuch_ >= 0) e.delMoreMuch_ += g;
            if (e.delMoreStep_ >= 0) e.delMoreStep_ += g;
        }
        ~RootChainDigits() {
            e_.radExact_ = rad_;
            e_.delMoreMuch_ = much_;
            e_.delMoreStep_ = step_;
        }
        RootChainDigits(const RootChainDigits&) = delete;
        RootChainDigits& operator=(const RootChainDigits&) = delete;

    private:
        NumCore& e_;
        std::int32_t rad_, much_, step_;
    };
    bool FractionalPower(Operation& op, const std::string& Num, const std::string& Stp, const PauseName& args,
                         bool resume, std::string& out, bound::Bound& u);
    // The power by the exact root, when it is within reach (false: not tried).
    bool ExactFractionalPower(Operation& op, const powermath::Decimal& b, const std::string& Num,
                              const std::string& whole, const std::string& digits, const PauseName& args,
                              std::string& out, bound::Bound& u);
    std::string RadicalColumn(Operation& op, const std::string& Num, const std::string& Rad, std::int32_t Exact,
                              bool flag);
    // The digit search itself, for a degree with a fraction (its powers are fractional powers).
    std::string RootDigitSearch(Operation& op, const std::string& Num, const std::string& Rad, std::int32_t Exact,
                                bool resume, bool flag);
    // trialError takes the largest relative bound of the trial powers.
    std::string FindRootDigit(const std::string& Num, const std::string& Rad, std::string candidate,
                              std::size_t position, int mode, double& trialError);
    // Progress of a root: IndexCalculate with the flag, the 700 scale with iStepX.
    void RootProgress(double fraction, bool flag);

    // =========================================================================================
    // Formulas over a few numbers: statistics (NumCore_stats.cpp), finance and percent
    // (NumCore_finance.cpp), probability, counting and series (NumCore_probability.cpp),
    // determinants and distances (NumCore_geometry.cpp). They write no trace line and trap no
    // error: NumberType Normal computes in doubles, where a division by zero, an overflow or an
    // undefined operation is the platform's run-time error; any other mode computes on number
    // text with DevExact fraction digits for divisions and RadExact for roots, and the last
    // status covers the exact operations of the whole call. Lists are only read.
    // =========================================================================================
public:
    // Statistics of a list. m is the mean (MidIn), s the sample standard deviation.
    std::string DisperceInput(const commonkit::StringList& Num);       // (n*sum x^2 - (sum x)^2) / (n(n-1))
    std::string DisperceGeneral(const commonkit::StringList& Num);     // (n*sum x^2 - (sum x)^2) / n^2
    std::string StandartOut(const commonkit::StringList& Num);         // sqrt DisperceInput
    std::string StandartOutGeneral(const commonkit::StringList& Num);  // sqrt DisperceGeneral
    // Sample excess: n(n+1)/((n-1)(n-2)(n-3)) * sum ((x-m)/s)^4 - 3(n-1)^2/((n-2)(n-3)).
    std::string ExcessDatas(const commonkit::StringList& Num);
    // Sample skewness n/((n-1)(n-2)) * sum ((x-m)/s)^3; empty text below three items.
    std::string AsimetryRasp(const commonkit::StringList& Num);
    std::string MiddleOutToMid(const commonkit::StringList& Num);    // mean absolute deviation sum |x-m| / n
    std::string SummQuadroMiddle(const commonkit::StringList& Num);  // sum (x-m)^2
    std::string SummQuadro(const commonkit::StringList& Num);        // sum x^2
    // sum x^3 from "0", with iSumm set around each exact addition; IndexCalculateUp follows the items.
    std::string SummCubs(const commonkit::StringList& Num);
    // Moments of order Item(1) of the data items 2 to n, divided by their count: central about
    // their own mean, and raw. ProgressChange after every item.
    std::string CentrePowMid(const commonkit::StringList& Num);
    std::string PowMid(const commonkit::StringList& Num);
    // The middle of the items in numeric order, or the mean of the two middle ones.
    std::string Median(const commonkit::StringList& Num);
    std::string MiddleHarm(const commonkit::StringList& Num);  // mean of the reciprocals sum (1/x) / n

    // Finance and percent. Lists hold their operands at fixed places a, b, c, ... (items 1, 2, 3...).
    std::string InProcent(std::string Num);                        // Num*100
    std::string MultiProcent(std::string Num, std::string Prc);    // Num*Prc/100
    std::string FactYearProc(std::string Nominal, std::string PerInYear);  // (1 + N/P)^P - 1
    std::string CennaNomSkidk(const commonkit::StringList& Num);   // a - b*(a*(c/d))
    std::string CnNarForce(const commonkit::StringList& Num);      // 100(1 + ac/f)/(1 + bd/f) - 100ae/f
    std::string CennaNomKazn(std::string Skid, std::string DSM);   // (1 - Skid*DSM/360)*100
    std::string NormSkid(const commonkit::StringList& Num);        // ((a - b)/b)*(c/d), d "356" when empty
    std::string SummInCenn(const commonkit::StringList& Num);      // a/(1 - b*(c/d)), d "356" when empty
    std::string CleanInVolumeTeach(const commonkit::StringList& Num);  // sum over i >= 2 of x/x^(i-1)
    std::string NomonProcStav(std::string Nominal, std::string PerInYear);  // k((1 + N)^(1/k) - 1), k = int P
    std::string ProcFullInvPpr(const commonkit::StringList& Num);  // ((a - b)/b)*(c/d)
    std::string DohodKazn(std::string Cena, std::string Time);     // ((100 - Cena)/Cena)*(360/Time)
    // ((b/100 + c/d) - (r + s))/(r + s) * dg/f with r = (c/d)(e/g), s = a/100.
    std::string DohodCenn(const commonkit::StringList& Num);
    std::string YearAmortMatr(const commonkit::StringList& Num);   // 2(a - b)(c - d + 1)/(c(c + 1))

    // Probability, counting and series. M is normalised ("," to ".") in the caller's variable.
    std::string CountRazmMornAlso(std::string N, std::string& M);  // (N + M - 1)! / (M!(N - 1)!)
    std::string CountRazmMorn(std::string N, std::string& M);      // N! / (N - M)!
    // Poisson (mode, k, L): mode "0" L^k e^-L / k!, mode "1" the sum over i = 0..k (k rounded
    // half to even) of L^i e^-L / i!; any other mode empty text.
    std::string Puasson(const commonkit::StringList& Num);
    std::string NRaspComb(const commonkit::StringList& Num);   // prod over i >= 2 of C(x1 + xi - 1, i - 1)
    std::string NInput(const commonkit::StringList& Num);      // n! / prod xi!, n the item count
    std::string PerestMuch(const commonkit::StringList& Num);  // n! / prod (i^xi * xi!), n the item count
    std::string IntegralRasp(std::string Num, std::string Lambda);  // 1 - e^(-Lambda*Num)
    std::string PVerotn(std::string Num, std::string Lambda);       // Lambda * e^(-Lambda*Num)
    std::string AFiser(std::string Num);  // inverse Fisher transform tanh(Num)
    std::string Fiser(std::string Num);   // Fisher transform ln((1 + Num)/(1 - Num)) / 2
    // Hypergeometric (k, m, K, N): C(K, k)*C(N - K, m - k) / C(N, m); empty unless 4 items.
    std::string HyperGeoDest(const commonkit::StringList& Num);
    // sum of xj^e over the items j = 4..n, e running from item 2 up by one per item; empty text unless
    // item 2 - item 3 - 1 equals n - 3. Item 1 plays no part.
    std::string SeriesSumm(const commonkit::StringList& Num);

    // Determinants of 4, 9 or 16 items row after row, by the first row; distances of two points
    // given coordinate by coordinate (A1, B1, A2, B2, ...). Another count gives empty text.
    std::string OpredilForeth(const commonkit::StringList& Num);
    std::string OpredilThird(const commonkit::StringList& Num);
    std::string OpredilDouble(const commonkit::StringList& Num);
    std::string NMerLength(const commonkit::StringList& Num);  // any even count
    std::string ThirdLength(const commonkit::StringList& Num);
    std::string SquareLength(const commonkit::StringList& Num);

    // Whether the list member of that name takes a list of n items. The determinants, the
    // distances, HyperGeoDest and AsimetryRasp give empty text for any other count, which is
    // no zero: a caller refuses such a count before it calls. Other names take any count.
    static bool TakesCount(std::string_view member, std::size_t n);

private:
    using FormulaBody = std::function<std::string()>;
    // Runs a formula: the exact operations it calls nest in it, so the last status tells a
    // failure or a cancel in any of them; a failure of the double path goes on to the caller.
    std::string Formula(const FormulaBody& body);
    bool FormulaExact() const { return numberType_ != Normal; }
    // A nested operation was cancelled or paused: the formula gives up.
    bool FormulaHalted() const;
    // Exact steps with the engine's digit settings: DevExact, RadExact, LogrExact and ExpValue.
    std::string FxDiv(const std::string& a, const std::string& b);
    std::string FxRoot(const std::string& v, const std::string& degree);
    std::string FxSqrt(const std::string& v);
    std::string FxLn(const std::string& v);
    std::string FxExp(const std::string& x);  // ExpValue^x
    std::string Variance(const commonkit::StringList& Num, bool sample);
    std::string Deviation(const commonkit::StringList& Num, bool sample);  // sqrt Variance
    std::string FactorialQuotient(const commonkit::StringList& Num, bool weighted);  // NInput, PerestMuch
    std::string DecayIn(const std::string& Num, const std::string& Lambda);  // e^(-Lambda*Num)
    double DecayValue(const std::string& Num, const std::string& Lambda) const;
    long double DecayWide(const std::string& Num, const std::string& Lambda) const;
    std::string Moment(const commonkit::StringList& Num, bool central);
    std::string ChangeShare(const commonkit::StringList& Num, bool defaultDays);
    std::string Determinant(const commonkit::StringList& Num, std::size_t order);
};

}  // namespace numcore
