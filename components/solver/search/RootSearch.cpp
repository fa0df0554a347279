#include "components/solver/search/RootSearch.h"

#include <cmath>

#include "commonkit/log/TallixErrorsControl.h"
#include "components/shared/NumberText.h"
#include "components/solver/app/DoubleText.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"

namespace solver {

namespace {

// The scan as numbers: points Begin + k·Step for k = 0 … last, then Ends when addEnd.
struct ScanPlan {
    double begin = 0, step = 0, ends = 0;
    long long last = -1;
    bool addEnd = false;
    std::size_t Count() const { return static_cast<std::size_t>(last + 1) + (addEnd ? 1 : 0); }
};

// RULED: a decimal comma is the point, as the tolerance already reads it; read up to the comma,
// "-1,5" began the scan at -1 and the step "0,5" was refused as a step of 0.
double ScanNumber(std::string text) { return platform::Val(components::ToPoint(text)); }

SearchStatus PlanScan(const std::string& begin, const std::string& ends, const std::string& step, ScanPlan& plan) {
    plan.begin = ScanNumber(begin);
    plan.ends = ScanNumber(ends);
    plan.step = ScanNumber(step);
    if (plan.step == 0) return SearchStatus::StepZero;
    const double ratio = (plan.ends - plan.begin) / plan.step;
    if (!std::isfinite(ratio) || ratio + 1 > kMaxScanPoints) return SearchStatus::TooManyPoints;
    // A tiny slack keeps a last point that the doubles place a hair beyond Ends.
    const double last = std::floor(ratio + 1e-9);
    if (last < 0) return SearchStatus::Done;
    plan.last = static_cast<long long>(last);
    plan.addEnd = std::fabs(plan.begin + last * plan.step - plan.ends) > 1e-9 * std::fabs(plan.step);
    if (static_cast<double>(plan.Count()) > kMaxScanPoints) return SearchStatus::TooManyPoints;
    return SearchStatus::Done;
}

std::string PointText(const ScanPlan& plan, std::size_t i) {
    const double x = static_cast<long long>(i) <= plan.last ? plan.begin + static_cast<double>(i) * plan.step : plan.ends;
    return DoubleText(x);
}

int Sign(double f) { return f > 0 ? 1 : (f < 0 ? -1 : 0); }

}  // namespace

RootSearch::RootSearch(numcore::NumCore& engine, numcore::EquationCalc& evaluator, GraphicHistory& brackets,
                       commonkit::TallixErrorsControl* errors)
    : engine_(engine), evaluator_(evaluator), brackets_(brackets), errors_(errors) {}

SearchStatus RootSearch::ScanPoints(const std::string& begin, const std::string& ends, const std::string& step,
                                    std::vector<std::string>& points) {
    ScanPlan plan;
    points.clear();
    const SearchStatus status = PlanScan(begin, ends, step, plan);
    if (status != SearchStatus::Done) return status;
    for (std::size_t i = 0; i < plan.Count(); ++i) points.push_back(PointText(plan, i));
    return status;
}

void RootSearch::Report(int percent) {
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    if (Progress) Progress(percent);
}

bool RootSearch::StopRequested() const { return engine_.Active() == "STOP"; }

RootSearch::Value RootSearch::Evaluate(const std::string& x) {
    // Let the window answer (a Cancel) now and then; the search runs on its thread.
    if (++evaluations_ % 1000 == 0) platform::YieldToEvents();
    std::string variable = "X";
    std::string value = x;
    const double f = evaluator_.CalcEquation(variable, value);
    Value v;
    v.valid = std::isfinite(f) && !evaluator_.CalcError() && evaluator_.ErrorsMessage().empty();
    v.f = f;
    return v;
}

std::string RootSearch::Midpoint(const std::string& a, const std::string& b, numcore::fnNumberType mode) {
    if (mode == numcore::Normal) return DoubleText((platform::Val(b) + platform::Val(a)) * 0.5);
    const std::string sum = engine_.SummIn(b, a);
    if (engine_.LastStatus() != numcore::OperationStatus::Ok) return {};
    std::string m = engine_.MuchIn("0.5", sum);
    if (engine_.LastStatus() != numcore::OperationStatus::Ok) return {};
    if (m.empty()) m = "0";  // the engine writes zero as empty text
    return ZeroBeforePoint(components::ToExtNum(components::ToPoint(m)));
}

bool RootSearch::WithinTolerance(double f, const std::string& tolerance) {
    // Plain digits on both sides: an exponent text would not compare as the number it means.
    std::string value = components::ToExtNum(platform::FormatGeneral(f));
    if (!value.empty() && value[0] == '.') value.insert(0, "0");
    return engine_.CompareIt(numcore::NumCore::AbsIn(value), tolerance) != numcore::MaxToFirst;
}

SearchStatus RootSearch::Run(XResultSettings& equation, numcore::fnNumberType mode) {
    engine_.Active("");
    lastPercent_ = -1;
    // RULED: a search replaces the equation's roots: appended again, -2, 2, -2, 2 read as two
    // double roots; a refused search leaves none of an earlier one.
    equation.ClearResults();
    if (equation.TextFormula().empty() || equation.Begin().empty() || equation.Ends().empty() ||
        equation.StepSearch().empty() || equation.IStep().empty())
        return SearchStatus::NothingToDo;
    if (errors_) errors_->AddHistory("frmXResult: cmdCalcXRes_Click");
    engine_.Active("");
    ScanPlan plan;
    const SearchStatus planned = PlanScan(equation.Begin(), equation.Ends(), equation.StepSearch(), plan);
    if (planned != SearchStatus::Done) return planned;

    std::string tolerance = equation.IStep();
    tolerance = components::ToExtNum(components::ToPoint(tolerance));
    if (!numcore::NumCore::IsNumber(tolerance)) tolerance = components::ToExtNum(platform::FormatGeneral(platform::Val(equation.IStep())));

    evaluator_.ClearEquation();
    evaluator_.ErrorsMessage("");  // and the place an earlier formula's message named
    evaluator_.LoadEquation(equation.TextFormula(), false);
    evaluator_.TypeNum(mode);
    evaluator_.Engine().NumberType(mode);
    brackets_.Clear();

    // Scan: a bracket for each sign change between neighbouring points that both have a value;
    // a point where f is exactly zero is kept as a bracket of that one point.
    const std::size_t n = plan.Count();
    std::string previousText;
    int previousSign = 0;  // 0: no neighbour that can open a bracket
    for (std::size_t k = 1; k <= n; ++k) {
        Report(static_cast<int>(static_cast<double>(k) / static_cast<double>(n) * 50));
        const std::string x = PointText(plan, k - 1);
        const Value v = Evaluate(x);
        if (StopRequested()) return SearchStatus::Stopped;
        // A formula that cannot be read is refused at every point: no scan of it finds "no root".
        // An unknown function name is unknown at every point too: it is refused as the formula
        // line refuses it, naming the function and the nearest known one.
        if (k == 1 && (numcore::IsFormulaRefusal(evaluator_.ErrorsMessage()) ||
                       evaluator_.ErrorsMessage().starts_with(numcore::evaltext::kUnknownFunction))) {
            refusal_ = evaluator_.ErrorsMessage();
            refusalPlace_ = evaluator_.ErrorPlace();
            return SearchStatus::Refused;
        }
        const int sign = v.valid ? Sign(v.f) : 0;
        if (v.valid && sign == 0) {
            auto zero = std::make_shared<commonkit::PositD>();
            zero->X1(x);
            zero->X2(x);
            brackets_.Add(zero, 0);
        } else if (sign != 0 && previousSign != 0 && sign != previousSign) {
            auto bracket = std::make_shared<commonkit::PositD>();
            bracket->X1(previousText);
            bracket->X2(x);
            brackets_.Add(bracket, 0);
        }
        previousSign = sign;
        previousText = x;
    }

    auto record = [&](const std::string& root) {
        equation.Add(std::make_shared<ResultList>(root));
        if (RootFound) RootFound(root);
    };

    // Bisection of each bracket; one that fails to converge or to evaluate is skipped.
    const std::size_t count = brackets_.Count();
    for (std::size_t j = 1; j <= count; ++j) {
        Report(static_cast<int>(static_cast<double>(j) / static_cast<double>(count) * 50 + 50));
        const auto bracket = brackets_.List(j);
        if (bracket->X1() == bracket->X2()) {
            record(bracket->X1());
            continue;
        }
        std::string a = bracket->X1(), b = bracket->X2();
        Value fa = Evaluate(a);
        if (StopRequested()) return SearchStatus::Stopped;
        if (!fa.valid) continue;
        for (int s = 1; s <= kMaxHalvings; ++s) {
            const std::string m = Midpoint(a, b, mode);
            if (StopRequested()) return SearchStatus::Stopped;
            if (m.empty()) break;
            const Value fm = Evaluate(m);
            if (StopRequested()) return SearchStatus::Stopped;
            if (!fm.valid) break;
            const bool within = WithinTolerance(fm.f, tolerance);
            if (StopRequested() || engine_.LastStatus() != numcore::OperationStatus::Ok) return SearchStatus::Stopped;
            if (within) {
                record(m);
                break;
            }
            if (Sign(fm.f) == Sign(fa.f)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
    }
    // RULED: a search that has run to its end shows a full bar, also when the scan found no
    // bracket to halve (1/x: its pole leaves no sign change between valued points).
    Report(100);
    return SearchStatus::Done;
}

}  // namespace solver
