#pragma once
// One button of a calculator panel. Action turns the button's action text ("Text.Add 5",
// "Summ(Num,Sum)", "Mem.2.AddNum" ...) into a command string ("TEXT_ADD:5", "ADD_NUMERIC",
// "MEM:2:ADDNUM" ...), recording the action in the panel's history, handing the display value
// to the pending function and, for the result action, running the calculation.
// ExecuteCommand then carries the command out on the display, the memory cells and the history
// and gives the word that tells the window what is left to do.
//
// ButtonItem.cpp holds Action and AddNumeric, ButtonItem_execute.cpp the command execution.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/log/TallixErrorsControl.h"

namespace tallixp {

// The box after a hexadecimal result went to the clipboard (the program's own words; the
// language table's "hex_copied" message wins).
inline constexpr const char* kHexCopiedText = "Результат преобразования в 16-ричное число скопирован в буфер обмена";
inline constexpr const char* kHexCopiedTitle = "Результат вычисления";

class GroupPanel;

// A number text with one zero before a leading point: ".5" gives "0.5", "-.5" gives "-0.5".
std::string WithLeadingZero(std::string number);
// The action works on the current memory cell ("Mems.AddNum", "mems.show", ...).
bool IsCurrentCellCommand(std::string_view action);

// The fields of a command string, split at every ":" ("MEM:2:ADDNUM" gives MEM, 2, ADDNUM);
// never empty.
std::vector<std::string> CommandFields(const std::string& command);
// Field n (from 0) of a command string, without copying any: empty past the last one.
std::string_view CommandField(std::string_view command, std::size_t n);

class ButtonItem {
public:
    ButtonItem();
    ~ButtonItem();

    // The panel the button belongs to; set by GroupPanel::AddButton, cleared when it goes.
    GroupPanel* Panel() const { return panel_; }
    void Panel(GroupPanel* panel) { panel_ = panel; }

    const std::string& Caption() const { return caption_; }
    void Caption(std::string v) { caption_ = std::move(v); }
    const std::string& ToolTipText() const { return toolTipText_; }
    void ToolTipText(std::string v) { toolTipText_ = std::move(v); }
    // 0 built-in function or text action, 1 script function, 2 class of an outside library.
    std::int32_t TypeFunction() const { return typeFunction_; }
    void TypeFunction(std::int32_t v) { typeFunction_ = v; }
    const std::string& ActionName() const { return actionName_; }
    void ActionName(std::string v) { actionName_ = std::move(v); }
    const std::string& FunctionFile() const { return functionFile_; }
    void FunctionFile(std::string v) { functionFile_ = std::move(v); }
    const std::string& FontName() const { return fontName_; }
    void FontName(std::string v) { fontName_ = std::move(v); }
    const std::string& IncludeFile() const { return includeFile_; }
    void IncludeFile(std::string v) { includeFile_ = std::move(v); }
    const std::string& ActionText() const { return actionText_; }
    void ActionText(std::string v) { actionText_ = std::move(v); }
    const std::string& ClassName() const { return className_; }
    void ClassName(std::string v) { className_ = std::move(v); }
    // The function action text of this button's last function press.
    const std::string& LastFunctionAction() const { return lastFunctionAction_; }

    const std::shared_ptr<commonkit::TallixErrorsControl>& ErrorsControl() const { return errors_; }
    void ErrorsControl(std::shared_ptr<commonkit::TallixErrorsControl> control);

    // The command string of Expression, or of the button's own action text when Expression is
    // empty. Empty text for a button that belongs to no panel.
    std::string Action(std::int32_t Index, const std::string& Expression);
    // Action with the button's own text, then the command carried out; gives the window's word.
    std::string ActivateButton(std::int32_t Index);
    // Carries a command string out and gives the word for the window: "TEXT_ADD",
    // "TEXT_RIGHT", "MEMLIST", "UNITSHOW", "END", "OPTIONSSHOW", "CLEAR", "MEMS" or empty.
    // "TEXT_RIGHT:<result>" shows a result; "TEXT_RIGHT" alone keeps the one that stands.
    std::string ExecuteCommand(const std::string& Command);
    // The same; a result's text moves on to the display without a copy.
    std::string ExecuteCommand(std::string&& Command);

    // Writes the trace out and ends the program.
    void ErrGo_ExitApp();

private:
    void AddNumeric(const std::string& name, const std::string& args);
    std::string FunctionPress(const std::string& prefix);
    std::string ResultAction();
    // Calculates the pending function (inline, or in the progress window in the exact modes)
    // and gives the result text, "0" put before a leading ".".
    std::string RunCalculation();
    // Shows a result the way "TEXT_RIGHT" does.
    void ShowResult(std::string result);
    std::string ExecuteMemory(std::int32_t cell, const std::string& verb);
    std::string ExecuteCurrentMemory(const std::string& verb);

    GroupPanel* panel_ = nullptr;
    std::shared_ptr<commonkit::TallixErrorsControl> errors_;
    std::string caption_;
    std::string toolTipText_;
    std::int32_t typeFunction_ = 0;
    std::string actionName_;
    std::string functionFile_;
    std::string fontName_;
    std::string includeFile_;
    std::string lastFunctionAction_;
    std::string actionText_;
    std::string className_;
};

}  // namespace tallixp
