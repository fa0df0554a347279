// Block statements of the script interpreter: "/if" with "elseif" and "else", the one-line
// "if", "/while", "/for", "/switch" and "/rem", their levels and their exact error texts.
#include <gtest/gtest.h>

#include "ScriptLinesSupport.h"

namespace {

namespace fs = std::filesystem;

using scripttest::ScriptLines;

struct Case {
    std::vector<std::string> code;
    const char* result;
};

void RunCases(ScriptLines& fixture, const std::vector<Case>& cases,
              const std::function<std::string(const std::vector<std::string>&)>& run,
              const std::function<std::string()>& error) {
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& l : c.code) joined += l + " | ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(run(c.code), c.result);
        EXPECT_EQ(error(), "");
    }
}

class ScriptBlocks : public ScriptLines {
protected:
    void Check(const std::vector<Case>& cases) {
        RunCases(*this, cases, [&](const std::vector<std::string>& code) { return Run(code); },
                 [&] { return RunErrorMessage(); });
    }
};

TEST_F(ScriptBlocks, IfBlocksTakeOneBranch) {
    Check({
        // A false "/if" whose "elseif" holds runs that branch only; the "else" is skipped.
        {{"$s=1", "/if ($s>5) then", "return a", "elseif ($s==1) then", "return b", "else", "return c", "\\if"}, "b"},
        // A true "/if" runs its own branch even when an "elseif" would hold too.
        {{"/if (1==1) then", "return a", "elseif (2==2) then", "return b", "\\if", "return $s"}, "0"},
        {{"/if (1==1) then", "$s=4", "elseif (2==2) then", "$s=5", "\\if", "return $s"}, "4"},
        // A nested "/if" ... "else" ... "\if" in a false branch is passed over: on at the outer "else".
        {{"/if (1==2) then", "/if (1==1) then", "return x", "else", "return y", "\\if", "else", "return z", "\\if"}, "z"},
        {{"/if (1==2) then", "return a", "elseif (1==3) then", "return b", "\\if", "return c"}, "c"},
        {{"/if (2<1) then", "return a", "else", "return b", "\\if"}, "b"},
        {{"/if (1==1) THEN", "return a", "\\IF"}, "a"},  // command words and "then" in any case
        // A false "/if" without its "\if" ends the run at the last line.
        {{"return a", "/if (1==2) then", "return b"}, "a"},
    });
}

TEST_F(ScriptBlocks, OneLineIf) {
    Check({
        {{"$s=1", "if (1==2) then $s=5", "return $s"}, "1"},  // false, no "else": nothing
        {{"if (1==1) then $s=5", "return $s"}, "5"},
        {{"if (1==2) then $s=5 else $s=7", "return $s"}, "7"},
        {{"if (1==1) then $s=5 ELSE $s=7", "return $s"}, "5"},
        {{"$s=3", "if ($s>=3) then $t=$s*2", "return $t"}, "6"},
    });
}

TEST_F(ScriptBlocks, WhileLoops) {
    Check({
        // Blanks in the condition are fine here: the argument is taken whole.
        {{"$s=0", "/while ($s < 3;continue)", "$s=$s+1", "\\while", "return $s"}, "3"},
        {{"$s=0", "/while ($s>=4;stop)", "$s=$s+1", "\\while", "return $s"}, "4"},
        // False at the start: on after its own "\while", past the nested loop's.
        {{"/while (1==2;continue)", "/while (1==1;continue)", "return bad", "\\while", "return bad2", "\\while",
          "return ok"},
         "ok"},
        // Two loops in a row, and a loop in a loop that goes back to its own "/while".
        {{"$s=0", "$i=0", "/while ($i<3;continue)", "$i=$i+1", "$k=0", "/while ($k<2;continue)", "$k=$k+1",
          "$s=$s+1", "\\while", "\\while", "$n=0", "/while ($n>=4;stop)", "$n=$n+1", "\\while", "return $s*100+$n"},
         "604"},
    });
}

TEST_F(ScriptBlocks, StopLoopEndsTheRunOnceAnErrorIsSet) {
    // With the error flag set every condition is false; the loop must not run for ever.
    Load({scripttest::Fn("F", "", {"$s=0", "/while ($s>=4;stop)", "$s=$s+1", "\\while", "return $s"})});
    engine_->ErrorExist(true);
    EXPECT_EQ(RunAgain(), "");
    EXPECT_TRUE(engine_->ErrorExist());
}

