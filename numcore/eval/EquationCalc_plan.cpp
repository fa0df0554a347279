// The formula with its reduction worked out once. Building a plan runs the item reduction's
// order over the loaded items (groups innermost first, operators by priority, the sign joined to
// a group) without computing anything; running it computes the same steps in that order on the
// values of one evaluation, so the result is the reduction's own. Formulas with a function, a
// comma, an empty item or anything the reduction would refuse get no plan.
#include <memory>
#include <optional>
#include <vector>

#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalOperands.h"
#include "numcore/eval/EvalStop.h"
#include "platform/Conversions.h"

namespace numcore {

using evalops::SameName;

namespace {

bool IsName(const std::string& t) {
    return NumCore::IsWord(t) || (t.size() > 1 && t[0] == '-' && NumCore::IsWord(t.substr(1)));
}

// An item of the working list while the plan is built: an operator, a bracket or the step that
// gives an operand.
struct Sym {
    enum class Type : std::uint8_t { Operator, Open, Close, Operand } type;
    std::uint8_t code = 0;
    std::int32_t step = -1;
};

}  // namespace

class EquationCalc::PlanBuilder {
public:
    explicit PlanBuilder(EquationCalc::Plan& plan, bool normal) : plan_(plan), normal_(normal) {}

    std::int32_t Add(EquationCalc::Plan::Step s) {
        plan_.steps.push_back(s);
        return static_cast<std::int32_t>(plan_.steps.size() - 1);
    }

    // The flat reduction of syms[from, to): the step of its result, or -1 where the reduction
    // would refuse it. The order is the item reduction's: the leftmost operator of the highest
    // priority first.
    std::int32_t Flat(const std::vector<Sym>& syms, std::size_t from, std::size_t to) {
        using Kind = EquationCalc::Plan::Kind;
        const std::size_t m = to - from, none = m;
        if (m == 0) return -1;
        if (m == 1) {
            if (syms[from].type != Sym::Type::Operand) return -1;
            return Add({Kind::Single, 0, syms[from].step, -1});
        }
        std::vector<Sym> L(syms.begin() + static_cast<std::ptrdiff_t>(from), syms.begin() + static_cast<std::ptrdiff_t>(to));
        std::vector<std::size_t> prev(m), next(m), queue[7];
        std::size_t front[7] = {};
        for (std::size_t i = 0; i < m; ++i) {
            prev[i] = i == 0 ? none : i - 1;
            next[i] = i + 1;
            if (L[i].type == Sym::Type::Operator) queue[Priority(L[i].code)].push_back(i);
        }
        auto unlink = [&](std::size_t i) {
            if (prev[i] != none) next[prev[i]] = next[i];
            if (next[i] != none) prev[next[i]] = prev[i];
        };
        for (std::size_t count = m; count > 1;) {
            std::size_t best = none;
            int level = 6;
            for (; level > 0; --level)
                if (front[level] < queue[level].size()) {
                    best = queue[level][front[level]];
                    break;
                }
            if (best == none) return -1;
            const std::size_t right = next[best], left = prev[best];
            if (right == none || L[right].type != Sym::Type::Operand) return -1;
            if (left != none && L[left].type != Sym::Type::Operand) return -1;
            ++front[level];
            const std::int32_t step = Add({Kind::Apply, L[best].code, left != none ? L[left].step : -1, L[right].step});
            const std::size_t slot = left != none ? left : best;
            L[slot] = {Sym::Type::Operand, 0, step};
            if (slot != best) unlink(best);
            unlink(right);
            count -= left != none ? 2 : 1;
        }
        return Add({Kind::Group, 0, L[0].step, -1});
    }

private:
    std::uint8_t Priority(std::uint8_t code) const {
        return normal_ ? code : EquationCalc::GetPriority(EquationCalc::GetOperatorText(code));
    }

