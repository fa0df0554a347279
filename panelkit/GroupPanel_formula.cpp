// The formula text of a calculation: every built-in calculation writes itself down in the
// formula language of the evaluator, and successive calculations chain, the formula so far
// becoming the first argument of the next one.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "panelkit/FunctionClasses.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

constexpr std::pair<std::string_view, std::string_view> kTokens[] = {
    {"Mod", "mod"},
    {"CountCombin", "countcombin"},
    {"GeometricProgrecySum", "geosum"},
    {"GeometricProgrecyRZ", "geod"},
    {"Devide", "/"},
    {"Step", "^"},
    {"Mid", "mid"},
    {"ArifmeticProgrecyNum", "arphn"},
    {"Perest", "perest"},
    {"Circle", "circle"},
    {"Multi", "*"},
    {"Radical", "rad"},
    {"Exp", "exp"},
    {"GeometricProgrecyNum", "geomn"},
    {"GMid", "gmid"},
    {"Minus", "-"},
    {"Logarifm", "log"},
    {"ArifmeticProgrecySum", "arphsum"},
    {"CalcNOC", "noc"},
    {"Summ", "+"},
    {"Ln", "ln"},
    {"Multinom", "multinom"},
    {"CalcNOD", "nod"},
    {"Min", "min"},
    {"Max", "max"},
    {"Factorial", "factorial"},
    {"GiperStep", "gstep"},
    {"DblFactorial", "factorialdbl"},
    {"ArifmeticProgrecyRZ", "arphd"},
    {"Sinus", "sin"},
    {"Cosinus", "cos"},
    {"Tangens", "tg"},
    {"Cotangens", "ctg"},
    {"Secant", "sec"},
    {"Cosecant", "cosec"},
    {"ArcSinus", "asin"},
    {"ArcCosinus", "acos"},
    {"ArcTangens", "atg"},
    {"ArcCotangens", "actg"},
    {"ArcSecant", "asec"},
    {"ArcCosecant", "acosec"},
    {"HSinus", "sh"},
    {"HCosinus", "ch"},
    {"HTangens", "th"},
    {"HCotangens", "cth"},
    {"HSecant", "sch"},
    {"HCosecant", "csch"},
    {"HArcSinus", "ash"},
    {"HArcCosinus", "ach"},
    {"HArcTangens", "ath"},
    {"HArcCotangens", "acth"},
    // The evaluator's names: a formula the line cannot read back would be no formula.
    {"HArcSecant", "acsh"},
    {"HArcCosecant", "acsch"},
    {"SummCube", "summcubs"},
    {"SeriesSumm", "summdegri"},
    {"HyperGeoDest", "hypergeodest"},
    {"MiddleHarm", "midharm"},
    {"SquareLength", "distarea"},
    {"SummQuadro", "summqd"},
    {"ThirdLength", "distvolume"},
    {"SummAll", "summall"},
    {"MuchAll", "multiall"},
    {"DisperceInput", "disperse"},
    {"DisperceGeneral", "dispersegen"},
    {"StandartOut", "standartout"},
    {"StandartOutGeneral", "standoutgen"},
    {"Fiser", "fiser"},
    {"AFiser", "afiser"},
    {"Median", "median"},
    {"PowMid", "midinpow"},
    {"IntegralRasp", "incumdist"},
    {"CentrePowMid", "midincentre"},
    {"NMerLength", "distance"},
    {"PerestMuch", "mperest"},
    {"NInput", "multinp"},
    {"NRaspComb", "nraspcomb"},
    {"AsimetryRasp", "asimrasp"},
    {"MiddleOutToMid", "midout"},
    {"SummQuadroMiddle", "midoutqd"},
    {"Puasson", "puasson"},
    {"CountRazmMorn", "multin"},
    {"CountRazmMornAlso", "multinalso"},
    {"OpredilDouble", "continuantarea"},
    {"OpredilThird", "continuantvol"},
    {"OpredilForeth", "continuantfour"},
    {"ExcessDatas", "exess"},
    {"YearAmortMatr", "yearamort"},
    {"DohodCenn", "incvalpap"},
    {"MultiProcent", "mprocent"},
    {"InProcent", "inprocent"},
    {"DohodKazn", "incexchcheck"},
    {"ProcFullInvPpr", "rateinvpap"},
    {"NomonProcStav", "nomintrate"},
    {"CleanInVolumeTeach", "currvolcontr"},
    {"SummInCenn", "summincenn"},
    {"NormSkid", "standdiscval"},
    {"CennaNomKazn", "pricenomval"},
    {"CnNarForce", "pricedenomval"},
    {"CennaNomSkidk", "pricenomvalmade"},
    {"FactYearProc", "actuanrate"},
    {"PVerotn", "dencityprob"},
};

