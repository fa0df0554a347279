#pragma once
// The typed variables of one script function: names and declared types, their values in six
// typed storages, and the two bounds of a "/for" loop that runs on a variable.
//
// Names compare exactly and the first declaration of a name wins; types compare without regard
// to case. Value (get), VarType, List and ConvertValue also take the name with one leading "$";
// Value (let) and the loop-bound members take the bare name only. No member reports an error:
// an absent name reads as empty text and ignores writes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/strings/StringList.h"
#include "numcore/bound/Bound.h"
#include "numcore/bound/Ordinary.h"
#include "platform/registry/ObjectRegistry.h"

namespace numcore {

class VariableCollections {
public:
    // Loop bounds at the variable's position; empty text when none was set.
    std::string EndsValue(std::string_view VarName) const;
    void EndsValue(std::string_view VarName, std::string Value);
    std::string BeginValue(std::string_view VarName) const;
    void BeginValue(std::string_view VarName, std::string Value);

    // The list of a "stringlist" variable, shared, never copied; nothing for other variables.
    std::shared_ptr<commonkit::StringList> List(std::string_view VarName) const;
    void List(std::string_view VarName, std::shared_ptr<commonkit::StringList> Value);

    // The declared type in lower case; empty text for an absent name.
    std::string VarType(std::string_view VarName) const;

    // The value as text: integers in decimal, numerics with at most 15 significant digits (in
    // the exact modes the shortest text that reads back as the double itself) and never in
    // exponent form, texts as stored; empty text for lists, objects, other types and absent names.
    std::string Value(std::string_view VarName) const;
    // How Value writes a numeric: unrounded, the shortest text that reads back as its double (the
    // exact modes), or with the 15 digits shown (the ordinary mode, the default).
    void ValueDigits(bound::DoubleDigits digits) { valueDigits_ = digits; }
    // Stores the text converted to the variable's type. A number that does not fit the type
    // keeps the old value.
    void Value(std::string_view VarName, std::string_view NewValue);
    // Exact modes: the same, the text lying within u of the value meant. The variable keeps a
    // bound of how far its own value lies from it: u, and what its type's rounding moved (a
    // numeric's double and its 15 digits; an integer's whole number only where a half lies
    // within u). The plain setter leaves the value exact.
    void Value(std::string_view VarName, std::string_view NewValue, const bound::Bound& u);
    // The ordinary mode: a number a line computed, with every digit its double holds. The
    // variable shows it (Value) as 15 digits and the lines after compute with it unrounded (Operand);
    // u as above. Where the evaluator gave the line's value with its bound (value), the variable
    // keeps them: a numeric its double, the bound widened by what the double moved.
    void Computed(std::string_view VarName, std::string_view Unrounded, const bound::Bound& u,
                  const std::optional<bound::Ordinary>& value = std::nullopt);
    // The ordinary mode: that value and bound of a variable, as Operand reads it (nothing for a
    // variable set otherwise, or an absent name).
    std::optional<bound::Ordinary> OrdinaryOf(std::string_view VarName) const;
    // The text an expression computes with: a numeric's unrounded double in every mode, a computed
    // extnumber's unrounded value; anything else as Value.
    std::string Operand(std::string_view VarName) const;
    // That bound (exact for an absent name, a value set plainly, and a text that stays as given).
    bound::Bound ValueBound(std::string_view VarName) const;

    void ClearBeginEndsValues(std::string_view VarName);

    // Takes the variable out when VariableType (any case) is its declared type; the other
    // variables keep their values, types and loop bounds.
    void Remove(std::string_view VarName, std::string_view VariableType);

    // Declares a variable at the next position with its initial value: "integer" and "numeric"
    // read Value as a number (0 when it does not fit), "string" and "extnumber" keep it,
    // "stringlist" gets a new empty list, "object" an empty slot; other types hold nothing.
    void Add(std::string VarName, std::string_view Value, std::string_view VariableType);

    // A new store of the same variables, each with the value its declaration gives ("" read as
    // its type's first value), no loop bounds and no bounds: the store of one more call.
    std::shared_ptr<VariableCollections> Declared() const;

    // Gives Value(VarName) in *RetValue and true; the type does not change the result.
    bool ConvertValue(std::string_view VarName, std::string_view VariableType = {},
                      std::string* RetValue = nullptr) const;

private:
    enum class Kind { None, Integer, Numeric, String, ExtNumber, StringList, Object };

    static Kind KindOf(std::string_view lowerType);
    static std::string_view Bare(std::string_view name);
    // Position (0-based) of the first variable of that exact name; npos when none.
    std::size_t Find(std::string_view name) const;
    // Storage index of the first variable of that name: -1 absent, 0 a type without storage.
    std::int32_t GetStorageIndex(std::string_view VarName) const;

    std::vector<std::string> varNames_;
    std::vector<std::string> varTypes_;
    std::vector<Kind> kinds_;
    std::vector<std::int32_t> storageIndexes_;
    std::vector<std::string> beginValues_;  // grow on demand
    std::vector<std::string> endsValues_;
    std::vector<bound::Bound> bounds_;      // grow on demand
    std::vector<std::optional<bound::Ordinary>> ordinary_;  // grow on demand
    std::vector<std::string> unrounded_;       // grow on demand: a computed extnumber's unrounded value
    bound::DoubleDigits valueDigits_ = bound::DoubleDigits::Shown;

    std::vector<std::int32_t> integerValues_;
    std::vector<double> numericValues_;
    std::vector<std::string> stringValues_;
    std::vector<std::string> extNumberValues_;
    std::vector<std::shared_ptr<commonkit::StringList>> listValues_;
    std::vector<std::shared_ptr<platform::ScriptObject>> objectValues_;
};

}  // namespace numcore
