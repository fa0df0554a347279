// Every function button of every shipped panel, pressed as a user would in each number mode:
// typical operands typed on the panel's own digit buttons, the function button, the result
// button. Each run must end with a number, the ordinary and the exact decimal result must
// agree, and well-known values must be exact.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "commonkit/registry/Registries.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/FunctionClasses.h"
#include "panelkit/PanelFile.h"

namespace tallixp_test {
namespace {

using RunStatus = GroupPanel::RunStatus;

// Operands for one function: x and y for a one- or two-operand function, the items for a list.
struct Operands {
    std::vector<std::string> args;
};

// What one function is pressed with, and what it must give. An empty expectation only asks for
// a number. A key that fixes an operand of its function is named by its whole action text.
struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string ordinary;  // expected in the ordinary mode
    std::string exact;     // expected in both exact modes, unless base256 says otherwise
    std::string base256;
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // the arithmetic core
        {"Summ", {"7", "5"}, "12", "12", ""},
        {"Minus", {"7", "5"}, "2", "2", ""},
        {"Multi", {"7", "5"}, "35", "35", ""},
        {"Devide", {"7", "4"}, "1.75", "1.75", ""},
        {"Step", {"2", "10"}, "1024", "1024", ""},
        {"Radical", {"27", "3"}, "3", "3", ""},
        // RULED: the shipped log key is the common logarithm of the display, a key of one number
        // (log 1000 = 3); a logarithm to another base is log(x,y) on the formula line.
        {"Logarifm(X,10)", {"1000"}, "3", "3", ""},
        {"Ln", {"2.71828182845905"}, "1", "", ""},
        {"Exp", {"1"}, "2.71828182845905", "2.71828182845905", ""},
        {"Mod", {"17", "5"}, "2", "2", ""},
        {"Min", {"5", "3"}, "3", "3", ""},
        {"Max", {"5", "3"}, "5", "5", ""},
        {"Factorial", {"5"}, "120", "120", ""},
        {"DblFactorial", {"7"}, "105", "105", ""},
        {"GiperStep", {"2", "3"}, "16", "16", ""},  // 2^(2^2)
        {"Circle", {"1.2349", "3"}, "1.235", "1.235", ""},
        {"Perest", {"5", "2"}, "20", "20", ""},
        {"CountCombin", {"5", "2"}, "10", "10", ""},
        {"ToHex", {"255"}, "", "FF", ""},
        {"ArifmeticProgrecyRZ", {"7", "4"}, "3", "3", ""},
        {"GeometricProgrecyRZ", {"12", "4"}, "3", "3", ""},
        // lists
        {"Mid", {"1", "2", "3", "6"}, "3", "3", ""},
        {"GMid", {"2", "8"}, "4", "4", ""},
        {"Median", {"1", "2", "3", "4"}, "2.5", "2.5", ""},
        {"CalcNOD", {"12", "18"}, "6", "6", ""},
        {"CalcNOC", {"4", "6"}, "12", "12", ""},
        {"Multinom", {"1", "2"}, "3", "3", ""},
        {"SummAll", {"1", "2", "3", "4"}, "10", "10", ""},
        {"MuchAll", {"1", "2", "3", "4"}, "24", "24", ""},
        {"SummQuadro", {"1", "2", "3"}, "14", "14", ""},
        {"SummCube", {"1", "2", "3"}, "36", "36", ""},
        // lists of a fixed length or layout
        {"ArifmeticProgrecyNum", {"2", "3", "5"}, "14", "14", ""},
        {"ArifmeticProgrecySum", {"2", "14", "5"}, "40", "40", ""},
        {"GeometricProgrecyNum", {"2", "3", "4"}, "54", "54", ""},
        {"GeometricProgrecySum", {"2", "54", "3"}, "80", "80", ""},
        {"PowMid", {"2", "1", "2", "3"}, "4.66666666666667", "4.66666666666667", ""},  // (1 + 4 + 9) / 3
        {"CentrePowMid", {"2", "1", "2", "3", "4"}, "1.25", "1.25", ""},
        {"SquareLength", {"1", "4", "2", "6"}, "5", "5", ""},
        {"ThirdLength", {"1", "4", "2", "6", "3", "3"}, "5", "5", ""},
        {"OpredilDouble", {"1", "2", "3", "4"}, "-2", "-2", ""},
        {"OpredilThird", {"2", "0", "0", "0", "3", "0", "0", "0", "4"}, "24", "24", ""},
        {"OpredilForeth", {"2", "0", "0", "0", "0", "2", "0", "0", "0", "0", "2", "0", "0", "0", "0", "2"}, "16", "16", ""},
        {"SeriesSumm", {"0", "4", "1", "2", "3"}, "259", "259", ""},
        // finance, worked in exact fractions; no two members share a value
        {"MultiProcent", {"80", "35"}, "28", "28", ""},  // 80 * 35 / 100
        {"DohodKazn", {"98", "180"}, "0.0408163265306122", "0.0408163265306122", ""},  // (2 / 98) * (360 / 180) = 2/49
        {"NomonProcStav", {"0.12", "4"}, "0.114949378888321", "0.114949378888321", ""},  // 4 * (1.12^(1/4) - 1)
        {"CennaNomKazn", {"0.08", "45"}, "99", "99", ""},  // (1 - 0.08 * 45 / 360) * 100
        {"FactYearProc", {"0.1", "4"}, "0.103812890625", "0.103812890625", ""},  // (1 + 0.1 / 4)^4 - 1
        {"YearAmortMatr", {"10", "2", "5", "1"}, "2.66666666666667", "2.66666666666667", ""},  // 2 * 8 * 5 / (5 * 6) = 8/3
        // A = 2/100 + 3/4, r = (3/4)(5/7), s = 1/100; (A - (r + s)) / (r + s) * (4 * 7 / 6) = 1099/573
        {"DohodCenn", {"1", "2", "3", "4", "5", "6", "7"}, "1.91797556719023", "1.91797556719023", ""},
        // 100 * (1 + 3/6) / (1 + 2 * 4/6) - 100 * 5/6 = 450/7 - 250/3 = -400/21
        {"CnNarForce", {"1", "2", "3", "4", "5", "6"}, "-19.047619047619", "-19.047619047619", ""},
        {"ProcFullInvPpr", {"110", "100", "30", "360"}, "0.00833333333333333", "0.00833333333333333", ""},  // 0.1 * 30/360
        {"NormSkid", {"120", "100", "89"}, "0.05", "0.05", ""},  // 0.2 * 89/356, the year of 356 days by default
        {"SummInCenn", {"712", "0.5", "178"}, "949.333333333333", "949.333333333333", ""},  // 712 / (1 - 0.5 * 178/356)
        {"CennaNomSkidk", {"1000", "0.1", "90", "360"}, "975", "975", ""},  // 1000 - 0.1 * 1000 * 90/360
        {"CleanInVolumeTeach", {"9", "4", "2", "3"}, "1.61111111111111", "1.61111111111111", ""},  // 4/4 + 2/2^2 + 3/3^3
        // counts and distributions (Python's math), each value its own
        {"NMerLength", {"1", "4", "2", "6", "3", "3", "0", "5"}, "7.07106781186548", "7.07106781186548", ""},  // √50
        {"HyperGeoDest", {"1", "2", "3", "5"}, "0.6", "0.6", ""},  // C(3,1) C(2,1) / C(5,2)
        {"PerestMuch", {"0", "1", "2"}, "0.166666666666667", "0.166666666666667", ""},  // 3! / (0! * 2 * 1! * 3^2 * 2!)
        {"NInput", {"2", "2", "2", "0", "0"}, "15", "15", ""},  // 5! / (2! 2! 2! 0! 0!)
        {"NRaspComb", {"3", "3", "3"}, "50", "50", ""},  // C(5,1) C(5,2)
        // mean 3, s = √7: 3 / (2 * 1) * (-8 - 1 + 27) / 7^1.5
        {"AsimetryRasp", {"1", "2", "6"}, "1.45786296732131", "1.45786296732131", ""},
        {"Puasson", {"1", "2", "1"}, "0.919698602928606", "0.919698602928606", ""},  // e^-1 (1 + 1 + 1/2)
        {"PVerotn", {"2", "0.5"}, "0.183939720585721", "0.183939720585721", ""},  // 0.5 e^(-0.5 * 2)
        {"IntegralRasp", {"1", "2"}, "0.864664716763387", "0.864664716763387", ""},  // 1 - e^(-2 * 1)
        {"CountRazmMorn", {"7", "3"}, "210", "210", ""},  // 7! / 4!
        {"CountRazmMornAlso", {"6", "2"}, "21", "21", ""},  // 7! / (2! 5!)
        // trigonometry in degrees
        {"Sinus", {"30"}, "0.5", "0.5", "0.5"},
        {"Cosinus", {"60"}, "0.5", "0.5", "0.5"},
        {"Tangens", {"45"}, "1", "1", "1"},
        {"Cotangens", {"45"}, "1", "1", "1"},
        {"Secant", {"60"}, "2", "2", "2"},
        {"Cosecant", {"30"}, "2", "2", "2"},
        {"ArcSinus", {"0.5"}, "30", "30", "30"},
        {"ArcCosinus", {"0.5"}, "60", "60", "60"},
        {"ArcTangens", {"1"}, "45", "45", "45"},
        {"ArcCotangens", {"1"}, "45", "45", "45"},
        {"ArcSecant", {"2"}, "60", "60", "60"},
        {"ArcCosecant", {"2"}, "30", "30", "30"},
        // hyperbolic members, operands chosen so that no two of them share a value (Python's math)
        {"HSinus", {"0.5"}, "0.521095305493747", "0.521095305493747", ""},
        {"HCosinus", {"0.5"}, "1.12762596520638", "1.12762596520638", ""},
        {"HTangens", {"0.5"}, "0.46211715726001", "0.46211715726001", ""},
        {"HCotangens", {"0.5"}, "2.16395341373865", "2.16395341373865", ""},
        {"HSecant", {"0.5"}, "0.886818883970074", "0.886818883970074", ""},
        {"HCosecant", {"0.5"}, "1.91903475133494", "1.91903475133494", ""},
        {"HArcSinus", {"0.5"}, "0.481211825059603", "0.481211825059603", ""},
        {"HArcCosinus", {"2"}, "1.31695789692482", "1.31695789692482", ""},
        {"HArcTangens", {"0.5"}, "0.549306144334055", "0.549306144334055", ""},
        {"HArcCotangens", {"3"}, "0.346573590279973", "0.346573590279973", ""},
        {"HArcSecant", {"0.8"}, "0.693147180559945", "0.693147180559945", ""},
        {"HArcCosecant", {"3"}, "0.327450150237258", "0.327450150237258", ""},
        {"Fiser", {"0.25"}, "0.255412811882995", "0.255412811882995", ""},
        {"AFiser", {"0.25"}, "0.244918662403709", "0.244918662403709", ""},
        {"InProcent", {"0.25"}, "25", "25", ""},
        // moments and spreads of 1, 2, 3, 4 (mean 2.5)
        {"MiddleHarm", {"1", "2", "3", "4"}, "0.520833333333333", "0.520833333333333", ""},  // 25/48
        {"DisperceInput", {"1", "2", "3", "4"}, "1.66666666666667", "1.66666666666667", ""},  // 5/3
        {"DisperceGeneral", {"1", "2", "3", "4"}, "1.25", "1.25", ""},
        {"StandartOut", {"1", "2", "3", "4"}, "1.29099444873581", "1.29099444873581", ""},
        {"StandartOutGeneral", {"1", "2", "3", "4"}, "1.11803398874989", "1.11803398874989", ""},
        {"MiddleOutToMid", {"1", "2", "3", "4"}, "1", "1", ""},
        {"SummQuadroMiddle", {"1", "2", "3", "4"}, "5", "5", ""},
        {"ExcessDatas", {"1", "2", "3", "4"}, "-1.2", "-1.2", ""},
    };
    return rows;
}

