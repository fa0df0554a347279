#pragma once
// The script-function engine: holds the functions of one loaded script (with the scripts it
// includes), runs one function at a time on the caller's thread, and reports failures through
// ErrorExist, the per-script error log and the status of the last run.
//
// Callers either push a function on FuncSteck, bind its arguments and call Calculate, or pass a
// call text to CalculateWithArguments, which ends by clearing the script. A call that arrives
// while a run is in progress (through events the run lets in) is refused.
//
// The class is split by topic: ScriptCollections.cpp (properties and the call protocol),
// ScriptCollections_load.cpp (the script file loader), ScriptCollections_run.cpp (the run of one
// function and its simple statements), ScriptCollections_blocks.cpp (block statements),
// ScriptCollections_expr.cpp (expressions and the text and list built-ins),
// ScriptCollections_files.cpp (file and saved-numbers built-ins, on the engine's ScriptFiles),
// ScriptCollections_numbers.cpp (saved-numbers documents), ScriptCollections_cond.cpp
// (conditions), ScriptCollections_log.cpp (error log, folders and file resolution),
// ScriptCollections_outside.cpp (plug-in libraries and objects).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringList.h"
#include "commonkit/xml/XMLData.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/script/FunctionItem.h"
#include "numcore/script/FunctionsCollections.h"
#include "numcore/script/FunctionsSteck.h"
#include "numcore/script/ScriptFiles.h"
#include "numcore/script/VariableCollections.h"
#include "platform/registry/ObjectRegistry.h"
#include "platform/settings/SettingsStore.h"

namespace numcore {

// How the last Calculate or CalculateWithArguments ended. ErrorExist is reset by the closing
// ClearScript of CalculateWithArguments; this status is not, so a caller can tell a partial or
// empty result from a good one.
enum class ScriptRunStatus {
    Ok,       // no load or run error was reported
    Failed,   // a load or run error was reported; the log is in ErrorLogFile
    Refused,  // the call came while a run was in progress and did nothing
    Cancelled,  // Cancel ended the run; its result is empty text
};

class ScriptCollections {
public:
    // Settings are read from `store` (the process's shared store when none is given); objects
    // are made from `registry` (the process's shared one when none is given). Start-up makes the
    // engine's own number engine (in the Normal mode for the engine's whole life) and evaluator
    // (with the calculator's digits, angle unit, pi and e: the user's values, else the machine's),
    // and loads the language named by the setting Default of Software\Tallix\Settings\Languages;
    // a language that cannot be loaded is passed over.
    explicit ScriptCollections(std::shared_ptr<platform::SettingsStore> store = nullptr,
                               platform::ObjectRegistry* registry = nullptr);
    virtual ~ScriptCollections();
    ScriptCollections(const ScriptCollections&) = delete;
    ScriptCollections& operator=(const ScriptCollections&) = delete;

    // ---- outside libraries and objects ----
    // "ExecuteFunction" with one command text on the first object made of the class; empty
    // text on any failure.
    std::string ExecuteObjectDLL(std::string_view ClassName, std::string_view CommandString);
    // The same on the object bound to a "SET" variable of that class.
    std::string ExecuteVarObjectDLL(std::string_view VarName, std::string_view ClassName,
                                    std::string_view CommandString);
    // Member FuncName of the object bound to the "SET" variable VarName, when the binding is of
    // ClassName; empty text on any failure.
    std::string ExecuteVarFunctionDLL(std::string_view VarName, std::string_view ClassName,
                                      std::string_view FuncName,
                                      const commonkit::StringList* Attributes = nullptr);
    // Member FuncName of the first object made of the class. Arguments by their count: none,
    // Item(1), Item(1) and Item(2), or the whole list for three or more. A class without an
    // object, an unknown member or a failing call is logged and raises RuntimeError.
    std::string ExecuteFunctionDLL(std::string_view ClassName, std::string_view FuncName,
                                   const commonkit::StringList* Attributes = nullptr);
    // Makes an object of a registered class at the next object position; false (and logged)
    // when the class is not registered or its object cannot be made; the position stays empty.
    bool CreateObjectDLL(std::string_view ClassName);
    // Loads a plug-in library named by its bare file name from the plug-in folders, which
    // registers its classes. A name with a path part, a missing file or a library that is no
    // plug-in gives false (and is logged).
    bool LoadLibraryDLL(std::string_view FileName);

