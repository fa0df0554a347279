#pragma once
// One function of a loaded script: its name, arguments, variables and code lines.
#include <cstdint>
#include <memory>
#include <string>

#include "commonkit/strings/StringList.h"
#include "numcore/script/VariableCollections.h"

namespace numcore {

class FunctionItem {
public:
    // Argument names in header order; created on first use.
    std::shared_ptr<commonkit::StringList> ArgumentsNames() const;
    void ArgumentsNames(std::shared_ptr<commonkit::StringList> Value) { argumentsNames_ = std::move(Value); }

    // File line of the function's "\var" line: code line k is file line BeginLine + k.
    std::int32_t BeginLine() const { return beginLine_; }
    void BeginLine(std::int32_t Value) { beginLine_ = Value; }

    // Recorded only; the engine neither sets nor reads it.
    const std::string& ScriptFile() const { return scriptFile_; }
    void ScriptFile(std::string Value) { scriptFile_ = std::move(Value); }

    // The return type written in the header; recorded only.
    const std::string& FunctionType() const { return functionType_; }
    void FunctionType(std::string Value) { functionType_ = std::move(Value); }

    const std::string& NameOf() const { return nameOf_; }
    void NameOf(std::string Value) { nameOf_ = std::move(Value); }

    // Code lines in file order, exactly as read; created on first use.
    std::shared_ptr<commonkit::StringList> CodeBase() const;
    void CodeBase(std::shared_ptr<commonkit::StringList> Value) { codeBase_ = std::move(Value); }

    // The arguments first, then the "/var" variables; created on first use. One set per
    // function, not per call: values stay until the functions are cleared. A call made while
    // the function runs already puts a store of its own here until it returns.
    std::shared_ptr<VariableCollections> Variables() const;
    void Variables(std::shared_ptr<VariableCollections> Value) { variables_ = std::move(Value); }

private:
    mutable std::shared_ptr<commonkit::StringList> argumentsNames_;
    mutable std::shared_ptr<commonkit::StringList> codeBase_;
    mutable std::shared_ptr<VariableCollections> variables_;
    std::int32_t beginLine_ = 0;
    std::string scriptFile_;
    std::string functionType_;
    std::string nameOf_;
};

}  // namespace numcore
