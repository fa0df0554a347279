#pragma once
// The evaluator's in-band error texts as the user reads them, in the interface language.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/MessageSink.h"

namespace numcore {

// The in-band text of a refusal whose words are the language table's text of key, with the
// arguments put in for %1, %2, ...
std::string Refusal(std::string_view key, std::initializer_list<std::string_view> args);

// The text of ErrorsMessage (or of an error result) for the user: the reason in the language of
// the interface, the formula and the run-time error's own words kept as they are.
std::string FormulaErrorText(const std::string& errorsMessage);
// Whether ErrorsMessage refuses the formula as written (it cannot be read, or a name in it has
// no value), whatever the values put in.
bool IsFormulaRefusal(const std::string& errorsMessage);
// The user error (platform::errOverflow ...) an evaluator failure names; 0 for none.
int FormulaUserError(const std::string& errorsMessage);
// The formula line's box for it.
platform::Message FormulaErrorMessage(const std::string& errorsMessage);
// The same, naming what it is about (EquationCalc::ErrorPlace): the function for an undefined
// function or a wrong count of arguments, the item otherwise; nothing more for an empty place.
platform::Message FormulaErrorMessage(const std::string& errorsMessage, const std::string& place);
// The known function name nearest to an unknown one (a letter or two away, the case of letters
// aside), or nothing.
std::string NearestFunctionName(const std::string& name);
// The box for an in-band error result (IsErrorText): a division by zero or a root of a negative
// number names the formula and the kind; any other reason is told as FormulaErrorMessage.
platform::Message ErrorResultMessage(const std::string& result);

}  // namespace numcore