    // ---- loading ----
    // Reads a script file (relative to the scripts folder) into the engine: clears the script,
    // runs the init section (main function, included scripts, plug-in libraries, object
    // variables) and builds the declared functions. A failure is logged under the file being
    // loaded and sets ErrorExist. Refused during a run.
    void LoadScript(std::string_view FileName);

    // ---- call protocol ----
    std::shared_ptr<FunctionsSteck> FuncSteck() const;
    void FuncSteck(std::shared_ptr<FunctionsSteck> Value) { funcSteck_ = std::move(Value); }

    // Runs "Name(a,b,...)": binds the pieces between the brackets (split at ",", untrimmed) to
    // the function's arguments in order, "0" to those without a piece, runs it, then clears the
    // script. Gives the run's result.
    std::string CalculateWithArguments(std::string_view FuncName);
    // Forgets the functions and the stack, closes the files the scripts opened and resets
    // ErrorExist and MainFunction. The log path, progress, number mode, number list, outside
    // objects and libraries stay. Refused during a run.
    void ClearScript();

    // Progress a script sets with "getindex" (0 to 1000).
    float MainIndexCalculate() const { return mainIndexCalculate_; }
    void MainIndexCalculate(float Value) { mainIndexCalculate_ = Value; }
    // Number mode handed to the expression evaluator; the engine's own number engine keeps Normal.
    fnNumberType NumberType() const { return numberType_; }
    void NumberType(fnNumberType Value) { numberType_ = Value; }
    // The settings of a formula that calls a function of the script (its mode, digits, angle
    // unit, pi and e) for the expressions of the runs.
    void TakeSettings(const EquationCalc& caller) {
        evaluator_->TakeSettings(caller);
        numberType_ = caller.TypeNum();
    }
    // Path of the error log written last; empty until the first entry.
    const std::string& ErrorLogFile() const { return errorLogFile_; }
    void ErrorLogFile(std::string Value) { errorLogFile_ = std::move(Value); }
    // True once a load or run error was reported since the last ClearScript.
    bool ErrorExist() const { return errorExist_; }
    void ErrorExist(bool Value) { errorExist_ = Value; }
    std::shared_ptr<FunctionsCollections> Functions() const;
    void Functions(std::shared_ptr<FunctionsCollections> Value) { functions_ = std::move(Value); }
    // The function named by the first "MAINFUNCTION" line of the load; empty when none.
    const std::string& MainFunction() const { return mainFunction_; }
    void MainFunction(std::string Value) { mainFunction_ = std::move(Value); }

    // Runs the function on top of FuncSteck (pushed and bound by the caller) and gives its
    // result. A name that is not loaded is logged ("Function not found!") and gives empty text.
    std::string Calculate(std::string_view FuncName);
    // Exact modes: how far the last run's result may lie from the value meant (the bounds of
    // its arguments, bound with VariableCollections::Value, carried through its lines).
    const bound::Bound& ResultBound() const { return resultBound_; }
    // The ordinary mode: the last run's result as its "return" line computed it, before the
    // rounding to the 15 digits shown (empty where that text is the value), for a formula that
    // goes on computing with it.
    const std::string& ResultUnrounded() const { return resultUnrounded_; }
    // Its value and bound where they are known.
    const std::optional<bound::Ordinary>& ResultOrdinary() const { return resultOrdinary_; }

    // Gives a call's argument its value: in the ordinary mode a number is Computed, shown as 15
    // digits and computed with unrounded; in the exact modes the value lies within u of the value meant.
    static void BindArgument(VariableCollections& Variables, std::string_view Name, std::string_view Value,
                             const bound::Bound& u, fnNumberType Mode);

    // A variable collection of the engine itself; nothing in the engine uses it.
    std::shared_ptr<VariableCollections> Variables() const;
    void Variables(std::shared_ptr<VariableCollections> Value) { variables_ = std::move(Value); }

