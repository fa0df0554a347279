#pragma once
// Exact arithmetic of the base-256 number mode. Operands arrive as decimal number text, become
// ExtremNum values holding one base-256 digit per character (most significant first), are
// computed on exactly, and go back to decimal text.
//
// The workers change the values passed to them in place (normalising, padding, flipping signs),
// so a caller that needs an operand afterwards passes a copy. One instance runs one operation
// at a time: a call made while another is letting events run is refused (see Busy).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/records/ExtremNum.h"
#include "numcore/engine/NumCore.h"  // compResults, shared with the decimal engine

namespace numcore {

class NumCoreBin {
public:
    using ExtremNum = commonkit::ExtremNum;

    // Base-256 fraction digits made from a decimal fraction: at most MaxDevConv + 1. With 124,
    // the 125 digits of such a fraction write out in full within the 1001 decimal digits.
    static constexpr std::size_t kDefaultMaxDevConv = 124;
    // Decimal fraction digits written for a base-256 fraction; the rest is dropped.
    static constexpr std::size_t kMaxDecimalFractionDigits = 1001;

    NumCoreBin();

    // Per-call flags, raised by the caller around an operation. They only decide whether an
    // operation publishes progress: iSumm the addition, iMinus the subtraction, iMuch the
    // multiplication. The others are kept for the operations that read them.
    bool iSumm() const { return iSumm_; }
    void iSumm(bool v) { iSumm_ = v; }
    bool iMinus() const { return iMinus_; }
    void iMinus(bool v) { iMinus_ = v; }
    bool iMuch() const { return iMuch_; }
    void iMuch(bool v) { iMuch_ = v; }
    bool iDev() const { return iDev_; }
    void iDev(bool v) { iDev_ = v; }
    bool iStep() const { return iStep_; }
    void iStep(bool v) { iStep_ = v; }
    bool iRadical() const { return iRadical_; }
    void iRadical(bool v) { iRadical_ = v; }
    bool iFactorial() const { return iFactorial_; }
    void iFactorial(bool v) { iFactorial_ = v; }
    bool iLog() const { return iLog_; }
    void iLog(bool v) { iLog_ = v; }
    bool iLn() const { return iLn_; }
    void iLn(bool v) { iLn_ = v; }
    bool iMod() const { return iMod_; }
    void iMod(bool v) { iMod_ = v; }
    bool iGiperStep() const { return iGiperStep_; }
    void iGiperStep(bool v) { iGiperStep_ = v; }
    bool iFactorDBL() const { return iFactorDBL_; }
    void iFactorDBL(bool v) { iFactorDBL_ = v; }
    bool isUnit() const { return isUnit_; }
    void isUnit(bool v) { isUnit_ = v; }
    std::int16_t iUnitFrom() const { return iUnitFrom_; }
    void iUnitFrom(std::int16_t v) { iUnitFrom_ = v; }
    std::int16_t iUnitTo() const { return iUnitTo_; }
    void iUnitTo(std::int16_t v) { iUnitTo_ = v; }
    const std::string& iStepFS() const { return iStepFS_; }
    void iStepFS(std::string v) { iStepFS_ = std::move(v); }
    bool iStepX() const { return iStepX_; }
    void iStepX(bool v) { iStepX_ = v; }
    std::int16_t iStepXLen() const { return iStepXLen_; }
    void iStepXLen(std::int16_t v) { iStepXLen_ = v; }
    const std::string& iTypeNum() const { return iTypeNum_; }
    void iTypeNum(std::string v) { iTypeNum_ = std::move(v); }
    bool ipNOD() const { return ipNOD_; }
    void ipNOD(bool v) { ipNOD_ = v; }
    bool ipNOC() const { return ipNOC_; }
    void ipNOC(bool v) { ipNOC_ = v; }
    bool iMultinom() const { return iMultinom_; }
    void iMultinom(bool v) { iMultinom_ = v; }
    bool iCountCombination() const { return iCountCombination_; }
    void iCountCombination(bool v) { iCountCombination_ = v; }
    bool iStepDec() const { return iStepDec_; }
    void iStepDec(bool v) { iStepDec_ = v; }

    // Progress of the running operation in thousandths; keeps its last value between calls.
    float StepCalculate() const { return stepCalculate_; }
    void StepCalculate(float v) { stepCalculate_ = v; }
    std::int32_t LogExact() const { return logExact_; }
    void LogExact(std::int32_t v) { logExact_ = v; }
    std::int32_t RadExact() const { return radExact_; }
    void RadExact(std::int32_t v) { radExact_ = v; }
    std::int32_t DevExact() const { return devExact_; }
    void DevExact(std::int32_t v) { devExact_ = v; }
    // Operands of the next operation, as decimal number text.
    const std::string& SecondNum() const { return secondNum_; }
    void SecondNum(std::string v) { secondNum_ = std::move(v); }
    const std::string& FirstNum() const { return firstNum_; }
    void FirstNum(std::string v) { firstNum_ = std::move(v); }

    std::size_t MaxDevConv() const { return maxDevConv_; }
    void MaxDevConv(std::size_t v) { maxDevConv_ = v; }

    // True while an operation runs; any call that could start another is refused meanwhile
    // with RuntimeError 5, and leaves the running one undisturbed.
    bool Busy() const { return busy_; }
    // True when the last operation's worker failed and its "0" is no result.
    bool LastFailed() const { return lastFailed_; }

