// The formula with its reduction worked out once. Building a plan runs the item reduction's
// order over the loaded items (groups innermost first, operators by priority, the sign joined to
// a group) without computing anything; running it computes the same steps in that order on the
// values of one evaluation, so the result is the reduction's own. Formulas with a function, a
// comma, an empty item or anything the reduction would refuse get no plan.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalOperands.h"
#include "numcore/eval/EvalStop.h"
#include "numcore/bound/Ordinary.h"
#include "numcore/kernel/Drop.h"
#include "platform/Conversions.h"

namespace numcore {

using evalops::SameName;

namespace {

// The variable's value with its sign turned, as the working list writes a sign before the variable.
std::string SignedValue(const std::string& Value) { return Value.empty() ? "0" : NumCore::ASign(Value); }

// Whether a leaf's long double has a finite double or is itself not finite.
bool TameWide(long double w) { return !std::isfinite(w) || std::isfinite(static_cast<double>(w)); }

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
    explicit PlanBuilder(EquationCalc::Plan& plan) : plan_(plan) {}

    std::int32_t Add(EquationCalc::Plan::Step s) {
        plan_.steps.push_back(s);
        return static_cast<std::int32_t>(plan_.steps.size() - 1);
    }

    // The flat reduction of syms[from, to): the step of its result, or -1 where the reduction
    // would refuse it. The order is the item reduction's: the leftmost operator of the highest
    // priority first. The range is worked on in place (the caller drops it afterwards).
    std::int32_t Flat(std::vector<Sym>& syms, std::size_t from, std::size_t to) {
        using Kind = EquationCalc::Plan::Kind;
        const std::size_t m = to - from, none = m;
        if (m == 0) return -1;
        if (m == 1) {
            if (syms[from].type != Sym::Type::Operand) return -1;
            return Add({Kind::Single, 0, syms[from].step, -1});
        }
        Sym* const L = syms.data() + from;
        // Long lists are made in slices with a pace point after each; short ones never look at
        // the clock.
        std::vector<std::size_t> prev, next, queue[7];
        kernel::PacedResize(prev, m);
        kernel::PacedResize(next, m);
        std::size_t front[7] = {};
        // Each queue is made at its length: a long one never moves while it grows.
        std::size_t lengths[7] = {};
        for (std::size_t i = 0; i < m; ++i) {
            kernel::PaceEvery(i);
            if (L[i].type == Sym::Type::Operator) ++lengths[Priority(L[i].code)];
        }
        for (int level = 0; level < 7; ++level) queue[level].reserve(lengths[level]);
        for (std::size_t i = 0; i < m; ++i) {
            kernel::PaceEvery(i);
            prev[i] = i == 0 ? none : i - 1;
            next[i] = i + 1;
            if (L[i].type == Sym::Type::Operator) queue[Priority(L[i].code)].push_back(i);
        }
        auto unlink = [&](std::size_t i) {
            if (prev[i] != none) next[prev[i]] = next[i];
            if (next[i] != none) prev[next[i]] = prev[i];
        };
        // The count falls by one or two a step: the pace points go by the steps taken.
        for (std::size_t count = m, taken = 0; count > 1; ++taken) {
            kernel::PaceEvery(taken);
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
        kernel::Drop(prev);
        kernel::Drop(next);
        for (auto& q : queue) kernel::Drop(q);
        return Add({Kind::Group, 0, L[0].step, -1});
    }

private:
    // Every mode takes the operators in one order, as the item reduction does.
    std::uint8_t Priority(std::uint8_t code) const {
        return EquationCalc::GetPriority(EquationCalc::GetOperatorText(code));
    }

    EquationCalc::Plan& plan_;
};

std::unique_ptr<EquationCalc::Plan> EquationCalc::BuildPlan(bool normal) const {
    using Kind = Plan::Kind;
    // Text that only a variable of that name can stand for goes the item reduction's way.
    if (!unreadable_.empty()) return nullptr;
    auto plan = std::make_unique<Plan>();
    PlanBuilder b(*plan);
    std::vector<Sym> w;
    std::vector<std::size_t> opens;
    // A step per operand and operator, and up to two per group: the lists never move as they grow.
    w.reserve(items_.size());
    plan->steps.reserve(items_.size() + static_cast<std::size_t>(std::max(countOfBracket_, 0)) + 1);
    for (std::size_t i = 1; i < items_.size(); ++i) {
        kernel::PaceEvery(i);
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
        kernel::PacedResize(plan->fixed, plan->steps.size());
        kernel::PacedResize(plan->match, plan->steps.size());
        for (std::size_t k = 0; k < plan->steps.size(); ++k) {
            kernel::PaceEvery(k);
            if (plan->steps[k].kind == Kind::Leaf && !plan->steps[k].name)
                plan->fixed[k] = MakeToken(items_[plan->steps[k].item]).wide;
        }
        CompileNormal(*plan);
    } else {
        kernel::PacedResize(plan->match, plan->steps.size());
    }
    kernel::Drop(w);
    return plan;
}

EquationCalc::Plan* EquationCalc::CurrentPlan() {
    const int mode = typeNum_ == Normal ? 1 : 0;
    if (!planBuilt_[mode]) {
        plans_[mode] = Paced([&] { return BuildPlan(mode == 1); });
        planBuilt_[mode] = true;
    }
    return plans_[mode].get();
}

void EquationCalc::DropPlans() {
    bracketsBalanced_ = -1;
    shapeKnown_ = false;
    shapeNamesOk_ = false;
    for (int mode = 0; mode < 2; ++mode) {
        // A long formula's plan is freed on the dropping thread.
        if (plans_[mode] && plans_[mode]->steps.size() > (std::size_t{1} << 16)) {
            std::shared_ptr<Plan> old(std::move(plans_[mode]));
            kernel::DropInBackground([old = std::move(old)]() mutable { old.reset(); });
        }
        plans_[mode].reset();
        planBuilt_[mode] = false;
    }
}

namespace {

// Which name leaves of a plan are the variable (1) or the variable with a sign (2), worked out
// again when the variable's name changes (the constants are then read again too).
template <class Plan>
void MatchVariable(Plan& plan, const std::vector<std::string>& items, const std::string& Variable) {
    if (plan.matched && evalops::SameText(plan.variable, Variable)) return;
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
        kernel::PaceEvery(k);
        const auto& s = plan.steps[k];
        if (s.kind != Plan::Kind::Leaf || !s.name) continue;
        const std::string& t = items[s.item];
        plan.match[k] = SameName(t, Variable) ? 1
                        : (t.size() > 1 && t[0] == '-' && SameName(std::string_view(t).substr(1), Variable)) ? 2
                                                                                                              : 0;
    }
    plan.variable = Variable;
    plan.matched = true;
    plan.named = false;
}

}  // namespace

void EquationCalc::PrepareExact(Plan& plan, const std::string& Variable) {
    using Kind = Plan::Kind;
    const std::size_t count = plan.steps.size();
    MatchVariable(plan, items_, Variable);
    if (plan.named && (!plan.pi || plan.piText == engine_->PiValue()) && (!plan.e || plan.eText == engine_->ExpValue()))
        return;
    // A number is the item as typed; a name (or a sign and a name) the text of its constant.
    plan.leaves.clear();
    kernel::PacedResize(plan.leaves, count);
    plan.constants.clear();
    // The leaves point at the constants' texts: room for all of them first.
    std::size_t names = 0;
    for (std::size_t k = 0; k < count; ++k) {
        kernel::PaceEvery(k);
        names += plan.steps[k].kind == Kind::Leaf && plan.steps[k].name && plan.match[k] == 0;
    }
    plan.constants.reserve(names);
    for (std::size_t k = 0; k < count; ++k) {
        kernel::PaceEvery(k);
        const Plan::Step& s = plan.steps[k];
        if (s.kind != Kind::Leaf || plan.match[k] != 0) continue;
        ShortNode& leaf = plan.leaves[k];
        leaf.read = true;
        if (!s.name) {
            leaf.text = &items_[s.item];
            leaf.valid = shortexact::Read(*leaf.text, leaf.value);
        } else {
            Token t = MakeToken(items_[s.item]);
            leaf.u = t.u;
            leaf.text = &plan.constants.emplace_back(std::move(t.text));
            leaf.valid = !t.error && shortexact::Read(*leaf.text, leaf.value);
        }
    }
    plan.piText = engine_->PiValue();
    plan.eText = engine_->ExpValue();
    plan.named = true;
}

bool EquationCalc::RunPlan(Plan& plan, const std::string& Value, const std::string& Variable) {
    using Kind = Plan::Kind;
    bounds_.clear();
    PrepareExact(plan, Variable);
    const std::size_t count = plan.steps.size();
    std::vector<Token>& nodes = planNodes_;
    kernel::PacedResize(nodes, count);
    // Every step sets its own before any is read.
    std::vector<ShortNode>& shorts = shortNodes_;
    kernel::PacedResize(shorts, count);
    breaths_ = 0;
    // The short operators take the values the texts read as, and write a text only where one
    // is read: the step's text is the one the text operators would give.
    const bool quick = ShortOperatorsOn();
    const NumCore& engine = *engine_;
    const shortexact::Rules rules{engine.DelMoreExist(), engine.DelMoreMuch(), devExact_};
    auto shortOf = [&](std::size_t k) -> const ShortNode& {
        ShortNode& sn = shorts[k];
        if (!sn.read) {
            sn.read = true;
            sn.valid = !nodes[k].error && shortexact::Read(nodes[k].text, sn.value);
        }
        return sn;
    };
    auto textOf = [&](std::size_t k) -> const std::string& {
        ShortNode& sn = shorts[k];
        if (sn.pending) {
            shortexact::Write(sn.value, nodes[k].text);
            sn.pending = false;
        }
        return sn.text ? *sn.text : nodes[k].text;
    };
    // The working list's text of a leaf: the item with the value of the variable put in.
    auto leafText = [&](const Plan::Step& s) -> std::string {
        const std::string& t = items_[s.item];
        if (SameName(t, Variable)) return Value;
        if (t.size() > 1 && t[0] == '-' && SameName(std::string_view(t).substr(1), Variable))
            return SignedValue(Value);
        return t;
    };
    // The variable, and the variable with its sign turned, each made and read once.
    std::optional<Token> value, negated;
    std::optional<ShortNode> valueShort, negatedShort;
    auto variableLeaf = [&](std::optional<Token>& token, std::optional<ShortNode>& sn, auto&& text) {
        if (!sn) {
            sn.emplace();
            sn->read = true;
            token.emplace();
            token->text = text();
            // Number text in normal form is its own operand, exact while no bound is noted.
            sn->valid = bounds_.empty() && shortexact::Read(token->text, sn->value);
            if (!sn->valid) {
                Token made = MakeToken(token->text);
                *token = std::move(made);
                sn->valid = !token->error && shortexact::Read(token->text, sn->value);
            }
            sn->text = &token->text;
        }
        return *sn;
    };
    for (std::size_t k = 0; k < count; ++k) {
        const Plan::Step& s = plan.steps[k];
        Token& n = nodes[k];
        switch (s.kind) {
            case Kind::Leaf:
                if (plan.match[k] == 1)
                    shorts[k] = variableLeaf(value, valueShort, [&]() -> const std::string& { return Value; });
                else if (plan.match[k] == 2)
                    shorts[k] = variableLeaf(negated, negatedShort, [&] { return SignedValue(Value); });
                else shorts[k] = plan.leaves[k];
                break;
            case Kind::Apply: {
                // The item reduction's steps for one operator: its two items read, their tokens
                // made, the operator taken. Each step's text is taken by one operator only.
                // Between two looks at the clock only an engine call can set "STOP", and each is
                // checked as it returns, so only the steps that reach the clock breathe.
                if ((breaths_ + 5) / kBreathSteps == breaths_ / kBreathSteps)
                    breaths_ += 5;
                else
                    Breathe(5);
                const std::size_t a = static_cast<std::size_t>(s.a), b = static_cast<std::size_t>(s.b);
                ShortNode& out = shorts[k];
                if (quick) {
                    static const ShortNode zeroShort{shortexact::Value{}, true, true, false, nullptr, {}};
                    const ShortNode& l = s.a >= 0 ? shortOf(a) : zeroShort;
                    const ShortNode& r = shortOf(b);
                    if (l.valid && r.valid && !(s.code == 4 && (!l.u.exact || !r.u.exact)) && !ZeroDivisor(s.code, l, r) &&
                        shortexact::Apply(s.code, l.value, r.value, rules, out.value)) {
                        n.error = false;
                        out.read = true;
                        out.text = nullptr;
                        // A result too long to read again goes on as text, as it would.
                        out.valid = shortexact::Readable(out.value);
                        out.pending = out.valid;
                        if (!out.valid) shortexact::Write(out.value, n.text);
                        // Exact operands of + - * \ and a whole power give an exact value.
                        if (l.u.exact && r.u.exact && (s.code < 5 || s.code == 6) && !(s.code == 6 && r.value.negative)) {
                            out.u = {};
                        } else if (!ShortBound(s.code, l, r, out.value, out.u)) {
                            const bound::Bound lu = l.u, ru = r.u;
                            static const std::string zeroText = "0";
                            const std::string& lt = s.a >= 0 ? textOf(a) : zeroText;
                            const std::string& rt = textOf(b);
                            out.u = OperatorBound(s.code, lt, lu, rt, ru, textOf(k));
                        }
                        break;
                    }
                }
                static const std::string zero = "0";
                const std::string& l = s.a >= 0 ? textOf(a) : zero;
                const std::string& r = textOf(b);
                const bound::Bound lu = s.a >= 0 ? shorts[a].u : bound::Bound{}, ru = shorts[b].u;
                out = ShortNode{};
                if (s.code == 4 && (!lu.exact || !ru.exact)) {
                    n.text = WholeQuotientShown(l, lu, r, ru, out.u);
                    n.error = IsErrorText(n.text);
                    break;
                }
                n.text = ZeroDivisor(s.code, l, lu, r, ru) ? ErrorText(evaltext::kDivisionByZero) : ApplyExact(s.code, l, r);
                n.error = IsErrorText(n.text);
                if (!n.error) out.u = OperatorBound(s.code, l, lu, r, ru, n.text, &engineBound_);
                break;
            }
            case Kind::Group:
                // A value whose text is still to be written has no text to pass on.
                if (shorts[static_cast<std::size_t>(s.a)].pending)
                    n.error = false;
                else
                    n = std::move(nodes[static_cast<std::size_t>(s.a)]);
                shorts[k] = shorts[static_cast<std::size_t>(s.a)];
                break;
            case Kind::Single: {
                const std::size_t a = static_cast<std::size_t>(s.a);
                const Plan::Step& inner = plan.steps[a];
                // A short number's text reads as itself: the item's value passes on.
                if (quick && shorts[a].read && shorts[a].valid) {
                    if (shorts[a].pending) n.error = false;
                    else if (inner.kind != Kind::Leaf) n = std::move(nodes[a]);
                    shorts[k] = shorts[a];
                    break;
                }
                // The working list's text of the item, not its constant.
                const std::string item = inner.kind == Kind::Leaf ? leafText(inner) : textOf(a);
                const bound::Bound u = shorts[a].u;
                n = MakeToken(evalops::HasValue(item) ? item : evalops::AsNumberText(item));
                shorts[k] = ShortNode{};
                shorts[k].u = u.exact ? n.u : u;
                break;
            }
            case Kind::Negate: {
                const std::size_t a = static_cast<std::size_t>(s.a);
                // The sign turned on a short number other than zero ("-0" is no short text).
                if (quick && shorts[a].read && shorts[a].valid && shorts[a].value.coef != 0) {
                    ShortNode turned = shorts[a];
                    turned.value.negative = !turned.value.negative;
                    turned.text = nullptr;
                    turned.pending = true;
                    n.error = false;
                    shorts[k] = turned;
                    break;
                }
                const bound::Bound u = shorts[a].u;
                n = MakeToken(evalops::Negate(textOf(a)));
                shorts[k] = ShortNode{};
                shorts[k].u = u;
                break;
            }
        }
    }
    // The result as the working list holds it: a lone item as typed, with the value put in.
    const Plan::Step& last = plan.steps.back();
    std::string r;
    if (last.kind == Kind::Leaf) {
        r = leafText(last);
    } else if (const std::string& t = textOf(count - 1); &t == &nodes[count - 1].text) {
        r = std::move(nodes[count - 1].text);
    } else {
        r = t;
    }
    FinishResult(r, plan.reduced, shorts[count - 1].u);
    workItems_.resize(2);
    workItems_[0].clear();
    workItems_[1] = std::move(r);
    return true;
}

void EquationCalc::CompileNormal(Plan& plan) {
    using Kind = Plan::Kind;
    using Op = Plan::Op;
    const std::size_t count = plan.steps.size();
    plan.values.clear();
    // The slots of the steps, then 0, the variable's value and that value with its sign turned.
    kernel::PacedResize(plan.values, count + 3);
    plan.doubles.clear();
    kernel::PacedResize(plan.doubles, count + 3);
    plan.ops.clear();
    plan.ops.reserve(count);
    plan.breaths.clear();
    std::uint32_t steps = 0;
    const auto zero = static_cast<std::int32_t>(count);
    // Each step's slot, and the operation that makes its value (-1 for a leaf).
    std::vector<std::int32_t> slot, maker;
    kernel::PacedResize(slot, count);
    kernel::PacedResize(maker, count, -1);
    for (std::size_t k = 0; k < count; ++k) {
        kernel::PaceEvery(k);
        const Plan::Step& s = plan.steps[k];
        const auto self = static_cast<std::int32_t>(k);
        slot[k] = self;
        if (s.kind == Kind::Leaf) continue;
        const auto a = static_cast<std::size_t>(s.a);
        if (s.kind == Kind::Apply) {
            // Each operator counts as many steps as the item reduction takes for it.
            const bool breathe = (steps + 5) / kBreathSteps != steps / kBreathSteps;
            if (breathe) plan.breaths.push_back(steps);
            steps += 5;
            plan.ops.push_back({s.code, breathe ? Plan::kBreathe : std::uint8_t{0}, s.a >= 0 ? slot[a] : zero,
                                slot[static_cast<std::size_t>(s.b)], self});
            maker[k] = static_cast<std::int32_t>(plan.ops.size() - 1);
            continue;
        }
        // A group's reading back and a sign: on the value where it is made while the order
        // stays (the reading back first, a sign once), else an operation of its own. Each
        // step's value is taken by one step only, so the slot passes on.
        const bool negate = s.kind == Kind::Negate;
        if (const std::int32_t m = maker[a]; m >= 0) {
            Op& op = plan.ops[static_cast<std::size_t>(m)];
            const std::uint8_t after = op.after & ~Plan::kBreathe;
            if (after == 0 || (negate && after == Plan::kAfterReread)) {
                op.after |= negate ? Plan::kAfterNegate : Plan::kAfterReread;
                slot[k] = slot[a];
                maker[k] = m;
                continue;
            }
        }
        plan.ops.push_back({negate ? Plan::kNegate : Plan::kReread, 0, slot[a], zero, self});
        maker[k] = static_cast<std::int32_t>(plan.ops.size() - 1);
    }
    plan.resultSlot = count == 0 ? 0 : slot[count - 1];
    kernel::Drop(slot);
    kernel::Drop(maker);
    // Where no operation looks at the clock, they go in the order their values are taken: each
    // operand's operations just before its taker, the left one's first. A result is then mostly
    // the next operation's, and few wait beneath it (StackRegisters).
    const std::size_t n = plan.ops.size();
    if (!plan.breaths.empty() || n < 2) return;
    std::vector<std::int32_t> making(plan.values.size(), -1);
    for (std::size_t j = 0; j < n; ++j) making[static_cast<std::size_t>(plan.ops[j].out)] = static_cast<std::int32_t>(j);
    const std::int32_t root = making[static_cast<std::size_t>(plan.resultSlot)];
    if (root < 0) return;
    std::vector<Op> order;
    order.reserve(n);
    std::vector<char> placed(n, 0);
    std::vector<std::pair<std::int32_t, bool>> todo{{root, false}};
    while (!todo.empty()) {
        const auto [j, operandsPlaced] = todo.back();
        todo.pop_back();
        const Op& op = plan.ops[static_cast<std::size_t>(j)];
        if (operandsPlaced) {
            order.push_back(op);
            continue;
        }
        if (placed[static_cast<std::size_t>(j)]) return;
        placed[static_cast<std::size_t>(j)] = 1;
        todo.push_back({j, true});
        for (const std::int32_t operand : {op.b, op.a})
            if (const std::int32_t m = making[static_cast<std::size_t>(operand)]; m >= 0) todo.push_back({m, false});
    }
    if (order.size() == n) plan.ops = std::move(order);
}

void EquationCalc::PrepareNormal(Plan& plan, const std::string& Variable) {
    using Kind = Plan::Kind;
    const std::size_t count = plan.steps.size();
    bool changed = false;
    MatchVariable(plan, items_, Variable);
    // Names that are not the variable read as the engine's constants.
    if (!plan.named || (plan.pi && !evalops::SameText(plan.piText, engine_->PiValue())) ||
        (plan.e && !evalops::SameText(plan.eText, engine_->ExpValue()))) {
        for (std::size_t k = 0; k < count; ++k) {
            kernel::PaceEvery(k);
            if (plan.steps[k].kind == Kind::Leaf && plan.steps[k].name && plan.match[k] == 0)
                plan.fixed[k] = MakeToken(items_[plan.steps[k].item]).wide;
        }
        plan.piText = engine_->PiValue();
        plan.eText = engine_->ExpValue();
        plan.named = true;
        changed = true;
    }
    if (!changed) return;
    plan.variableSlots.clear();
    plan.negatedSlots.clear();
    plan.tame = true;
    for (std::size_t k = 0; k < count; ++k) {
        kernel::PaceEvery(k);
        if (plan.steps[k].kind != Kind::Leaf) continue;
        const auto self = static_cast<std::int32_t>(k);
        if (plan.match[k] == 1) {
            plan.variableSlots.push_back(self);
        } else if (plan.match[k] == 2) {
            plan.negatedSlots.push_back(self);
        } else {
            plan.values[k] = plan.fixed[k];
            plan.tame = plan.tame && TameWide(plan.fixed[k]);
        }
    }
    // A slot whose value is a double is read as one.
    auto asDouble = [&](std::int32_t slot) {
        const long double w = plan.values[static_cast<std::size_t>(slot)];
        const double d = static_cast<double>(w);
        if (static_cast<long double>(d) != w) return slot;
        plan.doubles[static_cast<std::size_t>(slot)] = d;
        return Plan::DoubleSlot(slot);
    };
    plan.doubles[count] = 0;
    plan.variableOperands.clear();
    plan.variableDoubles = false;
    // The variable's leaves are taken from the evaluation's value, and a result that the next
    // operation takes (each value is taken once) passes on without its slot.
    auto taken = [&](std::int32_t slot, const Plan::Op* before, std::uint32_t operand) {
        if (slot == static_cast<std::int32_t>(count)) return asDouble(slot);
        if (slot < static_cast<std::int32_t>(count) && plan.steps[static_cast<std::size_t>(slot)].kind == Kind::Leaf) {
            const std::uint8_t m = plan.match[static_cast<std::size_t>(slot)];
            if (m == 0) return asDouble(slot);
            plan.variableOperands.push_back(operand);
            return static_cast<std::int32_t>(count) + m;
        }
        return before && before->out == slot ? Plan::kPrevious : slot;
    };
    for (std::size_t i = 0; i < plan.ops.size(); ++i) {
        kernel::PaceEvery(i);
        Plan::Op& op = plan.ops[i];
        Plan::Op* const before = i > 0 ? &plan.ops[i - 1] : nullptr;
        op.ta = taken(op.a, before, static_cast<std::uint32_t>(2 * i));
        op.tb = taken(op.b, before, static_cast<std::uint32_t>(2 * i + 1));
        op.store = true;
        if (before) before->store = (op.ta != Plan::kPrevious && op.tb != Plan::kPrevious) || before->out == plan.resultSlot;
    }
    MarkBare(plan);
    StackRegisters(plan);
    PrepareBound(plan);
}

void EquationCalc::PrepareBound(Plan& plan) const {
    using Kind = Plan::Kind;
    const std::size_t count = plan.steps.size();
    std::vector<double> relative(count + 3, 0);
    plan.magnitudes.assign(count + 3, 0);
    plan.bounded = true;
    constexpr double u = bound::kWideRounding;
    // The leaves: a typed number exact where its digits are its long double, a constant within a
    // unit of its last bit; the variable's value so too.
    for (std::size_t k = 0; k < count; ++k) {
        if (plan.steps[k].kind != Kind::Leaf || plan.match[k] != 0) continue;
        const long double w = plan.values[k];
        plan.magnitudes[k] = std::fabs(static_cast<double>(w)) * (1 + 0x1p-52);
        const double error = plan.steps[k].name ? static_cast<double>(std::fabs(w)) * u
                                                : bound::OrdinaryOfText(items_[plan.steps[k].item], w).error;
        relative[k] = w == 0 ? 0 : error / static_cast<double>(std::fabs(w)) * (1 + 0x1p-40);
    }
    relative[count + 1] = relative[count + 2] = u;
    // Each operation's relative bound of its result with respect to its magnitude: the operands'
    // added and the operation's own rounding (a whole power's its exponent times its base's, and
    // the products' roundings).
    for (Plan::Op& op : plan.ops) {
        const double ra = relative[static_cast<std::size_t>(Plan::SlotOf(op.ta == Plan::kPrevious ? op.a : op.ta))];
        const double rb = relative[static_cast<std::size_t>(Plan::SlotOf(op.tb == Plan::kPrevious ? op.b : op.tb))];
        op.boundA = ra;
        op.boundB = rb;
        double r = ra + rb + u;
        if (op.code == 6) {
            // A whole exponent the formula holds as a number: its leaf.
            const auto e = static_cast<std::size_t>(op.b);
            const bool leaf = e < count && plan.steps[e].kind == Kind::Leaf && plan.match[e] == 0 && rb == 0;
            const long double n = leaf ? plan.values[e] : 0;
            if (!leaf || n != std::trunc(n) || n < 0 || n > 64) plan.bounded = false;
            r = static_cast<double>(n) * ra * (1 + 0x1p-30) + 16 * u;
        } else if (op.code == 4 || op.code == Plan::kReread || op.code == Plan::kNegate) {
            r = op.code == 4 ? 0 : ra;
        }
        relative[static_cast<std::size_t>(op.out)] = r;
    }
    plan.resultRelative = relative[static_cast<std::size_t>(plan.resultSlot)];
}


void EquationCalc::StackRegisters(Plan& plan) {
    // Each stored result is taken once: it stays in the quick run's registers, pushed beneath the
    // next result when the next operation does not take it, while the results are taken last in,
    // first out, at most two beneath the previous one, and none is also the formula's result.
    plan.heldAt.clear();
    const std::size_t n = plan.ops.size();
    std::vector<char> made(plan.values.size(), 0);
    for (const Plan::Op& op : plan.ops) made[static_cast<std::size_t>(op.out)] = 1;
    std::vector<Plan::Held> at(n + 1);
    std::int32_t held[2] = {0, 0};
    std::uint8_t depth = 0;
    const auto state = [&] { return Plan::Held{depth, depth > 0 ? held[depth - 1] : 0, depth > 1 ? held[depth - 2] : 0}; };
    // Where they do not serve, no operation holds.
    const auto none = [&] {
        for (Plan::Op& o : plan.ops) o.held = 0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        kernel::PaceEvery(i);
        Plan::Op& op = plan.ops[i];
        op.held = 0;
        at[i] = state();
        const bool takesPrevious = op.ta == Plan::kPrevious || op.tb == Plan::kPrevious;
        if (i > 0 && plan.ops[i - 1].store) {
            if (takesPrevious || depth == 2) return none();
            held[depth++] = plan.ops[i - 1].out;
            op.held |= Plan::kHold;
        }
        const auto take = [&](std::int32_t t, std::uint8_t flag) {
            if (t < 0 || !made[static_cast<std::size_t>(t)]) return true;
            if (depth == 0 || held[depth - 1] != t || t == plan.resultSlot) return false;
            --depth;
            op.held |= flag;
            return true;
        };
        if (!take(op.tb, Plan::kHeldRight) || !take(op.ta, Plan::kHeldLeft)) return none();
    }
    at[n] = state();
    plan.heldAt = std::move(at);
}

namespace {

// Binary exponents that bound a magnitude, 2^lo <= |w| < 2^(hi + 1) (kFar: no bound, for zero,
// a value that is not finite, one not known), and the sign: 1 not below zero, -1 not above it, 0
// either.
struct Span {
    int lo, hi;
    int sign;
};
constexpr int kFar = 1 << 20;

Span SpanOf(long double w) {
    if (!std::isfinite(w)) return {-kFar, kFar, 0};
    const int sign = w < 0 ? -1 : 1;
    if (w == 0) return {-kFar, -kFar, sign};
    const int e = std::ilogb(w);
    return {e, e, sign};
}

Span Bounded(int lo, int hi, int sign) { return {std::clamp(lo, -kFar, kFar), std::clamp(hi, -kFar, kFar), sign}; }

// Inside [2^-999, 2^999): within the quick operations' range of 2^-1000 to 2^1000.
bool Inside(const Span& s) { return s.lo >= -999 && s.hi <= 998; }

}  // namespace

void EquationCalc::MarkBare(Plan& plan) {
    const std::size_t count = plan.steps.size();
    for (Plan::Op& op : plan.ops) op.snug[0] = op.snug[1] = op.code;
    // The magnitudes and signs by slot: the leaves', 0's, and a snug variable's; then each
    // result's from its operands' (a sum's through the check that it does not cancel: at least
    // its larger operand over 2^10).
    std::vector<Span> span(count + 3, Span{-kFar, kFar, 0});
    for (std::size_t k = 0; k < count; ++k)
        if (plan.steps[k].kind == Plan::Kind::Leaf && plan.match[k] == 0) span[k] = SpanOf(plan.values[k]);
    span[count] = SpanOf(0);
    for (const int variant : {0, 1}) {
        const int sign = variant == 0 ? 1 : -1;
        span[count + 1] = {-Plan::kSnugExponent, Plan::kSnugExponent, sign};
        span[count + 2] = {-Plan::kSnugExponent, Plan::kSnugExponent, -sign};
        Span previous{-kFar, kFar, 0};
        for (std::size_t i = 0; i < plan.ops.size(); ++i) {
            kernel::PaceEvery(i);
            Plan::Op& op = plan.ops[i];
            const Span l = op.ta == Plan::kPrevious ? previous : span[static_cast<std::size_t>(Plan::SlotOf(op.ta))];
            const Span r = op.tb == Plan::kPrevious ? previous : span[static_cast<std::size_t>(Plan::SlotOf(op.tb))];
            Span w{-kFar, kFar, 0};
            std::uint8_t code = op.code;
            switch (op.code) {
                case 1:
                case 2: {
                    // Operands of one sign (the right one's turned for a difference) add up.
                    const int rs = op.code == 1 ? r.sign : -r.sign;
                    const bool apart = l.sign != 0 && l.sign == rs;
                    w = Bounded(std::max(l.lo, r.lo) - 11, std::max(l.hi, r.hi) + 2, apart ? l.sign : 0);
                    if (Inside(w)) code = static_cast<std::uint8_t>(op.code + (apart ? Plan::kSigned : Plan::kBare));
                    break;
                }
                case 3:
                    w = Bounded(l.lo + r.lo, l.hi + r.hi + 2, l.sign * r.sign);
                    if (Inside(w)) code = op.code + Plan::kSigned;
                    break;
                case 5:
                    w = Bounded(l.lo - r.hi - 1, l.hi - r.lo + 1, l.sign * r.sign);
                    if (Inside(w) && r.lo >= -1000) code = op.code + Plan::kSigned;
                    break;
                case 6:
                    // A square of a constant 2.
                    if (const std::int32_t b = Plan::SlotOf(op.tb); op.tb != Plan::kPrevious &&
                        b < static_cast<std::int32_t>(count) && plan.steps[static_cast<std::size_t>(b)].kind == Plan::Kind::Leaf &&
                        plan.match[static_cast<std::size_t>(b)] == 0 && plan.values[static_cast<std::size_t>(b)] == 2) {
                        w = Bounded(2 * l.lo, 2 * l.hi + 2, 1);
                        if (Inside(w)) code = op.code + Plan::kSigned;
                    }
                    break;
                case 4: w = {-kFar, 31, l.sign * r.sign}; break;  // whole, of 32 bits
                case Plan::kNegate: w = {l.lo, l.hi, -l.sign}; break;
                default: w = l; break;  // reading back
            }
            if (op.after & Plan::kAfterNegate) w.sign = -w.sign;
            op.snug[variant] = code;
            previous = span[static_cast<std::size_t>(op.out)] = w;
        }
    }
}

namespace {

// Number text as the ordinary mode reads it (no constant, no error), in long double; whole says
// the text was plain digits with a sign and a point, read entire.
long double ReadNormalWide(const std::string& Value, bool& whole) {
    long double wide = 0;
    whole = normaltext::ReadPlainWide(Value, wide);
    if (whole) return wide;
    // What Val hands to the reader itself goes to it directly.
    double value = 0;
    const char* const end = Value.data() + Value.size();
    const auto read = std::from_chars(Value.data(), end, value);
    whole = read.ec == std::errc() && read.ptr == end;
    if (!whole) value = platform::Val(Value);
    return normaltext::ReadWide(Value, value);
}

// The bare operations' codes (EquationCalc::Plan::kBare and kSigned on).
constexpr std::uint8_t kBare = 10, kSigned = 20;

// An operator's long double where no check of the doubles can tell otherwise: on operands whose
// doubles are finite (or that are not finite themselves), a result well inside the doubles'
// range, no cancelling sum, a whole power of at most 64. Then the doubles' value is finite and is
// not the one taken, so the long double is WideOf's; false where the doubles decide.
// Beside it the result's magnitude: the formula on the operands' magnitudes ml and
// mr, "-" taken as "+", from which the run's bound follows (PrepareBound). bounded turns false
// where none follows (a divisor within its reach of zero, a half within an operand's reach of
// "\"); boundA and boundB are the operands' bounds relative to their magnitudes.
[[gnu::always_inline]] inline bool QuickBound(std::uint8_t code, long double l, long double r, long double& w, double ml,
                                              double mr, double boundA, double boundB, double& m, bool& bounded) {
    constexpr long double kHigh = 0x1p1000L, kLow = 0x1p-1000L;
    switch (code) {
        case 1:
        case 2: {
            w = code == 1 ? l + r : l - r;
            m = ml + mr;
            // A difference a thousand times below its operands goes to SumOfWide's digits.
            const long double s = __builtin_fabsl(w), t = s * 0x1p10L;
            return s >= kLow && s <= kHigh && t > __builtin_fabsl(l) && t > __builtin_fabsl(r);
        }
        case 3:
            w = l * r;
            m = ml * mr;
            break;
        // The bare operations, whose results lie inside the range: a sum's check that it does not
        // cancel stays.
        case 1 + kBare:
        case 2 + kBare: {
            w = code == 1 + kBare ? l + r : l - r;
            m = ml + mr;
            const long double t = __builtin_fabsl(w) * 0x1p10L;
            return t > __builtin_fabsl(l) && t > __builtin_fabsl(r);
        }
        // And those that need no look at all.
        case 1 + kSigned: w = l + r; m = ml + mr; return true;
        case 2 + kSigned: w = l - r; m = ml + mr; return true;
        case 3 + kSigned: w = l * r; m = ml * mr; return true;
        case 6 + kSigned: w = l * l; m = ml * ml; return true;
        case 5 + kSigned:
        case 5: {
            if (code == 5 && !(__builtin_fabsl(r) >= kLow)) return false;
            w = l / r;
            const double a = std::fabs(static_cast<double>(r)), den = a * (1 - 0x1p-50) - mr * boundB;
            bounded = bounded && den > 0.5 * a;
            m = (ml + std::fabs(static_cast<double>(w)) * mr * (1 + 0x1p-50)) / den;
            if (code == 5 + kSigned) return true;
            break;
        }
        case 4: {
            // As the doubles take it, and its value is the doubles': both operands' doubles
            // rounded to 32-bit integers, halves to even, then divided with truncation.
            constexpr double kShift = 0x1.8p52;  // adding it rounds a double below 2^51 to whole
            const double ld = static_cast<double>(l), rd = static_cast<double>(r);
            if (!(std::fabs(ld) < 0x1p51 && std::fabs(rd) < 0x1p51)) return false;
            const double li = (ld + kShift) - kShift, ri = (rd + kShift) - kShift;
            if (!(li >= -2147483648.0 && li <= 2147483647.0 && ri >= -2147483648.0 && ri <= 2147483647.0))
                return false;
            if (ri == 0 || (li == -2147483648.0 && ri == -1)) return false;
            w = static_cast<double>(static_cast<std::int32_t>(li) / static_cast<std::int32_t>(ri));
            // Whole where no half lies within either operand's reach (and its double's).
            const auto same = [](double x, double reach) {
                reach += std::fabs(x) * 0x1p-51;
                return std::fabs(x) + reach < 0x1p50 && ((x - reach) + kShift) - kShift == ((x + reach) + kShift) - kShift;
            };
            bounded = bounded && same(ld, ml * boundA) && same(rd, mr * boundB);
            m = std::fabs(static_cast<double>(w));
            return true;
        }
        case 6:
            // A square as WidePower makes it: 1 times l l.
            if (r == 2) {
                w = l * l;
                m = ml * ml;
                break;
            }
            if (!(__builtin_fabsl(r) <= 64) || r != static_cast<long double>(static_cast<int>(r))) return false;
            w = EquationCalc::WholePower(l, static_cast<int>(r));
            m = 1;
            for (double b = ml, k = r; k > 0; k = std::floor(k / 2), b *= b)
                if (std::fmod(k, 2) == 1) m *= b;
            break;
        default: return false;
    }
    const long double s = __builtin_fabsl(w);
    return s >= kLow && s <= kHigh;
}

// An operation's operand t (a slot, the previous result, or a slot read in doubles) and its
// magnitude, from the same place in one choice.
template <class Plan>
[[gnu::always_inline]] inline void Operand(std::int32_t t, const long double* v, const double* d, const double* mv,
                                           long double p, double mp, long double& x, double& m) {
    if (t >= 0) {
        x = v[t];
        m = mv[t];
    } else if (t == Plan::kPrevious) {
        x = p;
        m = mp;
    } else {
        x = d[-2 - t];
        m = mv[-2 - t];
    }
}

// The operations from i on while each is quick and none breathes: the index of the first that
// is not, or n. previous is the last one's result. With held (Plan::heldAt), the stored results
// stay in registers until the run ends, and go to their slots then. Beside each long double its
// magnitude (QuickBound) goes to the magnitudes' slots; bounded turns false where one has none.
template <class Plan, bool kHeld>
[[gnu::noinline]] std::size_t QuickRun(const typename Plan::Op* ops, std::size_t i, std::size_t n,
                                       long double* v, const double* d, int snug, long double& previous,
                                       const typename Plan::Held* held, double* mv,
                                       double& magnitudePrevious, bool& boundedRun) {
    long double p = previous;
    double mp = magnitudePrevious;
    bool bounded = boundedRun;
    if constexpr (kHeld) {
        const auto& h = held[i];
        long double top = h.depth > 0 ? v[h.top] : 0, below = h.depth > 1 ? v[h.below] : 0;
        double topMagnitude = h.depth > 0 ? mv[h.top] : 0, belowMagnitude = h.depth > 1 ? mv[h.below] : 0;
        const std::size_t first = i;
        for (; i < n; ++i) {
            const auto& op = ops[i];
            if (op.after & Plan::kBreathe) break;
            const std::uint8_t code = snug >= 0 ? op.snug[snug] : op.code;
            // Each operand and its magnitude from the same place, in one choice.
            long double l, r;
            double ml, mr;
            if (op.held & Plan::kHeldRight) {
                r = top;
                mr = topMagnitude;
            } else {
                Operand<Plan>(op.tb, v, d, mv, p, mp, r, mr);
            }
            if (op.held & Plan::kHeldLeft) {
                const bool both = op.held & Plan::kHeldRight;
                l = both ? below : top;
                ml = both ? belowMagnitude : topMagnitude;
            } else {
                Operand<Plan>(op.ta, v, d, mv, p, mp, l, ml);
            }
            long double w = 0;
            double m = 0;
            if (!QuickBound(code, l, r, w, ml, mr, op.boundA, op.boundB, m, bounded)) break;
            if (op.after & Plan::kAfterNegate) w = -w;
            if (op.held & Plan::kHold) {
                below = top;
                top = p;
                belowMagnitude = topMagnitude;
                topMagnitude = mp;
            } else if ((op.held & (Plan::kHeldLeft | Plan::kHeldRight)) != (Plan::kHeldLeft | Plan::kHeldRight) &&
                       (op.held & (Plan::kHeldLeft | Plan::kHeldRight)) != 0) {
                top = below;
                topMagnitude = belowMagnitude;
            }
            p = w;
            mp = m;
        }
        const auto& e = held[i];
        if (e.depth > 0) {
            v[e.top] = top;
            mv[e.top] = topMagnitude;
        }
        if (e.depth > 1) {
            v[e.below] = below;
            mv[e.below] = belowMagnitude;
        }
        if (i > first && ops[i - 1].store) {
            v[ops[i - 1].out] = p;
            mv[ops[i - 1].out] = mp;
        }
        previous = p;
        magnitudePrevious = mp;
        boundedRun = bounded;
        return i;
    }
    for (; i < n; ++i) {
        const auto& op = ops[i];
        if (op.after & Plan::kBreathe) break;
        const std::uint8_t code = snug >= 0 ? op.snug[snug] : op.code;
        long double l, r;
        double ml, mr;
        Operand<Plan>(op.ta, v, d, mv, p, mp, l, ml);
        Operand<Plan>(op.tb, v, d, mv, p, mp, r, mr);
        long double w = 0;
        double m = 0;
        if (!QuickBound(code, l, r, w, ml, mr, op.boundA, op.boundB, m, bounded)) break;
        if (op.after & Plan::kAfterNegate) w = -w;
        p = w;
        mp = m;
        if (op.store) {
            v[op.out] = w;
            mv[op.out] = m;
        }
    }
    previous = p;
    magnitudePrevious = mp;
    boundedRun = bounded;
    return i;
}

}  // namespace

bool EquationCalc::RunOpsNormal(Plan& plan, bool tame, long double& result, double& error) {
    using Plan = EquationCalc::Plan;
    static_assert(Plan::kBare == kBare && Plan::kSigned == kSigned);
    // A lone item is handed back as typed.
    if (plan.steps.empty() || plan.steps.back().kind == Plan::Kind::Leaf) return false;
    long double* const v = plan.values.data();
    double* const d = plan.doubles.data();
    const bool quick = plan.tame && tame;
    const std::size_t count = plan.steps.size();
    // The variable's operands read doubles while its value and its sign turned are doubles.
    const long double value = v[count + 1], negated = v[count + 2];
    d[count + 1] = static_cast<double>(value);
    d[count + 2] = static_cast<double>(negated);
    if (const bool doubles = static_cast<long double>(d[count + 1]) == value && static_cast<long double>(d[count + 2]) == negated;
        doubles != plan.variableDoubles) {
        for (const std::uint32_t operand : plan.variableOperands) {
            Plan::Op& op = plan.ops[operand / 2];
            std::int32_t& t = operand % 2 ? op.tb : op.ta;
            t = doubles ? Plan::DoubleSlot(Plan::SlotOf(t)) : Plan::SlotOf(t);
        }
        plan.variableDoubles = doubles;
    }
    // A snug value (and its sign turned) keeps the bare operations inside the range: its double's
    // exponent is the long double's or one above it. The codes by its sign, or none (-1).
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d[count + 1], sizeof bits);
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    int snug = exponent > -Plan::kSnugExponent && exponent <= Plan::kSnugExponent ? static_cast<int>(bits >> 63) : -1;
    long double previous = 0;
    // The values' magnitudes, for the result's bound (PrepareBound).
    double* const mv = plan.magnitudes.data();
    mv[count + 1] = std::fabs(d[count + 1]) * (1 + 0x1p-52);
    mv[count + 2] = std::fabs(d[count + 2]) * (1 + 0x1p-52);
    double magnitudePrevious = 0;
    bool bounded = plan.bounded;
    // Between two looks at the clock nothing here can set "STOP", so only the operators whose
    // steps reach it breathe, with the count of steps before them.
    std::size_t breath = 0;
    const Plan::Op* const ops = plan.ops.data();
    const std::size_t n = plan.ops.size();
    const Plan::Held* const held = plan.heldAt.empty() ? nullptr : plan.heldAt.data();
    for (std::size_t i = 0; i < n; ++i) {
        // The quick operations in a row, up to one that breathes or that the doubles decide.
        if (quick)
            i = held ? QuickRun<Plan, true>(ops, i, n, v, d, snug, previous, held, mv, magnitudePrevious, bounded)
                     : QuickRun<Plan, false>(ops, i, n, v, d, snug, previous, held, mv, magnitudePrevious, bounded);
        if (i == n) break;
        const Plan::Op& op = ops[i];
        if (op.after & Plan::kBreathe) [[unlikely]] {
            breaths_ = plan.breaths[breath++];
            Breathe(5);
        }
        const long double lw = op.ta == Plan::kPrevious ? previous : v[Plan::SlotOf(op.ta)];
        const long double rw = op.tb == Plan::kPrevious ? previous : v[Plan::SlotOf(op.tb)];
        const double ml = op.ta == Plan::kPrevious ? magnitudePrevious : mv[Plan::SlotOf(op.ta)];
        const double mr = op.tb == Plan::kPrevious ? magnitudePrevious : mv[Plan::SlotOf(op.tb)];
        long double w = 0;
        double m = ml;
        if (quick && QuickBound(op.code, lw, rw, w, ml, mr, op.boundA, op.boundB, m, bounded)) {
            if (op.after & Plan::kAfterNegate) w = -w;
            previous = w;
            magnitudePrevious = m;
            if (op.store) {
                v[op.out] = w;
                mv[op.out] = m;
            }
            continue;
        }
        // The step-by-step value need not keep the magnitudes the bare operations count on (a
        // sum that cancels): from here on every operation looks. A reading back or a sign keeps
        // them.
        if (op.code != Plan::kReread && op.code != Plan::kNegate) {
            snug = -1;
            // A sum that cancels is set to its operands' digits here: no bound follows.
            bounded = false;
        }
        const double l = static_cast<double>(lw), r = static_cast<double>(rw);
        double x = 0;
        switch (op.code) {
            case 1: x = SumOfDoubles(l, r); break;
            case 2: x = SumOfDoubles(l, -r); break;
            case 3: x = l * r; break;
            case 5:
                if (r == 0) return false;
                x = l / r;
                break;
            case 4: {
                // As ApplyValues: both rounded to 32-bit integers, halves to even.
                const double li = std::nearbyint(l), ri = std::nearbyint(r);
                if (!(li >= -2147483648.0 && li <= 2147483647.0 && ri >= -2147483648.0 && ri <= 2147483647.0))
                    return false;
                if (ri == 0 || (li == -2147483648.0 && ri == -1)) return false;
                x = static_cast<double>(static_cast<std::int32_t>(li) / static_cast<std::int32_t>(ri));
                break;
            }
            case 6:
                if ((l < 0 && r != std::nearbyint(r)) || (l == 0 && r < 0)) return false;
                x = std::pow(l, r);
                break;
            case Plan::kReread: x = l; break;
            case Plan::kNegate: x = -l; break;
            default: return false;
        }
        // What is out of range, here or in a leaf, the step-by-step run settles.
        if (!std::isfinite(x)) return false;
        w = op.code == Plan::kReread ? lw : op.code == Plan::kNegate ? -lw : WideOf(op.code, lw, rw, x);
        // A group's value passes on whole, as the item reduction hands it on.
        if (op.after & Plan::kAfterNegate) w = -w;
        previous = w;
        magnitudePrevious = m;
        if (op.store) {
            v[op.out] = w;
            mv[op.out] = m;
        }
    }
    result = v[plan.resultSlot];
    const double bound = plan.resultRelative * mv[plan.resultSlot] * (1 + 0x1p-30);
    error = bounded && std::isfinite(bound) ? bound : bound::kNothingKnown;
    return true;
}