TEST_F(ScriptBlocks, CountingLoops) {
    Check({
        {{"$s=0", "/for ($i=1;$i=3;1)", "$s=$s+$i", "\\for $i", "return $s*10+$i"}, "63"},
        {{"$s=0", "/for ($i=5;$i=3;1)", "$s=$s+1", "\\for $i", "return $s"}, "1"},  // at or past the end: once
        {{"$s=0", "/for ($i=3;$i=1;-1)", "$s=$s+1", "\\for $i", "return $s"}, "1"},  // a negative step: once
        {{"$k=4", "$s=0", "/for ($i=1;$i=$k;2)", "$s=$s+$i", "\\for $i", "return $s"}, "9"},  // 1, 3 and 5
        {{"$s=0", "/for ($n=0;$n=1;0.25)", "$s=$s+1", "\\for $n", "return $s"}, "5"},
        // Nested loops on two variables.
        {{"$s=0", "/for ($i=1;$i=3;1)", "/for ($k=1;$k=2;1)", "$s=$s+1", "\\for $k", "\\for $i", "return $s"}, "6"},
        // RULED: the start, the end and the step are formulas, calculated: 2, 3 and 4 up to $k-1.
        {{"$k=5", "$s=0", "/for ($i=2;$i=$k-1;1)", "$s=$s+1", "\\for $i", "return $s"}, "3"},
        {{"$k=4", "$s=0", "/for ($i=$k/2;$i=$k*2+1;$k-2)", "$s=$s+1", "\\for $i", "return $s*10+$i"}, "60"},  // 2 to 10
    });
}

TEST_F(ScriptBlocks, ALoopLeftRunningContinuesCounting) {
    // "\for" is never reached, so the bounds stay on the variable and the next run counts on.
    EXPECT_EQ(RunKeepingScript({"/for ($i=1;$i=3;1)", "return $i"}), "1");
    EXPECT_EQ(RunAgain(), "2");
    EXPECT_EQ(RunAgain(), "3");
    EXPECT_FALSE(engine_->LastRunFailed());
}

TEST_F(ScriptBlocks, SwitchRunsTheFirstMatchingCase) {
    Check({
        {{"$s=3", "/switch $s", "case 1", "return a", "case 2", "return b", "\\switch", "return c"}, "c"},
        {{"$s=2", "/switch $s", "case 1+1", "return a", "case 2", "return b", "case else", "return c", "\\switch"}, "a"},
        {{"$t=x", "/switch $t", "case y", "return 1", "case else", "return 2", "\\switch"}, "2"},
        {{"/switch X", "case x", "return lower", "case X", "return upper", "\\switch"}, "upper"},  // letter case counts
        // The cases of a nested switch are not this switch's.
        {{"/switch 1", "case 2", "/switch 2", "case 1", "return bad", "\\switch", "case 1", "return ok", "\\switch"}, "ok"},
        {{"/switch 1", "case 1", "/switch 5", "case 5", "$s=5", "\\switch", "$s=$s+1", "case 2", "$s=9", "\\switch",
          "return $s"},
         "6"},
    });
}

TEST_F(ScriptBlocks, CommentBlocks) {
    Check({
        {{"/rem", "return bad", "/if this is no statement", "\\REM", "return ok"}, "ok"},
        {{"/rem first", "\\rem", "/rem second", "\\rem", "return ok"}, "ok"},
    });
}

