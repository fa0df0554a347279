#pragma once
// Works out a chain of fractions joined by operators (fraction 1, operator 1, fraction 2, ...)
// into one fraction "numerator/denominator": "*" and "/" before "+" and "-", equal ranks from left
// to right. Each step combines two neighbours by plain products (no common denominator is
// sought); with a primes list each step's fraction is then reduced by trial division.
//
// The arithmetic runs in doubles in the ordinary mode and on exact number text through the engine
// in the exact modes; the divisibility test of the reduction has a mode of its own (both exact
// modes divide exactly), which the wizard sets to the mode it calculates in.
#include <functional>
#include <string>

#include "commonkit/strings/StringList.h"
#include "components/fracto/fractions/FractionItem.h"
#include "numcore/engine/NumCore.h"

namespace fracto {

struct FractionModes {
    numcore::fnNumberType arithmetic = numcore::Normal;  // the program's number mode
    numcore::fnNumberType test = numcore::Normal;        // the mode of the divisibility test
};

struct Evaluation {
    enum Kind {
        Done,             // the list holds the one result fraction
        Stopped,          // the engine was told to stop; the list is not a result
        UnknownOperator,  // the chain holds "\" or "^", which fractions have no rule for
        NotAChain,        // not fraction, operator, fraction, ... (empty items, operators at the ends)
    } kind = Done;
    // An ordinary-mode reduction met a value beyond 32 bits: that step's fraction stayed as it was.
    bool overflow = false;
};

// The numerator and denominator of a fraction text: the pieces before and after its first "/"
// (further pieces are ignored); the denominator is empty without a "/".
std::pair<std::string, std::string> SplitFraction(const std::string& fraction);

class FractionCalculator {
public:
    // primes: the lines of a primes file (the first line, 1, is no divisor); null for no reduction.
    FractionCalculator(numcore::NumCore& engine, FractionModes modes, const commonkit::StringList* primes);

    // left op right as a fraction text, reduced when there is a primes list.
    std::string CombineFractions(const std::string& left, const std::string& op, const std::string& right);
    // numerator and denominator reduced by every listed prime that divides both, as long as the
    // prime does not pass the smaller absolute value; 0/x becomes 0/1, a zero denominator stays.
    void Reduce(std::string& numerator, std::string& denominator);

    // The whole chain in list, step by step; progress gets 0..1000 after each step.
    Evaluation EvaluateFractions(FractionItem& list, const std::function<void(int)>& progress = {});

    bool Overflow() const { return overflow_; }
    bool StopSeen() const { return stopped_; }

private:
    bool Stopping();
    std::string Product(const std::string& a, const std::string& b);
    std::string Sum(const std::string& a, const std::string& b, bool minus);
    bool IsZero(const std::string& x) const;
    bool Divides(const std::string& x, const std::string& q, std::int32_t qInt);
    std::string Quotient(const std::string& x, const std::string& q, std::int32_t qInt);
    double AbsValue(const std::string& x) const;
    // The smaller absolute value of the two, as number text (exact) or in smallAbs_ (ordinary).
    void TakeSmaller(const std::string& a, const std::string& b);
    bool PassesSmaller(const std::string& q);

    numcore::NumCore& e_;
    FractionModes modes_;
    const commonkit::StringList* primes_;
    std::string smaller_;
    double smallAbs_ = 0;
    bool overflow_ = false;
    bool stopped_ = false;
};

}  // namespace fracto
