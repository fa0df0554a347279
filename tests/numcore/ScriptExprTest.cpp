// Script expressions: blank removal, sign joining, the text and list built-ins, variables, and
// what reaches the formula evaluator; argument values and operator priorities.
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestSupport.h"
#include "support/RuntimeErrorOf.h"
#include "platform/RuntimeError.h"

namespace {

// The expression routines are the engine's own; tests reach them through a subclass.
class ExprEngine : public scripttest::DrivenEngine {
public:
    explicit ExprEngine(std::shared_ptr<platform::SettingsStore> store) : DrivenEngine(std::move(store)) {}
    using ScriptCollections::CalcScriptExpression;
    using ScriptCollections::GetArgumentValue;
    using ScriptCollections::GetPriority;
};

class ScriptExpr : public scripttest::ScriptHome {
protected:
    void SetUp() override {
        ScriptHome::SetUp();
        engine_ = std::make_unique<ExprEngine>(Settings());
        item_ = engine_->AddFunction("F", {}, {}, 9,
                                     {"s:string", "t:string", "n:numeric", "a:string", "b:string", "sp:string",
                                      "blanks:string", "e:extnumber", "f:string", "b2:numeric", "l3:numeric",
                                      "L:stringlist", "L3:stringlist", "x:string"});
        const auto v = item_->Variables();
        v->Value("s", "abc");
        v->Value("t", "xyz");
        v->Value("n", "7");
        v->Value("a", "x");
        v->Value("b", "y");
        v->Value("sp", "  x ");
        v->Value("blanks", "   ");
        v->Value("e", "  x ");
        v->Value("f", "abcdef");
        v->Value("b2", "2");
        v->Value("l3", "3");
        v->Value("x", "Привет");
        for (const char* i : {"1", "2", "3"}) v->List("L3")->Add(i);
        // The evaluator's "max" here only counts its arguments: that is what the item lists decide.
        engine_->Evaluator().SetFunction("max", [](numcore::EquationCalc& calc, const std::string&, std::int32_t open,
                                                   std::int32_t close) {
            return std::to_string(calc.ArgCount(open, close));
        });
    }

    // The expression's value, and the items the evaluator was handed ("-" when it was not reached).
    std::pair<std::string, std::string> Eval(const std::string& expression) {
        engine_->Evaluator().ClearEquation();
        std::string value = engine_->CalcScriptExpression(expression, "F", 10);
        std::string items = engine_->Evaluator().Count() == 0 ? "-" : engine_->Evaluator().GetStrFormula("|");
        return {value, items};
    }

    std::unique_ptr<ExprEngine> engine_;
    std::shared_ptr<numcore::FunctionItem> item_;
};

TEST_F(ScriptExpr, ExpressionTable) {
    struct Case {
        const char* expression;
        const char* value;  // nullptr: whatever the evaluator gives
        const char* items;  // what reached the evaluator, "-" when nothing did
    } cases[] = {
        {"-5", "-5", "-"},
        {"$a", "x", "-"},
        {"", "", "-"},
        // RULED: a quoted text is its inner text, its blanks kept.
        {"\"abc\"", "abc", "-"},
        {"\" a  b \"", " a  b ", "-"},
        {"\"2.5\"*4", "10", "|2.5|*|4"},           // a text that holds a number is that number
        {"3 * -2", "-6", "|3|*|-2"},
        {"2 - -3", "5", "|2|-|-3"},
        {"-4+1", "-3", "|-4|+|1"},
        // RULED: a signed exponent stays in its number, as in formulas (not 1E, -, 3).
        {"1E-3*2", "0.002", "|1E-3|*|2"},
        {"2*-1.5e+2", "-300", "|2|*|-1.5e+2"},
        {"len($s)-1E+1", "-7", "|3|-|1E+1"},
        {"2*e-1", nullptr, "|2|*|e|-|1"},             // after a name the sign is an operator
        // RULED: a sign before a bracket stays an item of its own, as in formulas: joined, the
        // bracket's value would be lost.
        {"-(2)", "-2", "|-|(|2|)"},
        {"2*-(2)", "-4", "|2|*|-|(|2|)"},
        {"-$n*2", "-14", "|-|7|*|2"},                 // the value, then the sign
        {"2*-$n", "-14", "|2|*|-7"},                  // after an operator the sign joins the value
        {"len($s)+1", "4", "|3|+|1"},
        {"LEN($s)", "3", "-"},                        // built-in names in any letter case
        {"len($n)", "7", "-"},                        // not a string: the argument text, then its value
        {"len($x)", "6", "-"},                        // characters, not bytes
        {"len($s)+len($t)", "6", "|3|+|3"},
        {"(2+3)*len($s)", "15", "|(|2|+|3|)|*|3"},
        {"trim($sp)", "x", "-"},
        {"trim($e)", "  x ", "-"},                    // not a string: unchanged
        {"trim($blanks)", "", "-"},                   // an empty result leaves no item
        {"substr($f,$b2,$l3)", "bcd", "-"},
        {"substr($x,$b2,$l3)", "рив", "-"},
        {"substr($f,$b2)", "", "-"},                  // wrong count: the argument text "$f,$b2", no such variable
        {"countlist($L)", "0", "-"},
        {"countlist($L3)", "3", "-"},
        {"itemlist($L3,2)", "2", "-"},
        {"itemlist($L3,$b2)", "2", "-"},
        {"itemlist($L3,9)", "", "-"},
        {"allitemlist($L3,0)", "1,2,3", "-"},
        {"max(allitemlist($L3,0))", "3", "|max|(|1|,|2|,|3|)"},  // re-read: the list's commas separate arguments
        {"max(concat(\"1,2\"))", "1", "|max|(|1,2|)"},          // not re-read: a result is one item
        {"allitemlist($s,0)", "1", "-"},
        {"concat($a,\"-\",$b)", "x-y", "-"},
        {"concat(\"a,b\",c)", "a,bc", "-"},
        {"concat(\"a b\",$s)", "a babc", "-"},         // a quoted text keeps its blanks
        {"convert($n,string)", "7", "-"},
        {"sin(1)", nullptr, "|sin|(|1|)"},            // left for the evaluator
        {"foo(1)+1", nullptr, "|foo|(|1|)|+|1"},
    };
    for (const auto& c : cases) {
        const auto [value, items] = Eval(c.expression);
        if (c.value) EXPECT_EQ(value, c.value) << c.expression;
        EXPECT_EQ(items, c.items) << c.expression;
        EXPECT_FALSE(engine_->ErrorExist()) << c.expression;
    }
    // RULED: what the evaluator cannot read fails the line naming why; it is no empty value. A
    // text that holds no number is refused naming it where a number is needed.
    // Calls do not nest: len's argument ends at the first ")", and the ")" left over closes no
    // bracket. An open call is not replaced; the evaluator refuses it.
    const struct {
        const char* expression;
        const char* named;
    } refused[] = {{"5*-", "«-»"}, {"\"abc\"*4", "abc"}, {"$s*2", "abc"}, {"len(trim($s))", "«)»"},
                   {"len($s", ""}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.expression);
        try {
            Eval(r.expression);
            ADD_FAILURE() << "no refusal";
        } catch (const platform::RuntimeError& e) {
            EXPECT_NE(std::string(e.what()).find(r.named), std::string::npos) << e.what();
        }
    }
    // The unknown function is the evaluator's to report.
    const std::string unknown = Eval("foo(1)+1").first;
    EXPECT_TRUE(numcore::IsErrorText(unknown) || unknown.empty()) << unknown;
}