TEST_F(ScriptBlocks, ErrorTexts) {
    struct ErrorCase {
        const char* line;
        const char* error;
    } cases[] = {
        {"/if 1==1) then", " : without '(' : Line "},
        {"/if (1==1 then", " : without ')' : Line "},
        {"/if (1==1) than", " : expected 'then' in command '/if' : Line "},
        {"/if (1==1)", " : error in command '/if' : Line "},
        {"/if ($s > 1) then", " : error in command '/if' : Line "},  // blanks in the condition
        {"elseif (1==1) then", " : 'elseif' without '/if' : Line "},
        {"if (1==1)", " : error in command 'if' : Line "},
        {"if (1==1) them $s=1", " : error in command '/if' : Line "},
        {"if (1==2) then $s=1 other $s=2", " : error in command 'if' : expected 'else' : Line "},
        {"if (1==2) then $s=1 else", " : error in command 'if' : Line "},
        {"if (1==1) then s=1", " : variable not found: expression without '$' : Line "},
        {"if 1==1) then $s=1", " : without '(' : Line "},
        {"/while (1==1)", " : operator '/while' error! : Line "},
        {"/while (1==1;Continue)", " : operator '/while' error! : Line "},
        {"/while 1==1;stop)", " : without '(' : Line "},
        {"/while (1==1;stop", " : without ')' : Line "},
        {"/for ($i=1;$i=3)", " : operator '/for' error! : Line "},
        {"/for (i=1;$i=3;1)", " : operator '/for': variable not found! : Line "},
        {"/for ($i=1;i=3;1)", " :  operator '/for': variable not found! : Line "},
        {"/for ($i=1;$k=3;1)", " :  operator '/for': variable may be one! : Line "},
        {"/for ($i=1;$i=3;1", " : without ')' : Line "},
        {"/for ($i;$i=3;1)", " : operator '/for' error! : Line "},  // no start: the loop could never run
        // An end with no value is refused naming it, not run once as a name of no variable.
        {"/for ($i=1;$i=$nothing;1)", " : operator '/for': the end $nothing has no value : Line "},
        {"/for ($i=1;$i=\"abc\";1)", " : operator '/for': the end \"abc\" has no value : Line "},
        {"/for ($i=1;$i=n-1;1)", " : run-time error 5 (\u0423 \u0438\u043c\u0435\u043d\u0438 n \u043d\u0435\u0442 "
                                  "\u0437\u043d\u0430\u0447\u0435\u043d\u0438\u044f): /for ($i=1;$i=n-1;1) : Line "},
        {"\\for i", " : operator '\\for': variable not found! : Line "},
        {"\\while", " : '\\while' without '/while' : Line "},
        {"/rem", " : '/rem' without '\\rem' : Line "},  // a comment that never ends fails the run
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run({"return 7", c.line, "return 8"}), "7");
        EXPECT_TRUE(engine_->LastRunFailed());
        EXPECT_EQ(RunErrorMessage(), std::string("Error in function: F") + c.error + "15");
    }
}

TEST_F(ScriptBlocks, ErrorsOfLinesReachedByASearchNameTheirOwnLine) {
    EXPECT_EQ(Run({"/if (1==2) then", "return a", "elseif (1==1)", "\\if"}), "");
    EXPECT_EQ(RunErrorMessage(), "Error in function: F : error in command '/if' : Line 16");
    EXPECT_EQ(Run({"/if (1==2) then", "elseif (1==1) them", "\\if"}), "");
    EXPECT_EQ(RunErrorMessage(), "Error in function: F : expected 'then' in command '/if' : Line 15");
    // A case whose expression fails.
    EXPECT_EQ(Run({"/switch 1", "case substr($t,1,2)", "\\switch"}), "");
    EXPECT_EQ(RunErrorMessage(),
              "Error in function: F : run-time error 9 (Subscript out of range): case substr($t,1,2) : Line 15");
}

TEST_F(ScriptBlocks, AForWhoseHeaderCannotBeFoundFailsTheRun) {
    // "\for" looks back for the header spelled exactly "/for ($i"; the search stops at line 1.
    EXPECT_EQ(Run({"/FOR ($i=1;$i=3;1)", "return $i", "\\for $i", "return 9"}), "1");
    EXPECT_EQ(RunErrorMessage(), "Error in function: F : operator '\\for': no line '/for ($i=' before it : Line 16");
}

TEST_F(ScriptBlocks, ConditionsAfterAnEarlierErrorEndTheRun) {
    Load({scripttest::Fn("F", "", {"return 1", "/if (1==1) then", "return 2", "\\if"})});
    engine_->ErrorExist(true);
    EXPECT_EQ(RunAgain(), "1");
    Load({scripttest::Fn("F", "", {"return 1", "if (1==1) then $s=2", "return $s"})});
    engine_->ErrorExist(true);
    EXPECT_EQ(RunAgain(), "1");
    EXPECT_TRUE(Log().empty());  // ending there is no error of its own
}

}  // namespace