    EquationCalc::Plan& plan_;
    bool normal_;
};

std::unique_ptr<EquationCalc::Plan> EquationCalc::BuildPlan(bool normal) const {
    using Kind = Plan::Kind;
    auto plan = std::make_unique<Plan>();
    PlanBuilder b(*plan, normal);
    std::vector<Sym> w;
    std::vector<std::size_t> opens;
    for (std::size_t i = 1; i < items_.size(); ++i) {
        const std::string& t = items_[i];
        if (t == "(") {
            // After an operand this is a function call or two operands in a row.
            if (!w.empty() && w.back().type == Sym::Type::Operand) return nullptr;
            opens.push_back(w.size());
            w.push_back({Sym::Type::Open});
            continue;
        }
        if (t != ")") {
            if (const std::uint8_t code = GetOperatorCode(t); code != 0) {
                w.push_back({Sym::Type::Operator, code});
                continue;
            }
            if (t.empty() || t == "," || IsErrorText(t)) return nullptr;
            Plan::Step leaf{Kind::Leaf};
            leaf.item = i;
            leaf.name = IsName(t);
            const std::string_view name = std::string_view(t).substr(t[0] == '-' ? 1 : 0);
            plan->pi = plan->pi || (leaf.name && name == "pi");
            plan->e = plan->e || (leaf.name && name == "e");
            w.push_back({Sym::Type::Operand, 0, b.Add(leaf)});
            continue;
        }
        if (opens.empty()) return nullptr;
        const std::size_t open = opens.back();
        opens.pop_back();
        const std::int32_t step = b.Flat(w, open + 1, w.size());
        if (step < 0) return nullptr;
        plan->reduced = true;
        w.resize(open);
        // The sign that loading kept apart from a bracket joins the group's result.
        if (w.size() >= 2 && w.back().type == Sym::Type::Operator && w.back().code == 2 &&
            w[w.size() - 2].type == Sym::Type::Operator) {
            w.back() = {Sym::Type::Operand, 0, b.Add({Kind::Negate, 0, step, -1})};
        } else {
            w.push_back({Sym::Type::Operand, 0, step});
        }
    }
    if (!opens.empty() || w.empty()) return nullptr;
    if (w.size() > 1) {
        if (b.Flat(w, 0, w.size()) < 0) return nullptr;
        plan->reduced = true;
    } else if (w[0].type != Sym::Type::Operand) {
        return nullptr;
    }
    if (normal) {
        plan->fixed.resize(plan->steps.size());
        for (std::size_t k = 0; k < plan->steps.size(); ++k)
            if (plan->steps[k].kind == Kind::Leaf && !plan->steps[k].name)
                plan->fixed[k] = MakeToken(items_[plan->steps[k].item]);
    }
    return plan;
}

const EquationCalc::Plan* EquationCalc::CurrentPlan() {
    const int mode = typeNum_ == Normal ? 1 : 0;
    if (!planBuilt_[mode]) {
        plans_[mode] = BuildPlan(mode == 1);
        planBuilt_[mode] = true;
    }
    return plans_[mode].get();
}

void EquationCalc::DropPlans() {
    for (int mode = 0; mode < 2; ++mode) {
        plans_[mode].reset();
        planBuilt_[mode] = false;
    }
}

bool EquationCalc::RunPlan(const Plan& plan, const std::string& Value, const std::string& Variable) {
    using Kind = Plan::Kind;
    const bool normal = typeNum_ == Normal;
    std::vector<Token>& nodes = planNodes_;
    nodes.resize(plan.steps.size());
    breaths_ = 0;
    // The working list's text of a leaf: the item with the value of the variable put in.
    auto leafText = [&](const Plan::Step& s) -> std::string {
        const std::string& t = items_[s.item];
        if (SameName(t, Variable)) return Value;
        if (t.size() > 1 && t[0] == '-' && SameName(std::string_view(t).substr(1), Variable))
            return Value.empty() ? "0" : NumCore::ASign(Value);
        return t;
    };
    // A group's result as the reduction leaves it in the working list, read again as an operand.
    auto reread = [&](Token& n) {
        if (!normal || n.error) return;
        n.text = FormatNormal(n.value);
        n.value = platform::Val(n.text);
    };
    // Steps whose text is a name or a sign and a name are read through their constants when
    // they are taken as operands.
    auto operand = [&](std::int32_t k) -> const Token& {
        return nodes[static_cast<std::size_t>(k)];
    };
    Token zero;
    zero.text = "0";
    std::optional<Token> value;
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
        const Plan::Step& s = plan.steps[k];
        Token& n = nodes[k];
        switch (s.kind) {
            case Kind::Leaf:
                if (!s.name) {
                    if (normal) {
                        n = plan.fixed[k];
                    } else {
                        n.text = items_[s.item];
                        n.error = false;
                    }
                } else {
                    const std::string& t = items_[s.item];
                    // The variable's token is made once per evaluation.
                    if (SameName(t, Variable)) {
                        if (!value) value = MakeToken(Value);
                        n = *value;
                    } else {
                        n = MakeToken(leafText(s));
                    }
                }
                break;
            case Kind::Apply: {
                // The item reduction's steps for one operator: its two items read, their tokens
                // made, the operator taken.
                Breathe(5);
                const Token& l = s.a >= 0 ? operand(s.a) : zero;
                const Token& r = operand(s.b);
                if (normal) {
                    n = ApplyNormal(s.code, l, r);
                } else {
                    n.text = ApplyExact(s.code, l.text, r.text);
                    n.error = IsErrorText(n.text);
                }
                break;
            }
            case Kind::Group:
                n = nodes[static_cast<std::size_t>(s.a)];
                reread(n);
                break;
            case Kind::Single: {
                const Plan::Step& inner = plan.steps[static_cast<std::size_t>(s.a)];
                if (normal) {
                    n = nodes[static_cast<std::size_t>(s.a)];
                    reread(n);
                } else {
                    // The working list's text of the item, not its constant.
                    const std::string item = inner.kind == Kind::Leaf ? leafText(inner) : nodes[static_cast<std::size_t>(s.a)].text;
                    n = MakeToken(evalops::HasValue(item) ? item : evalops::AsNumberText(item));
                }
                break;
            }
            case Kind::Negate:
                n = MakeToken(evalops::Negate(nodes[static_cast<std::size_t>(s.a)].text));
                break;
        }
    }
    // The result as the working list holds it: a lone item as typed, with the value put in.
    const Plan::Step& last = plan.steps.back();
    std::string r = last.kind == Kind::Leaf ? leafText(last) : nodes.back().text;
    FinishResult(r, plan.reduced);
    workItems_.resize(2);
    workItems_[0].clear();
    workItems_[1] = std::move(r);
    return true;
}

}  // namespace numcore