constexpr std::array<std::string_view, 5> kOperators = {"Devide", "Step", "Multi", "Minus", "Summ"};

int Priority(char op) {
    switch (op) {
        case '+':
        case '-':
            return 1;
        case '*':
        case '/':
        case '\\':
            return 2;
        case '^':
            return 3;
        default:
            return 0;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Binding {
    int weakest = 4;  // the priority of the weakest operator outside brackets
    bool leadingSign = false;
};

Binding BindingOf(const std::string& text) {
    int weakest = 4;
    bool leadingSign = false;
    int depth = 0;
    char previous = 0;  // the last character outside blanks
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') continue;
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && Priority(c) != 0) {
            const bool unary = previous == 0 || previous == '(' || previous == ',' || Priority(previous) != 0;
            // The sign of an exponent in a number such as 1E+16.
            const bool exponent = (c == '+' || c == '-') && (previous == 'E' || previous == 'e') && i >= 2 &&
                                  (IsDigit(text[i - 2]) || text[i - 2] == '.');
            if (unary) {
                if (previous == 0) leadingSign = true;
            } else if (!exponent) {
                weakest = std::min(weakest, Priority(c));
            }
        }
        previous = c;
    }
    return {weakest, leadingSign};
}

// The chained text as the left operand of `op`: bracketed when it would bind weaker than op,
// so that 7+5 then *2 reads (7+5)*2, the calculation the panel did. A leading sign binds
// weaker than a power (-3^2 is -(3^2)).
std::string LeftOperand(const std::string& text, char op) {
    const Binding b = BindingOf(text);
    const bool bracket = b.weakest < Priority(op) || (b.leadingSign && op == '^');
    return bracket ? "(" + text + ")" : text;
}

// A formula as the right operand of `op`: bracketed unless it binds tighter, so that 100/98^2
// stays and 100/(2*3) keeps its brackets.
std::string RightOperand(const std::string& text, char op) {
    const Binding b = BindingOf(text);
    const bool bracket = b.weakest <= Priority(op) || (b.leadingSign && op != '+');
    return bracket ? "(" + text + ")" : text;
}

}  // namespace

std::string GroupPanel::FormulaSymbol(std::string_view name) {
    for (const auto& [panelName, token] : kTokens)
        if (panelName == name) return std::string(token);
    return {};
}

std::string GroupPanel::SecondOperandFormula(char op) const {
    if (!enteredResult_ || (enteredResult_->text != secondNum_ && globals_.UnroundedOf(enteredResult_->text) != secondNum_) ||
        enteredResult_->formula.empty())
        return globals_.ShownOf(secondNum_);
    return op == 0 ? enteredResult_->formula : RightOperand(enteredResult_->formula, op);
}

void GroupPanel::BuildFormulaText(const std::string& name) {
    const std::string token = FormulaSymbol(name);
    // The formula shows the operands as the display showed them, not the unrounded doubles behind.
    const std::string chained = formulaStarted_ ? formulaText_ : globals_.ShownOf(firstNum_);

    if (std::find(kOperators.begin(), kOperators.end(), name) != kOperators.end()) {
        formulaText_ = LeftOperand(chained, token[0]) + token + SecondOperandFormula(token[0]);
    } else if (ClassOfFunction(name) == ArgumentClass::List) {
        const auto list = List();
        std::string items = formulaStarted_ ? formulaText_ : (list->Count() ? globals_.ShownOf(list->Item(1)) : std::string());
        for (std::size_t i = 2; i <= list->Count(); ++i)
            items += "," + globals_.ShownOf(list->Item(static_cast<long long>(i)));
        formulaText_ = token + "(" + items + ")";
    } else if (ClassOfFunction(name) == ArgumentClass::One && !token.empty()) {
        // Every one-operand function with a token, "ln" and "exp" among them: the evaluator
        // takes them with one argument.
        formulaText_ = token + "(" + chained + ")";
    } else if (!token.empty()) {
        formulaText_ = token + "(" + chained + "," + SecondOperandFormula(0) + ")";
    }
    formulaStarted_ = true;
}

}  // namespace tallixp
