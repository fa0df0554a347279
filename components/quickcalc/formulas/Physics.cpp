// The physics branches (gravity, heat) and what the formulas share: the heat table, the inputs
// and the dispatch by formula key.
#include "components/quickcalc/formulas/Formulas.h"

#include <cmath>
#include <set>

#include "components/quickcalc/app/Conversions.h"
#include "components/quickcalc/formulas/FrameTable.h"
#include "components/quickcalc/formulas/Paths.h"
#include "components/shared/NumberText.h"

namespace quickcalc {

namespace {

// The most digits an exponent of a box may write out on the exact path.
constexpr std::size_t kMostPlainDigits = 100000;

using paths::Double;
using paths::Exact;
using paths::ResultOf;

Outcome Gravity(const FormulaInputs& in, FormulaContext& c) {
    const int kind = in.Entry("cboGraviSType");
    if (kind < 0 || kind > 2) return {};
    const auto m1 = in.Text("txtGravSTp1"), m2 = in.Text("txtGravSTp2");
    const auto R = kind == 2 ? in.Text("txtGravSTp3") : std::string();  // shown for the force only
    if (c.numberMode != 0) {
        Exact e(c);
        if (kind != 2) return ResultOf(e.Much(m1, m2));
        const auto S = e.Step(R, "2");
        const auto P = e.Much(m1, m2);
        const auto Q = e.Dev(P, S);
        return ResultOf(e.Much(Q, c.gText));
    }
    Double d(c);
    if (kind != 2) return ResultOf(d.T(d.V(m1) * d.V(m2)));
    const double S = d.r(Double::Pow(d.V(R), 2));
    const double P = d.r(d.V(m1) * d.V(m2));
    const double Q = d.r(Double::Div(P, S));
    return ResultOf(d.T(Q * d.V(c.gText)));
}

Outcome Heat(const FormulaInputs& in, FormulaContext& c) {
    const int kind = in.Entry("cboCountJarType");
    const int substance = in.Entry("cboCountJarVes");
    std::string cell;
    if (c.heat && kind + 1 >= 0 && kind + 1 < 5 && substance + 1 >= 0 && substance + 1 < 15)
        cell = (*c.heat)[static_cast<std::size_t>(kind + 1)][static_cast<std::size_t>(substance + 1)];
    const auto m = in.Text("txtCountJarTp1");
    // The temperatures are shown for the specific heat only.
    const auto t2 = kind == 2 ? in.Text("txtCountJarTp2") : std::string();
    const auto t1 = kind == 2 ? in.Text("txtCountJarTp3") : std::string();
    if (c.numberMode != 0) {
        Exact e(c);
        if (kind != 2) return ResultOf(e.Much(cell, m));
        const auto D = e.Minus(t2, t1);
        const auto M = e.Much(m, D);
        return ResultOf(e.Much(cell, M));
    }
    Double d(c);
    if (kind != 2) return ResultOf(d.T(d.V(cell) * d.V(m)));
    const double D = d.r(d.V(t2) - d.V(t1));
    const double M = d.r(d.V(m) * D);
    return ResultOf(d.T(d.V(cell) * M));
}

}  // namespace

HeatTable LoadHeatTable() {
    HeatTable t;
    const char* combustion[] = {"10000000", "14000000", "13000000", "30000000", "27000000", "30000000",
                                "34000000", "44000000", "44000000", "46000000", "46000000", "140000000"};
    // Mercury, the eighth substance of fusion, needs its value or its heat of fusion comes out 0:
    // 12000 J/kg, the school reference-table value (measured 11.4 kJ/kg: 2.29 kJ/mol at 200.59 g/mol).
    const char* fusion[] = {"390000", "340000", "270000", "180000", "84000", "59000", "25000", "12000"};
    const char* specific[] = {"130", "380", "380", "380", "460", "800", "750",
                              "880", "1800", "2000", "2100", "2400", "2500", "4200"};
    const char* vaporisation[] = {"2300000", "1400000", "900000", "400000", "300000"};
    auto fill = [&t](std::size_t column, const auto& values) {
        std::size_t row = 1;
        for (const char* v : values) t[column][row++] = v;
    };
    fill(1, combustion);
    fill(2, fusion);
    fill(3, specific);
    fill(4, vaporisation);
    return t;
}

bool IsInputNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const std::size_t last = text.find_last_not_of(" \t");
    std::size_t i = first;
    if (text[i] == '-' || text[i] == '+') ++i;
    bool digits = false, point = false;
    for (; i <= last; ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') digits = true;
        else if ((ch == '.' || ch == ',') && !point) point = true;
        else break;
    }
    if (!digits) return false;
    if (i <= last && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i <= last && (text[i] == '-' || text[i] == '+')) ++i;
        const std::size_t from = i;
        while (i <= last && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == from) return false;
    }
    return i == last + 1;
}