// The default operands of a function not in the table, by its argument class.
std::vector<std::string> DefaultOperands(const std::string& name) {
    switch (tallixp::ClassOfFunction(name)) {
    case tallixp::ArgumentClass::One: return {"0.5"};
    case tallixp::ArgumentClass::Two: return {"10", "5"};
    case tallixp::ArgumentClass::List: return {"1", "2", "3", "4"};
    default: return {};
    }
}

bool IsNumber(const std::string& s) {
    static const std::regex number(R"(-?(\d+\.?\d*|\.\d+)(E[+-]?\d+)?)", std::regex::icase);
    return std::regex_match(s, number);
}

std::string Flat(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string FunctionOf(const std::string& action) { return action.substr(0, action.find('(')); }

std::string ParamsOf(const std::string& action) {
    const std::size_t open = action.find('(');
    if (open == std::string::npos) return {};
    return action.substr(open + 1, action.find(')', open) - open - 1);
}

// A button that fixes one operand of its function (x², 1/x, √) works on the display alone.
bool FixesAnOperand(const std::string& action) {
    return tallixp::FixedOperandsOf(FunctionOf(action), ParamsOf(action)).Any();
}

class ShippedButtons : public DriverTest {
protected:
    // Loads a shipped panel in place of the fixture's own.
    // storedE: the e of the settings when the panel is made (an installed program has the one of
    // its options there).
    void Load(const std::string& file, std::optional<std::string> storedE = std::nullopt) {
        for (const auto& [name, value] :
             {std::pair{"ExpValue", storedE.value_or(program.ExpValue)}, {"PiValue", program.PiValue}})
            env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", name, value);
        const auto path = std::filesystem::path(TALLIX_SOURCE_RESOURCES) / "Panels" / file;
        auto r = tallixp::ReadPanelFile(path, g, [](const std::string&) { return false; }, false);
        ASSERT_TRUE(r.Panel) << file;
        panel = std::move(r.Panel);
        // A run that reports progress without end is stopped, and then shows as cancelled.
        panel->func()->ConnectProgressChange([this](float) {
            if (++progress_ > 200000) panel->func()->Active("STOP");
        });
    }

    // The action text of the panel button that runs this action (exact), or nothing.
    std::optional<std::int32_t> Button(const std::string& action) const {
        for (std::int32_t i = 0; i <= panel->UpperButton(); ++i) {
            ButtonItem* b = panel->Item(i);
            if (b && b->ActionName() == action) return i;
        }
        return std::nullopt;
    }

    std::string Click(const std::string& action) {
        const auto i = Button(action);
        if (!i) {
            ADD_FAILURE() << "no button " << action;
            return {};
        }
        return panel->Item(*i)->ActivateButton(*i);
    }

    void Type(const std::string& number) {
        const bool negative = !number.empty() && number[0] == '-';
        for (char c : negative ? number.substr(1) : number) Click(std::string("Text.Add ") + c);
        if (negative) Click("Text.ChangeSign");
    }

    // Clears, enters the operands around the function button and presses the result button.
    std::string Compute(std::int32_t mode, const std::string& action, const std::vector<std::string>& args) {
        g.TypeNum = mode;
        progress_ = 0;
        Click("Text.Clear");
        if (tallixp::ClassOfFunction(FunctionOf(action)) == tallixp::ArgumentClass::List) {
            for (std::size_t i = 0; i + 1 < args.size(); ++i) {
                Type(args[i]);
                Click(action);
            }
            Type(args.back());
            if (args.size() == 1) Click(action);
        } else {
            Type(args[0]);
            Click(action);
            if (args.size() > 1) Type(args[1]);
        }
        Click("Text.ResultRight");
        return panel->CalculateResult();
    }

    long progress_ = 0;
};

const Row* RowOf(const std::string& name) {
    for (const Row& r : Rows())
        if (name == r.name) return &r;
    return nullptr;
}

bool Near(const std::string& a, const std::string& b) {
    const double x = std::strtod(a.c_str(), nullptr);
    const double y = std::strtod(b.c_str(), nullptr);
    return std::fabs(x - y) <= 1e-11 * std::max({std::fabs(x), std::fabs(y), 1e-300});
}

TEST_F(ShippedButtons, EveryFunctionButtonGivesANumberInEveryMode) {
    const bool dump = std::getenv("TALLIX_DUMP_BUTTONS") != nullptr;
    std::set<std::string> seen;
    for (const char* file : {"standard.pnl", "scientific.pnl", "statistics.pnl", "finance.pnl"}) {
        Load(file);
        for (std::int32_t i = 0; i <= panel->UpperButton(); ++i) {
            ButtonItem* b = panel->Item(i);
            if (!b || b->TypeFunction() != 0) continue;
            const std::string action = b->ActionName();
            const std::string name = FunctionOf(action);
            if (tallixp::ClassOfFunction(name) == tallixp::ArgumentClass::Other) {
                EXPECT_TRUE(action.rfind("Text.", 0) == 0 || action.rfind("Mems.", 0) == 0 ||
                            action.rfind("App.", 0) == 0)
                    << file << ": button " << i << " " << action << " names no function";
                continue;
            }
            const bool fixed = FixesAnOperand(action);
            seen.insert(fixed ? action : name);
            const Row* row = RowOf(fixed ? action : name);
            auto args = row ? row->args : fixed ? std::vector<std::string>{"0.5"} : DefaultOperands(name);
            std::string results[3];
            for (std::int32_t mode = 0; mode < 3; ++mode) {
                host.messages.clear();
                engineMessages.Clear();
                const std::string r = Compute(mode, action, args);
                results[mode] = r;
                const std::string where = std::string(file) + " " + action + " mode " + std::to_string(mode);
                if (dump) std::printf("%s -> [%s] status %d msgs %zu %s | %s\n", where.c_str(), r.c_str(),
                                      static_cast<int>(panel->LastRunStatus()), host.messages.size(),
                                      host.messages.empty() ? "" : host.messages[0].text.c_str(),
                                      engineMessages.Messages().empty() ? "" : Flat(engineMessages.Messages()[0].text).c_str());
                EXPECT_EQ(panel->LastRunStatus(), RunStatus::Ok) << where;
                if (name != "ToHex" || mode != 0) EXPECT_TRUE(host.messages.empty()) << where << ": " << (host.messages.empty() ? "" : host.messages[0].text);
                const std::string expected = !row ? "" : mode == 0 ? row->ordinary : mode == 1 ? row->exact
                                                      : !row->base256.empty() ? row->base256 : row->exact;
                if (name == "ToHex") {
                    // the ordinary result goes to the clipboard with its mark
                    EXPECT_EQ(r, mode == 0 ? "HEX:FF" : "FF") << where;
                } else {
                    EXPECT_TRUE(IsNumber(r)) << where << ": [" << r << "]";
                    if (!expected.empty()) EXPECT_TRUE(Near(r, expected)) << where << ": " << r << " != " << expected;
                }
            }
            if (name != "ToHex" && IsNumber(results[0]) && IsNumber(results[1]))
                EXPECT_TRUE(Near(results[0], results[1])) << file << " " << action << ": ordinary " << results[0]
                                                          << " exact " << results[1];
        }
    }
    for (const Row& r : Rows())
        EXPECT_TRUE(seen.count(r.name)) << r.name << " is on no shipped panel";
}

TEST_F(ShippedButtons, EngineFormulasUseTheEOfTheOptions) {
    // e changed in the options after the panel was made, or never stored: sinh, tanh of the
    // inverse Fisher transformation and the Poisson probability all use the e that Exp uses.
    for (const std::string stored : {"2", ""}) {
        Load("scientific.pnl", stored);
        for (std::int32_t mode = 0; mode < 3; ++mode) {
            const std::string where = "stored e [" + stored + "] mode " + std::to_string(mode);
            EXPECT_TRUE(Near(Compute(mode, "HSinus(X)", {"1"}).substr(0, 16), "1.17520119364380")) << where;
            EXPECT_TRUE(Near(Compute(mode, "AFiser(X)", {"0.5"}).substr(0, 16), "0.46211715726001")) << where;
            EXPECT_EQ(Compute(mode, "Exp(X)", {"0"}), "1") << where;
        }
        Load("statistics.pnl", stored);
        for (std::int32_t mode = 0; mode < 3; ++mode)
            EXPECT_TRUE(Near(Compute(mode, "Puasson(List)", {"0", "2", "3"}).substr(0, 16), "0.22404180765538"))
                << stored << " mode " << mode;
    }
}

// Well-known values beyond the sweep: signs, zeros, fractions. The ordinary text must be exactly
// this (unless the 15-digit pi shows), the exact modes the same number to 12 digits. A key that
// fixes an operand is named by its action text.
enum class InBase256 { Same, Open };
struct Known {
    const char* name;
    std::vector<std::string> args;
    std::string value;
    InBase256 base256 = InBase256::Same;
    bool exactText = true;
};

TEST_F(ShippedButtons, WellKnownValuesInEveryMode) {
    const std::vector<Known> known = {
        {"Summ", {"0.1", "0.2"}, "0.3"},
        {"Minus", {"5", "7"}, "-2"},
        {"Multi", {"-2", "3"}, "-6"},
        {"Devide", {"-9", "4"}, "-2.25"},
        {"Step", {"-2", "3"}, "-8"},
        {"Step", {"2", "-2"}, "0.25"},
        {"Radical", {"16", "4"}, "2"},
        // RULED: log is the common logarithm, a key of one number (mpmath: log10 100 = 2)
        {"Logarifm(X,10)", {"100"}, "2"},
        {"Logarifm(X,10)", {"0.001"}, "-3"},
        // the sign of a base-256 remainder of a negative number is the engine's own convention
        {"Mod", {"-7", "3"}, "-1", InBase256::Open},
        {"Factorial", {"0"}, "1"},
        {"Factorial", {"10"}, "3628800"},
        {"Exp", {"0"}, "1"},
        {"Sinus", {"-30"}, "-0.5"},
        // pi to 15 digits leaves its trace in the 15th digit
        {"Sinus", {"150"}, "0.5", InBase256::Same, false},
        {"Cosinus", {"180"}, "-1"},
        {"Max", {"-5", "-3"}, "-3"},
        {"Min", {"-5", "-3"}, "-5"},
        {"CountCombin", {"10", "3"}, "120"},
        {"Perest", {"6", "3"}, "120"},
        {"Mid", {"-1", "-2", "-6"}, "-3"},
        {"Median", {"3", "1", "2"}, "2"},
        {"Median", {"4", "1", "3", "2"}, "2.5"},
        {"CalcNOD", {"48", "36", "60"}, "12"},
        {"CalcNOC", {"3", "4", "6"}, "12"},
        {"SummAll", {"-1", "2.5", "3"}, "4.5"},
        {"MuchAll", {"-1", "2.5", "4"}, "-10"},
        {"InProcent", {"0.05"}, "5"},
        {"MultiProcent", {"200", "15"}, "30"},
        // signs, fractions and the other quadrants
        {"Radical", {"-8", "3"}, "-2"},
        {"Ln", {"0.5"}, "-0.693147180559945"},
        {"Devide", {"1", "-4"}, "-0.25"},
        {"Sinus", {"-390"}, "-0.5", InBase256::Same, false},
        {"Cosinus", {"-60"}, "0.5", InBase256::Same, false},
        {"ArcTangens", {"-1"}, "-45"},
        {"ArcCosinus", {"-0.5"}, "120"},
        {"ArcSinus", {"-0.5"}, "-30"},
        {"ArcCotangens", {"-1"}, "135"},
        {"ArcSecant", {"-2"}, "120"},
        {"ArcCosecant", {"-2"}, "-30"},
        {"Tangens", {"135"}, "-1"},
        {"Cotangens", {"135"}, "-1", InBase256::Same, false},
        {"Secant", {"120"}, "-2", InBase256::Same, false},
        {"Cosecant", {"-30"}, "-2"},
        {"HTangens", {"-0.5"}, "-0.46211715726001"},
        {"HCosinus", {"-1"}, "1.54308063481524"},
        {"HArcSinus", {"-0.5"}, "-0.481211825059603"},
        {"HArcTangens", {"-0.5"}, "-0.549306144334055"},
        {"HArcCosinus", {"1"}, "0"},
        {"Perest", {"5", "5"}, "120"},
        {"DblFactorial", {"0"}, "1"},
        {"DblFactorial", {"1"}, "1"},
        {"Factorial", {"20"}, "2432902008176640000", InBase256::Same, false},  // 2.43290200817664E+18
        {"InProcent", {"-0.5"}, "-50"},
        {"MultiProcent", {"-200", "15"}, "-30"},
        {"Mid", {"1.5", "2.5"}, "2"},
        {"GMid", {"0.5", "2"}, "1"},
        {"Step", {"-2", "-3"}, "-0.125"},
        {"Step", {"1.5", "2"}, "2.25"},
        {"Multi", {"0.1", "0.1"}, "0.01"},
        {"Minus", {"0.3", "0.1"}, "0.2"},
        {"Summ", {"-0.5", "-0.25"}, "-0.75"},
        {"Mod", {"7", "-3"}, "1"},
        {"Max", {"10", "9.5"}, "10"},
        {"Min", {"-0.5", "-0.25"}, "-0.5"},
        {"Median", {"-3", "-1", "-2"}, "-2"},
        {"SummQuadro", {"-1", "-2"}, "5"},
        {"StandartOutGeneral", {"2", "4", "4", "4", "5", "5", "7", "9"}, "2"},
        {"DisperceGeneral", {"2", "4", "4", "4", "5", "5", "7", "9"}, "4"},
        {"Multi", {"0", "5"}, "0"},
        {"Ln", {"1"}, "0"},
        {"Logarifm(X,10)", {"1"}, "0"},
        {"Sinus", {"0"}, "0"},
        {"Tangens", {"0"}, "0"},
        {"ArcSinus", {"0"}, "0"},
        {"Mod", {"6", "3"}, "0"},
        {"Radical", {"0", "3"}, "0"},
        {"Exp", {"2"}, "7.38905609893065", InBase256::Same, false},  // e is ExpValue
        {"Radical", {"2", "2"}, "1.4142135623731"},
        {"Step", {"2", "0.5"}, "1.4142135623731"},
        {"Devide", {"1", "3"}, "0.333333333333333"},
        {"Perest", {"5", "0"}, "1"},
        {"CountCombin", {"5", "0"}, "1"},
        {"CountCombin", {"5", "5"}, "1"},
        {"DblFactorial", {"8"}, "384"},
        {"Median", {"5"}, "5"},  // the press and the result both add the one number
        {"GMid", {"1", "3", "9"}, "3"},
        {"CalcNOD", {"7", "13"}, "1"},
    };
    std::map<std::string, std::string> fileOf;
    for (const char* file : {"standard.pnl", "scientific.pnl", "statistics.pnl", "finance.pnl"}) {
        Load(file);
        for (std::int32_t i = 0; i <= panel->UpperButton(); ++i)
            if (ButtonItem* b = panel->Item(i)) fileOf.emplace(FunctionOf(b->ActionName()), file);
    }
    std::string loaded;
    for (const Known& k : known) {
        const std::string name = FunctionOf(k.name);
        ASSERT_TRUE(fileOf.count(name)) << k.name;
        if (loaded != fileOf[name]) Load(loaded = fileOf[name]);
        std::string action = name != k.name ? k.name : "";
        for (std::int32_t i = 0; action.empty() && i <= panel->UpperButton(); ++i)
            if (FunctionOf(panel->Item(i)->ActionName()) == k.name && !FixesAnOperand(panel->Item(i)->ActionName()))
                action = panel->Item(i)->ActionName();
        ASSERT_TRUE(Button(action)) << k.name;
        for (std::int32_t mode = 0; mode < 3; ++mode) {
            host.messages.clear();
            const std::string r = Compute(mode, action, k.args);
            std::string where = std::string(k.name) + "(";
            for (const auto& a : k.args) where += a + ";";
            where += ") mode " + std::to_string(mode);
            EXPECT_EQ(panel->LastRunStatus(), RunStatus::Ok) << where;
            EXPECT_TRUE(host.messages.empty()) << where;
            if (mode == 0 && k.exactText) EXPECT_EQ(r, k.value) << where;
            else if (mode < 2 || k.base256 == InBase256::Same)
                EXPECT_TRUE(IsNumber(r) && Near(r, k.value)) << where << ": [" << r << "]";
        }
    }
}

// The constants and the one-operand forms of the scientific panel, pressed as a user would: a
// number item is typed on the digit buttons, any other is the action of a button. The display
// after the last press must read exactly this.
TEST_F(ShippedButtons, ConstantsAndOneOperandButtonsShowExactValues) {
    const std::string pi = "3.14159265358979323846264338328";
    const std::string e = "2.71828182845904523536028747135";
    program.PiValue = pi;
    program.ExpValue = e;
    Load("scientific.pnl");
    struct Case {
        std::vector<std::string> presses;
        std::int32_t mode;
        std::string display;
        bool whole = true;  // else the display begins with this
        bool radians = false;
    };
    const std::vector<Case> cases = {
        {{"Text.Const pi"}, 0, "3.14159265358979"},
        {{"Text.Const pi"}, 1, pi},
        {{"Text.Const pi"}, 2, pi},
        {{"Text.Const e"}, 0, "2.71828182845905"},
        {{"Text.Const e"}, 1, e},
        {{"Text.Const e"}, 2, e},
        // a constant replaces the number typed before it and is the operand after an operator
        {{"5", "Text.Const pi"}, 0, "3.14159265358979"},
        // RULED: the ordinary mode takes pi as the unrounded double behind its 15 digits shown: twice
        // it is 6.28318530717959 (2 pi = 6.2831853071795864...), not twice 3.14159265358979.
        {{"2", "Multi(Num,Mult)", "Text.Const pi", "Text.ResultRight"}, 0, "6.28318530717959"},
        // RULED: pi is taken as right to a unit of its last digit, so twice it keeps one place
        // fewer: 2 pi = 6.283185307179586476925286766559... (mpmath)
        {{"2", "Multi(Num,Mult)", "Text.Const pi", "Text.ResultRight"}, 1, "6.2831853071795864769252867666"},
        {{"2", "Multi(Num,Mult)", "Text.Const pi", "Text.ResultRight"}, 2, "6.2831853071795864769252867666"},
        // a whole power of a decimal fraction in base 256 is exact: 611.3^64 by python fractions
        {{"611.3", "Step(Num,Pow)", "8", "Step(Num,Pow)", "8", "Text.ResultRight"}, 2,
         "20906499892748079387695499467499801706850791850063899004511878537212694147829008969425107731477728550433731891597159474242406563706173610036778792008835318634915477941672807181510.7625925658038787537439931774223309072775247652194074096944117761"},
        {{"Text.Const e", "Ln(X)", "Text.ResultRight"}, 0, "1"},
        {{"3", "Step(X,2)", "Text.ResultRight"}, 0, "9"},
        {{"3", "Step(X,2)", "Text.ResultRight"}, 1, "9"},
        {{"3", "Step(X,2)", "Text.ResultRight"}, 2, "9"},
        {{"-1.5", "Step(X,2)", "Text.ResultRight"}, 0, "2.25"},
        {{"4", "Devide(1,X)", "Text.ResultRight"}, 0, "0.25"},
        {{"4", "Devide(1,X)", "Text.ResultRight"}, 1, "0.25"},
        {{"4", "Devide(1,X)", "Text.ResultRight"}, 2, "0.25"},
        {{"-8", "Devide(1,X)", "Text.ResultRight"}, 1, "-0.125"},
        {{"2", "Radical(X,2)", "Text.ResultRight"}, 0, "1.4142135623731"},
        {{"2", "Radical(X,2)", "Text.ResultRight"}, 1, "1.414213562373095048801"},
        // the base-256 root has the decimal one's places
        {{"2", "Radical(X,2)", "Text.ResultRight"}, 2, "1.414213562373095048801"},
        // RULED: a one-operand button after 2 + 3 works on the 3, as on a calculator: 2 + 3² = 11
        {{"2", "Summ(Num,Sum)", "3", "Step(X,2)", "Text.ResultRight"}, 0, "11"},
        {{"2", "Summ(Num,Sum)", "3", "Step(X,2)", "Text.ResultRight"}, 1, "11"},
        // RULED: a one-operand button is calculated at once; "=" after it leaves the result
        // standing, as on a desktop calculator (3 x² = = shows 9).
        {{"3", "Step(X,2)", "Text.ResultRight", "Text.ResultRight"}, 0, "9"},
        // RULED: log is the common logarithm, a key of one number: shown at once, and a sum
        // waiting before it goes on waiting (mpmath: log10 2 = 0.30102999566398119521373889...)
        {{"100", "Logarifm(X,10)"}, 0, "2"},
        {{"100", "Logarifm(X,10)"}, 1, "2"},
        {{"100", "Logarifm(X,10)"}, 2, "2"},
        {{"2", "Summ(Num,Sum)", "100", "Logarifm(X,10)", "Text.ResultRight"}, 0, "4"},
        {{"2", "Summ(Num,Sum)", "100", "Logarifm(X,10)", "Text.ResultRight"}, 1, "4"},
        {{"2", "Summ(Num,Sum)", "100", "Logarifm(X,10)", "Text.ResultRight"}, 2, "4"},
        {{"2", "Logarifm(X,10)"}, 0, "0.301029995663981"},
        {{"2", "Logarifm(X,10)"}, 1, "0.30102999566398119521", false},
        {{"2", "Logarifm(X,10)"}, 2, "0.30102999566398119521", false},
        // the two-operand buttons of the same functions keep their second operand
        {{"2", "Step(Num,Pow)", "10", "Text.ResultRight"}, 0, "1024"},
        {{"27", "Radical(Num,Deg)", "3", "Text.ResultRight"}, 1, "3"},
        // RULED: in radians the ordinary mode's sine of pi is 0: pi's double lies 1.2E-16 from
        // pi, within its bound of zero, so the 2.38E-16 of a bare double is no known digit.
        {{"Text.Const pi", "Sinus(X)", "Text.ResultRight"}, 0, "0", true, true},
        {{"Text.Const pi", "Cosinus(X)", "Text.ResultRight"}, 0, "-1", true, true},
    };
    for (const Case& c : cases) {
        std::string where = "mode " + std::to_string(c.mode) + ":";
        for (const auto& p : c.presses) where += " " + p;
        g.TypeNum = c.mode;
        program.DegreezType = c.radians ? numcore::fvRadians : numcore::fvDegreez;
        host.messages.clear();
        Click("Text.Clear");
        for (const auto& p : c.presses) {
            if (!p.empty() && (std::isdigit(static_cast<unsigned char>(p[0])) || p[0] == '-')) Type(p);
            else Click(p);
        }
        EXPECT_EQ(c.whole ? g.DisplayText : g.DisplayText.substr(0, c.display.size()), c.display) << where;
        EXPECT_TRUE(host.messages.empty()) << where;
    }
}

// RULED: a key of a list whose count its member gives no value for is refused with the formula
// line's words for a wrong count; its member's empty text never shows as 0 (1 det2 2 det2 3 =).
TEST_F(ShippedButtons, AListOfACountTheKeyTakesNoValueForIsRefused) {
    const struct {
        const char* action;
        std::vector<std::string> args;
    } refused[] = {
        {"OpredilDouble(List)", {"1", "2", "3"}},     {"OpredilDouble(List)", {"1", "2", "3", "4", "5"}},
        {"OpredilThird(List)", {"1", "2", "3", "4"}}, {"OpredilForeth(List)", {"1", "2", "3", "4"}},
        {"SquareLength(List)", {"1", "3", "2"}},      {"ThirdLength(List)", {"1", "2"}},
        {"NMerLength(List)", {"1", "3", "2"}},         {"HyperGeoDest(List)", {"1", "2", "3"}},
        {"AsimetryRasp(List)", {"1", "2"}},
    };
    Load("statistics.pnl");
    for (const auto& r : refused) {
        for (std::int32_t mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(std::string(r.action) + " of " + std::to_string(r.args.size()) + " in mode " +
                         std::to_string(mode));
            host.messages.clear();
            EXPECT_EQ(Compute(mode, r.action, r.args), "");
            EXPECT_EQ(panel->LastRunStatus(), RunStatus::Failed);
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_NE(host.messages[0].text.find("Неверное количество аргументов!"), std::string::npos)
                << host.messages[0].text;
            EXPECT_NE(g.DisplayText, "0");  // no operand typed is 0
        }
    }
}

}  // namespace
}  // namespace tallixp_test
