// Block statements: "/if" ... "\if", the one-line "if", "/while", "/for", "/switch" and "/rem".
#include "numcore/script/NumericValueOf.h"
#include "numcore/script/ScriptCollections.h"
#include "numcore/script/ScriptText.h"
#include "platform/Conversions.h"

namespace numcore {

namespace {

using scripttext::Lower;
using scripttext::SplitAt;

std::string CommandWord(const std::string& line) { return Lower(line.substr(0, line.find(' '))); }

std::string ArgumentOf(const std::string& line) {
    const std::size_t blank = line.find(' ');
    return blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

// The text between the enclosing brackets; the error text when they are missing.
bool Unbracket(const std::string& text, std::string& inner, std::string& error) {
    if (text.empty() || text.front() != '(') {
        error = " : without '(' : Line ";
        return false;
    }
    if (text.size() < 2 || text.back() != ')') {
        error = " : without ')' : Line ";
        return false;
    }
    inner = text.substr(1, text.size() - 2);
    return true;
}

// The first line from `from` on, at the level of the block the search starts in, that is the
// block's closing line or that `match` accepts; 0 when none. Only the block kind's own opening
// and closing lines change the level.
template <class Match>
std::size_t NextAtLevel(const commonkit::StringList& code, std::size_t from, std::string_view open,
                        std::string_view close, Match match) {
    long long level = 0;
    for (std::size_t k = from; k <= code.Count(); ++k) {
        const std::string line = code.Item(static_cast<long long>(k));
        const std::string word = CommandWord(line);
        if (word == open) {
            ++level;
        } else if (word == close) {
            if (level == 0) return k;
            --level;
        } else if (level == 0 && match(line, word)) {
            return k;
        }
    }
    return 0;
}

bool NoMatch(const std::string&, const std::string&) { return false; }

// The line of the script file that run.line is.
template <class Run>
long long FileLine(const Run& run) {
    return static_cast<long long>(run.function->BeginLine()) + static_cast<long long>(run.line);
}

// "$name": that variable's value; anything else as it stands.
std::string ValueOrVariable(const std::string& text, VariableCollections& variables) {
    return !text.empty() && text.front() == '$' ? variables.Value(std::string_view(text).substr(1)) : text;
}

}  // namespace

bool ScriptCollections::CarryOutBlockStatement(ScriptRun& run, const std::string& word, const std::string& argument,
                                               LineOutcome& outcome) {
    if (word == "/if" || word == "elseif" || word == "else" || word == "\\if") outcome = IfBlockLine(run, word, argument);
    else if (word == "if") outcome = OneLineIf(run, argument);
    else if (word == "/while" || word == "\\while") outcome = WhileLine(run, word, argument);
    else if (word == "/for") outcome = ForLine(run, argument);
    else if (word == "\\for") outcome = ForEndLine(run, argument);
    else if (word == "/switch" || word == "case" || word == "\\switch") outcome = SwitchLine(run, word, argument);
    else if (word == "/rem") outcome = RemBlock(run);
    else return false;
    return true;
}

ScriptCollections::LineOutcome ScriptCollections::JumpPast(const ScriptRun& run, std::size_t line) {
    // A search that finds nothing stops at the last line, and the run ends there.
    return JumpAfter(line == 0 ? run.function->CodeBase()->Count() : line);
}

ScriptCollections::LineOutcome ScriptCollections::NextIfBranch(ScriptRun& run, std::size_t from) {
    const auto code = run.function->CodeBase();
    std::string error;
    for (;;) {
        const std::size_t k = NextAtLevel(*code, from, "/if", "\\if", [](const std::string&, const std::string& w) {
            return w == "elseif" || w == "else";
        });
        if (k == 0) return JumpPast(run, 0);
        const std::string line = code->Item(static_cast<long long>(k));
        const std::string w = CommandWord(line);
        if (w == "else") return JumpPast(run, k);
        if (w == "\\if") {
            --run.openIfs;
            return JumpPast(run, k);
        }
        // An "elseif" whose branches above were all false: its errors are its own line's.
        run.line = k;
        const std::vector<std::string> words = SplitAt(ArgumentOf(line), ' ');
        if (words.size() != 2) return RunError(run, " : error in command '/if' : Line ");
        if (Lower(words[1]) != "then") return RunError(run, " : expected 'then' in command '/if' : Line ");
        std::string condition;
        if (!Unbracket(words[0], condition, error)) return RunError(run, error);
        if (CheckCondition(condition, run.funcName, FileLine(run))) return JumpPast(run, k);
        from = k + 1;
    }
}

ScriptCollections::LineOutcome ScriptCollections::IfBlockLine(ScriptRun& run, const std::string& word,
                                                              const std::string& argument) {
    if (word == "/if") {
        std::string error;
        const std::vector<std::string> words = SplitAt(argument, ' ');
        if (words.size() != 2) return RunError(run, " : error in command '/if' : Line ");
        if (Lower(words[1]) != "then") return RunError(run, " : expected 'then' in command '/if' : Line ");
        std::string condition;
        if (!Unbracket(words[0], condition, error)) return RunError(run, error);
        ++run.openIfs;
        const bool holds = CheckCondition(condition, run.funcName, FileLine(run));
        if (errorExist_) return EndRun();
        return holds ? GoOn() : NextIfBranch(run, run.line + 1);
    }
    if (word == "\\if") {
        --run.openIfs;
        return GoOn();
    }
    // "elseif" or "else" reached after the lines of a branch that was taken: the block is done.
    if (word == "elseif" && run.openIfs < 1) return RunError(run, " : 'elseif' without '/if' : Line ");
    const std::size_t k = NextAtLevel(*run.function->CodeBase(), run.line + 1, "/if", "\\if", NoMatch);
    if (k != 0) --run.openIfs;
    return JumpPast(run, k);
}

ScriptCollections::LineOutcome ScriptCollections::OneLineIf(ScriptRun& run, const std::string& argument) {
    const std::vector<std::string> words = SplitAt(argument, ' ');
    std::string condition, error;
    if (words.size() < 3) return RunError(run, " : error in command 'if' : Line ");
    if (Lower(words[1]) != "then") return RunError(run, " : error in command '/if' : Line ");
    if (!Unbracket(words[0], condition, error)) return RunError(run, error);
    const bool holds = CheckCondition(condition, run.funcName, FileLine(run));
    if (errorExist_) return EndRun();
    std::string assignment;
    if (holds) {
        assignment = words[2];
    } else if (words.size() >= 4) {
        if (Lower(words[3]) != "else") return RunError(run, " : error in command 'if' : expected 'else' : Line ");
        if (words.size() < 5) return RunError(run, " : error in command 'if' : Line ");
        assignment = words[4];
    } else {
        return GoOn();
    }
    const std::vector<std::string> pieces = SplitAt(assignment, '=');
    if (pieces[0].empty() || pieces[0].front() != '$')
        return RunError(run, " : variable not found: expression without '$' : Line ");
    if (pieces.size() < 2) return RunError(run, " : error in command 'if' : Line ");
    // RULED: the assignment of a one-line "if" stores as a line's does, its value's bound and
    // unrounded double kept; stored as plain text, a recursion's value lost both.
    Assign(*run.function->Variables(), pieces[0].substr(1), pieces[1], run.funcName, FileLine(run));
    return GoOn();
}

ScriptCollections::LineOutcome ScriptCollections::WhileLine(ScriptRun& run, const std::string& word,
                                                            const std::string& argument) {
    if (word == "\\while") {
        if (run.openLoops.empty()) return RunError(run, " : '\\while' without '/while' : Line ");
        const std::size_t w = run.openLoops.back();
        run.openLoops.pop_back();
        return JumpAfter(w - 1);
    }
    std::string inner, error;
    if (!Unbracket(argument, inner, error)) return RunError(run, error);
    const std::vector<std::string> parts = SplitAt(inner, ';');
    if (parts.size() != 2) return RunError(run, " : operator '/while' error! : Line ");
    const bool holds = CheckCondition(parts[0], run.funcName, FileLine(run));
    // Once an error is set every condition is false: a "stop" loop would never end.
    if (errorExist_) return EndRun();
    bool goesOn;
    if (parts[1] == "continue") goesOn = holds;
    else if (parts[1] == "stop") goesOn = !holds;
    else return RunError(run, " : operator '/while' error! : Line ");
    if (!goesOn) return JumpPast(run, NextAtLevel(*run.function->CodeBase(), run.line + 1, "/while", "\\while", NoMatch));
    run.openLoops.push_back(run.line);
    return GoOn();
}

ScriptCollections::LineOutcome ScriptCollections::ForLine(ScriptRun& run, const std::string& argument) {
    std::string inner, error;
    if (!Unbracket(argument, inner, error)) return RunError(run, error);
    const std::vector<std::string> parts = SplitAt(inner, ';');
    if (parts.size() != 3) return RunError(run, " : operator '/for' error! : Line ");
    const std::vector<std::string> from = SplitAt(parts[0], '=');
    if (from[0].empty() || from[0].front() != '$') return RunError(run, " : operator '/for': variable not found! : Line ");
    const std::vector<std::string> to = SplitAt(parts[1], '=');
    if (to[0].empty() || to[0].front() != '$') return RunError(run, " :  operator '/for': variable not found! : Line ");
    const std::string v = from[0].substr(1);
    if (to[0].substr(1) != v) return RunError(run, " :  operator '/for': variable may be one! : Line ");
    auto& variables = *run.function->Variables();
    // Without a start the loop could never be seen as running and would start for ever.
    if (from.size() < 2 || from[1].empty()) return RunError(run, " : operator '/for' error! : Line ");
    // RULED: the start, the end and the step are formulas ("$n-1") and are calculated; one that
    // gives no number is refused naming it, not taken as a variable's name that has no value
    // (the loop would run once without a word).
    const auto number = [&](const std::string& text, std::string& value) {
        value = CalcScriptExpression(text, run.funcName, FileLine(run));
        return errorExist_ || NumCore::IsNumber(value);
    };
    const bool first = variables.BeginValue(v).empty();
    std::string start, end, step;
    if (first && !number(from[1], start))
        return RunError(run, " : operator '/for': the start " + from[1] + " has no value : Line ");
    if (first && (to.size() < 2 || !number(to[1], end)))
        return RunError(run, " : operator '/for': the end " + (to.size() > 1 ? to[1] : std::string()) + " has no value : Line ");
    if (!first && !number(parts[2], step))
        return RunError(run, " : operator '/for': the step " + parts[2] + " has no value : Line ");
    if (errorExist_) return EndRun();
    if (first) {
        variables.Value(v, start);
        variables.BeginValue(v, start);
        variables.EndsValue(v, end);
    } else {
        variables.Value(v, platform::FormatGeneral(NumericValueOf(step) + NumericValueOf(variables.Value(v))));
    }
    return GoOn();
}

ScriptCollections::LineOutcome ScriptCollections::ForEndLine(ScriptRun& run, const std::string& argument) {
    if (argument.empty() || argument.front() != '$')
        return RunError(run, " : operator '\\for': variable not found! : Line ");
    const std::string v = argument.substr(1);
    auto& variables = *run.function->Variables();
    if (NumberEngine().CompareIt(variables.Value(v), variables.EndsValue(v)) == MinToFirst) {
        const auto code = run.function->CodeBase();
        const std::string header = "/for ($" + v;
        for (std::size_t k = run.line; k-- > 1;) {
            const std::string line = code->Item(static_cast<long long>(k));
            if (line.substr(0, line.find('=')) == header) return JumpAfter(k - 1);
        }
        return RunError(run, " : operator '\\for': no line '" + header + "=' before it : Line ");
    }
    variables.ClearBeginEndsValues(v);
    return GoOn();
}

ScriptCollections::LineOutcome ScriptCollections::SwitchLine(ScriptRun& run, const std::string& word,
                                                             const std::string& argument) {
    const auto code = run.function->CodeBase();
    if (word == "\\switch") return GoOn();
    // The chosen case is done: no fall-through into the next one.
    if (word == "case") return JumpPast(run, NextAtLevel(*code, run.line + 1, "/switch", "\\switch", NoMatch));
    const std::string selector = ValueOrVariable(argument, *run.function->Variables());
    for (std::size_t from = run.line + 1;;) {
        const std::size_t k = NextAtLevel(*code, from, "/switch", "\\switch",
                                          [](const std::string&, const std::string& w) { return w == "case"; });
        if (k == 0) return JumpPast(run, 0);
        const std::string line = code->Item(static_cast<long long>(k));
        if (Lower(line) == "case else" || CommandWord(line) == "\\switch") return JumpPast(run, k);
        run.line = k;  // the case line's expression is the one carried out now
        const std::string value = CalcScriptExpression(ArgumentOf(line), run.funcName, FileLine(run));
        if (errorExist_) return EndRun();
        if (value == selector) return JumpPast(run, k);
        from = k + 1;
    }
}

ScriptCollections::LineOutcome ScriptCollections::RemBlock(ScriptRun& run) {
    const auto code = run.function->CodeBase();
    for (std::size_t k = run.line + 1; k <= code->Count(); ++k)
        if (Lower(code->Item(static_cast<long long>(k))) == "\\rem") return JumpAfter(k);
    // A comment that never ends would hide the rest of the function without a word.
    return RunError(run, " : '/rem' without '\\rem' : Line ");
}

}  // namespace numcore