    // The engine's current number list, filled by number-list reads; an assignment to a
    // "stringlist" variable stores this very object. Created empty on first use.
    std::shared_ptr<commonkit::StringList> NumbersList() const;
    void NumbersList(std::shared_ptr<commonkit::StringList> Value) { numbersList_ = std::move(Value); }

    // The files the engine's scripts have open ("fileopen"): they belong to this engine alone
    // and are closed by ClearScript (and so by every load) and by the engine's destruction.
    const ScriptFiles& OpenFiles() const { return openFiles_; }

    // ---- status ----
    // Asks the running function to stop: the run ends after the line in progress (a long exact
    // operation in it is stopped too), is logged, and gives empty text with the status
    // Cancelled. The run lets events in every few milliseconds, which is where a cancel from the
    // caller's windows arrives. Outside a run it does nothing.
    void Cancel();
    ScriptRunStatus LastRunStatus() const { return lastRunStatus_; }
    bool LastRunFailed() const { return lastRunStatus_ != ScriptRunStatus::Ok; }
    bool Running() const { return running_; }

    // ---- error log and files ----
    // Appends a four-line entry (date and time, title, message, empty line; CR LF ends) to
    // "<script file name>.err.log" in the scripts folder, or in the data folder when the scripts
    // folder is not set or missing, and sets ErrorLogFile. Never throws: when the entry cannot be
    // written anywhere, ErrorLogFile stays as it was.
    void WriteErrorLog(std::string_view ScriptPath, std::string_view Title, std::string_view Message);
    // A file name written in a script as a path: the name as given when such a file exists,
    // else the data folder's file of that name when it exists, else the scripts folder's path of
    // it (existing or not). Only paths inside the scripts and data folders are given: a name
    // that leads outside them gives empty text.
    std::string FindScriptFile(std::string_view FileName) const;
    // The scripts folder setting (Software\Tallix\Settings\Scripts), or the data folder when it
    // is empty.
    std::filesystem::path ScriptsFolder() const;
    // Where the engine's own files go (the timing log): the data folder.
    std::filesystem::path LibraryFolder() const;

    // The script whose "MAINFUNCTION" line was taken; run errors are logged under it.
    const std::string& MainScriptFile() const { return mainScriptFile_; }

protected:
    // One call of a function: created when the run starts, dropped when it returns.
    struct ScriptRun {
        std::shared_ptr<FunctionItem> function;
        std::string funcName;
        std::size_t line = 1;  // current code line, from 1
        std::string result;
        bound::Bound resultBound;  // exact modes: how far result may lie from the value meant
        std::string resultUnrounded;   // the ordinary mode: result before its rounding (ResultUnrounded)
        std::optional<bound::Ordinary> resultOrdinary;  // and its value and bound (ResultOrdinary)
        std::uint32_t startTime = 0;
        std::string argumentText;  // the arguments' values at the start, joined by ","
        bool failed = false;       // a run error was reported
        // Block state: the "/while" lines of the loops now running, innermost last, and the
        // number of "/if" blocks entered and not yet left.
        std::vector<std::size_t> openLoops;
        long long openIfs = 0;
    };

    // What a carried-out line asks of the run loop.
    struct LineOutcome {
        enum Kind { GoOn, JumpAfter, End } kind = GoOn;
        std::size_t after = 0;  // with JumpAfter: the run goes on after this line (0 = from line 1)
    };
    static LineOutcome GoOn() { return {}; }
    static LineOutcome JumpAfter(std::size_t line) { return {LineOutcome::JumpAfter, line}; }
    static LineOutcome EndRun() { return {LineOutcome::End, 0}; }

