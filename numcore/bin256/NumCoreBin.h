#pragma once
// Exact arithmetic of the base-256 number mode. Operands arrive as decimal number text, become
// ExtremNum values holding one base-256 digit per character (most significant first), are
// computed on exactly, and go back to decimal text.
//
// The workers change the values passed to them in place (normalising, padding, flipping signs),
// so a caller that needs an operand afterwards passes a copy. One instance runs one operation
// at a time: a call made while another is letting events run is refused (see Busy).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/records/ExtremNum.h"
#include "commonkit/records/ExtremNumList.h"
#include "commonkit/strings/StringList.h"
#include "numcore/bin256/Precision.h"
#include "numcore/bound/Places.h"
#include "numcore/kernel/CompareResults.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/Pace.h"

namespace numcore {

class NumCoreBin {
public:
    using ExtremNum = commonkit::ExtremNum;

    // Base-256 fraction digits made from a decimal fraction: at most MaxDevConv + 1. With 124,
    // the 125 digits of such a fraction write out in full within the 1001 decimal digits.
    static constexpr std::size_t kDefaultMaxDevConv = 124;
    // Decimal fraction digits written for a base-256 fraction; the rest is dropped.
    static constexpr std::size_t kMaxDecimalFractionDigits = 1001;
    // Largest result of a power, in bits (about ten million decimal digits); a larger one is an
    // overflow (RuntimeError 6) rather than an endless calculation.
    static constexpr std::size_t kMaxPowerBits = std::size_t(1) << 25;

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

    // Whether the operations round an answer that cannot be exact to its certain digits (the
    // default); off, they write every digit of the value they computed, as ConvertDecNum does.
    bool CertainDigits() const { return certainDigits_; }
    void CertainDigits(bool v) { certainDigits_ = v; }
    // How far the last answer's text may lie from the value its operand texts mean: its cuts,
    // the operands' conversions, its rounding to certain places (exact where it noted none) and a
    // unit of the last place written where the write-out of a long base-256 fraction dropped
    // digits. The written digits of a whole part stay as they are, so a caller that shows the
    // answer takes this bound with it (bound::Shown).
    bound::Bound LastBound() const;

    // The places its cut answers keep, as GiveCutPlaces hands them: a quotient, a root, a
    // logarithm, a negative or fractional power, a mean, a geometric mean and a geometric sum are
    // cut after the fraction digits exact decimal gives the same operation (bound::DecimalPlaces;
    // a root's as the decimal engine's method, IsQuickRadical, finds them), and LastBound has the
    // cut. The engine still works to its own digit counts (DevExact, RadExact, LogExact, in
    // base-256 digits), past those places. Without them (the default) an answer keeps every
    // place its bound leaves certain.
    void DecimalPlaces(const bound::CutPlaces& p) { decimalPlaces_ = p; }
    bool IsQuickRadical() const { return isQuickRadical_; }
    void IsQuickRadical(bool v) { isQuickRadical_ = v; }

    std::size_t MaxDevConv() const { return maxDevConv_; }
    void MaxDevConv(std::size_t v) { maxDevConv_ = v; }
    // The MaxDevConv that gives a decimal fraction as many base-256 digits as a division keeps
    // with the division-digits setting (at least kMinConversionDigits); the default without one.
    // Operands then hold no more than a quotient does, so a result read back and computed on
    // rounds like the quotient it came from (2 / 3 * 3 gives 2).
    static constexpr std::int32_t kMinConversionDigits = 8;
    static std::size_t MaxDevConvFor(std::int32_t divisionDigits);

    // True while an operation runs; any call that could start another is refused meanwhile
    // with RuntimeError 5, and leaves the running one undisturbed.
    bool Busy() const { return busy_; }
    // True when the last operation's worker failed and its "0" is no result.
    bool LastFailed() const { return lastFailed_; }
    // The run-time error number of that failure (5 when the operands did not fit); 0 after success.
    int LastErrorNumber() const { return lastErrorNumber_; }