TEST_F(ScriptExpr, ListBuiltInsChangeTheirList) {
    const auto list = item_->Variables()->List("L");
    EXPECT_EQ(Eval("addlist($L,$a)").first, "1");
    EXPECT_EQ(Eval("addlist($L,$a,3)").first, "1");  // as written, growing the list
    EXPECT_EQ(list->Count(), 3u);
    EXPECT_EQ(list->Item(1), "x");
    EXPECT_EQ(list->Item(2), "");
    EXPECT_EQ(list->Item(3), "$a");
    EXPECT_EQ(Eval("removelist($L,2)").first, "1");
    EXPECT_EQ(list->GetTextExpression(","), "x,$a");
    EXPECT_EQ(Eval("removelist($L)").first, "1");  // other counts change nothing
    EXPECT_EQ(Eval("addlist($L)").first, "1");
    EXPECT_EQ(list->Count(), 2u);
    EXPECT_EQ(Eval("clearlist($L)").first, "1");
    EXPECT_EQ(list->Count(), 0u);
}

TEST_F(ScriptExpr, FailingLookupsInsideBuiltInsRaise) {
    struct Case {
        const char* expression;
        int error;
    } cases[] = {
        {"substr($f,2,3)", platform::errSubscript},        // written numbers count as 0: no length
        {"itemlist($L3,abc)", platform::errTypeMismatch},  // a position that is no number
        {"itemlist($L3,$s)", platform::errTypeMismatch},
        {"countlist(L3)", 91},                             // the first character is dropped: no list "3"
        {"addlist($s,1)", 91},
        {"clearlist($nothing)", 91},
        {"readfile(\"x.txt\")", platform::errFileNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuntimeErrorOf([&] { engine_->CalcScriptExpression(c.expression, "F", 10); }), c.error)
            << c.expression;
}

TEST_F(ScriptExpr, ArgumentValuesAndPriorities) {
    struct Case {
        const char* argument;
        const char* value;
    } values[] = {
        {"$a", "x"}, {"$missing", ""}, {"\"q\"", "q"}, {"\"a\"b\"", "a"}, {"\"", ""}, {"\"open", "\"open"}, {"plain", "plain"},
    };
    for (const auto& c : values) EXPECT_EQ(engine_->GetArgumentValue(c.argument, "F"), c.value) << c.argument;
    // A function that is not loaded has no variables.
    EXPECT_EQ(engine_->GetArgumentValue("$a", "Nobody"), "");

    struct Priority {
        const char* item;
        int priority;
    } priorities[] = {{"+", 1}, {"-", 1}, {"*", 2}, {"\\", 2}, {"/", 2}, {"^", 3}, {"(", 0}, {",", 0}, {"--", 0}, {"x", 0}};
    for (const auto& p : priorities) EXPECT_EQ(ExprEngine::GetPriority(p.item), p.priority) << p.item;
}

}  // namespace