    // Carries out code line run.line of run.function. Blank lines and labels do nothing; a line
    // this engine does not know fails the run.
    virtual LineOutcome CarryOutLine(ScriptRun& run);
    // An assignment "$name=expression": the value stored with its bound (and, in the ordinary
    // mode, its unrounded double), a "string" variable given the digits shown, a "stringlist" the
    // current NumbersList.
    void Assign(VariableCollections& variables, const std::string& name, const std::string& expression,
                std::string_view FuncName, long long fileLine);
    // Reports an error of the run: ErrorExist, then "Error in function: " + name + errorText +
    // the file line, logged with the title "Error in function!". Ends the run.
    LineOutcome RunError(ScriptRun& run, const std::string& errorText);
    // Runs a function as Calculate does, without the guard against calls during a run (for the
    // engine's own nested calls). *failed tells whether the run reported an error.
    std::string RunFunction(std::string_view FuncName, bool* failed = nullptr);
    // Carries out a block statement ("/if", "/while", "/for", "/switch", "/rem" and their inner
    // lines); false when the word is none of them.
    bool CarryOutBlockStatement(ScriptRun& run, const std::string& word, const std::string& argument,
                                LineOutcome& outcome);
    // The block statements by kind, each with its inner lines.
    LineOutcome IfBlockLine(ScriptRun& run, const std::string& word, const std::string& argument);
    LineOutcome NextIfBranch(ScriptRun& run, std::size_t from);  // after a false "/if" or "elseif"
    LineOutcome OneLineIf(ScriptRun& run, const std::string& argument);
    LineOutcome WhileLine(ScriptRun& run, const std::string& word, const std::string& argument);
    LineOutcome ForLine(ScriptRun& run, const std::string& argument);
    LineOutcome ForEndLine(ScriptRun& run, const std::string& argument);
    LineOutcome SwitchLine(ScriptRun& run, const std::string& word, const std::string& argument);
    LineOutcome RemBlock(ScriptRun& run);
    // On after `line`; 0 (a search that found nothing) is the last line, where the run ends.
    static LineOutcome JumpPast(const ScriptRun& run, std::size_t line);

    // ---- expressions and conditions ----
    // The value of one script expression: blanks removed, cut into items, signs joined to their
    // operands, built-in and script-function calls replaced by their results, "$" variables by
    // their values of function FuncName; what is left goes to the evaluator. A failing lookup
    // inside a built-in throws platform::RuntimeError. The line number is not used.
    std::string CalcScriptExpression(std::string_view Expression, std::string_view FuncName, long long LineNumber);
    // Exact modes: a line's bound from how far its value moves with its bounded variables.
    bound::Bound MovedBound(const std::string& value, const bound::Bound& carried,
                            const std::vector<std::pair<std::string, bound::Bound>>& moved,
                            const std::function<std::pair<std::string, bound::Bound>(const std::vector<std::string>&, bool)>& evaluate);
    static std::string WithinGuard(std::string value, bound::Bound& u);
    // Exact modes: a number rounded to the digits its bound leaves right, the rounding added to u.
    std::string ShownDigits(std::string value, bound::Bound& u) const;
    // What an assignment stores in variable Name of Variables: Value, or for a number variable
    // given a constant's name alone ("pi", "e") the constant's value in the script's mode.
    std::string AssignedValue(const VariableCollections& Variables, std::string_view Name, std::string Value);
    // "$name": the value of that variable of FuncName (empty text when none); a text between
    // double quotes: its content up to the next quote; anything else unchanged.
    std::string GetArgumentValue(std::string_view Argument, std::string_view FuncName) const;
    // 1 for "+" "-", 2 for "*" "\" "/", 3 for "^", 0 for any other item.
    static int GetPriority(std::string_view Item);
    // Left side, operator, right side of a condition: the first of "==", "<=", ">=", "!=", "<>",
    // ">", "<" that occurs exactly once. All three empty when none does.
    static std::array<std::string, 3> SplitCondition(std::string_view Condition);
    // Both sides evaluated and compared as numbers by the engine's number engine. A text that
    // no operator splits is false, and so is every condition once ErrorExist is set.
    bool CheckCondition(std::string_view Condition, std::string_view FuncName, long long LineNumber);

    // The script a log entry of the current script goes under: the main script of this load,
    // else the file loaded last.
    std::string LogScriptPath() const;
    // Local date and time as the engine's logs write it.
    static std::string DateTimeText();
    // Whether a path lies inside the scripts folder or the data folder.
    bool InScriptFolders(const std::filesystem::path& p) const;
    // Logs a failure of an outside call under the current script.
    void LogOutsideFailure(const std::string& message);