    // The operations answer with decimal text. An exact result is written out whole (up to 1001
    // fraction digits); one that cannot be exact, because an operand's decimal fraction has no
    // finite base-256 form or the operation cuts its result, is rounded where its bound
    // begins and written without trailing zeros (0.1 + 0.2 gives 0.3, 1 / 3 threes only).
    // ConvertDecNum still writes every digit of a value.
    //
    // FirstNum + SecondNum, FirstNum - SecondNum, FirstNum * SecondNum as decimal text. The
    // operand texts are an optional "-", digits, and an optional "." with digits; empty text
    // is zero; anything else raises RuntimeError 13.
    std::string SummIn();
    std::string MinusIn();
    std::string MuchIn();

    // FirstNum / SecondNum truncated toward zero: the fraction digits the operands' own digits give
    // plus Exact more. A zero divisor raises RuntimeError 11.
    std::string DevideIn(std::int32_t Exact = 0);
    // |FirstNum| mod |SecondNum|, the true remainder also of fractions. The answer of a failure is
    // "0" with LastFailed and its number (a zero divisor: 11); only a fault that is not the
    // user's input goes to the shared error report.
    std::string ModIn();
    // FirstNum rounded half up on the next base-256 digit: Exact > 0 fraction digits, 0 a whole
    // number, Exact < 0 with the last -Exact integer digits cleared.
    std::string CircleIn(std::int32_t Exact = 0);
    // FirstNum ^ SecondNum. A negative exponent divides with DevExact; a fractional one keeps
    // RadExact + 1 fraction digits (none when RadExact is 0), truncated.
    std::string StepIn();
    // The SecondNum-th root of FirstNum (a positive whole degree), with Exact + 1 fraction digits
    // when Exact > 0, truncated.
    std::string RadicalIn(std::int32_t Exact = 0);
    // The logarithm of FirstNum to the base SecondNum, truncated toward zero to Exact base-256
    // fraction digits. A number <= 0 or a base <= 1 raises RuntimeError 5.
    std::string LogarifmIn(std::int32_t Exact = 0);
    // FirstNum raised to itself SecondNum times (a^a^...^a); height 0 gives 1.
    std::string GiperStepIn();
    // The same on values; nothing for a fractional or negative height, a negative base, or a
    // tower too large to hold.
    std::optional<ExtremNum> GiperStepInBin(ExtremNum& Num, ExtremNum& GStep, bool ResumeCalc = false);

    // Operations over number lists and combinatorics. Each gives "0" with LastFailed when its
    // operands do not fit (see each); a zero divisor raises RuntimeError 11.
    commonkit::ExtremNumList ConvertExtremNumList(const commonkit::StringList& List);
    // The mean, divided with DevExact; an empty list has no mean (error 11).
    std::string MidIn(const commonkit::StringList& List);
    // (k1 + ... + km)! / (k1! ... km!) of whole numbers >= 0; one item gives 1.
    std::string MultinomIn(const commonkit::StringList& List);
    // n!! = n (n - 2) (n - 4) ... down to 1 or 2, of a whole n >= 0; 0!! = 1.
    std::string FactorialDBLIn(const std::string& Num);
    std::optional<ExtremNum> FactorialDBLInBin(ExtremNum& Num, bool ResumeCalc = false);
    // C(n, k) of FirstNum = n and SecondNum = k, whole numbers >= 0; 0 when k > n.
    std::string CountCombinationIn();
    // n! / (n - k)! of FirstNum = n >= SecondNum = k >= 0, whole numbers.
    std::string PerestIn();
    // a1 + d (n - 1) of the items a1, d, n (exactly three).
    std::string ArifmeticProgrecyNum(const commonkit::StringList& List);
    // b1 q^(n - 1) of the items b1, q, n (exactly three).
    std::string GeometricProgrecyNum(const commonkit::StringList& List);
    // (a1 + an) n / 2 of the items a1, an, n (exactly three), divided with DevExact.
    std::string ArifmeticProgrecySum(const commonkit::StringList& List);
    // (bn q - b1) / (q - 1) of the items b1, bn, q (exactly three), divided with DevExact.
    std::string GeometricProgrecySum(const commonkit::StringList& List);
    // The m-th root of the product of the m items, with RadExact as the root's Exact.
    std::string GeoMIDIn(const commonkit::StringList& List);
    // Least common multiple and greatest common divisor of positive whole numbers (Euclid).
    std::string CalcNOCIn(const commonkit::StringList& List);
    std::string CalcNODIn(const commonkit::StringList& List);
    std::optional<ExtremNum> CalcNODInBin(const commonkit::ExtremNumList& Num, bool ResumeCalc = false);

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

