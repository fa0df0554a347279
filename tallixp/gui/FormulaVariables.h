#pragma once
// The variables of the formula page, which both main windows share: a new variable into the list,
// the values and the formula, and the chosen one deleted after a question.
#include <string>

class QListWidget;

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

class FormulaLine;
struct Global;

// Variable `name` of value `value`: listed, stored, and put into the formula in place of that number.
void AddFormulaVariable(Global& g, QListWidget& names, FormulaLine& formula, const std::string& value,
                        const std::string& name);
// The chosen variable, once the user agreed; false when none is chosen or the user said no.
bool DeleteChosenVariable(Global& g, QListWidget& names);

}  // namespace tallixp