    // What a "SET" line does: binds the variable to the class and makes its object.
    bool SetObjectVariable(std::string_view VarName, std::string_view ClassName);

    void MainScriptFile(std::string Value) { mainScriptFile_ = std::move(Value); }
    // The engine's number engine, used for comparisons.
    NumCore& NumberEngine() const { return *numberEngine_; }
    // The evaluator of the arithmetic of script expressions.
    EquationCalc& Evaluator() const { return *evaluator_; }
    // The engine's language table (the messages of the saved-numbers readers).
    commonkit::LanguageTable& Language() const { return *language_; }
    // Set by the loader to the file of each top-level load.
    std::string loadedScriptFile_;

private:
    // Ends the runs of the outer functions quietly when a nested call failed or was cancelled:
    // the nested run has already been reported.
    struct RunEnded {};
    // One call of a built-in during an expression.
    struct BuiltInCall {
        std::string name;               // lower case
        std::string text;               // the argument text T, commas included
        std::vector<std::string> args;  // T cut at the commas; none for empty T
        std::string funcName;           // whose variables the call reads
        bool reread = false;            // set by "allitemlist"
    };

    // The load of one file, top-level or included; stops at the first error (ErrorExist).
    void LoadScriptFile(std::string_view FileName);
    // Whether the lower-case name is one of the built-ins.
    static bool IsBuiltIn(std::string_view lowerName);
    std::string CalcBuiltIn(BuiltInCall& call);
    // The file and saved-numbers built-ins.
    std::string CalcFileBuiltIn(BuiltInCall& call);
    // A path a script reads: FindScriptFile's, refused with a run-time error when it leads
    // outside the scripts and data folders.
    std::string ReadPath(std::string_view FileName) const;
    // A path a script writes: a relative name lies in the scripts folder; a path outside the
    // scripts and data folders (links and ".." resolved) is refused with a run-time error.
    std::string WritePath(std::string_view FileName) const;

    // ---- saved-numbers documents (plain, settings-container ".tsc" and XML forms) ----
    // One number by its key (ListMode false) or every entry as the new NumbersList (true; empty
    // text). The form follows the last three letters of the path: "num" and "tsc" are read as
    // text, "xml" as XML, anything else gives empty text and changes nothing. Key is evaluated
    // against the variables of FuncName. A missing document raises RuntimeError 53.
    std::string OpenNumbersFile(const std::string& Path, const std::string& Key, std::string_view FuncName,
                                bool ListMode);
    // Adds one entry (Key and Value as given) to a document, or (ListMode) writes the list of the
    // "stringlist" variable Key of FuncName. True after a text-form write.
    bool SaveNumbersFile(const std::string& Path, const std::string& Key, const std::string& Value,
                         std::string_view FuncName, bool ListMode);
    struct NumbersRead {
        std::string value;
        bool headerOk = true;  // false when a header check of a ".tsc" document failed
    };
    NumbersRead ReadNumbersFile(const std::string& Path, const std::string& Key, std::string_view FuncName,
                                bool ListMode);
    bool WriteNumbersFile(const std::string& Path, const std::string& Key, const std::string& Value,
                          std::string_view FuncName, bool ListMode);
    std::string ReadNumbersXml(const std::string& Path, const std::string& Key, std::string_view FuncName,
                               bool ListMode);
    bool WriteNumbersXml(const std::string& Path, const std::string& Key, const std::string& Value,
                         std::string_view FuncName, bool ListMode);
    // Makes the list of the "stringlist" variable VarName (with or without "$") of FuncName the
    // current NumbersList; a new empty list when there is no such variable.
    void TakeVariableList(std::string_view VarName, std::string_view FuncName);
    // Shows the message of a failed header check from the language table.
    void ShowNumbersMessage(std::string_view Key) const;
    using ItemIt = std::vector<std::string>::iterator;
    // The value of one argument of a script function's call, the items [From, To) of an expression.
    // *u: how far it may lie from the value meant.
    std::string ArgumentOfCall(ItemIt From, ItemIt To, std::string_view FuncName, bound::Bound* u);
    // Runs a function of the loaded script named in an expression with the values of the call's
    // arguments and gives its result.
    // The arguments' bounds go with their values; ResultBound is the result's.
    std::string CallScriptFunction(const std::string& Name, const std::vector<std::string>& values,
                                   const std::vector<bound::Bound>& bounds);
    // Lets events in when enough time has passed since the last time; true when a cancel came.
    bool PaceRun();
    // The variables of a loaded function; an empty set for a name not loaded.
    std::shared_ptr<VariableCollections> VariablesOf(std::string_view FuncName) const;

