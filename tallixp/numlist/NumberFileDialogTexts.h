#pragma once
// The title and the filters of the number manager's file dialog: the language table's "SaveNum"
// message holds the title, the open filter on its first line and the save filter on its second.
#include <string>

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

struct NumberFileDialogTexts {
    std::string Title;
    std::string OpenFilter;
    std::string SaveFilter;
};

// The texts of "SaveNum"; what the table lacks (the message, its title or a line) is the
// program's own text, so the dialog always has a title and both filters.
NumberFileDialogTexts NumberFileTexts(commonkit::LanguageTable* table);

}  // namespace tallixp