    // FirstNum + SecondNum, FirstNum - SecondNum, FirstNum * SecondNum as decimal text. The
    // operand texts are an optional "-", digits, and an optional "." with digits; empty text
    // is zero; anything else raises RuntimeError 13.
    std::string SummIn();
    std::string MinusIn();
    std::string MuchIn();

    // Orders two values by what they are: signs, then magnitudes, a zero equal to zero whatever
    // its sign. An empty digit text of either operand is replaced by one zero digit in place.
    compResults CompareIt(ExtremNum& fNum, ExtremNum& sNum);
    compResults CompareIt(ExtremNum& fNum, ExtremNum& sNum, bool& ResumeCalc);

    // Flips Sign in place.
    ExtremNum& ASign(ExtremNum& Num);
    // Drops leading zero digits of IntNum and trailing zero digits of Devided in place and
    // returns the result; a value with both texts empty gives a new blank value instead.
    ExtremNum DelNull(ExtremNum& Num);
    // The digit text without its leading zero digits.
    std::string DelNullString(std::string_view Num) const;
    // Devided emptied in place (the integer part, truncated toward zero).
    ExtremNum& OnlyInt(ExtremNum& Value);
    // IntNum emptied in place (the fraction part).
    ExtremNum& OnlyDevided(ExtremNum& Value);

    // Decimal number text to a new base-256 value; a fraction is truncated after
    // MaxDevConv + 1 base-256 digits.
    ExtremNum ConvertExtNum(const std::string& Num);
    // Decimal number text of Num, the fraction truncated after 1001 digits; Num is unchanged.
    std::string ConvertDecNum(const ExtremNum& Num);
    // A machine double to a new base-256 value. Infinities and NaN raise RuntimeError 6.
    ExtremNum ConvertExtNumBin(double Num);

protected:
    // Workers shared by the operations. A and B are changed in place as described above.
    // AddExtrem and SubtractExtrem give their result in normal form (a zero shortcut gives the
    // other operand, normalised); NoDellNull adds two whole numbers of equal IntNum length as
    // they are.
    ExtremNum AddExtrem(ExtremNum& A, ExtremNum& B, bool ResumeCalc, bool NoDellNull);
    ExtremNum SubtractExtrem(ExtremNum& X, ExtremNum& Y, bool ResumeCalc = false);
    // A * B, not normalised: the fraction has as many digits as both factors' fractions
    // together. Nothing when the product could not be formed. ResumeCalc multiplies the
    // magnitudes as they are, without the zero and one shortcuts and signs.
    std::optional<ExtremNum> MultiplyExtrem(ExtremNum& A, ExtremNum& B, bool ResumeCalc = false);

    ExtremNum NewExtremNum(std::string IntText, std::string DevText, bool Sign) const;
    // Comparison without touching the operands; what the workers use.
    static compResults CompareValues(const ExtremNum& a, const ExtremNum& b);
    // Three-way comparison of magnitudes, ignoring leading and trailing zero digits.
    static int CompareMagnitudes(const ExtremNum& a, const ExtremNum& b);
    static bool IsZero(const ExtremNum& Num);

    const std::string& ZeroDigit() const { return zeroDigit_; }
    ExtremNum& ZeroValue();
    ExtremNum& OneValue() { return oneValue_; }
    ExtremNum& TwoValue() { return twoValue_; }
    // a * b - 32768, the digit product table.
    std::int16_t ProductTable(unsigned a, unsigned b) const { return productTable_[a * 256 + b]; }

    // Lets events run once the current slice of work has lasted long enough.
    void Breathe();
    // Lets events run now (the start of a long digit loop).
    void YieldNow();

    // Marks an operation running for its lifetime; refuses a second one.
    class BusyScope {
    public:
        explicit BusyScope(NumCoreBin& owner);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        NumCoreBin& owner_;
    };

    // The conversions and the public operations' bodies, without the busy check.
    ExtremNum ConvertFromText(const std::string& Num);
    std::string ConvertToText(const ExtremNum& Num);
    std::string FinishOperation(const std::optional<ExtremNum>& result);
    void Progress(bool flag, float value) {
        if (flag) stepCalculate_ = value;
    }

private:
    bool iSumm_ = false, iMinus_ = false, iMuch_ = false, iDev_ = false, iStep_ = false;
    bool iRadical_ = false, iFactorial_ = false, iLog_ = false, iLn_ = false, iMod_ = false;
    bool iGiperStep_ = false, iFactorDBL_ = false, isUnit_ = false;
    std::int16_t iUnitFrom_ = 0, iUnitTo_ = 0;
    std::string iStepFS_;
    bool iStepX_ = false;
    std::int16_t iStepXLen_ = 0;
    std::string iTypeNum_;
    bool ipNOD_ = false, ipNOC_ = false, iMultinom_ = false, iCountCombination_ = false;
    bool iStepDec_ = false;

    float stepCalculate_ = 0;
    std::int32_t logExact_ = 0, radExact_ = 0, devExact_ = 0;
    std::string firstNum_, secondNum_;
    std::size_t maxDevConv_ = kDefaultMaxDevConv;

    std::string zeroDigit_;
    std::optional<ExtremNum> zeroValue_;
    ExtremNum oneValue_;
    ExtremNum twoValue_;
    std::vector<std::int16_t> productTable_;  // 256 x 256, on the heap: 128 KB

    bool busy_ = false;
    bool lastFailed_ = false;
    std::uint32_t lastYield_ = 0;
};

}  // namespace numcore