    // A / B truncated toward zero to the fraction digits the operands give plus Exact; a divisor
    // equal to one gives A as it is. Zero divisor: RuntimeError 11.
    ExtremNum DivideExtrem(ExtremNum& A, ExtremNum& B, std::int32_t Exact, bool ResumeCalc = false);
    // |A| mod |B|; nothing after a failure, which goes to the shared error report.
    std::optional<ExtremNum> ModExtrem(ExtremNum& A, ExtremNum& B);
    // Exact < 0 is made positive in place. Nothing after a failure.
    std::optional<ExtremNum> CircleExtrem(ExtremNum& x, std::int32_t& Exact, bool ResumeCalc = false);
    ExtremNum PowerExtrem(ExtremNum& B, ExtremNum& E, bool ResumeCalc = false);
    ExtremNum RootExtrem(ExtremNum& X, ExtremNum& N, std::int32_t Exact, bool ResumeCalc = false);
    ExtremNum LogExtrem(ExtremNum& x, ExtremNum& b, std::int32_t Exact);
    std::optional<ExtremNum> GiperStepExtrem(ExtremNum& a, ExtremNum& n);

    // List and combinatorial workers; nothing when the operands do not fit.
    ExtremNum SumListItems(const commonkit::ExtremNumList& List);
    ExtremNum SumList(const commonkit::ExtremNumList& List);
    std::optional<ExtremNum> MultinomExtrem(const commonkit::ExtremNumList& List);
    std::optional<ExtremNum> DoubleFactorialExtrem(const ExtremNum& n);
    std::optional<ExtremNum> CombinationExtrem(const ExtremNum& n, const ExtremNum& k);
    std::optional<ExtremNum> PerestExtrem(const ExtremNum& n, const ExtremNum& k);
    std::optional<ExtremNum> ArifmProgNumExtrem(const commonkit::ExtremNumList& List);
    std::optional<ExtremNum> GeomProgNumExtrem(const commonkit::ExtremNumList& List);
    std::optional<ExtremNum> ArifmProgSumExtrem(const commonkit::ExtremNumList& List);
    std::optional<ExtremNum> GeomProgSumExtrem(const commonkit::ExtremNumList& List);
    std::optional<ExtremNum> GeoMidExtrem(const commonkit::ExtremNumList& List);
    std::optional<ExtremNum> CalcNOCExtrem(const commonkit::ExtremNumList& List);
    std::optional<ExtremNum> CalcNODExtrem(const commonkit::ExtremNumList& List);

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

    // The answer text with only the digits u leaves certain (all of them without CertainDigits).
    std::string Certain(std::string text, const bound::Bound& u) const {
        lastBound_ = u;
        if (!certainDigits_) return text;
        std::string shown = bin256::Shown(text, u);
        // The rounding to the certain places moved the answer by up to half a unit there.
        if (shown != text)
            lastBound_ += bound::Bound::Below(-0.30103 - static_cast<double>(bin256::CertainPlaces(u)));
        return shown;
    }
    // The answer of `name` (the decimal engine's name of the operation) cut to the places
    // DecimalPlaces asks for, its bound with the cut; unchanged without them and where the
    // operation keeps its places (a zero fraction, as "1.0", is no place to cut).
    std::string Placed(std::string text, std::string_view name, const commonkit::StringList* list = nullptr) const;
    // How far an operand's base-256 value lies from its text: nothing, or below one unit of the
    // last of the MaxDevConv + 1 digits its conversion keeps.
    bound::Bound OperandBound(std::string_view Num) const;
    // The base-256 fraction digits a typed operand's decimal fraction converts to: MaxDevConv + 1,
    // or as many more as keep the first 15 significant digits of a number below 1 (the fraction
    // after the whole part's digits).
    std::size_t ConversionDigits(std::string_view whole, std::string_view fraction) const;
    // Recorded by the workers that cut a result (quotients with a remainder, roots, fractional
    // powers, logarithms): below one unit of the coarsest cut made since the operation began.
    void NoteCut(std::size_t digits);
    bound::Bound CutSoFar() const;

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
        // Long products let events run between their passes.
        kernel::PaceScope pace_;
    };