    platform::ObjectRegistry& Registry() const;
    // The object at 1-based position p of the created objects; nothing for an empty position.
    std::shared_ptr<platform::ScriptObject> ObjectAt(std::size_t p) const;
    // The first object created for the class (by DllClassIndex); nothing when none.
    std::shared_ptr<platform::ScriptObject> ObjectOfClass(std::string_view ClassName) const;
    // The object bound to a "SET" variable when the binding names ClassName; else nothing, with
    // the reason in *why.
    std::shared_ptr<platform::ScriptObject> ObjectOfVariable(std::string_view VarName, std::string_view ClassName,
                                                             std::string* why) const;
    // A late-bound call of the object's member; a failure is logged and gives an empty text.
    std::string CallOrLog(platform::ScriptObject& object, std::string_view member,
                          const platform::MemberArguments& args);

    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<commonkit::Registries> settings_;
    platform::ObjectRegistry* registry_;
    std::shared_ptr<NumCore> numberEngine_;
    std::shared_ptr<EquationCalc> evaluator_;
    std::shared_ptr<commonkit::LanguageTable> language_;

    std::string mainFunction_;
    mutable std::shared_ptr<FunctionsCollections> functions_;
    mutable std::shared_ptr<FunctionsSteck> funcSteck_;
    mutable std::shared_ptr<VariableCollections> variables_;
    bool errorExist_ = false;
    std::string errorLogFile_;
    fnNumberType numberType_ = Normal;
    float mainIndexCalculate_ = 0;
    std::string mainScriptFile_;

    bool running_ = false;
    ScriptRunStatus lastRunStatus_ = ScriptRunStatus::Ok;
    std::atomic<bool> cancelRequested_{false};
    std::uint32_t lastYield_ = 0;
    std::size_t callDepth_ = 0;
    // The functions whose runs are in progress, outermost first.
    std::vector<const FunctionItem*> runningFunctions_;
    // Exact modes: the bound of the last expression's value and of the last run's result.
    bound::Bound expressionBound_;
    // The ordinary mode: the last line's value before its rounding to the digits shown (empty
    // where the shown text is the value).
    std::string expressionUnrounded_;
    std::string resultUnrounded_;
    // The ordinary mode: the last line's value and bound, and the last run's result's (nothing
    // where none is known).
    std::optional<bound::Ordinary> expressionOrdinary_, resultOrdinary_;
    // The ordinary mode's MovedBound: the line's value with its variables as given (their
    // values and bounds in `moved`, their texts put in by evaluate) and how far it moves when
    // each moves by its bound; nothing where an evaluation gives no proven double.
    std::optional<bound::Ordinary> MovedOrdinary(
        const std::vector<bound::Ordinary>& moved,
        const std::function<std::pair<std::string, bound::Bound>(const std::vector<std::string>&, bool)>& evaluate);
    bound::Bound resultBound_;
    // The files of the include chain being loaded, to refuse a file that includes itself.
    std::vector<std::string> includeChain_;
    mutable std::shared_ptr<commonkit::StringList> numbersList_;
    // The XML saved-numbers document read or changed last.
    std::shared_ptr<commonkit::XMLData> numbersXml_;
    ScriptFiles openFiles_;

    // Outside objects: every CreateObjectDLL request takes a position (an empty one when it
    // failed); the class index maps a class name to the position of its object; the object
    // variables of "SET" lines are served by the object at their own position.
    std::vector<std::shared_ptr<platform::ScriptObject>> dllObjects_;
    commonkit::StringList dllClassIndex_;
    commonkit::StringList objectVars_;
};

}  // namespace numcore
