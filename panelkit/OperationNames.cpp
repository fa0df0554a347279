/*
 * Finds the user's words for a function by scanning the language table's text one line at a time,
 * then falls back to the formula symbol and last to the name itself.
 */
#include "panelkit/OperationNames.h"

#include "commonkit/lang/UserMessages.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

std::string OperationWords(std::string_view name) {
    // One line a function in the message "operation_names": Name=words.
    const std::string table = commonkit::TableText("operation_names", "");
    std::size_t from = 0;
    while (from < table.size()) {
        std::size_t end = table.find('\n', from);
        if (end == std::string::npos) end = table.size();
        std::string_view line(table.data() + from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The "=" must follow the name directly, so "Step" does not match a line "StepIn=words".
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == '=')
            return std::string(line.substr(name.size() + 1));
        from = end + 1;
    }
    const std::string token = GroupPanel::FormulaSymbol(name);
    return token.empty() ? std::string(name) : token;
}

}  // namespace tallixp