    // Operand text split at its sign and point; anything but digits raises RuntimeError 13.
    struct OperandText {
        bool negative = false;
        std::string_view whole, fraction;
        // No nonzero fraction digit: the value is its whole part, as exact in base 256 as in
        // decimal, and its operations can run on the decimal limbs it was read into.
        bool IsWhole() const { return fraction.find_first_not_of('0') == std::string_view::npos; }
    };
    static OperandText SplitOperand(const std::string& Num);
    ExtremNum FromOperand(const OperandText& text);

    // The conversions and the public operations' bodies, without the busy check.
    ExtremNum ConvertFromText(const std::string& Num);
    commonkit::ExtremNumList ConvertListFromText(const commonkit::StringList& List);
    std::string ConvertToText(const ExtremNum& Num);
    std::string FinishOperation(const std::optional<ExtremNum>& result);
    // FinishOperation for a whole result held in decimal limbs.
    std::string FinishWhole(const kernel::Natural& magnitude, bool negative);
    // The progress the conversion back leaves for an integer part of `digits` base-256 digits.
    void ConversionProgress(std::size_t digits);
    // An operand's base-256 value on the decimal limbs: scaled / 256^fraction, or with
    // decimalScale scaled / 10^(8 fraction), the same value exactly; fraction is the count of
    // fraction digits the base-256 value keeps once its trailing zero digits are dropped, and
    // wholeDigits the count of its integer digits.
    struct ScaledOperand {
        kernel::Natural scaled;
        std::size_t fraction = 0;
        std::size_t wholeDigits = 0;
    };
    ScaledOperand ScaleOperand(const OperandText& text, bool decimalScale);
    // FinishOperation for magnitude / 256^fraction, or for scaled / 10^places with places a
    // multiple of 8, held in decimal limbs: written as the base-256 value with fraction (places / 8)
    // fraction digits writes. A zero fraction part goes without its point unless keepPoint. With
    // more, scaled / 10^places is the value's expansion cut after places digits, and nonzero digits
    // follow.
    std::string FinishScaled(const kernel::Natural& magnitude, std::size_t fraction, bool negative, bool keepPoint);
    std::string FinishPlaces(const kernel::Natural& scaled, std::size_t places, bool negative, bool keepPoint,
                             bool more = false);
    // FinishPlaces with scaled exact only in its digits from cut up, and `below` telling whether
    // the exact value has a nonzero digit under them.
    std::string FinishCut(const kernel::Natural& scaled, std::size_t places, std::size_t cut, bool below,
                          bool negative, bool keepPoint);
    // FinishPlaces for the product x y, formed only as far as the digits written need.
    std::string FinishProduct(const kernel::Natural& x, const kernel::Natural& y, std::size_t places, bool negative,
                              bool keepPoint);
    // MuchIn and DevideIn on the decimal limbs, with the texts and progress of MultiplyExtrem and
    // DivideExtrem on the converted operands.
    std::string ScaledProduct(const OperandText& x, const OperandText& y);
    // StepIn of a decimal fraction without a finite base-256 form to a whole exponent, exactly
    // in decimal limbs; nothing for other operands or a power past the written fraction digits.
    std::optional<std::string> DecimalPower();
    std::string ScaledQuotient(const OperandText& x, const OperandText& y, std::int32_t Exact);
    std::string DividendAsItIs(const OperandText& x, const ScaledOperand& a);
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
    std::optional<bound::CutPlaces> decimalPlaces_;
    bool isQuickRadical_ = false;

    std::string zeroDigit_;
    std::optional<ExtremNum> zeroValue_;
    ExtremNum oneValue_;
    ExtremNum twoValue_;
    std::vector<std::int16_t> productTable_;  // 256 x 256, on the heap: 128 KB

    bool busy_ = false;
    bool certainDigits_ = true;
    mutable bound::Bound lastBound_;
    bool cut_ = false;
    std::size_t cutDigits_ = 0;
    // The fewest decimal places a write-out of the operation was cut at (none: npos).
    mutable std::size_t writtenPlaces_ = std::string::npos;
    void NoteWrittenCut(std::size_t places) const { writtenPlaces_ = std::min(writtenPlaces_, places); }
    bool lastFailed_ = false;
    int lastErrorNumber_ = 0;
    int trappedError_ = 0;
};

}  // namespace numcore
