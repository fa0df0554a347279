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

}  // namespace

bool ScriptCollections::CarryOutBlockStatement(ScriptRun& run, const std::string& word, const std::string& argument,
                                               LineOutcome& outcome) {
    const auto code = run.function->CodeBase();
    const std::size_t last = code->Count();
    const auto variables = run.function->Variables();
    auto fileLine = [&] { return static_cast<long long>(run.function->BeginLine()) + static_cast<long long>(run.line); };
    // A search that finds nothing stops at the last line, and the run ends there.
    auto after = [&](std::size_t k) { return JumpAfter(k == 0 ? last : k); };
    std::string error;

    // A false "/if" or "elseif": on to the next branch of the block from line `from`.
    auto nextBranch = [&](std::size_t from) -> LineOutcome {
        for (;;) {
            const std::size_t k = NextAtLevel(*code, from, "/if", "\\if", [](const std::string&, const std::string& w) {
                return w == "elseif" || w == "else";
            });
            if (k == 0) return after(0);
            const std::string line = code->Item(static_cast<long long>(k));
            const std::string w = CommandWord(line);
            if (w == "else") return after(k);
            if (w == "\\if") {
                --run.openIfs;
                return after(k);
            }
            // An "elseif" whose branches above were all false: its errors are its own line's.
            run.line = k;
            const std::vector<std::string> words = SplitAt(ArgumentOf(line), ' ');
            if (words.size() != 2) return RunError(run, " : error in command '/if' : Line ");
            if (Lower(words[1]) != "then") return RunError(run, " : expected 'then' in command '/if' : Line ");
            std::string condition;
            if (!Unbracket(words[0], condition, error)) return RunError(run, error);
            if (CheckCondition(condition, run.funcName, fileLine())) return after(k);
            from = k + 1;
        }
    };

    if (word == "/if") {
        const std::vector<std::string> words = SplitAt(argument, ' ');
        if (words.size() != 2) outcome = RunError(run, " : error in command '/if' : Line ");
        else if (Lower(words[1]) != "then") outcome = RunError(run, " : expected 'then' in command '/if' : Line ");
        else if (std::string condition; !Unbracket(words[0], condition, error)) outcome = RunError(run, error);
        else {
            ++run.openIfs;
            const bool holds = CheckCondition(condition, run.funcName, fileLine());
            if (errorExist_) outcome = EndRun();
            else outcome = holds ? GoOn() : nextBranch(run.line + 1);
        }
        return true;
    }
    if (word == "elseif" || word == "else") {
        // Reached after the lines of a branch that was taken: the block is done.
        if (word == "elseif" && run.openIfs < 1) {
            outcome = RunError(run, " : 'elseif' without '/if' : Line ");
            return true;
        }
        const std::size_t k = NextAtLevel(*code, run.line + 1, "/if", "\\if", NoMatch);
        if (k != 0) --run.openIfs;
        outcome = after(k);
        return true;
    }
    if (word == "\\if") {
        --run.openIfs;
        outcome = GoOn();
        return true;
    }
    if (word == "if") {
        const std::vector<std::string> words = SplitAt(argument, ' ');
        std::string condition;
        if (words.size() < 3) outcome = RunError(run, " : error in command 'if' : Line ");
        else if (Lower(words[1]) != "then") outcome = RunError(run, " : error in command '/if' : Line ");
        else if (!Unbracket(words[0], condition, error)) outcome = RunError(run, error);
        else {
            const bool holds = CheckCondition(condition, run.funcName, fileLine());
            std::string assignment;
            if (errorExist_) {
                outcome = EndRun();
                return true;
            }
            if (holds) {
                assignment = words[2];
            } else if (words.size() >= 4) {
                if (Lower(words[3]) != "else") {
                    outcome = RunError(run, " : error in command 'if' : expected 'else' : Line ");
                    return true;
                }
                if (words.size() < 5) {
                    outcome = RunError(run, " : error in command 'if' : Line ");
                    return true;
                }
                assignment = words[4];
            } else {
                outcome = GoOn();
                return true;
            }
            const std::vector<std::string> pieces = SplitAt(assignment, '=');
            if (pieces[0].empty() || pieces[0].front() != '$')
                outcome = RunError(run, " : variable not found: expression without '$' : Line ");
            else if (pieces.size() < 2)
                outcome = RunError(run, " : error in command 'if' : Line ");
            else {
                variables->Value(std::string_view(pieces[0]).substr(1),
                                 CalcScriptExpression(pieces[1], run.funcName, fileLine()));
                outcome = GoOn();
            }
        }
        return true;
    }
    if (word == "/while") {
        std::string inner;
        if (!Unbracket(argument, inner, error)) {
            outcome = RunError(run, error);
            return true;
        }
        const std::vector<std::string> parts = SplitAt(inner, ';');
        if (parts.size() != 2) {
            outcome = RunError(run, " : operator '/while' error! : Line ");
            return true;
        }
        const bool holds = CheckCondition(parts[0], run.funcName, fileLine());
        // Once an error is set every condition is false: a "stop" loop would never end.
        if (errorExist_) {
            outcome = EndRun();
            return true;
        }
        bool goesOn;
        if (parts[1] == "continue") goesOn = holds;
        else if (parts[1] == "stop") goesOn = !holds;
        else {
            outcome = RunError(run, " : operator '/while' error! : Line ");
            return true;
        }
        if (goesOn) {
            run.openLoops.push_back(run.line);
            outcome = GoOn();
        } else {
            outcome = after(NextAtLevel(*code, run.line + 1, "/while", "\\while", NoMatch));
        }
        return true;
    }
    if (word == "\\while") {
        if (run.openLoops.empty()) {
            outcome = RunError(run, " : '\\while' without '/while' : Line ");
            return true;
        }
        const std::size_t w = run.openLoops.back();
        run.openLoops.pop_back();
        outcome = JumpAfter(w - 1);
        return true;
    }
    if (word == "/for") {
        std::string inner;
        if (!Unbracket(argument, inner, error)) {
            outcome = RunError(run, error);
            return true;
        }
        const std::vector<std::string> parts = SplitAt(inner, ';');
        if (parts.size() != 3) {
            outcome = RunError(run, " : operator '/for' error! : Line ");
            return true;
        }
        const std::vector<std::string> from = SplitAt(parts[0], '=');
        if (from[0].empty() || from[0].front() != '$') {
            outcome = RunError(run, " : operator '/for': variable not found! : Line ");
            return true;
        }
        const std::vector<std::string> to = SplitAt(parts[1], '=');
        if (to[0].empty() || to[0].front() != '$') {
            outcome = RunError(run, " :  operator '/for': variable not found! : Line ");
            return true;
        }
        const std::string v = from[0].substr(1);
        if (to[0].substr(1) != v) {
            outcome = RunError(run, " :  operator '/for': variable may be one! : Line ");
            return true;
        }
        auto valueOf = [&](const std::string& text) {
            return !text.empty() && text.front() == '$' ? variables->Value(std::string_view(text).substr(1)) : text;
        };
        const std::string start = from.size() > 1 ? valueOf(from[1]) : std::string();
        const std::string end = to.size() > 1 ? valueOf(to[1]) : std::string();
        const std::string step = valueOf(parts[2]);
        // Without a start the loop could never be seen as running and would start for ever.
        if (start.empty()) {
            outcome = RunError(run, " : operator '/for' error! : Line ");
            return true;
        }
        if (variables->BeginValue(v).empty()) {
            variables->Value(v, start);
            variables->BeginValue(v, start);
            variables->EndsValue(v, end);
        } else {
            variables->Value(v, platform::FormatGeneral(NumericValueOf(step) + NumericValueOf(variables->Value(v))));
        }
        outcome = GoOn();
        return true;
    }
    if (word == "\\for") {
        if (argument.empty() || argument.front() != '$') {
            outcome = RunError(run, " : operator '\\for': variable not found! : Line ");
            return true;
        }
        const std::string v = argument.substr(1);
        if (NumberEngine().CompareIt(variables->Value(v), variables->EndsValue(v)) == MinToFirst) {
            const std::string header = "/for ($" + v;
            for (std::size_t k = run.line; k-- > 1;) {
                const std::string line = code->Item(static_cast<long long>(k));
                if (line.substr(0, line.find('=')) == header) {
                    outcome = JumpAfter(k - 1);
                    return true;
                }
            }
            outcome = RunError(run, " : operator '\\for': no line '" + header + "=' before it : Line ");
            return true;
        }
        variables->ClearBeginEndsValues(v);
        outcome = GoOn();
        return true;
    }
    if (word == "/switch") {
        const std::string selector =
            !argument.empty() && argument.front() == '$' ? variables->Value(std::string_view(argument).substr(1)) : argument;
        for (std::size_t from = run.line + 1;;) {
            const std::size_t k = NextAtLevel(*code, from, "/switch", "\\switch",
                                              [](const std::string&, const std::string& w) { return w == "case"; });
            if (k == 0) {
                outcome = after(0);
                return true;
            }
            const std::string line = code->Item(static_cast<long long>(k));
            if (Lower(line) == "case else" || CommandWord(line) == "\\switch") {
                outcome = after(k);
                return true;
            }
            run.line = k;  // the case line's expression is the one carried out now
            const std::string value = CalcScriptExpression(ArgumentOf(line), run.funcName, fileLine());
            if (errorExist_) {
                outcome = EndRun();
                return true;
            }
            if (value == selector) {
                outcome = after(k);
                return true;
            }
            from = k + 1;
        }
    }
    if (word == "case") {
        // The chosen case is done: no fall-through into the next one.
        outcome = after(NextAtLevel(*code, run.line + 1, "/switch", "\\switch", NoMatch));
        return true;
    }
    if (word == "\\switch") {
        outcome = GoOn();
        return true;
    }
    if (word == "/rem") {
        for (std::size_t k = run.line + 1; k <= last; ++k) {
            if (Lower(code->Item(static_cast<long long>(k))) == "\\rem") {
                outcome = JumpAfter(k);
                return true;
            }
        }
        // A comment that never ends would hide the rest of the function without a word.
        outcome = RunError(run, " : '/rem' without '\\rem' : Line ");
        return true;
    }
    return false;
}

}  // namespace numcore
