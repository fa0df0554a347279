/*
 * Keeps the list widget, the stored values and the formula text in step as variables come and go.
 * Adding appends to both list and store, so list row 0 pairs with stored entry 1. Deleting clears
 * that pair and leaves the formula text as it stands.
 */
#include "tallixp/gui/FormulaVariables.h"

#include <QListWidget>

#include "commonkit/lang/UserMessages.h"
#include "platform/MessageSink.h"
#include "tallixp/gui/FormulaLine.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/MenuCommands.h"

namespace tallixp {

void AddFormulaVariable(Global& g, QListWidget& names, FormulaLine& formula, const std::string& value,
                        const std::string& name) {
    names.addItem(QString::fromStdString(name));
    g.VariableValues.Add(value, name);
    formula.SetFormula(QString::fromStdString(ReplaceNumberToken(formula.Formula().toStdString(), value, name)));
}

bool DeleteChosenVariable(Global& g, QListWidget& names) {
    const int row = names.currentRow();
    // Nothing chosen: nothing to delete.
    if (row < 0) return false;
    const platform::Message m = commonkit::TableMessageIn(
        g.LanguageTable.get(), "variable_delete", "Удалить переменную?",
        "Вы действительно хотите удалить эту переменную?", {}, platform::MessageButtons::YesNo,
        platform::MessageIcon::Question);
    if (platform::ShowMessage(m) != platform::MessageAnswer::Yes) return false;
    // The values first: taking the row out shows the next row's value at once.
    g.VariableValues.Remove(row + 1);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete names.takeItem(row);
    return true;
}

}  // namespace tallixp
