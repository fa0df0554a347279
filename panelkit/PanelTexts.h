#pragma once
// The texts a panel shows in the interface's language: the language table's panel texts for the
// panel's name (its caption in the panels menu, a button's caption and tooltip by the button's
// index), and the panel file's own texts where the table has none (a panel the user made).
#include <string>

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

class GroupPanel;

std::string PanelCaptionText(commonkit::LanguageTable* table, const std::string& panelName,
                             const std::string& fileCaption);
std::string ButtonCaptionText(commonkit::LanguageTable* table, const GroupPanel& panel, int index);
std::string ButtonTipText(commonkit::LanguageTable* table, const GroupPanel& panel, int index);

}  // namespace tallixp