std::string FormulaInputs::Text(const std::string& name) const {
    const auto it = texts.find(name);
    const std::string text = it == texts.end() ? std::string() : it->second;
    if (!IsInputNumber(text)) throw InputRefused{name, text.find_first_not_of(" \t") == std::string::npos};
    // RULED: a radius, a length, a mass or a distance below 0 is refused by name; it was taken.
    if (text[text.find_first_not_of(" \t")] == '-' && IsMagnitudeBox(name)) {
        const std::size_t nonZero = text.find_first_of("123456789");
        const bool zero = nonZero == std::string::npos || nonZero > text.find_first_of("EeDd");
        if (!zero) throw InputRefused{name, false, true};
    }
    // Both paths read the same number: blanks and a "+" dropped, "," read as the point and "D"
    // as the exponent's "E".
    std::string number = text.substr(text.find_first_not_of(" \t"));
    number.erase(number.find_last_not_of(" \t") + 1);
    if (number[0] == '+') number.erase(0, 1);
    if (const std::size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    const std::size_t e = number.find_first_of("EeDd");
    if (e == std::string::npos) return number;
    number[e] = 'E';
    if (!plainDigits) return number;
    // RULED: the exact path writes an exponent out in digits instead of refusing the number, as
    // the calculator writes large and small results in E-form; an exponent past the digits the
    // engine takes is no number it can write out.
    if (std::fabs(TextToDouble(std::string_view(number).substr(e + 1))) > double(kMostPlainDigits))
        throw InputRefused{name, false};
    return components::ToExtNum(number);
}

int FormulaInputs::Entry(const std::string& name) const {
    const auto it = entries.find(name);
    return it == entries.end() ? -1 : it->second;
}

bool IsMagnitudeBox(const std::string& name) {
    // Every geometry box but the vectors' coordinates, their factor and angle; the masses and the
    // distance of gravity and the mass of heat (its temperatures may lie below 0).
    static const std::set<std::string> boxes = [] {
        std::set<std::string> b{"txtGravSTp1", "txtGravSTp2", "txtGravSTp3", "txtCountJarTp1"};
        for (const FrameDef& f : Frames())
            if (f.group == "Geometric")
                for (const ControlDef& c : f.controls)
                    if (c.kind == ControlDef::Text && c.name.find("Vectors") == std::string::npos) b.insert(c.name);
        return b;
    }();
    return boxes.count(name) != 0;
}

Outcome CalculatePhysics(const std::string& key, const FormulaInputs& in, FormulaContext& context) {
    if (key == "GravS") return Gravity(in, context);
    if (key == "CountJar") return Heat(in, context);
    return {};
}

Outcome Calculate(const std::string& key, const FormulaInputs& in, FormulaContext& context) {
    FormulaInputs checked = in;
    checked.plainDigits = context.numberMode != 0;
    try {
        Outcome o = CalculateGeometry(key, checked, context);
        if (o.kind == Outcome::Nothing) o = CalculatePhysics(key, checked, context);
        return o;
    } catch (const InputRefused& r) {
        // RULED: a box the formula reads that is empty or holds no number is refused by name;
        // read as 0 it gave a result of a formula never asked for.
        Outcome o;
        o.kind = Outcome::Refused;
        o.field = r.field;
        o.empty = r.empty;
        o.negative = r.negative;
        return o;
    } catch (const paths::PathFailure& f) {
        Outcome o;
        o.kind = Outcome::Failed;
        o.error = f.error;
        return o;
    }
}

}  // namespace quickcalc