bool EquationCalc::RunPlanNormal(Plan& plan, const std::string& Value, const std::string& Variable,
                                 std::optional<double>* number) {
    const std::size_t count = plan.steps.size();
    PrepareNormal(plan, Variable);
    bool whole = false;
    const long double wide = ReadNormalWide(Value, whole);
    // Digits read whole turn their sign with the value's; other number text ("-.") reads as the
    // text with its sign turned does.
    std::optional<long double> negated;
    if (!plan.negatedSlots.empty()) negated = whole ? -wide : MakeToken(SignedValue(Value)).wide;
    workItems_.resize(2);
    workItems_[0].clear();
    breaths_ = 0;
    // Plain digits read whole are tame, and so is their sign turned.
    const long double turned = negated.value_or(0);
    const bool tame = whole || (TameWide(wide) && TameWide(turned));
    plan.values[count + 1] = wide;
    plan.values[count + 2] = turned;
    planUnproven_ = false;
    double error = 0;
    if (long double result = 0; RunOpsNormal(plan, tame, result, error)) {
        // Rounded to the digits shown once, from the whole long double: the result's text, or
        // the value it reads back as. Where its bound does not prove the 15 digits shown, the
        // item reduction computes the formula (and its exact road).
        // RULED: a value handed over as a double (a graph's point, a root search's f) shows no
        // digit, so it needs no proof of 15; only a bound that knows nothing sends it on.
        const bool proven = number ? std::isfinite(error) : normaltext::ShownTextWithin(result, error, workItems_[1]);
        if (!proven) {
            planUnproven_ = true;
            return false;
        }
        if (number) {
            *number = normaltext::Reread(normaltext::ShownDouble(result));
            workItems_[1].clear();
        }
        return true;
    }
    // In-band errors and values out of range: the item reduction's way.
    planUnproven_ = true;
    return false;
}

}  // namespace numcore
