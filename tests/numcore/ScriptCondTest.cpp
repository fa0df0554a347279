// Conditions: the operator found by its try order, and the numeric comparison of both sides.
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"

namespace {

class CondEngine : public scripttest::DrivenEngine {
public:
    explicit CondEngine(std::shared_ptr<platform::SettingsStore> store) : DrivenEngine(std::move(store)) {}
    using ScriptCollections::CheckCondition;
    using ScriptCollections::SplitCondition;
};

class ScriptCond : public scripttest::ScriptHome {
protected:
    void SetUp() override {
        ScriptHome::SetUp();
        engine_ = std::make_unique<CondEngine>(Settings());
        const auto item = engine_->AddFunction("F", {}, {}, 9,
                                               {"a:string", "c:string", "s:string", "t:string", "n:numeric"});
        const auto v = item->Variables();
        v->Value("a", "5.0");
        v->Value("c", "5,0");
        v->Value("s", "abc");
        v->Value("t", "xyz");
        v->Value("n", "7");
    }
    std::unique_ptr<CondEngine> engine_;
};

TEST_F(ScriptCond, SplitTakesTheFirstOperatorThatOccursOnce) {
    struct Case {
        const char* condition;
        const char* left;
        const char* op;
        const char* right;
    } cases[] = {
        {"1 <= 2", "1 ", "<=", " 2"},  // sides unchanged, blanks included
        {"2>=1", "2", ">=", "1"},
        {"a==b", "a", "==", "b"},
        {"a!=b", "a", "!=", "b"},
        {"a<>b", "a", "<>", "b"},
        {"a>b", "a", ">", "b"},
        {"a<b", "a", "<", "b"},
        {"a<=b<c", "a", "<=", "b<c"},  // "<=" is tried before "<"
        {"a===b", "a", "==", "=b"},
        {"a<b<c", "", "", ""},         // "<" twice: no operator left
        {"a==b==c", "", "", ""},
        {"a=b", "", "", ""},           // there is no single "="
        {"x", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const auto split = CondEngine::SplitCondition(c.condition);
        EXPECT_EQ(split[0], c.left) << c.condition;
        EXPECT_EQ(split[1], c.op) << c.condition;
        EXPECT_EQ(split[2], c.right) << c.condition;
    }
}

TEST_F(ScriptCond, SidesCompareAsNumbers) {
    struct Case {
        const char* condition;
        bool expected;
    } cases[] = {
        {"$a == 5", true},
        {"$c == 5", true},  // "," is read as "."
        {"3 <> 4", true},
        {"3 != 4", true},
        {"3 <> 3", false},
        {"3 >= 3", true},
        {"3 <= 3", true},
        {"3 > 3", false},
        {"3 < 3", false},
        {"4 > 3", true},
        {"2 < 3", true},
        {"2 >= 3", false},
        {"4 <= 3", false},
        {"$s == $t", true},  // texts without a leading number are both 0
        {"10 > 9", true},    // numbers, not texts
        {"-2 < 1", true},
        {"$n+1 == 8", true},
        {"len($s) > 2", true},
        {"1 = 1", false},  // no operator
        {"1 < 2 < 3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine_->CheckCondition(c.condition, "F", 10), c.expected) << c.condition;
    // Once an error is reported, every condition is false.
    engine_->ErrorExist(true);
    EXPECT_FALSE(engine_->CheckCondition("1 == 1", "F", 10));
}

// In the exact modes each side is taken as it would be shown: a value within its bound of 0 is
// 0, one shown whole is that whole number.
TEST_F(ScriptCond, ExactSidesCompareAsShown) {
    for (const auto mode : {numcore::Extrem10, numcore::Extrem256}) {
        engine_->NumberEngine().NumberType(mode);
        engine_->Evaluator().TypeNum(mode);
        engine_->Evaluator().DevExact(30);
        engine_->Evaluator().LogExact(30);
        engine_->NumberEngine().DevExact(30);
        engine_->NumberEngine().LogrExact(30);
        const struct {
            const char* condition;
            bool expected;
        } cases[] = {
            {"1/3*3-1 == 0", true},
            {"1/3*3-1 < 0", false},
            {"log10(10^32.05)-32.05 == 0", true},
            {"1/3*3 == 1", true},
            {"1/3 < 0.34", true},
            {"1/3 > 0.3333", true},
        };
        for (const auto& c : cases)
            EXPECT_EQ(engine_->CheckCondition(c.condition, "F", 10), c.expected) << c.condition << " mode " << mode;
    }
}

}  // namespace
